#pragma once
#include <array>
#include <string>

#include "season/SeasonHooks.h"
#include "util/Rng.h"
#include "world/WorldState.h"

namespace qr {

// Once a week every horse is brought up to date and the week's 12 races are filled with the
// horses that planned to run them, in a drawn gate order, with their riders. Rides offered to the
// player are the runners whose rider is jockey 30.

// Jockey indices by descending wins (this year's from March, the career's in January and
// February); equal wins keep the lower index first.
std::array<int, kJockeyCount> JockeysByWins(const WorldState& world);

// The development step for every horse, then the card of races 12 down to 1. A horse that does
// not get a place (field full, or race not run) is planned again, possibly into a lower race of
// the same week, which is built later.
void BuildWeekCard(WorldState& world, Rng& rng, const SeasonHooks& hooks = {});

// Whether a race of the card runs this week (it has at least six runners).
inline bool RaceRuns(const WeekRace& race) { return race.lastRunner >= kMinRunners - 1; }

// ---- for the week screen

// "3年目10月2週"
std::string WeekTitle(const GameClock& clock);
// The season's piece: "Bgm_10.dat" for January to March up to "Bgm_13.dat" for October to December.
std::string WeekMusicFile(int month);
// The race button: "[3R]" and the first 8 characters of the race name.
std::string RaceButtonText(const WeekRace& race, int raceIndex);
// Jockey 29 rides as "デトリ" at the highest level and as "輪田" otherwise.
void NameRivalJockey(WorldState& world);

}  // namespace qr
