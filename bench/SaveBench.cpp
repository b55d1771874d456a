#include <benchmark/benchmark.h>

#include <memory>

#include "race/QuickRaceDay.h"
#include "season/Career.h"
#include "season/Generation.h"
#include "season/Rosters.h"
#include "world/SlotFile.h"

namespace qr {
namespace {

// A world after ten simulated years, every race computed unseen: every band
// full and the older horses carrying long histories. Built once.
const WorldState& TenYearWorld() {
    static const std::unique_ptr<WorldState> world = [] {
        auto w = std::make_unique<WorldState>();
        Rng rng(10);
        FillRosters(*w);
        StartNewGame(*w, rng, kLevelNormal, "ＹＯＵ");
        auto field = std::make_unique<RaceField>();
        WeekWinners winners;
        const WeekHooks hooks = UnseenRaceWeek(*field, winners);
        for (int week = 0; week < 10 * kWeeksPerYear; ++week) AdvanceWeek(*w, rng, hooks);
        return w;
    }();
    return *world;
}

std::string SavedText(const WorldState& world) {
    Rng rng(1);
    std::string text;
    FormatSlot(world, rng, text);
    return text;
}

// Saving: the whole slot text of the world, checksum and filler included.
void BM_SaveTenYearWorld(benchmark::State& state) {
    const WorldState& world = TenYearWorld();
    Rng rng(2);
    std::string text;
    for (auto _ : state) {
        FormatSlot(world, rng, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SaveTenYearWorld)->Unit(benchmark::kMicrosecond);

// Loading: checksum, every field read and checked, names and silks rebuilt,
// the world replaced.
void BM_LoadTenYearWorld(benchmark::State& state) {
    const std::string text = SavedText(TenYearWorld());
    auto world = std::make_unique<WorldState>();
    FillRosters(*world);
    for (auto _ : state) {
        const SlotResult result = ParseSlot(text, *world, RestoreNameAndSilks);
        if (!result.ok) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(world->horses[999].name.data());
    }
}
BENCHMARK(BM_LoadTenYearWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qr
