#pragma once
#include "race/ComputerJockey.h"
#include "race/PlayerRiding.h"
#include "race/RaceField.h"
#include "util/Rng.h"
#include "world/WorldState.h"

// One race tick, split so that a quick race, a shown race and a test run the
// same simulation:
//
//   RunRunnerPhases   every runner in gate order: lateral phase (unless
//                     NoContact), decision phase, motion phase
//   (a shown race records, draws and plays its sounds here)
//   CompleteTick      TickCount + 1, then places and times of the runners
//                     that crossed the line
//
// A quick race runs these back to back (QuickRace.h); a shown race waits
// 110 ms before each tick and draws between the two halves.

namespace qr {

// Ticks a computer runner may stand in the gate, with nobody else left on
// the course, before the starter sends it off.
inline constexpr int kStarterPatienceTicks = 100;

// Ticks after which a quick race is called whatever happens: far beyond any
// real race (3200 m at the slowest pace of 3 m a tick is about 1070), reached
// only by a field with a horse that cannot move.
inline constexpr int kRaceTickLimit = 20000;

// The lateral, decision and motion phases of every runner. The player's
// runner is ridden through `player`; without it, like a computer runner.
void RunRunnerPhases(RaceField& field, const WorldState& world, Rng& rng, PlayerRiding* player = nullptr);

// The computer's lane choice for runner i (its lateral phase).
void ComputerLaneChoice(RaceField& field, int i);

// The decision phase of a computer runner (also of the player's runner when
// nobody rides it by hand).
void ComputerDecisionPhase(RaceField& field, int i, const WorldState& world, Rng& rng);

// The starter's rule: a computer runner that has stood in the gate for
// kStarterPatienceTicks while nobody else is still running is sent off, so
// that every race ends whatever its rider's start rule draws.
bool StarterSendsOff(const RaceField& field);

// The decision phase with the rider's plan for the race worked out beforehand.
inline void PlannedDecisionPhase(RaceField& field, int i, const RiderPlan& plan, Rng& rng) {
    Runner& r = field[i];
    if (r.position > 0) r.urgeState = kHandsStill;
    if (r.whipLevel == 0) r.staminaAtWhip = r.stamina;
    // (The decision eases up a runner past the line without the rider's whole reckoning.)
    ComputerDecision(field, i, plan, rng);
    if (r.position == 0 && r.urgeState == kHandsStill && StarterSendsOff(field)) r.urgeState = kDrive;
}

// Ends the race as it stands: every runner not yet placed is placed behind the
// others, the furthest on first, with the time of this tick.
void CallTheRace(RaceField& field);

// Counts the tick and detects the finishers of it.
void CompleteTick(RaceField& field);

// Gives places and times to the runners that have crossed the line and have
// none yet: the furthest past the line first, equal positions by gate. A time
// is the winner's ticks at 3.1 tenths plus one whole tenth for every 1.4 ticks
// after the winner, rounded once (halves to even).
void DetectFinishers(RaceField& field);

}  // namespace qr
