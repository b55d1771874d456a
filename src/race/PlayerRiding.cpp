#include "race/PlayerRiding.h"

#include <cstdlib>

#include "race/RunnerMotion.h"

namespace qr {

namespace {

constexpr int kDeadZone = 9;         // pixels of cursor travel that do not count as a shake or pull
constexpr int kSteerZone = 150;      // pixels from the centre beyond which the cursor steers
constexpr int kRestrainPulls = 4;    // pulls before the action is read as a restraint
constexpr int kRestrainAfter = 6;    // pulls that make a restraint
constexpr int kDriveShakes = 2;      // more shakes than this make a drive, fewer a push
constexpr int kWhipsCountAfter = 200;

}  // namespace

void CountMouseShakes(RaceField& field, const CursorSample& cursor) {
    if (std::abs(cursor.dy) > kDeadZone) field.shakeTicks += 1;
    if (cursor.dy > kDeadZone) {
        field.pullTicks += 1;
    } else if (cursor.dy < -kDeadZone) {
        field.pullTicks = 0;
    }
}

int SteeringSide(int venue, const CursorSample& cursor) {
    if (std::abs(cursor.dx) <= kSteerZone) return kSteerStraight;
    // On venue 0 the outside of the track is at the bottom of the screen, right of the
    // rider's hand; venue 1 is drawn the other way up.
    const bool right = cursor.dx > 0;
    const bool outward = venue == 0 ? right : !right;
    return outward ? kOutward : kInward;
}

SteeringOutcome PlayerSteering(RaceField& field, int i, const CursorSample& cursor) {
    CountMouseShakes(field, cursor);
    SteeringOutcome outcome;
    outcome.steer = SteeringSide(field.venue, cursor);
    if (outcome.steer != kSteerStraight) MoveOrShoulder(field, i, outcome.steer);
    if (cursor.ctrlHeld && outcome.steer != kSteerStraight && RunnerAhead(field, i, false) == i) {
        outcome.steer = kSteerStraight;
        outcome.recentreX = true;
    }
    field.steerDirection = outcome.steer;
    return outcome;
}

void PlayerDecision(RaceField& field, int i, int& mouseAction) {
    Runner& r = field[i];
    // A restraint carries over to the next decision.
    if (r.urgeState < kRestrain && r.position > 0) r.urgeState = kHandsStill;
    // A whipped horse cannot be restrained.
    if (r.position < field.raceDistance && r.whipLevel > 0) field.pullTicks = 0;

    if (field.pullTicks < kRestrainPulls || mouseAction > kDrive) {
        if (mouseAction == kHandsStill && field.shakeTicks > 0)
            mouseAction = field.shakeTicks > kDriveShakes ? kDrive : kPush;
    } else if (field.pullTicks > kRestrainAfter) {
        mouseAction = kRestrain;
    }
    // Leaving a restraint always passes through hands still.
    if (mouseAction < kShoulderWhipRiding && r.urgeState == kRestrain) mouseAction = kHandsStill;
    r.urgeState = mouseAction;

    const bool whip = mouseAction == kShoulderWhipRiding || mouseAction == kWhipRiding;
    if (whip && r.position > kWhipsCountAfter) {
        field.pullTicks = 0;
        if (r.whipLevel == 0) {
            r.staminaAtWhip = r.stamina;
            r.runSpeed = static_cast<float>(r.runSpeed + (field[field.leader].position - r.position) / 200.0);
        }
        if (r.whipLevel == 0 && mouseAction == kShoulderWhipRiding) {
            r.stamina += 50.0;
            r.whipLevel = 1;
        }
        if (r.whipLevel < 2 && mouseAction == kWhipRiding) {
            r.stamina += 50.0 * (2 - r.whipLevel);
            r.whipLevel = 2;
        }
    }
    mouseAction = kHandsStill;
    field.shakeTicks = 0;
}

}  // namespace qr
