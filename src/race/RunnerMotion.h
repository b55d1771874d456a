#pragma once
#include "race/RaceField.h"

// The physics of the race: how far a runner gets in one tick, how it advances
// metre by metre without running into the runner in front, the tests that say
// whether it may move sideways or forward, and the course sections whose
// corners slow every runner down.

namespace qr {

// The rider whose runner always rides tight: closer to the others and inside the rail.
inline constexpr int kTightRider = 1;

// One tick of forward motion of runner i, including the update of Leader.
// The player's runner steers by the field's steerDirection when it is blocked.
void MoveRunner(RaceField& field, int i);

// Advances runner i by one metre if the way is clear; otherwise it sidesteps
// (the player's runner only in the direction it steers) and retries once.
void StepForward(RaceField& field, int i, int steer);

// Whether runner i may move one unit in `direction` (kBehind, kInward, kAhead,
// kOutward): i when free, the first runner in gate order that blocks it, or -1
// when a sideways move is not allowed at all (rail, outer limit, first 25 m).
int SideCheck(const RaceField& field, int i, int direction);

// The first runner in gate order that is ahead of i in its lane band and has
// not finished (within 120 m when asked); i when there is none.
int RunnerAhead(const RaceField& field, int i, bool within120);

// Moves CourseSection on as the followed runner, at position p, runs round the
// course: at most one section per call, nothing once p is past the line.
void AdvanceCourseSection(RaceField& field, int p);

// Whether a section of a venue is a corner, where every runner loses lane / 1000
// of its distance.
bool IsCornerSection(int venue, int section);

}  // namespace qr
