#include "race/RunnerMotion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qr {

namespace {

// Metres per tick gained from the rider's action (urgeState 0..5) by a horse
// that has not felt the whip, by temperament, and by every other horse.
constexpr double kEagerGain[6] = {0.25, 0.5, 0.75, 1.0, 1.25, 0.25};
constexpr double kLazyGain[6] = {-0.5, 0.0, 0.0, 0.0, 0.0, 0.0};
constexpr double kPlainGain[6] = {0.0, 0.25, 0.5, 0.75, 1.0, 0.0};

constexpr int kStaminaFreeStart = 40;   // no stamina is used in the first metres
constexpr double kSpeedFloor = 3.0;     // a fading runner never drops below this
constexpr double kFadeDistance = 1000.0;
constexpr double kExhaustedFadeDistance = 2000.0;
constexpr int kUnriddenFade = 3;        // staminaPoint metres lost per tick by a tired horse left alone
constexpr uint8_t kRailHoldTicks = 20;
constexpr int kFinalStretch = 600;      // everybody rides tight once the leader is this close to the line

bool IsEager(const Runner& r) { return r.temperament >= 0 && r.temperament < 20; }
bool IsLazy(const Runner& r) { return r.temperament >= 20; }
bool IsRidingOut(int urgeState) { return urgeState >= kPush && urgeState <= kWhipRiding; }

// urgeGain of one tick; the stamina the action costs is taken on the way.
double UrgeGain(Runner& r, int position) {
    const int urge = std::clamp(r.urgeState, 0, 5);
    double gain;
    double staminaUse;
    if (r.whipLevel == 0 && IsEager(r)) {
        gain = kEagerGain[urge];
        staminaUse = urge == kRestrain ? 0.0 : gain;
    } else if (r.whipLevel == 0 && IsLazy(r)) {
        gain = kLazyGain[urge];
        staminaUse = 0.0;
    } else {
        gain = kPlainGain[urge];
        staminaUse = gain + 2.0 * r.whipLevel;
    }
    if (position > kStaminaFreeStart) r.stamina -= staminaUse;
    if (urge == kShoulderWhipRiding || urge == kWhipRiding) gain *= r.staminaAtWhip / 100.0;
    return gain;
}

// Distance of a tick for a runner with stamina left.
void RunWithStamina(Runner& r, int position, int leaderPosition) {
    double gain = UrgeGain(r, position);
    if (r.whipLevel > 0) {
        gain += (5.0 * r.styleValue + r.chaseGap) / (100.0 * (3 - r.whipLevel));
    } else {
        r.chaseGap = std::min(leaderPosition - position, 10 * (r.styleValue + 1));
        if (r.urgeState == kRestrain) gain -= 0.25;
    }

    const bool settled = leaderPosition == 0 || r.settlePoint < leaderPosition;
    if (settled) {
        if (r.staminaPoint < position) {
            r.progress += gain;
            r.progress += std::max(kSpeedFloor,
                                   r.runSpeed * (1.0 - (position - r.staminaPoint) / kFadeDistance));
        } else {
            r.progress += r.runSpeed + gain;
        }
    } else {
        // Before the leader has passed its settle point the runner holds back.
        r.progress += r.runSpeed * (0.5 + 0.5 * leaderPosition / r.settlePoint) + gain;
    }

    if (r.stamina < 1.0) {
        // A runner that empties itself before the race has settled stays slower for the rest of it.
        if (r.settlePoint > leaderPosition)
            r.runSpeed = static_cast<float>(r.runSpeed * (0.5 + 0.5 * leaderPosition / r.settlePoint));
        r.stamina = 0.0;
        if (r.staminaPoint > position) r.staminaPoint = position;
    }
}

// Distance of a tick for an exhausted runner.
void RunExhausted(Runner& r, int position) {
    if (!IsRidingOut(r.urgeState)) r.staminaPoint = std::max(0, r.staminaPoint - kUnriddenFade);
    r.progress += std::max(kSpeedFloor,
                           r.runSpeed * (1.0 - (position - r.staminaPoint) / kExhaustedFadeDistance));
}

void MoveLane(Runner& r, int direction) { r.lane += direction == kOutward ? 1 : -1; }

// A blocked computer runner tries one side and then the other.
bool ComputerSidestep(RaceField& field, int i) {
    Runner& r = field[i];
    r.railHold = kRailHoldTicks;
    const int first = r.insideFirst ? kInward : kOutward;
    const int second = r.insideFirst ? kOutward : kInward;
    int moved = -1;
    if (SideCheck(field, i, first) == i) {
        moved = first;
    } else if (SideCheck(field, i, second) == i) {
        moved = second;
        r.insideFirst = second == kInward ? 1 : 0;
    }
    if (moved < 0) return false;
    MoveLane(r, moved);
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

void MoveRunner(RaceField& field, int i) {
    Runner& r = field[i];
    const int position = r.position;
    const int leaderPosition = field[field.leader].position;

    r.strideFrame = (r.strideFrame + 1) % 4;
    if (r.stamina != 0.0) {
        RunWithStamina(r, position, leaderPosition);
    } else {
        RunExhausted(r, position);
    }

    // Corners follow the followed runner's section and cost everybody alike.
    if (IsCornerSection(field.venue, field.courseSection)) r.progress *= 1.0 - r.lane / 1000.0;

    const int metres = static_cast<int>(std::floor(r.progress));
    r.progress -= metres;
    if (field.noContact) {
        r.position += std::max(metres, 0);
    } else {
        const int steer = field.IsPlayerRunner(i) ? field.steerDirection : kSteerStraight;
        for (int m = 0; m < metres; ++m) StepForward(field, i, steer);
    }

    if (r.position > field[field.leader].position) field.leader = i;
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
    if (moved && SideCheck(field, i, kAhead) == i) ++r.position;
}

int SideCheck(const RaceField& field, int i, int direction) {
    const Runner& r = field[i];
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
                blocks = std::abs(laneGap) < clearance && o.position == r.position + kBodyLength;
                break;
            case kBehind:
                blocks = std::abs(laneGap) < clearance && o.position == r.position - kBodyLength;
                break;
            case kInward:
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

bool IsCornerSection(int venue, int section) {
    if (venue == 0) return section == 2 || section == 4 || section == 6 || section == 8;
    return section == 1 || section == 5 || section == 8;
}

}  // namespace qr
