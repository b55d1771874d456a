// Quellrun: parses the command line, picks the backend and runs the game.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "frame/Game.h"
#include "frame/LanguageChoice.h"
#include "frame/Paths.h"
#include "frame/UserConfig.h"
#include "gfx/Font.h"
#include "platform/InstanceLock.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/VideoModuleLoader.h"
#include "presentation/PracticeRace.h"
#include "presentation/VideoCommand.h"
#include "util/Memory.h"

namespace {

// The only description of the options that the player sees; its ranges match the checks in
// ParseOptions and in the tables below.
constexpr const char* kUsage =
    "Usage: quellrun [options]\n"
    "\n"
    "A horse-racing game in which you ride as a jockey.\n"
    "With no options the game takes the whole screen at 640 x 480.\n"
    "\n"
    "Options:\n"
    "  --window            play in a window: the largest whole multiple of 640 x 480\n"
    "                      that fits the desktop, the window's frame included\n"
    "  --scale N           window size in multiples of 640 x 480 (1..8, implies --window)\n"
    "  --headless          run without a window on a virtual clock (needs --script)\n"
    "  --script FILE       headless input script\n"
    "  --seed N            make new games (their worlds and races) reproducible\n"
    "  --lang ja|en        the game's language: Japanese (the default) or English;\n"
    "                      remembered as \"lang = en\" in quellrun.conf in the\n"
    "                      data folder for the next start\n"
    "  --stepped           draw races once per race tick (nine pictures a second)\n"
    "                      instead of at the display's rate; \"stepped = true\"\n"
    "                      in quellrun.conf in the data folder does the same\n"
    "  --frame-stats       print the pictures shown each second (window only)\n"
    "  --practice          ride a practice race of sixteen runners at once, without\n"
    "                      a career; nothing is saved (with --seed,\n"
    "                      the same race each time). With it:\n"
    "    --level L         the level its world is made for: 0 to 3 (default 0)\n"
    "    --distance M      metres, one of the calendar's distances (default 1600)\n"
    "    --venue V         course 0 or 1 (default 0)\n"
    "    --watch           watch the race instead of riding gate 1's horse\n"
    "    --parade          the post parade of a big race first: ride your horse\n"
    "                      out, keep it willing, and walk it into the gate\n"
    "  --export-video REPLAY OUT\n"
    "                      render a saved replay (.qrp) as a video, without a\n"
    "                      window; OUT's extension chooses the format: .mp4\n"
    "                      (H.264), .webm (VP9) or .gif. The video is silent. With it:\n"
    "    --video-scale S   0.5 (half size) or 1 to 4 times 640 x 480\n"
    "                      (default 1; 0.5 for a GIF)\n"
    "    --fps N           pictures a second: up to 60 (default 30); a GIF up to\n"
    "                      30 (default 15)\n"
    "    --camera C        follow gate C's runner, or auto for the leader as the\n"
    "                      video room's \"お任せ\" (default auto)\n"
    "    --from-metres M   start M metres before the finish (default: the whole race)\n"
    "  --help              show this text\n"
    "  --version           show the version\n"
    "\n"
    "In the game: Esc minimises, Alt+F4 quits (asking first when the career has\n"
    "changed since it was last saved or loaded), S saves a screenshot (but is a\n"
    "letter in a name box), Alt+Enter switches between window and full screen.\n"
    "Starting the game while it runs brings its window back.\n"
    "\n"
    "Gamepads: SDL knows most pads. A pad it does not know is ignored with a\n"
    "message; give its mapping (SDL's gamecontrollerdb.txt line for it) in the\n"
    "SDL_GAMECONTROLLERCONFIG environment variable, or in a gamecontrollerdb.txt\n"
    "beside the Data folder or in the folder the game writes its saves to.\n";

// Filled by ParseOptions; from it main picks one run: a video export when video is set, otherwise
// headless or windowed.
struct Options {
    bool headless = false;
    bool stepped = false;
    std::string script;
    std::optional<uint64_t> seed;
    std::optional<qr::Language> language;  // --lang: chosen now and remembered
    qr::SdlOptions sdl;
    bool practice = false;
    bool practiceDetails = false;  // an option that only a practice race takes was given
    qr::PracticeOptions race;
    // Set by --export-video or by any of its value options; a value option on its own leaves
    // replay empty, and ParseOptions refuses that after the loop.
    std::optional<qr::VideoRequest> video;
};

// The options of a video export, each stored as typed.
struct VideoValueOption {
    const char* name;
    // The member of VideoRequest that the text goes into, so that one branch of ParseOptions
    // serves all four options.
    std::optional<std::string> qr::VideoRequest::*field;
};
// The values are kept as typed; ParseVideoRequest checks them later in RunVideoExport.
const VideoValueOption kVideoValueOptions[] = {
    {"--video-scale", &qr::VideoRequest::scale},
    {"--fps", &qr::VideoRequest::fps},
    {"--camera", &qr::VideoRequest::camera},
    {"--from-metres", &qr::VideoRequest::fromMetres},
};

const VideoValueOption* FindVideoValueOption(const std::string& arg) {
    for (const VideoValueOption& option : kVideoValueOptions)
        if (arg == option.name) return &option;
    return nullptr;
}

// A whole decimal number from low to high, the whole argument.
bool ParseWhole(const char* text, long long low, long long high, long long& value) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    // Refuses a range error, text with no digits, anything after the number (so "12m" fails) and
    // values outside low..high; on failure value is left as it was.
    if (errno != 0 || end == text || *end != '\0' || v < low || v > high) return false;
    value = v;
    return true;
}

// The options of the practice race that take a whole number.
struct PracticeValueOption {
    const char* name;
    long long low, high;
    const char* takes;  // the values it takes, for the message
    // Narrows the checked value into its field; the table's ranges fit each target type, e.g.
    // --distance at most 100000 in int32_t.
    void (*store)(qr::PracticeOptions& race, long long value);
};
// Only the bounds are checked here; the race settings as a whole go through PracticeProblem after
// the loop.
const PracticeValueOption kPracticeValueOptions[] = {
    {"--level", 0, 3, "0, 1, 2 or 3", [](qr::PracticeOptions& race, long long v) { race.level = static_cast<uint8_t>(v); }},
    {"--distance", 1, 100000, "a race distance in metres",
     [](qr::PracticeOptions& race, long long v) { race.distance = static_cast<int32_t>(v); }},
    {"--venue", 0, 1, "0 or 1", [](qr::PracticeOptions& race, long long v) { race.venue = static_cast<uint8_t>(v); }},
};

const PracticeValueOption* FindPracticeValueOption(const std::string& arg) {
    for (const PracticeValueOption& option : kPracticeValueOptions)
        if (arg == option.name) return &option;
    return nullptr;
}

// Stores one practice option's value; false (with a message) when it is wrong.
bool ParsePracticeValue(const PracticeValueOption& option, const char* text, Options& options) {
    long long value = 0;
    if (!ParseWhole(text, option.low, option.high, value)) {
        std::fprintf(stderr, "quellrun: %s takes %s\n", option.name, option.takes);
        return false;
    }
    option.store(options.race, value);
    // Marks that an option only a practice race takes was given, so that it is refused without
    // --practice.
    options.practiceDetails = true;
    return true;
}

// Returns the exit code to stop with, or -1 to run the game.
int ParseOptions(int argc, char** argv, Options& options) {
    // Arguments are read left to right, and a later option overwrites an earlier one of its kind:
    // "--lang ja --lang en" ends in English.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every branch that takes a value also needs hasValue, so such an option given last falls
        // through to the unknown-option message.
        const bool hasValue = i + 1 < argc;
        // Exits at once with 0: the arguments after it are not read, but an earlier bad one has
        // already stopped with 2.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("quellrun %s\n", QR_VERSION);
            return 0;
        }
        if (arg == "--window") {
            options.sdl.windowed = true;
        } else if (arg == "--scale" && hasValue) {
            // atoi gives 0 for text with no number, and the range check then refuses it.
            const int scale = std::atoi(argv[++i]);
            if (scale < 1 || scale > 8) {
                std::fprintf(stderr, "quellrun: --scale takes a whole number from 1 to 8\n");
                return 2;
            }
            options.sdl.windowed = true;
            options.sdl.scale = scale;
        } else if (arg == "--stepped") {
            options.stepped = true;
        } else if (arg == "--lang" && hasValue) {
            // An unknown code gives no language and stops with exit code 2.
            options.language = qr::LanguageByCode(argv[++i]);
            if (!options.language) {
                std::fprintf(stderr, "quellrun: --lang takes ja or en\n");
                return 2;
            }
        } else if (arg == "--frame-stats") {
            options.sdl.frameStats = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--script" && hasValue) {
            // Taken even without --headless; only RunHeadless reads it.
            options.script = argv[++i];
        } else if (arg == "--practice") {
            options.practice = true;
        } else if (arg == "--watch") {
            options.practiceDetails = true;
            options.race.watch = true;
        } else if (arg == "--parade") {
            options.practiceDetails = true;
            options.race.parade = true;
        } else if (const PracticeValueOption* option = FindPracticeValueOption(arg); option && hasValue) {
            // The table is searched once, in the condition; without a value the option falls
            // through to the unknown-option message.
            if (!ParsePracticeValue(*option, argv[++i], options)) return 2;
        } else if (arg == "--export-video" && i + 2 < argc) {
            if (!options.video) options.video.emplace();
            options.video->replay = argv[++i];
            options.video->out = argv[++i];
        } else if (arg == "--export-video") {
            std::fprintf(stderr, "quellrun: --export-video takes a replay file and the video file to write\n");
            return 2;
        } else if (const VideoValueOption* option = FindVideoValueOption(arg); option && hasValue) {
            if (!options.video) options.video.emplace();
            // Writes through the member pointer: "--fps 25" sets video->fps to "25". Creating
            // video here lets the check after the loop catch a value option given without
            // --export-video.
            options.video.value().*(option->field) = argv[++i];
        } else if (arg == "--seed" && hasValue) {
            const std::string text = argv[++i];
            char* end = nullptr;
            errno = 0;
            const unsigned long long seed = std::strtoull(text.c_str(), &end, 10);
            // strtoull takes a leading minus and wraps the value round, so a '-' is refused here;
            // ERANGE catches numbers above ULLONG_MAX.
            if (text.empty() || text[0] == '-' || *end != '\0' || errno == ERANGE) {
                std::fprintf(stderr, "quellrun: --seed takes a whole number from 0 to %llu\n", ULLONG_MAX);
                return 2;
            }
            options.seed = seed;
        } else {
            std::fprintf(stderr, "quellrun: unknown option '%s' (try --help)\n", arg.c_str());
            return 2;
        }
    }
    // These checks run once the whole command line has been read, so the order of the options does
    // not matter to them.
    if (options.headless && options.script.empty()) {
        std::fprintf(stderr, "quellrun: --headless needs --script FILE\n");
        return 2;
    }
    if (options.practiceDetails && !options.practice) {
        std::fprintf(stderr, "quellrun: --level, --distance, --venue, --watch and --parade go with --practice\n");
        return 2;
    }
    if (options.video && options.video->replay.empty()) {
        std::fprintf(stderr, "quellrun: --video-scale, --fps, --camera and --from-metres go with --export-video\n");
        return 2;
    }
    if (options.practice) {
        // Runs on the combined practice settings only after each value passed its own range; any
        // non-empty text is the message shown.
        if (const std::string problem = qr::PracticeProblem(options.race); !problem.empty()) {
            std::fprintf(stderr, "quellrun: --practice: %s\n", problem.c_str());
            return 2;
        }
    }
    // Negative because 0 and 2 are exit codes; main runs the game only when it gets a negative
    // result.
    return -1;
}

// --lang is chosen and remembered; without it, the settings file's language.
void SetUpLanguage(const qr::GamePaths& paths, const Options& options, const qr::UserConfig& config) {
    // The setting is read even when --lang wins.
    const std::optional<qr::Language> configured = qr::ConfiguredLanguage(config, std::cerr);
    const std::optional<qr::Language> language = options.language ? options.language : configured;
    if (!language) return;
    // --lang goes through ChooseLanguage, which the help describes as remembered in quellrun.conf;
    // the language from the file goes through UseLanguage.
    const bool used = options.language ? qr::ChooseLanguage(paths, *language) : qr::UseLanguage(paths, *language);
    if (!used)
        std::fprintf(stderr, "quellrun: no %s translation in %s; the game stays in Japanese\n",
                     std::string(qr::LanguageCode(*language)).c_str(), paths.catalogues.c_str());
}

// The player's settings file, then the command line, which wins; a practice
// race comes straight after start-up, instead of the first-run page or the opening.
void SetUpGame(qr::Game& game, const Options& options) {
    const qr::UserConfig config = qr::LoadUserConfig(game.paths.Writable(qr::kUserConfigFile), std::cerr);
    SetUpLanguage(game.paths, options, config);
    // Either the flag or the setting turns stepped races on, so the command line cannot turn off a
    // file's "stepped = true".
    game.steppedRaces = options.stepped || config.Flag("stepped", false, std::cerr);
    game.newGameSeed = options.seed;
    game.videoSinks = qr::VideoModuleSinks(game.paths.modules);
    if (!options.practice) return;
    // A copy with the seed added is captured by value, so firstScreen does not depend on options;
    // the race starts only when Game calls firstScreen.
    qr::PracticeOptions race = options.race;
    // The same optional as newGameSeed: without --seed the race gets no seed.
    race.seed = options.seed;
    game.firstScreen = [race](qr::Game& g) { qr::StartPracticeRace(g, race); };
}

int RunHeadless(const Options& options, const qr::GamePaths& paths) {
    std::ifstream in(options.script);
    if (!in) {
        std::fprintf(stderr, "quellrun: cannot read script '%s'\n", options.script.c_str());
        return 2;
    }
    qr::ScriptParseResult parsed = qr::ParseScript(in);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quellrun: %s: %s\n", options.script.c_str(), parsed.error.c_str());
        return 2;
    }
    qr::HeadlessPlatform platform;
    // The parsed lines are moved into the platform, which plays them as input.
    platform.SetScript(std::move(parsed.lines));
    platform.SetSceneOutput(&std::cout);
    qr::Game game(platform, paths, qr::Font::OpenDefault());
    SetUpGame(game, options);
    const int exitCode = game.Run();
    // A script error found while the game ran wins over the game's own exit code and gives 2.
    if (!platform.ScriptError().empty()) {
        std::fprintf(stderr, "quellrun: %s: %s\n", options.script.c_str(), platform.ScriptError().c_str());
        return 2;
    }
    return exitCode;
}

int RunWindowed(const Options& options, const qr::GamePaths& paths) {
    // A second copy ends before anything of the window or the sound starts.
    qr::InstanceLock lock;
    const std::filesystem::path lockFile = paths.writeRoot / qr::kInstanceLockFile;
    // Acquire also returns true when the lock file cannot be opened, so the game then runs without
    // a lock; false means another process holds it.
    if (!lock.Acquire(lockFile)) {
        // Signals the holder only when the file names a process that has the lock file open.
        qr::InstanceLock::AskHolderToComeBack(lockFile);
        std::fprintf(stderr, "quellrun: the game is already running\n");
        return 1;
    }
    qr::SdlOptions sdl = options.sdl;
    // The pad mapping file is looked for beside the program and in the folder the game writes to.
    sdl.padMappingFiles = {paths.appDir / qr::kPadMappingFile, paths.writeRoot / qr::kPadMappingFile};
    qr::SdlPlatform platform(sdl);
    if (!platform.Ok()) {
        std::fprintf(stderr, "quellrun: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    qr::Game game(platform, paths, qr::Font::OpenDefault());
    // Called after the platform is open, with the same settings and command-line handling as a
    // headless run.
    SetUpGame(game, options);
    return game.Run();
}

// A replay rendered without a window into a video file, in the game's
// language: its captions and names are the video room's.
int RunVideoExport(const Options& options, const qr::GamePaths& paths) {
    const qr::VideoRequest& request = *options.video;
    // The settings file is read here only for the language; the stepped setting and --seed do not
    // reach the export.
    SetUpLanguage(paths, options, qr::LoadUserConfig(paths.Writable(qr::kUserConfigFile), std::cerr));
    const auto parsed = qr::ParseVideoRequest(request);
    // parsed holds either a message, reported with exit code 2, or the command that std::get takes
    // below.
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "quellrun: %s\n", problem->c_str());
        return 2;
    }
    // VideoModuleSinks gives a callable; calling it makes the sink, which is passed on by
    // reference.
    const auto sink = qr::VideoModuleSinks(paths.modules)();
    return qr::RunVideoCommand(std::get<qr::VideoCommand>(parsed), paths, *sink, stderr);
}

}  // namespace

int main(int argc, char** argv) {
    qr::KeepLargeBlocksInHeap();
    Options options;
    // A result of 0 or 2 from ParseOptions ends the program here, before any paths are looked up.
    if (const int exitCode = ParseOptions(argc, argv, options); exitCode >= 0) return exitCode;
    // On Linux, /proc/self/exe names the running program's own file.
    const qr::GamePaths paths = qr::GamePaths::ForProgram("/proc/self/exe");
    // A video export runs instead of either game run; --headless and --practice are not used with
    // it.
    if (options.video) return RunVideoExport(options, paths);
    return options.headless ? RunHeadless(options, paths) : RunWindowed(options, paths);
}
