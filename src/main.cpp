// Quellrun: parses the command line, picks the backend and runs the game.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "frame/Game.h"
#include "frame/Paths.h"
#include "gfx/Font.h"
#include "platform/InstanceLock.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

constexpr const char* kUsage =
    "Usage: quellrun [options]\n"
    "\n"
    "A horse-racing game in which you ride as a jockey.\n"
    "With no options the game takes the whole screen at 640 x 480.\n"
    "\n"
    "Options:\n"
    "  --window            play in a window (twice the game's size)\n"
    "  --scale N           window size in multiples of 640 x 480 (1..8, implies --window)\n"
    "  --headless          run without a window on a virtual clock (needs --script)\n"
    "  --script FILE       headless input script\n"
    "  --help              show this text\n"
    "  --version           show the version\n"
    "\n"
    "In the game: Esc minimises, Alt+F4 quits, S saves a screenshot, Alt+Enter\n"
    "switches between window and full screen.\n";

struct Options {
    bool headless = false;
    std::string script;
    qr::SdlOptions sdl;
};

// Returns the exit code to stop with, or -1 to run the game.
int ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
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
            const int scale = std::atoi(argv[++i]);
            if (scale < 1 || scale > 8) {
                std::fprintf(stderr, "quellrun: --scale takes a whole number from 1 to 8\n");
                return 2;
            }
            options.sdl.windowed = true;
            options.sdl.scale = scale;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--script" && hasValue) {
            options.script = argv[++i];
        } else {
            std::fprintf(stderr, "quellrun: unknown option '%s' (try --help)\n", arg.c_str());
            return 2;
        }
    }
    if (options.headless && options.script.empty()) {
        std::fprintf(stderr, "quellrun: --headless needs --script FILE\n");
        return 2;
    }
    return -1;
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
    platform.SetScript(std::move(parsed.lines));
    platform.SetSceneOutput(&std::cout);
    qr::Game game(platform, paths, qr::Font::OpenDefault());
    const int exitCode = game.Run();
    if (!platform.ScriptError().empty()) {
        std::fprintf(stderr, "quellrun: %s: %s\n", options.script.c_str(), platform.ScriptError().c_str());
        return 2;
    }
    return exitCode;
}

int RunWindowed(const Options& options, const qr::GamePaths& paths) {
    // A second copy ends before anything of the window or the sound starts.
    qr::InstanceLock lock;
    if (!lock.Acquire(paths.writeRoot / qr::kInstanceLockFile)) {
        std::fprintf(stderr, "quellrun: the game is already running\n");
        return 1;
    }
    qr::SdlPlatform platform(options.sdl);
    if (!platform.Ok()) {
        std::fprintf(stderr, "quellrun: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    qr::Game game(platform, paths, qr::Font::OpenDefault());
    return game.Run();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int exitCode = ParseOptions(argc, argv, options); exitCode >= 0) return exitCode;
    const qr::GamePaths paths = qr::GamePaths::ForProgram("/proc/self/exe");
    return options.headless ? RunHeadless(options, paths) : RunWindowed(options, paths);
}
