#pragma once
#include <algorithm>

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
// (Defined below: it runs for every runner in every tick.)
inline void MoveRunner(RaceField& field, int i);

// Runner i's metres of one tick, one at a time, each stopped or turned aside
// by the runners around it.
void StepMetres(RaceField& field, int i, int metres);

// Advances runner i by one metre if the way is clear; otherwise it sidesteps
// (the player's runner only in the direction it steers) and retries once.
void StepForward(RaceField& field, int i, int steer);

// Moves a runner one lane unit kInward or kOutward.
inline void MoveLane(Runner& r, int direction) { r.lane += direction == kOutward ? 1 : -1; }

// What a runner's sideways move came to.
enum class SideMove { Moved, Shouldered, Blocked };

// Runner i moves one unit in `direction` (kInward or kOutward) when free;
// otherwise a slower computer runner blocking it is shouldered aside when it
// has room itself, and runner i holds its lane this tick.
SideMove MoveOrShoulder(RaceField& field, int i, int direction);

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
inline bool IsCornerSection(int venue, int section) {
    if (venue == 0) return section == 2 || section == 4 || section == 6 || section == 8;
    return section == 1 || section == 5 || section == 8;
}

// ---------------------------------------------------------------- one tick of motion

namespace motion {

// Metres per tick gained from the rider's action (urgeState 0..5), and the
// stamina it costs once past the first 40 m, by the horse's row: a plain horse
// (or any horse once whipped, which also pays 2 per whip stage), an eager one
// and a lazy one.
enum GainRow { kPlainRow = 0, kEagerRow = 1, kLazyRow = 2 };
inline constexpr double kGain[3][6] = {
    {0.0, 0.25, 0.5, 0.75, 1.0, 0.0},
    {0.25, 0.5, 0.75, 1.0, 1.25, 0.25},
    {-0.5, 0.0, 0.0, 0.0, 0.0, 0.0},
};
inline constexpr double kStaminaUse[3][6] = {
    {0.0, 0.25, 0.5, 0.75, 1.0, 0.0},
    {0.25, 0.5, 0.75, 1.0, 1.25, 0.0},  // an eager horse held back costs nothing
    {0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
};
inline constexpr int kStaminaFreeStart = 40;  // no stamina is used in the first metres
inline constexpr double kSpeedFloor = 3.0;    // a fading runner never drops below this
inline constexpr double kFadeDistance = 1000.0;
inline constexpr double kExhaustedFadeDistance = 2000.0;
inline constexpr int kUnriddenFade = 3;       // staminaPoint metres lost per tick by a tired horse left alone

// A horse's temperament shows only until the whip is used.
inline GainRow RowOf(const Runner& r) {
    if (r.whipLevel != 0 || r.temperament < 0) return kPlainRow;
    return r.temperament < 20 ? kEagerRow : kLazyRow;
}

// What a runner's riding gains and costs in every tick until its rider decides
// again: everything it depends on (the action, the whip stage, the stamina when
// first whipped, the gap it was whipped at) changes only when the rider decides.
struct Stride {
    double gain;         // metres per tick on top of the horse's speed
    double staminaCost;  // stamina per tick once past the first metres
};

inline Stride StrideOf(const Runner& r) {
    const unsigned urge = static_cast<unsigned>(r.urgeState) <= 5 ? static_cast<unsigned>(r.urgeState) : 0u;
    const GainRow row = RowOf(r);
    Stride stride{kGain[row][urge], kStaminaUse[row][urge] + 2.0 * r.whipLevel};
    // Whip riding gets as much as the horse had left when first asked.
    if (urge == kShoulderWhipRiding || urge == kWhipRiding) stride.gain *= r.staminaAtWhip / 100.0;
    if (r.whipLevel > 0) {
        // Once whipped, the horse runs on by its style and how far behind it was.
        stride.gain += (5.0 * r.styleValue + r.chaseGap) / (100.0 * (3 - r.whipLevel));
    } else if (r.urgeState == kRestrain) {
        stride.gain -= 0.25;
    }
    return stride;
}

// How far a race has got, as far as a runner's tick is concerned. Early on
// the runner may still be within the first metres, where stamina costs
// nothing, and the leader may not yet have passed its settle point. Once the
// whole field is past both (positions only grow), the tick skips those tests.
enum class RacePhase { Early, Settled };

// The progress after a tick of a runner with stamina left.
template <RacePhase phase = RacePhase::Early>
inline double RunWithStamina(Runner& r, const Stride& stride, int position, int leaderPosition) {
    constexpr bool early = phase == RacePhase::Early;
    if (!early || position > kStaminaFreeStart) r.stamina -= stride.staminaCost;
    if (r.whipLevel == 0) {
        // Until whipped the runner keeps track of how far behind the leader it is, up to a cap by style.
        const int gap = leaderPosition - position;
        const int cap = 10 * (r.styleValue + 1);
        r.chaseGap = std::min(gap, cap);
    }

    const double gain = stride.gain;
    double progress = r.progress;
    if (!early || (leaderPosition == 0) | (r.settlePoint < leaderPosition)) {  // (one branch for both)
        if (r.staminaPoint < position) {
            progress += gain;
            const double faded = r.runSpeed * (1.0 - (position - r.staminaPoint) / kFadeDistance);
            progress += faded > kSpeedFloor ? faded : kSpeedFloor;
        } else {
            progress += r.runSpeed + gain;
        }
    } else {
        // Before the leader has passed its settle point the runner holds back.
        progress += r.runSpeed * (0.5 + 0.5 * leaderPosition / r.settlePoint) + gain;
    }

    if (r.stamina < 1.0) {
        // A runner that empties itself before the race has settled stays slower for the rest of it.
        if (early && r.settlePoint > leaderPosition)
            r.runSpeed = static_cast<float>(r.runSpeed * (0.5 + 0.5 * leaderPosition / r.settlePoint));
        r.stamina = 0.0;
        if (r.staminaPoint > position) r.staminaPoint = position;
    }
    return progress;
}

// The progress after a tick of an exhausted runner.
inline double RunExhausted(Runner& r, int position) {
    const bool riddenOut = r.urgeState >= kPush && r.urgeState <= kWhipRiding;
    if (!riddenOut) r.staminaPoint = r.staminaPoint > kUnriddenFade ? r.staminaPoint - kUnriddenFade : 0;
    const double faded = r.runSpeed * (1.0 - (position - r.staminaPoint) / kExhaustedFadeDistance);
    return r.progress + (faded > kSpeedFloor ? faded : kSpeedFloor);
}

// On a corner every runner loses lane / 1000 of its distance: the share it keeps.
inline double CornerShare(const Runner& r) { return 1.0 - r.lane / 1000.0; }

// The whole metres runner r covers in this tick from `position`, riding
// `stride`, with the leader at leaderPosition, keeping `share` of its progress
// (1 off the corners); the fraction is carried in its progress.
template <RacePhase phase = RacePhase::Early>
inline int TickMetres(Runner& r, const Stride& stride, int position, int leaderPosition, double share) {
    r.strideFrame = (r.strideFrame + 1) & 3;
    double progress =
        r.stamina != 0.0 ? RunWithStamina<phase>(r, stride, position, leaderPosition) : RunExhausted(r, position);
    progress *= share;

    // Whole metres of the tick (the progress is never negative, so truncation is the floor).
    const int metres = progress > 0.0 ? static_cast<int>(progress) : 0;
    r.progress = progress - metres;
    return metres;
}

}  // namespace motion

// Corners follow the followed runner's section and cost everybody alike.
inline bool CornerNow(const RaceField& field) {
    return field.courseSection != 0 && IsCornerSection(field.venue, field.courseSection);
}

inline void MoveRunner(RaceField& field, int i) {
    Runner& r = field[i];
    const int position = r.position;
    const double share = CornerNow(field) ? motion::CornerShare(r) : 1.0;
    const int metres = motion::TickMetres(r, motion::StrideOf(r), position, field[field.leader].position, share);
    if (field.noContact) {
        r.position = position + metres;
    } else {
        StepMetres(field, i, metres);
    }
    if (r.position > field[field.leader].position) field.leader = i;
}

}  // namespace qr
