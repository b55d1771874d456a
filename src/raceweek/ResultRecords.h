#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "race/RaceField.h"
#include "world/WorldState.h"

// What a finished race writes into the world, whether it was ridden, watched
// or computed unseen: each horse's history, starts, wins, earnings, preferred
// riders, class and next race, and each rider's counters. The result screen
// shows the same race; this is the part without a screen.

namespace qr {

// Winner and rider of each race of the week, for the week's results.
struct WeekWinner {
    std::string horse;
    std::string rider;
};
using WeekWinners = std::array<WeekWinner, kRacesPerWeek>;

// Prize money in units of 10,000 yen for place k (0-based) among lastRunner + 1
// runners of a race of this class and grade; negative for the last of an open
// race (up to its earnings, at most 1000).
int32_t RacePrize(int place, int lastRunner, int classCode, int grade, int32_t earnings);

// The preferred riders after a race: a rider who did at least as well as the
// horse's popularity gets into an empty list; one who did three or more places
// worse loses its place; the first three move up the list.
std::array<int16_t, kPreferredJockeyCount> UpdatePreferredRiders(std::array<int16_t, kPreferredJockeyCount> list,
                                                                 int place, int popularity, int16_t rider);

// Writes the race just run (WeekCard[selectedRace], finished in `field`) into
// the world and fills its WeekWinners entry. Returns the 0-based place of the
// player's runner, or -1 when the player did not ride.
int RecordRaceResult(WorldState& world, const RaceField& field, WeekWinners& winners);

// The next race of the week after selectedRace that runs; above 11 after the last.
int NextRunningRace(const WorldState& world, int race);

// The earnings that a history earns by the prize table, replayed race by race
// (the last-place rule depends on the earnings at the time). -1 when a record is
// malformed.
int64_t EarningsFromHistory(std::string_view history);

}  // namespace qr
