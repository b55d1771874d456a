#include <benchmark/benchmark.h>

#include "frame/Game.h"
#include "platform/headless/HeadlessPlatform.h"
#include "presentation/RaceView.h"
#include "presentation/Sheets.h"
#include "presentation/ShownRace.h"
#include "race/PrepareField.h"
#include "season/Career.h"
#include "season/Rosters.h"

namespace qr {
namespace {

// A shown race's sixteen runners of a new world, their sprites composed,
// spread over the turf near the 400 m sign.
struct SixteenRunners {
    HeadlessPlatform platform;
    Game game;

    SixteenRunners() : game(platform, BenchPaths(), Font::OpenDefault()) {
        CreateOffscreenSurfaces(game);
        LoadSheets(game);
        FillRosters(game.world);
        Rng rng(3);
        StartNewGame(game.world, rng, kLevelNormal, "ＹＯＵ");
        WeekRace& race = game.world.weekCard[0];
        race.distance = 2000;
        race.lastRunner = kMaxRunners - 1;
        int gate = 0;
        for (int h = 0; h < kHorseCount && gate < kMaxRunners; h += 31) {
            if (game.world.horses[h].name.empty()) continue;
            race.runners[gate] = h;
            race.riders[gate] = kNoJockey;
            ++gate;
        }
        game.world.selectedRace = 0;
        game.world.preparedRace = kNoPreparedRace;
        game.world.playerMount[0] = 4;
        PrepareField(game.world, game.field, rng);
        ComposeSprites(game, game.field.lastRunner);
        for (int k = 0; k <= game.field.lastRunner; ++k) {
            game.field[k].position = 1600 - 9 * k;
            game.field[k].lane = (37 * k) % 150;
        }
        game.sceneCode = scene::kRace;
    }

    static GamePaths BenchPaths() {
        GamePaths paths;
        paths.appDir = QR_BUILD_DIR;  // its Data holds the built sheets
        paths.writeRoot = std::filesystem::temp_directory_path();
        return paths;
    }
};

// One frame of a shown race as it stands, composed into the strip with the
// far and near posts and the spread chart, then the status panel and the
// course map.
void BM_RaceViewSixteenRunners(benchmark::State& state) {
    SixteenRunners race;
    Game& game = race.game;
    int tick = 0;
    for (auto _ : state) {
        for (int k = 0; k <= game.field.lastRunner; ++k) game.field[k].strideFrame = (tick + k) & 3;
        const int x0 = DrawRaceView(game, kViewRunning);
        ShowRaceView(game);
        DrawStatusPanel(game, game.field.playerRunner, kSteerStraight);
        benchmark::DoNotOptimize(x0);
        benchmark::DoNotOptimize(game.window.Row(123));
        ++tick;
    }
}
BENCHMARK(BM_RaceViewSixteenRunners)->Unit(benchmark::kMicrosecond);

// One whole picture of the race drawn between two ticks, as the display asks
// for it sixty times a second: sixteen runners blended from two captured
// states, the strip with the followed runner framed, the status panel and the
// course map, copied into the window.
void BM_RaceFrameBlendedSixteenRunners(benchmark::State& state) {
    SixteenRunners race;
    Game& game = race.game;
    CaptureView view;
    view.panelRunner = game.field.playerRunner;
    for (int k = 0; k <= game.field.lastRunner; ++k) game.field[k].urgeState = k % 3;
    const RaceFrame before = Capture(game.field, view);
    for (int k = 0; k <= game.field.lastRunner; ++k) {
        game.field[k].position += 16 + k % 3;
        game.field[k].lane += k % 2;
        game.field[k].strideFrame = k & 3;
    }
    const RaceFrame after = Capture(game.field, view);
    int frame = 0;
    for (auto _ : state) {
        DrawRacePicture(game, Blend(before, after, (frame % 7) / 7.0));
        benchmark::DoNotOptimize(game.window.Row(123));
        ++frame;
    }
}
BENCHMARK(BM_RaceFrameBlendedSixteenRunners)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qr
