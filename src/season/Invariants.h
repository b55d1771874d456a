#pragma once
#include <optional>
#include <string>

#include "world/WorldState.h"

namespace qr {

// The rules a world between two weeks always keeps (after a week's card has been built): the clock
// and settings in range, every horse in the band of its age with fields that its crop, its owner
// and its race record explain, jockey counters that add up, and a card drawn from the calendar
// with the horses planned for it. Returns the first rule broken, described for a person, or
// nothing when the world is sound.
std::optional<std::string> FirstBrokenInvariant(const WorldState& world);

}  // namespace qr
