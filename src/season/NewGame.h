#pragma once
#include "util/Rng.h"
#include "world/WorldState.h"

namespace qr {

// The world values a new game starts from: three distinct patron owners
// drawn from all owners, year 1 month 7 week 1, races the player does not
// ride skipped, music and sound on, and the spare table at its start value.
// The horses come afterwards with the first crop.
void StartNewWorld(WorldState& world, Rng& rng);

}  // namespace qr
