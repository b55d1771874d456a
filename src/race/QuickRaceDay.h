#pragma once
#include <functional>

#include "race/RaceField.h"
#include "raceweek/ResultRecords.h"
#include "season/Career.h"
#include "util/Rng.h"
#include "world/WorldState.h"

// A race day that nobody watches: every race of the week's card that runs is
// prepared, computed as a quick race and written into the world, in race order,
// as the game does for races the player neither rides nor watches.

namespace qr {

// Called after each race has been written into the world, with its field.
using RaceFinished = std::function<void(const WorldState& world, const RaceField& field)>;

// Runs the current week's races; selectedRace is left at the last race run.
// WeekWinners are cleared first, as at the start of every race day.
void RunRaceDayUnseen(WorldState& world, RaceField& field, Rng& rng, WeekWinners& winners,
                      const RaceFinished& raceFinished = {});

// The week hooks of a career in which every race is computed unseen (the
// simulator and the tests): the race day runs on `field` and `winners`, which
// must outlive the hooks.
WeekHooks UnseenRaceWeek(RaceField& field, WeekWinners& winners, RaceFinished raceFinished = {});

}  // namespace qr
