// tutorialpictures: takes the pictures of the tutorial's walk through the main screens from the game
// itself, so that they always show the screens as they are.
//
//   tutorialpictures --app DIR --script FILE [--out FOLDER] [--shots FOLDER]
//       runs the game on the headless runner with DIR's Data (DIR is the folder holding Data, the
//       build folder) and a new game seeded with kSeed, following the script FILE. Its `shot
//       T_2_NN.bmp` lines take the pictures; each is checked to show the screen it should, and all
//       thirteen are then written as FOLDER/T_2_NN.dat (default DIR/Data). Everything the game
//       itself writes (first-run flag, replays, screenshots) goes into a temporary folder that is
//       removed afterwards, never beside the Data. Status 1 names the first picture missing or
//       showing the wrong screen, and nothing is written then; status 2 is a usage error.
//       --shots keeps every shot taken in FOLDER as T_2_NN.bmp, whatever the outcome: for mending
//       the script after the screens changed.
//       --screenshots FOLDER also writes four of the pictures there as PNG, for software centres:
//       title.png, race-card.png, race.png and data-room.png.
//       --lang CODE takes the pictures with the game in that language (its catalogue read from
//       DIR/locale), the player's name typed as such a player would; "ja", the game's own, is the
//       default.

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Png.h"
#include "frame/Game.h"
#include "frame/Scenes.h"
#include "gfx/Bmp.h"
#include "gfx/Font.h"
#include "platform/headless/HeadlessPlatform.h"
#include "presentation/Menus.h"
#include "util/Files.h"
#include "util/Language.h"

namespace {

using namespace qr;
namespace fs = std::filesystem;

constexpr int kUsageError = 2;
constexpr int kFailed = 1;

// The script's clicks are written for the world this seed makes: which week
// has many races, which race offers the player a ride and on which horse.
constexpr uint64_t kSeed = 5;

// One tutorial picture: its file, the screen it must show when taken (the
// scene code), what it is, for the messages, and its name as a screenshot
// for software centres when it serves as one.
struct Picture {
    const char* name;
    uint8_t scene;
    const char* what;
    const char* screenshot = nullptr;
};
// The name entry is a dialog over the new game, which is being built meanwhile.
constexpr std::array<Picture, 13> kPictures{{
    {"T_2_01", scene::kTitle, "the title", "title"},
    {"T_2_02", scene::kBusy, "the name entry"},
    {"T_2_03", scene::kLevelChoice, "the level choice"},
    {"T_2_04", scene::kWeekScreen, "the week screen"},
    {"T_2_05", scene::kWeekScreen, "the week screen with a race's panel"},
    {"T_2_06", scene::kMountChoice, "the mount choice"},
    {"T_2_07", scene::kRaceCard, "the race card", "race-card"},
    {"T_2_08", scene::kRace, "the ridden race", "race"},
    {"T_2_09", scene::kResult, "the race result"},
    {"T_2_10", scene::kWeekResults, "the week results"},
    {"T_2_11", scene::kSystemMenu, "the system menu"},
    {"T_2_12", scene::kDataRoom, "the data room", "data-room"},
    {"T_2_13", scene::kHorseInfo, "a horse's information"},
}};

struct Options {
    fs::path app;
    fs::path script;
    fs::path out;
    fs::path shots;
    fs::path screenshots;
    Language language = Language::Japanese;
};

// The name the script's `type` lines enter: the script types a Japanese
// player's; a player of another language types his own in Latin letters.
constexpr const char* kLatinPlayerName = "Sam";

int Usage() {
    std::fputs("usage: tutorialpictures --app DIR --script FILE [--out FOLDER] [--shots FOLDER]\n"
               "                        [--screenshots FOLDER]\n"
               "  --app DIR      the folder holding the game's Data\n"
               "  --script FILE  the headless script whose shot lines take T_2_01.bmp .. T_2_13.bmp\n"
               "  --out FOLDER   where T_2_01.dat .. T_2_13.dat go (default DIR/Data)\n"
               "  --shots FOLDER keep the shots taken there, even when they are not right\n"
               "  --screenshots FOLDER  write the title, the race card, the race and the data room\n"
               "                 there as PNG\n"
               "  --lang CODE    the game's language: ja (the default) or en, read from DIR/locale\n",
               stderr);
    return kUsageError;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        if (arg == "--app") options.app = argv[++i];
        else if (arg == "--script") options.script = argv[++i];
        else if (arg == "--out") options.out = argv[++i];
        else if (arg == "--shots") options.shots = argv[++i];
        else if (arg == "--screenshots") options.screenshots = argv[++i];
        else if (arg == "--lang") {
            const auto language = LanguageByCode(argv[++i]);
            if (!language) return std::nullopt;
            options.language = *language;
        } else return std::nullopt;
    }
    if (options.app.empty() || options.script.empty()) return std::nullopt;
    if (options.out.empty()) options.out = options.app / "Data";
    return options;
}

// A fresh folder for what the game writes, removed when done.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("quellrun-pictures-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path_ / "Data");
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// The index in kPictures of a shot's file name ("T_2_NN.bmp"), or none.
std::optional<size_t> PictureIndex(const std::string& shotPath) {
    for (size_t i = 0; i < kPictures.size(); ++i)
        if (shotPath == std::string(kPictures[i].name) + ".bmp") return i;
    return std::nullopt;
}

// What a script's shots turned out: the scene on screen at each, in order.
struct Shot {
    size_t picture;
    int scene = -1;
};

// Prepares the script's lines: each shot of a tutorial picture is taken into
// the scratch folder, with the scene read just before it. The script's own
// `scene` lines are dropped: only the tool reads scenes.
bool PrepareLines(std::vector<ScriptLine>& lines, const fs::path& scratch, Language language,
                  std::vector<Shot>& shots, std::string& error) {
    std::vector<ScriptLine> prepared;
    for (ScriptLine& line : lines) {
        if (line.kind == ScriptLine::Kind::Scene) continue;
        if (line.kind == ScriptLine::Kind::Type && language != Language::Japanese) line.path = kLatinPlayerName;
        if (line.kind == ScriptLine::Kind::Shot) {
            const auto picture = PictureIndex(line.path);
            if (!picture) {
                error = "line " + std::to_string(line.number) + ": \"" + line.path +
                        "\" is not one of the pictures T_2_01.bmp .. T_2_13.bmp";
                return false;
            }
            ScriptLine scene;
            scene.kind = ScriptLine::Kind::Scene;
            scene.number = line.number;
            prepared.push_back(scene);
            shots.push_back(Shot{*picture});
            line.path = (scratch / line.path).string();
        }
        prepared.push_back(std::move(line));
    }
    lines = std::move(prepared);
    return true;
}

// Runs the game through the script; the scenes read at the shots go into shots.
bool RunGame(const Options& options, const fs::path& scratch, std::vector<Shot>& shots, std::string& error) {
    std::ifstream in(options.script);
    if (!in) {
        error = "cannot read the script " + options.script.string();
        return false;
    }
    ScriptParseResult parsed = ParseScript(in);
    if (!parsed.error.empty()) {
        error = options.script.string() + ": " + parsed.error;
        return false;
    }
    if (!PrepareLines(parsed.lines, scratch, options.language, shots, error)) {
        error = options.script.string() + ": " + error;
        return false;
    }
    std::unique_ptr<Font> font = Font::OpenDefault();
    HeadlessPlatform platform;
    platform.SetScript(std::move(parsed.lines));
    std::ostringstream scenes;
    platform.SetSceneOutput(&scenes);
    Game game(platform, GamePaths{options.app, scratch, options.app / "locale", options.app}, std::move(font));
    game.newGameSeed = kSeed;
    // Straight to the title: the first-run page and the opening are no tutorial's business.
    game.firstScreen = [](Game& g) { EnterTitle(g); };
    game.Run();
    if (!platform.ScriptError().empty()) {
        error = options.script.string() + ": " + platform.ScriptError();
        return false;
    }
    std::istringstream read(scenes.str());
    for (Shot& shot : shots)
        if (!(read >> shot.scene)) break;
    return true;
}

// Checks that every picture was taken once, on its screen, as a whole window.
bool CheckPictures(const std::vector<Shot>& shots, const fs::path& scratch, std::vector<Surface>& pictures,
                   std::string& error) {
    std::vector<const Shot*> taken(kPictures.size(), nullptr);
    for (const Shot& shot : shots) {
        if (taken[shot.picture]) {
            error = std::string(kPictures[shot.picture].name) + " is taken twice";
            return false;
        }
        taken[shot.picture] = &shot;
    }
    pictures.clear();
    for (size_t i = 0; i < kPictures.size(); ++i) {
        const Picture& picture = kPictures[i];
        const std::string name = picture.name;
        if (!taken[i] || taken[i]->scene < 0) {
            error = name + " (" + picture.what + ") was not taken: the script has no shot " + name +
                    ".bmp or ended before it";
            return false;
        }
        if (taken[i]->scene != picture.scene) {
            error = name + " should show " + picture.what + " (scene " + std::to_string(picture.scene) +
                    ") but the game was at scene " + std::to_string(taken[i]->scene);
            return false;
        }
        auto surface = bmp::Load(scratch / (name + ".bmp"));
        if (!surface || surface->Width() != Game::kWidth || surface->Height() != Game::kHeight) {
            error = name + " (" + picture.what + ") is not a whole 640 x 480 window";
            return false;
        }
        pictures.push_back(std::move(*surface));
    }
    return true;
}

// Copies the shots taken into folder and lists the scene at each.
void KeepShots(const std::vector<Shot>& shots, const fs::path& scratch, const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const Shot& shot : shots) {
        const std::string file = std::string(kPictures[shot.picture].name) + ".bmp";
        fs::copy_file(scratch / file, folder / file, fs::copy_options::overwrite_existing, ec);
        std::printf("%s scene %d%s\n", file.c_str(), shot.scene, ec ? " (not taken)" : "");
    }
}

int CannotWrite(const fs::path& file) {
    std::fprintf(stderr, "tutorialpictures: cannot write %s\n", file.c_str());
    return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseOptions(argc, argv);
    if (!options) return Usage();
    if (!fs::is_directory(options->app / "Data")) {
        std::fprintf(stderr, "tutorialpictures: %s holds no Data folder\n", options->app.c_str());
        return kFailed;
    }
    if (!SetLanguage(options->language, options->app / "locale")) {
        std::fprintf(stderr, "tutorialpictures: %s holds no catalogue for \"%s\"\n", (options->app / "locale").c_str(),
                     std::string(LanguageCode(options->language)).c_str());
        return kFailed;
    }
    ScratchFolder scratch;
    std::vector<Shot> shots;
    std::vector<Surface> pictures;
    std::string error;
    const bool ran = RunGame(*options, scratch.Path(), shots, error);
    if (!options->shots.empty()) KeepShots(shots, scratch.Path(), options->shots);
    if (!ran || !CheckPictures(shots, scratch.Path(), pictures, error)) {
        std::fprintf(stderr, "tutorialpictures: %s\n", error.c_str());
        return kFailed;
    }
    for (size_t i = 0; i < kPictures.size(); ++i) {
        const fs::path file = options->out / (std::string(kPictures[i].name) + ".dat");
        if (!bmp::Save(file, pictures[i])) return CannotWrite(file);
        if (!kPictures[i].screenshot || options->screenshots.empty()) continue;
        const fs::path screenshot = options->screenshots / (std::string(kPictures[i].screenshot) + ".png");
        if (!files::WriteAtomic(screenshot, assetgen::EncodePng(pictures[i]))) return CannotWrite(screenshot);
    }
    return 0;
}
