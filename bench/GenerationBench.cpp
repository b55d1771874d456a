#include <benchmark/benchmark.h>

#include "season/Generation.h"
#include "season/Rosters.h"

namespace qr {
namespace {

WorldState FreshWorld() {
    WorldState world;
    FillRosters(world);
    world.gameLevel = kLevelNormal;
    return world;
}

// A new game: the first crop into an empty world.
void BM_GenerateHorsesNewWorld(benchmark::State& state) {
    WorldState world = FreshWorld();
    Rng rng(1);
    for (auto _ : state) {
        GenerateHorses(world, rng, GenerationMode::NewWorld);
        benchmark::DoNotOptimize(world.horses[0].name.data());
    }
}
BENCHMARK(BM_GenerateHorsesNewWorld)->Unit(benchmark::kMicrosecond);

// A year end in a world whose every band is full: 200 retire, 1000 are re-planned.
void BM_GenerateHorsesYearEndFullWorld(benchmark::State& state) {
    WorldState world = FreshWorld();
    Rng rng(2);
    GenerateHorses(world, rng, GenerationMode::NewWorld);
    world.clock = {1, 1, 1};
    for (int year = 0; year < 7; ++year) GenerateHorses(world, rng, GenerationMode::YearEnd);
    for (auto _ : state) {
        GenerateHorses(world, rng, GenerationMode::YearEnd);
        benchmark::DoNotOptimize(world.horses[999].name.data());
    }
}
BENCHMARK(BM_GenerateHorsesYearEndFullWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qr
