#include <benchmark/benchmark.h>

#include "frame/Game.h"
#include "platform/headless/HeadlessPlatform.h"
#include "presentation/Sheets.h"
#include "presentation/TutorialDemos.h"
#include "season/Rosters.h"

namespace qr {
namespace {

// One 110 ms pass of the post parade's demonstration while the practice horse
// is kept on its pace: the horse and its gauges move on, the race view, the
// gauge panel and the status panel are drawn and the window is shown. The
// pass has to leave the 110 ms almost wholly idle.
void BM_TutorialDemonstrationPass(benchmark::State& state) {
    HeadlessPlatform platform;
    GamePaths paths;
    paths.appDir = QR_BUILD_DIR;  // its Data holds the built sheets and pictures
    paths.writeRoot = std::filesystem::temp_directory_path();
    Game game(platform, paths, Font::OpenDefault());
    CreateOffscreenSurfaces(game);
    LoadSheets(game);
    FillRosters(game.world);
    game.sceneCode = scene::kTutorial;
    constexpr int kParadeChapter = 4;
    RunDemoEntry(game, kParadeChapter, 0);
    // The entry that keeps the horse on its pace, past its reading time.
    int entry = 0;
    const auto demos = ChapterDemos(kParadeChapter);
    while (demos[static_cast<size_t>(entry)].action != DemoAction::HoldPace) ++entry;
    const DemoEntry& hold = demos[static_cast<size_t>(entry)];
    for (auto _ : state) {
        if (game.field[0].position > 2000) game.field[0].position = 0;
        game.tutorial.demoTicks = hold.readPasses;
        benchmark::DoNotOptimize(RunDemoEntry(game, kParadeChapter, entry + 1));
        benchmark::DoNotOptimize(game.window.Row(123));
    }
}
BENCHMARK(BM_TutorialDemonstrationPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qr
