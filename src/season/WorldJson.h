#pragma once
#include <string>

#include "util/JsonWriter.h"
#include "world/WorldState.h"

namespace qr {

// The world as one JSON object for tools and tests: "clock", "level", "patronOwners", "horses"
// (every field of each record, stored and derived, with its "index"), "jockeys", "stables" and
// "weekCard", each field under its record name.
std::string WorldToJson(const WorldState& world);

// The parts, for tools that add their own members around them.
void WriteHorse(JsonWriter& json, const HorseRecord& horse, int index);
void WriteJockey(JsonWriter& json, const JockeyRecord& jockey, int index);
void WriteWeekRace(JsonWriter& json, const WeekRace& race);

}  // namespace qr
