#include <benchmark/benchmark.h>

#include <memory>

#include "BenchWorlds.h"
#include "race/PrepareField.h"
#include "race/QuickRaceDay.h"
#include "race/QuickRace.h"
#include "season/Calendar.h"
#include "season/Career.h"
#include "season/Rosters.h"

namespace qr {
namespace {

// Race 12 of the week turned into a 2400 m race of 16 of the world's older
// horses, the way the week card would field it.
void FieldSixteenOver2400(WorldState& world) {
    WeekRace& race = world.weekCard[11];
    race.distance = 2400;
    race.lastRunner = kMaxRunners - 1;
    int gate = 0;
    for (int h = 400; h < kHorseCount && gate < kMaxRunners; h += 37) {
        if (world.horses[h].name.empty()) continue;
        race.runners[gate] = h;
        race.riders[gate] = kNoJockey;
        ++gate;
    }
    world.selectedRace = 11;
}

// One quick race as the game runs it: the field prepared (riders, form order,
// odds), then ticks back to back to the last finisher.
void BM_QuickRace16Runners2400m(benchmark::State& state) {
    auto world = RacedWorld(static_cast<uint8_t>(state.range(0)));
    FieldSixteenOver2400(*world);
    auto field = std::make_unique<RaceField>();
    Rng rng(11);
    long ticks = 0;
    for (auto _ : state) {
        world->preparedRace = kNoPreparedRace;
        PrepareField(*world, *field, rng);
        BeginQuickRace(*field);
        RunQuickRace(*field, *world, rng);
        ticks += field->tickCount;
    }
    state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_QuickRace16Runners2400m)->Arg(kLevelEasy)->Arg(kLevelSerious)->Unit(benchmark::kMicrosecond);

// The ticks alone, from a prepared field.
void BM_QuickRaceTicksOnly(benchmark::State& state) {
    auto world = RacedWorld(kLevelHard);
    FieldSixteenOver2400(*world);
    auto prepared = std::make_unique<RaceField>();
    Rng rng(11);
    PrepareField(*world, *prepared, rng);
    BeginQuickRace(*prepared);
    auto field = std::make_unique<RaceField>();
    long ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        *field = *prepared;
        state.ResumeTiming();
        RunQuickRace(*field, *world, rng);
        benchmark::DoNotOptimize(field->finishOrder.data());
        ticks += field->tickCount;
    }
    state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_QuickRaceTicksOnly)->Unit(benchmark::kMicrosecond);

// One year of the whole world: 48 week cards, every race run unseen with its
// results, the runners' development and planning, and the year-end turnover.
void BM_SimulatedYear(benchmark::State& state) {
    const auto start = RacedWorld(static_cast<uint8_t>(state.range(0)));
    auto world = std::make_unique<WorldState>();
    auto field = std::make_unique<RaceField>();
    WeekWinners winners;
    long races = 0;
    const WeekHooks hooks = UnseenRaceWeek(*field, winners, [&](const WorldState&, const RaceField&) { ++races; });
    Rng rng(17);
    for (auto _ : state) {
        state.PauseTiming();
        *world = *start;
        state.ResumeTiming();
        for (int week = 0; week < kWeeksPerYear; ++week) AdvanceWeek(*world, rng, hooks);
    }
    state.counters["races"] = benchmark::Counter(static_cast<double>(races), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SimulatedYear)->Arg(kLevelEasy)->Arg(kLevelSerious)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qr
