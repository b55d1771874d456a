#include <benchmark/benchmark.h>

#include <memory>

#include "BenchWorlds.h"
#include "season/Generation.h"
#include "season/Rosters.h"
#include "world/SlotFile.h"

namespace qr {
namespace {

// The shared raced world: every band full and the older horses carrying long
// histories. Built once.
const WorldState& SharedRacedWorld() {
    static const std::unique_ptr<WorldState> world = RacedWorld(kLevelNormal);
    return *world;
}

std::string SavedText(const WorldState& world) {
    Rng rng(1);
    std::string text;
    FormatSlot(world, rng, text);
    return text;
}

// Saving: the whole slot text of the world, checksum and filler included.
void BM_SaveRacedWorld(benchmark::State& state) {
    const WorldState& world = SharedRacedWorld();
    Rng rng(2);
    std::string text;
    for (auto _ : state) {
        FormatSlot(world, rng, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SaveRacedWorld)->Unit(benchmark::kMicrosecond);

// Loading: checksum, every field read and checked, names and silks rebuilt,
// the world replaced.
void BM_LoadRacedWorld(benchmark::State& state) {
    const std::string text = SavedText(SharedRacedWorld());
    auto world = std::make_unique<WorldState>();
    FillRosters(*world);
    for (auto _ : state) {
        const SlotResult result = ParseSlot(text, *world, RestoreNameAndSilks);
        if (!result.ok) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(world->horses[999].name.data());
    }
}
BENCHMARK(BM_LoadRacedWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qr
