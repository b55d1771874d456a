#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "season/Career.h"
#include "season/Planning.h"
#include "season/Rosters.h"
#include "season/WeekCard.h"
// The stand-in for race results that the season tests use: horses that race plan like real ones.
#include "../tests/season/CrudeRaces.h"

namespace qr {
namespace {

// A world of the ninth season, every band full, the horses raced week by week for eight years,
// stopped at the given week with its card built.
std::unique_ptr<WorldState> FullWorld(int month, int week) {
    auto world = std::make_unique<WorldState>();
    Rng rng(9);
    FillRosters(*world);
    StartNewGame(*world, rng, kLevelNormal, "ＹＯＵ");
    test::CrudeRaces races;
    WeekHooks hooks;
    hooks.runRaces = std::ref(races);
    while (world->clock.year < 9 || world->clock.month != month || world->clock.week != week) {
        AdvanceWeek(*world, rng, hooks);
    }
    return world;
}

std::array<int32_t, kHorseCount> Plans(const WorldState& world) {
    std::array<int32_t, kHorseCount> plans{};
    for (int h = 0; h < kHorseCount; ++h) plans[h] = world.horses[h].plannedRace;
    return plans;
}

// The week advance's card: development of 1000 horses, 12 races filled, dropped horses re-planned,
// gates and riders drawn. January's first week follows the year-end planning of every horse;
// May's is an ordinary week of racing.
void BM_BuildWeekCardFullWorld(benchmark::State& state) {
    const auto world = FullWorld(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const auto plans = Plans(*world);
    Rng rng(3);
    int runners = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int h = 0; h < kHorseCount; ++h) world->horses[h].plannedRace = plans[h];
        state.ResumeTiming();
        BuildWeekCard(*world, rng);
        benchmark::DoNotOptimize(world->weekCard[11].runners.data());
    }
    for (const WeekRace& race : world->weekCard) runners += RaceRuns(race) ? race.lastRunner + 1 : 0;
    state.counters["runners"] = runners;
}
BENCHMARK(BM_BuildWeekCardFullWorld)->Args({1, 1})->Args({5, 2})->Unit(benchmark::kMicrosecond);

// The year-end planning of every horse in a full world.
void BM_PlanEveryHorse(benchmark::State& state) {
    const auto world = FullWorld(1, 1);
    for (auto _ : state) {
        int32_t sum = 0;
        for (int h = 0; h < kHorseCount; ++h) sum += PlanNextRace(*world, h, -1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlanEveryHorse)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qr
