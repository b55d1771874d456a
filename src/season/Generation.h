#pragma once
#include <string>

#include "season/SeasonHooks.h"
#include "util/Rng.h"
#include "world/WorldState.h"

namespace qr {

// Horses are born in crops of 200 two-year-olds into HorseTable 0..199. A new
// world gets its first crop; every year end moves each age band up by one,
// retires the horses whose career is over, and brings a new crop. A crop is
// mostly ordinary horses, named from an owner's crown name and a fragment,
// with a few featured horses from the fixed table among them.

enum class GenerationMode : int {
    NewWorld = 0,  // clears every horse and the jockeys' counters first
    YearEnd = 1,   // shifts the age bands first
};

// Makes a crop and then ages, develops and re-plans every horse in the world.
// Clears the jockeys' year counters. Lets pending events run after each horse
// of the crop.
void GenerateHorses(WorldState& world, Rng& rng, GenerationMode mode, const SeasonHooks& hooks = {});

// Writes featured horse x (0..134) of the table over a record: its name,
// looks and abilities; the record's other fields stay as they are.
void ApplyFeaturedHorse(HorseRecord& horse, int x);

// Featured horses per crop at a game level: more at the highest level.
int FeaturedHorsesPerCrop(uint8_t gameLevel);

// The name of an ordinary horse: the owner's crown name before the fragment,
// or after it when crownAfter is set. Empty when an index is out of range.
std::string OrdinaryHorseName(int owner, int nameIndex, bool crownAfter);

// Rebuilds the unstored `name` and `silks` of a loaded horse from its owner and
// name indices. Returns false, leaving the record alone, when the indices name
// no table entry. An empty slot (age 0) stays empty and counts as restored.
bool RestoreNameAndSilks(HorseRecord& horse);

}  // namespace qr
