#pragma once
#include <string>

#include "world/WorldState.h"

namespace qr {

// The world as one JSON object for tools and tests: "clock", "level", "patronOwners", "horses"
// (every field of each record, stored and derived, with its "index"), "jockeys", "stables" and
// "weekCard", each field under its record name.
std::string WorldToJson(const WorldState& world);

}  // namespace qr
