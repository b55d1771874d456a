#include "race/RaceTick.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "race/ComputerJockey.h"
#include "race/RunnerMotion.h"
#include "util/Rounding.h"

namespace qr {

namespace {

constexpr int kPulledWideAfter = 100;  // metres past the line after which finishers move outward
constexpr int kRunHome = 1000;         // metres to go at which runners look for room ahead
constexpr int kShortRunHome = 800;     // the same on venue 1 and over 1400 m

int Opposite(int direction) { return direction == kInward ? kOutward : kInward; }

// In the run home a runner with another close ahead in its lane tries its
// favoured side, shoulders a slower runner there aside, or else takes the other
// side, which becomes its favoured one.
void FindRoomAhead(RaceField& field, int i, bool followed) {
    Runner& r = field[i];
    const int first = r.insideFirst ? kInward : kOutward;
    switch (MoveOrShoulder(field, i, first)) {
        case SideMove::Moved:
            if (followed) field.steerDirection = first;
            return;
        case SideMove::Shouldered: return;
        case SideMove::Blocked: break;
    }
    const int second = Opposite(first);
    if (SideCheck(field, i, second) == i) {
        MoveLane(r, second);
        if (followed) field.steerDirection = second;
        r.insideFirst = second == kInward ? 1 : 0;
    }
}

}  // namespace

bool StarterSendsOff(const RaceField& field) {
    if (field.tickCount < kStarterPatienceTicks) return false;
    for (int k = 0; k <= field.lastRunner; ++k) {
        const Runner& o = field[k];
        if (o.position > 0 && !o.Finished()) return false;
    }
    return true;
}

void ComputerLaneChoice(RaceField& field, int i) {
    Runner& r = field[i];
    const bool followed = i == field.FollowedRunner();
    if (followed) field.steerDirection = kSteerStraight;

    const int runHome = (field.venue == 1 || field.raceDistance == 1400) ? kShortRunHome : kRunHome;
    const int togo = field.raceDistance - r.position;
    if (togo < -kPulledWideAfter) {
        if (SideCheck(field, i, kOutward) == i) {
            MoveLane(r, kOutward);
            if (followed) field.steerDirection = kOutward;
        }
    } else if (togo < runHome) {
        if (RunnerAhead(field, i, true) != i) FindRoomAhead(field, i, followed);
    } else if (r.railHold == 0 && r.lane > 0 && (field.raceDistance >= 1400 || field.venue == 1) &&
               r.position > field.raceDistance / 2.0) {
        // Runners drift to the rail in the second half of longer races.
        if (SideCheck(field, i, kInward) == i) {
            MoveLane(r, kInward);
            if (followed) field.steerDirection = kInward;
        }
    }
    if (r.railHold > 0) r.railHold -= 1;
}

void ComputerDecisionPhase(RaceField& field, int i, const WorldState& world, Rng& rng) {
    PlannedDecisionPhase(field, i, PlanOfRider(world, field[i].jockey), rng);
}

void RunRunnerPhases(RaceField& field, const WorldState& world, Rng& rng, PlayerRiding* player) {
    for (int i = 0; i <= field.lastRunner; ++i) {
        Runner& r = field[i];
        const bool byHand = player != nullptr && field.IsPlayerRunner(i);

        if (!field.noContact) {
            if (byHand) {
                player->Steer(field, i);
            } else {
                ComputerLaneChoice(field, i);
            }
        }

        if (r.strideFrame == 3 || r.position == 0) {
            if (byHand) {
                player->Decide(field, i);
            } else {
                ComputerDecisionPhase(field, i, world, rng);
            }
        }

        if (r.urgeState > kHandsStill || r.position > 0) MoveRunner(field, i);
    }
}

namespace {

// The unplaced runner furthest on, at least `from` metres; the lower gate among
// equals; -1 when there is none.
int FurthestUnplaced(const RaceField& field, int32_t from) {
    int next = -1;
    for (int i = 0; i <= field.lastRunner; ++i) {
        const Runner& r = field[i];
        if (r.Finished() || r.position < from) continue;
        if (next < 0 || r.position > field[next].position) next = i;
    }
    return next;
}

// Gives runner `next` the next place and its time in whole tenths: the winner's
// ticks at 3.1 tenths, then one whole tenth for every 1.4 ticks after the
// winner, the sum rounded once (halves to even). Worked out in hundredths so
// that it is exact: a winner's time ending in a half makes the later runners'
// times round the same way as its own.
void PlaceRunner(RaceField& field, int next) {
    if (field.finishedCount == 0) field.winnerTick = field.tickCount;
    const int64_t tenthsAfterWinner = (field.tickCount - field.winnerTick) * 5 / 7;  // Int(ticks / 1.4)
    const int64_t hundredths = int64_t{field.winnerTick} * 31 + 10 * tenthsAfterWinner;
    Runner& r = field[next];
    r.finishTime = static_cast<int32_t>(RoundEvenQuotient(hundredths, 10));
    field.finishOrder[static_cast<size_t>(field.finishedCount)] = next;
    field.finishedCount += 1;
    r.finishPlace = field.finishedCount;
}

}  // namespace

void DetectFinishers(RaceField& field) {
    if (field[field.leader].position < field.raceDistance) return;  // nobody at the line yet
    while (field.finishedCount <= field.lastRunner) {
        const int next = FurthestUnplaced(field, field.raceDistance);
        if (next < 0) return;
        PlaceRunner(field, next);
    }
}

void CallTheRace(RaceField& field) {
    while (field.finishedCount <= field.lastRunner) PlaceRunner(field, FurthestUnplaced(field, INT32_MIN));
}

void CompleteTick(RaceField& field) {
    field.tickCount += 1;
    DetectFinishers(field);
}

}  // namespace qr
