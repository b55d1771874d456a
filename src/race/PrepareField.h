#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "race/RaceField.h"
#include "util/Rng.h"
#include "world/WorldState.h"

// Turning one race of the week card into a field of runners: riders,
// running parameters, the order of form, the odds and where it is run.

namespace qr {

// Fills the field from WeekCard[selectedRace] and marks it prepared. Does
// nothing when that race is prepared already; returns whether it prepared it
// now. Composing the field's sprites is left to the caller (see FieldIsShown).
bool PrepareField(WorldState& world, RaceField& field, Rng& rng);

// Readies runner r (its horse copied in) for a race over raceDistance from
// gate `gate`: at the start, fresh, with its horse's running parameters and
// no rider yet.
void SetUpRunner(Runner& r, int gate, int32_t raceDistance);

// Orders runners 0..lastRunner by their `rating`, best first; equal ratings
// keep gate order.
void OrderByRating(RaceField& field);

// The race-wide state of a field before its start: no tick run, nobody home,
// runner 0 leading, the followed runner steering straight.
void ResetRaceProgress(RaceField& field);

// The field is shown to the player (the player rides, or races are watched):
// its sprites are needed.
bool FieldIsShown(const WorldState& world, const RaceField& field);

// Position beyond which a runner's speed decays: the race distance, or the end
// of the horse's range that the race misses, less 10 m per style step before
// the deepest closer; never before the runner's settle point.
int32_t StaminaPoint(int32_t raceDistance, int32_t minDistance, int32_t maxDistance, int styleValue);

// Metres the leader must run before a runner of this style stops holding back.
inline int32_t SettlePoint(int styleValue) { return 40 * styleValue; }

// Which crowd-sound sequence a race plays, by class, grade and name.
uint8_t CrowdSoundSetFor(int classCode, int grade, std::string_view raceName);

// The course of a month: venue 1 in months 1, 4, 7, 8 and 12, else venue 0.
uint8_t VenueOf(int month);

// The course section at the start of a race of this distance on a venue;
// `current` for a distance the courses do not hold.
uint8_t StartSection(int venue, int32_t distance, uint8_t current);

// Win odds of every runner from the ratings, as the four-character oddsText.
void ComputeOdds(RaceField& field);

// Odds in tenths as shown: right-aligned in four characters, "_" padded; 9999 at most.
std::string OddsText(int oddsTenths);

}  // namespace qr
