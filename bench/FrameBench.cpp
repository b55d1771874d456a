#include <benchmark/benchmark.h>

#include <cstdlib>

#include "frame/Game.h"
#include "platform/sdl/SdlPlatform.h"
#include "presentation/Menus.h"

namespace {

// A full-screen Refresh of the title (window image plus five buttons)
// through the real SDL backend on the dummy video driver.
void BM_RefreshThroughSdl(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    qr::SdlOptions options;
    options.windowed = true;
    options.scale = 1;
    qr::SdlPlatform platform(options);
    if (!platform.Ok()) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    qr::GamePaths paths;
    paths.appDir = paths.writeRoot = std::filesystem::temp_directory_path();
    qr::Game game(platform, paths, qr::Font::OpenDefault());
    qr::EnterTitle(game);
    for (auto _ : state) game.Refresh();
}
BENCHMARK(BM_RefreshThroughSdl)->Unit(benchmark::kMicrosecond);

}  // namespace
