/*
 * Builds every file the generator writes into the game's Data folder from the text sources under
 * src: BMP pictures (sprite sheets, course sheet, fade mask, pointer, icon, screen pictures and
 * their language twins), shape tables, MIDI music and WAV sound effects. BuildPictures renders all
 * pictures and shares one default font, one screen art book and one lettering font across them.
 * GenerateAll then encodes them in a fixed order and appends music and sounds. WriteAll puts the
 * list on disk. GenerateIcons runs on its own and reloads the screen art for the icon PNGs.
 */
#include "Assets.h"

#include "ArtText.h"
#include "Drawing.h"
#include "Lettering.h"
#include "Midi.h"
#include "MusicText.h"
#include "Png.h"
#include "Scene.h"
#include "SourceText.h"
#include "Wav.h"
#include "gfx/Bmp.h"
#include "gfx/Font.h"
#include "presentation/SheetFiles.h"
#include "util/Files.h"

#include <algorithm>
#include <stdexcept>

namespace qr::assetgen {

namespace {

// The screen pictures, each painted by its script in art/screens/.
constexpr const char* kMusic[] = {"Bgm_00", "Bgm_10", "Bgm_11", "Bgm_12", "Bgm_13",
                                  "Bgm_20", "Bgm_21", "Bgm_22", "Bgm_23", "Bgm_50"};
// Each sound NAME is read from sound/NAME.txt and written as NAME.dat.
constexpr const char* kSounds[] = {"Snd_00", "Snd_10", "Snd_11", "Snd_12", "Snd_13", "Snd_20", "Snd_21", "Snd_99"};
// Each name is rendered from art/screens/NAME.txt into NAME.dat, plus one twin for each language
// its script names.
constexpr const char* kScreenPictures[] = {"Back_00", "Back_01", "Back_02", "Back_03", "Back_04", "Back_05",
                                           "Back_06", "Sys_00",  "Demo_00", "Demo_01", "Info_00"};
// Multiples of the 32-pixel icon among the hicolor theme's sizes.
constexpr int kIconSizes[] = {32, 64, 96, 128, 256};

}  // namespace

Surface BuildFadeSheet() {
    // One black pixel in every 3 x 3 block: ANDed at the nine offsets
    // (0..2, 0..2) in turn it blackens a ninth more of the picture each time.
    Surface fade(640, 480, kWhite);
    for (int y = 0; y < fade.Height(); y += 3)
        for (int x = 0; x < fade.Width(); x += 3) fade.SetPixel(x, y, kBlack);
    return fade;
}

Surface BuildPointer(const ArtBook& art) {
    // The key-colour ground leaves every clear character of the grid transparent.
    Surface pointer(32, 32, sheetfiles::kKeyColour);
    PaintGrid(pointer, art.FindGrid("pointer"), art.FindPalette("pointer"), 0, 0);
    return pointer;
}

Surface BuildIcon(const ArtBook& art) {
    // A round-cornered badge with the emblem's horse head; the corners are
    // the transparent key colour.
    Surface icon(32, 32, sheetfiles::kKeyColour);
    // Both ground colours and the rim come from "set" lines in the screen art, so the art text
    // must define all three.
    const Pixel top = art.ColourSetting("icon_ground_top"), bottom = art.ColourSetting("icon_ground_bottom");
    const Pixel rim = art.ColourSetting("icon_rim");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // dx and dy count how far a pixel lies past the inset square 3..28. For example, x = 0
            // gives dx = 3, x = 31 gives 3, and x = 10 gives 0.
            const int dx = std::max({0, 3 - x, x - 28}), dy = std::max({0, 3 - y, y - 28});
            const int d2 = dx * dx + dy * dy;
            // Pixels whose d2 is over 10 keep the key colour, which rounds the corners. (0,0) has
            // d2 = 18 and is skipped, (0,1) has 9 + 4 = 13 and is skipped, and (1,1) has 8 and is
            // painted.
            if (d2 > 10) continue;
            // The rim covers the outer ring 4 < d2 <= 10 and the edge rows and columns. For
            // example, (1,2) has d2 = 5 and is rim, while (2,2) has 2 and gets the ground. The
            // gradient weight runs from 0 at row 0 to 1 at row 31.
            icon.SetPixel(x, y, d2 > 4 || x == 0 || y == 0 || x == 31 || y == 31 ? rim : Mix(top, bottom, y / 31.0));
        }
    // The head is painted last, over the ground, with its corner at (4,4), inside the rim.
    PaintGrid(icon, art.FindGrid("horsehead"), art.FindPalette("head"), 4, 4);
    return icon;
}

Score BuildMusic(const std::filesystem::path& src, const std::string& name) {
    // The full path is passed as the source name, so a parse error names the file at fault.
    const auto path = src / "music" / (name + ".txt");
    return ParseMusic(ReadSource(path), path.string());
}

std::string TwinName(Language language, const std::string& file) {
    return std::string(LanguageCode(language)) + "/" + file;
}

std::vector<std::string> MusicNames() { return {std::begin(kMusic), std::end(kMusic)}; }

SoundResult BuildSound(const std::filesystem::path& src, const std::string& name) {
    const auto path = src / "sound" / (name + ".txt");
    return SynthesizeSound(ReadSource(path), path.string());
}

std::vector<std::string> SoundNames() { return {std::begin(kSounds), std::end(kSounds)}; }

std::unique_ptr<Font> OpenProportionalFace() {
    return Font::OpenFile("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf");
}

Pictures BuildPictures(const std::filesystem::path& src) {
    const auto art = src / "art";
    // This one font serves the course art, every scene and the English course sheet twin.
    const auto font = Font::OpenDefault();
    Pictures pictures;
    pictures.sprites = BuildSpriteArt(art);
    pictures.courseArt = BuildCourseArt(art, font.get());
    pictures.fade = BuildFadeSheet();
    // The art book is loaded once and shared by the pointer and the icon.
    const ArtBook screenArt = LoadArt(art / "screen_art.txt");
    pictures.pointer = BuildPointer(screenArt);
    pictures.icon = BuildIcon(screenArt);
    const LetteringFont lettering = LoadLettering(art / "lettering.txt");
    const auto proportionalFont = OpenProportionalFace();
    // The scene holds pointers to pictures.sprites, the lettering and both fonts. They must
    // outlive every RenderScene call in the loop, which they do as locals of this function.
    const SceneContext scene{art, &pictures.sprites, &lettering, font.get(), proportionalFont.get()};
    for (const char* name : kScreenPictures) {
        const auto script = art / "screens" / (std::string(name) + ".txt");
        const std::string file = std::string(name) + ".dat";
        // Each script is rendered once in the default language, then once more per language
        // SceneTwins reports for it, under TwinName, such as "en/Back_06.dat".
        pictures.screens.push_back({file, RenderScene(script, scene)});
        for (const Language language : SceneTwins(script))
            pictures.twins.push_back({TwinName(language, file), RenderScene(script, scene, language)});
    }
    // The course sheet always gets an English twin, drawn by CourseSheetTwin over the sheet
    // already built.
    pictures.twins.push_back({TwinName(Language::English, sheetfiles::kCourseSheet),
                              CourseSheetTwin(pictures.courseArt.sheet, art, font.get(), Language::English)});
    return pictures;
}

std::vector<GeneratedFile> GenerateAll(const std::filesystem::path& src) {
    const Pictures pictures = BuildPictures(src);
    std::vector<GeneratedFile> files;
    // Every picture is BMP-encoded, and the order of these calls fixes the order of the returned
    // files.
    auto picture = [&](const std::string& name, const Surface& surface) { files.push_back({name, bmp::Encode(surface)}); };
    picture(sheetfiles::kHorseSheet, pictures.sprites.horses);
    picture(sheetfiles::kHorseMaskSheet, pictures.sprites.horseMasks);
    picture(sheetfiles::kJockeySheet, pictures.sprites.jockeys);
    picture(sheetfiles::kEquipmentSheet, pictures.sprites.equipment);
    picture(sheetfiles::kCourseSheet, pictures.courseArt.sheet);
    picture(sheetfiles::kFadeSheet, pictures.fade);
    for (const auto& screen : pictures.screens) picture(screen.name, screen.picture);
    for (const auto& twin : pictures.twins) picture(twin.name, twin.picture);
    picture(sheetfiles::kPointerPicture, pictures.pointer);
    picture(sheetfiles::kIconPicture, pictures.icon);
    // Shape tables are emitted as the text ShapeTableFiles returns, under its own names.
    for (auto& [name, text] : ShapeTableFiles(pictures.sprites.shapes)) files.push_back({name, text});
    for (const char* name : kMusic) files.push_back({std::string(name) + ".dat", WriteMidi(BuildMusic(src, name))});
    for (const char* name : kSounds) {
        const SoundResult sound = BuildSound(src, name);
        // Each sound is stored as WAV at the rate its synthesis reports.
        files.push_back({std::string(name) + ".dat", WriteWav(sound.samples, sound.rate)});
    }
    return files;
}

std::vector<int> IconSizes() { return {std::begin(kIconSizes), std::end(kIconSizes)}; }

std::vector<GeneratedFile> GenerateIcons(const std::filesystem::path& src) {
    // The art is loaded again here, so icons can be generated without building the other pictures.
    const Surface icon = BuildIcon(LoadArt(src / "art" / "screen_art.txt"));
    std::vector<GeneratedFile> files;
    for (const int size : kIconSizes) {
        Surface scaled(size, size);
        // Every size is a whole multiple of 32. At 96, for example, each source pixel becomes a 3
        // x 3 block.
        StretchBlit(scaled, 0, 0, size, size, icon, 0, 0, icon.Width(), icon.Height());
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        // QR_APP_ID is a string literal joined to its neighbours at compile time, giving
        // "96x96/apps/<id>.png". The key colour passed to EncodePng is the icon's corner fill.
        files.push_back({folder + "/apps/" QR_APP_ID ".png", EncodePng(scaled, sheetfiles::kKeyColour)});
    }
    return files;
}

bool WriteAll(const std::vector<GeneratedFile>& files, const std::filesystem::path& out, std::string& error) {
    std::error_code ec;
    // A failure here is absorbed by ec. A folder that cannot be made shows up as the first write
    // failing, with its path in error.
    std::filesystem::create_directories(out, ec);
    for (const auto& file : files) {
        // A file that already holds these bytes is left alone, so a rebuild
        // does not touch the Data folder's dates needlessly.
        const auto old = files::ReadAll(out / file.name);
        if (old && *old == file.bytes) continue;
        // The loop stops at the first failed write. Earlier files stay written and later ones are
        // not tried.
        if (!files::WriteAtomic(out / file.name, file.bytes)) {
            error = "cannot write " + (out / file.name).string();
            return false;
        }
    }
    return true;
}

}  // namespace qr::assetgen
