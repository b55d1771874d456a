/*
 * Moves runners through the race one metre at a time and decides who blocks whom. StepMetres feeds
 * each metre to StepForward, which advances only when SideCheck finds the way ahead clear;
 * otherwise the player's runner tries its steered side and a computer runner tries both sides
 * through ComputerSidestep. AdvanceCourseSection walks the field's courseSection through a
 * per-venue table.
 */
#include "race/RunnerMotion.h"

#include <algorithm>
#include <cstdlib>

namespace qr {

namespace {

constexpr uint8_t kRailHoldTicks = 20;
constexpr int kFinalStretch = 600;      // everybody rides tight once the leader is this close to the line

// A blocked computer runner tries one side and then the other.
bool ComputerSidestep(RaceField& field, int i) {
    Runner& r = field[i];
    // Set again on every blocked step, whether or not either side turns out to be free.
    r.railHold = kRailHoldTicks;
    const int first = r.insideFirst ? kInward : kOutward;
    const int second = r.insideFirst ? kOutward : kInward;
    int moved = -1;
    if (SideCheck(field, i, first) == i) {
        moved = first;
    } else if (SideCheck(field, i, second) == i) {
        moved = second;
        // Only a success on the second side changes insideFirst, so the side that last worked is
        // tried first next time.
        r.insideFirst = second == kInward ? 1 : 0;
    }
    if (moved < 0) return false;
    MoveLane(r, moved);
    // Stored in the field's steerDirection, the same value StepMetres hands to the player's
    // runner.
    if (i == field.FollowedRunner()) field.steerDirection = moved;
    return true;
}

// One section change of the course map: from `from` to `to` once togo is at most `togo`.
struct SectionStep {
    int from;
    int to;
    int togo;
};
constexpr SectionStep kVenue0Sections[] = {
    {9, 8, 2002}, {8, 3, 1603}, {7, 6, 1402}, {6, 1, 906},
    {5, 4, 1202}, {4, 1, 706},  {3, 2, 1002}, {2, 1, 506},
};
constexpr SectionStep kVenue1Sections[] = {
    {0, 1, 902},  {1, 2, 501},  {3, 0, 1702}, {4, 5, 1802},
    {5, 6, 1401}, {6, 1, 898},  {7, 8, 2802}, {8, 4, 2401},
};

}  // namespace

void StepMetres(RaceField& field, int i, int metres) {
    const int steer = field.IsPlayerRunner(i) ? field.steerDirection : kSteerStraight;
    for (int m = 0; m < metres; ++m) StepForward(field, i, steer);
}

void StepForward(RaceField& field, int i, int steer) {
    Runner& r = field[i];
    if (field.noContact || SideCheck(field, i, kAhead) == i) {
        ++r.position;
        return;
    }
    bool moved = false;
    if (field.IsPlayerRunner(i)) {
        // A player who does not steer stays behind.
        if ((steer == kOutward || steer == kInward) && SideCheck(field, i, steer) == i) {
            MoveLane(r, steer);
            moved = true;
        }
    } else {
        moved = ComputerSidestep(field, i);
    }
    // A runner still blocked after its sideways move, or unable to move at all, loses this metre;
    // there is no further retry.
    if (moved && SideCheck(field, i, kAhead) == i) ++r.position;
}

SideMove MoveOrShoulder(RaceField& field, int i, int direction) {
    const int blocker = SideCheck(field, i, direction);
    if (blocker == i) {
        MoveLane(field[i], direction);
        return SideMove::Moved;
    }
    // blocker is -1 at the rail or outer limit, so nobody is shouldered there; a player's runner
    // is never shouldered, and the pushed runner must be strictly slower and free on its own far
    // side.
    if (blocker >= 0 && !field.IsPlayerRunner(blocker) && field[blocker].runSpeed < field[i].runSpeed &&
        SideCheck(field, blocker, direction) == blocker) {
        MoveLane(field[blocker], direction);
        return SideMove::Shouldered;
    }
    return SideMove::Blocked;
}

int SideCheck(const RaceField& field, int i, int direction) {
    const Runner& r = field[i];
    // Riding tight cuts the lane clearance from 10 to 5 for the tight rider, the player's runner,
    // and everybody once the leader is within kFinalStretch of the line; e.g. with raceDistance
    // 2000 that is from leader position 1401.
    const bool tight = r.jockey == kTightRider || field.IsPlayerRunner(i) ||
                       field[field.leader].position > field.raceDistance - kFinalStretch;
    const int clearance = tight ? 5 : 10;

    // Sideways moves need room inside the rail or the outer limit, and none
    // are made in the first metres. (Checked once, so that a runner alone on
    // the track keeps to the same limits.)
    if (direction == kInward &&
        !(r.position > kNoSideMovesBefore && r.lane > (tight ? kTightInnerLaneLimit : 0)))
        return -1;
    if (direction == kOutward && !(r.position > kNoSideMovesBefore && r.lane < kOuterLaneLimit))
        return -1;

    for (int k = 0; k <= field.lastRunner; ++k) {
        if (k == i) continue;
        const Runner& o = field[k];
        const int laneGap = o.lane - r.lane;
        bool blocks = false;
        switch (direction) {
            case kAhead:
                // Ahead and behind count only a runner exactly kBodyLength away with lanes less
                // than clearance apart; the first such runner in gate order is returned, not the
                // nearest.
                blocks = std::abs(laneGap) < clearance && o.position == r.position + kBodyLength;
                break;
            case kBehind:
                blocks = std::abs(laneGap) < clearance && o.position == r.position - kBodyLength;
                break;
            case kInward:
                // Inward blocks for a runner 1..clearance lanes inside and less than a body length
                // away either way; e.g. clearance 10, lane 30, another level at lane 22 blocks.
                blocks = laneGap >= -clearance && laneGap < 0 && std::abs(o.position - r.position) < kBodyLength;
                break;
            case kOutward:
                blocks = laneGap > 0 && laneGap <= clearance && std::abs(o.position - r.position) < kBodyLength;
                break;
            default:
                break;
        }
        if (blocks) return k;
    }
    return i;
}

int RunnerAhead(const RaceField& field, int i, bool within120) {
    const Runner& r = field[i];
    for (int k = 0; k <= field.lastRunner; ++k) {
        if (k == i) continue;
        const Runner& o = field[k];
        // A fixed lane band of 5 whatever the tightness; a runner at or past raceDistance counts
        // as finished and is skipped.
        if (std::abs(o.lane - r.lane) < 5 && o.position >= r.position + kBodyLength &&
            o.position < field.raceDistance && (!within120 || o.position < r.position + 120))
            return k;
    }
    return i;
}

void AdvanceCourseSection(RaceField& field, int p) {
    if (p > field.raceDistance) return;
    const int togo = field.raceDistance - p;
    const auto advance = [&](const auto& steps) {
        for (const SectionStep& step : steps) {
            if (step.from == field.courseSection) {
                // Only the first entry whose from matches is used, so one call moves at most one
                // section; e.g. venue 0, section 9, distance 2400, p 400 gives togo 2000 ≤ 2002
                // and section 8, which then waits for togo 1603.
                if (togo <= step.togo) field.courseSection = static_cast<uint8_t>(step.to);
                return;
            }
        }
    };
    if (field.venue == 0) {
        advance(kVenue0Sections);
    } else {
        advance(kVenue1Sections);
    }
}

}  // namespace qr
