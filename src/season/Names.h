#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "world/WorldState.h"

// The names the game shows, in the language it speaks. What is stored (the
// world's records, save files, replays) keeps the Japanese names in either
// language; the English game shows their Latin forms, which the content
// tables, the rosters and the calendar hold beside the Japanese ones. A name
// the tables do not know (the player's own, a replay's from elsewhere) is
// shown as it is stored, but for its full-width Latin letters, digits and
// marks, which English shows half-width.

namespace qr {

std::string ShownHorseName(const HorseRecord& horse);
// A horse's name read from a replay or a results list.
std::string ShownHorseName(std::string_view stored);

// "" for an index out of range. The player's name is shown as he typed it,
// in English with full-width Latin letters, digits and marks half-width.
std::string ShownJockeyName(const WorldState& world, int jockey);
// A rider's name read from a replay.
std::string ShownJockeyName(std::string_view stored);
// The same for a column of three full-width characters (the card's, the
// results'): a long reading in its brief form.
std::string ShownJockeyColumnName(const WorldState& world, int jockey);
std::string ShownJockeyColumnName(std::string_view stored);

std::string ShownStableName(const WorldState& world, int stable);

// A race name or class label as LookupRace gives it, or as a replay stores it.
std::string ShownRaceName(std::string_view stored);
// The same for a list that leaves it `characters` full-width characters: the
// Japanese name cut there, the English name or its brief form.
std::string ShownRaceName(std::string_view stored, int characters);

// An ordinary horse's Latin name: the crown and the fragment as words.
std::string JoinLatinHorseName(std::string_view crown, std::string_view fragment, bool crownAfter);

// A horse's Latin name, whatever the language; nothing when its stored name is
// not the one its table entries give.
std::optional<std::string> LatinHorseName(const HorseRecord& horse);
// The same from the stored name alone: a featured horse's, or an owner's crown
// name joined to a fragment.
std::optional<std::string> LatinHorseName(std::string_view japanese);

}  // namespace qr
