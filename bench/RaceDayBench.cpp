#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchWorlds.h"
#include "frame/Game.h"
#include "platform/headless/HeadlessPlatform.h"
#include "presentation/Sheets.h"
#include "race/PrepareField.h"
#include "race/QuickRace.h"
#include "race/QuickRaceDay.h"
#include "raceweek/RaceCard.h"
#include "raceweek/RaceResult.h"
#include "raceweek/RideSelection.h"
#include "raceweek/WeekScreen.h"
#include "season/Career.h"
#include "season/Rosters.h"
#include "season/WeekCard.h"

// How long each screen of the race day takes from its button to the
// presented image, and how long a day of races nobody watches takes before
// the week results appear. The game runs on the headless backend, whose
// presenting costs one copy of the frame.

namespace qr {
namespace {

int RunningRaceCount(const WorldState& world) {
    int count = 0;
    for (const WeekRace& race : world.weekCard) count += RaceRuns(race) ? 1 : 0;
    return count;
}

// A world of seasons raced unseen, standing in the first week whose card
// runs all twelve races.
const WorldState& SeasonedWorld() {
    static const std::unique_ptr<WorldState> world = [] {
        auto w = RacedWorld(kLevelNormal);
        auto field = std::make_unique<RaceField>();
        WeekWinners winners;
        Rng rng(5);
        const WeekHooks hooks = UnseenRaceWeek(*field, winners);
        while (RunningRaceCount(*w) < kRacesPerWeek) AdvanceWeek(*w, rng, hooks);
        return w;
    }();
    return *world;
}

class BenchGame {
public:
    BenchGame() {
        paths.appDir = QR_BUILD_DIR;
        paths.writeRoot = std::filesystem::temp_directory_path();
        game = std::make_unique<Game>(platform, paths, Font::OpenDefault());
        game->courseSurface.Reset(950, 254);
        LoadSheets(*game);
        game->world = SeasonedWorld();
        ShowWeekScreen(*game);
    }
    HeadlessPlatform platform;
    GamePaths paths;
    std::unique_ptr<Game> game;
};

// The first race of the card with a runner, chosen as the player's mount.
void RideTheFirstRace(Game& game) {
    WeekRace& race = game.world.weekCard[0];
    race.riders[0] = kPlayerJockey;
    game.world.playerMount[0] = 0;
}

void BM_RacePanel(benchmark::State& state) {
    BenchGame b;
    for (auto _ : state) b.game->ButtonClick(static_cast<int>(state.iterations() % kRacesPerWeek));
}
BENCHMARK(BM_RacePanel)->Unit(benchmark::kMicrosecond);

void BM_MountChoice(benchmark::State& state) {
    BenchGame b;
    RideTheFirstRace(*b.game);
    b.game->world.selectedRace = 0;
    for (auto _ : state) EnterMountChoice(*b.game);
}
BENCHMARK(BM_MountChoice)->Unit(benchmark::kMicrosecond);

// The card of a field prepared anew each time, with its sprites composed.
void BM_RaceCard(benchmark::State& state) {
    BenchGame b;
    RideTheFirstRace(*b.game);
    b.game->world.selectedRace = 0;
    for (auto _ : state) {
        b.game->world.preparedRace = kNoPreparedRace;
        EnterRaceCard(*b.game);
    }
}
BENCHMARK(BM_RaceCard)->Unit(benchmark::kMicrosecond);

void BM_OddsToggle(benchmark::State& state) {
    BenchGame b;
    RideTheFirstRace(*b.game);
    b.game->world.selectedRace = 0;
    EnterRaceCard(*b.game);
    for (auto _ : state) b.game->ButtonClick(16);
}
BENCHMARK(BM_OddsToggle)->Unit(benchmark::kMicrosecond);

// The result of a finished race of 16, its records written each time.
void BM_Result(benchmark::State& state) {
    BenchGame b;
    Game& game = *b.game;
    game.world.settings.raceViewMode = 0;
    game.world.selectedRace = static_cast<uint8_t>(kRacesPerWeek - 1);
    PrepareField(game.world, game.field, game.rng);
    BeginQuickRace(game.field);
    RunQuickRace(game.field, game.world, game.rng);
    const WorldState world = game.world;
    for (auto _ : state) {
        state.PauseTiming();
        game.world = world;
        state.ResumeTiming();
        EnterResult(game);
    }
}
BENCHMARK(BM_Result)->Unit(benchmark::kMicrosecond);

void BM_WeekResults(benchmark::State& state) {
    BenchGame b;
    for (auto _ : state) EnterWeekResults(*b.game);
}
BENCHMARK(BM_WeekResults)->Unit(benchmark::kMicrosecond);

// "開始" under "見ない" without a mount: twelve races prepared, computed and
// written, tick after tick without waiting, up to the week results.
void BM_UnseenRaceDayOfTwelve(benchmark::State& state) {
    BenchGame b;
    Game& game = *b.game;
    game.world.settings.raceViewMode = 2;
    const WorldState world = game.world;
    long races = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.world = world;
        ShowWeekScreen(game);
        state.ResumeTiming();
        game.ButtonClick(12);
        for (int ticks = 0; game.sceneCode != scene::kWeekResults && ticks < 1000; ++ticks) game.Tick();
        races += RunningRaceCount(game.world);
    }
    state.counters["races"] = benchmark::Counter(static_cast<double>(races), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UnseenRaceDayOfTwelve)->Unit(benchmark::kMillisecond);

// The same twelve races without the game: prepared, computed and written.
void BM_UnseenRacesAlone(benchmark::State& state) {
    const WorldState& start = SeasonedWorld();
    auto world = std::make_unique<WorldState>();
    auto field = std::make_unique<RaceField>();
    WeekWinners winners;
    Rng rng(3);
    for (auto _ : state) {
        state.PauseTiming();
        *world = start;
        state.ResumeTiming();
        RunRaceDayUnseen(*world, *field, rng, winners);
    }
}
BENCHMARK(BM_UnseenRacesAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qr
