#include "race/Parade.h"

#include <algorithm>
#include <cstdlib>

#include "race/RunnerMotion.h"
#include "util/Rounding.h"

namespace qr {

namespace {

constexpr uint8_t kNotRiddenYet = 100;  // motivation of a horse an attendant holds
constexpr uint8_t kMostWilling = 99;
constexpr int kPaceGaugeStart = 50;
constexpr int kTargetPaceTop = 80;
constexpr int32_t kTargetRisesUntil = 300;  // metres over which the wanted pace rises to its top
constexpr int kOnPace = 3;                  // a gauge this close to the target keeps the horse willing
constexpr double kStaminaFloor = 80.0;      // the parade never takes the horse's stamina below this
constexpr double kStaminaPerSulkingTick = 0.1;
constexpr int32_t kFreeAfter = 20;          // metres on the track before a free horse may change lanes

// Pace gauge change per tick by riding action: hands still, push, drive,
// the two clicks (an urging without a whip stage) and restraining.
constexpr int kGaugeStep[6] = {0, 1, 2, 10, 20, -1};
constexpr double kGaugeToSpeed = 300.0;  // (gauge - 50) / 300 metres per tick gained each tick
constexpr double kTopParadeSpeed = 4.5;

// The line-up and the gate.
constexpr int32_t kOwnLaneWalk = 2, kOtherLaneWalk = 1;  // metres per tick when led
constexpr int32_t kToTheGateFrom = 700;  // past here a horse goes for its lane before the gate
constexpr int32_t kLaneBy = 722;         // a horse in its lane past here walks into its stall
constexpr int32_t kCatcherLead = 8;      // a catcher walks this far ahead of its horse's position
constexpr int32_t kLeaderLeadAtStart = 5;

// Where a catcher walks off to once its horse is in the gate.
constexpr int32_t kWalkOffX = 767;
constexpr int kWalkOffFarLane[2] = {-18, -10};  // by venue: off the track beyond the inner rail
constexpr int kWalkOffNearLane = 170;           // off the track beyond the outside
constexpr int kWalkOffSplitLane = 80;

AttendantSlot& Catcher(RaceField& field, int i) { return field.attendants[static_cast<size_t>(i)]; }
AttendantSlot& Leader(RaceField& field, int i) { return field.attendants[static_cast<size_t>(i + kLeaderSlotBase)]; }

int OwnLane(int i) { return kStartLaneSpacing * i; }
bool InOwnLane(const RaceField& field, int i) { return field[i].lane == OwnLane(i); }

// The attendant's walking frames: it steps (0 and 1) or turns (2 and 3).
void Step(AttendantSlot& slot) { slot.frame = (slot.frame & 1) == 0 ? 1 : 0; }
void Turn(AttendantSlot& slot) { slot.frame = (slot.frame & 1) == 1 ? 2 : 3; }

// The catcher walks beside its horse's head.
void Follow(RaceField& field, int i) {
    AttendantSlot& slot = Catcher(field, i);
    slot.x = field[i].position + kCatcherLead;
    slot.lane = field[i].lane;
}

bool MoveIfFree(RaceField& field, int i, int direction) {
    if (SideCheck(field, i, direction) != i) return false;
    MoveLane(field[i], direction);
    return true;
}

// One unit towards the runner's own lane, when there is room.
void TowardsOwnLane(RaceField& field, int i) {
    if (field[i].lane < OwnLane(i)) {
        MoveIfFree(field, i, kOutward);
    } else if (field[i].lane > OwnLane(i)) {
        MoveIfFree(field, i, kInward);
    }
}

void Halt(Runner& r) {
    r.paradeSpeed = 0;
    r.progress = 0;
}

// ---------------------------------------------------------------- free riding

void PlayerFreeRiding(RaceField& field, ParadeState& state, ParadeHands& hands, ParadeTickOutcome& outcome, int i) {
    Runner& r = field[i];
    CountMouseShakes(field, hands.cursor);
    field.steerDirection = r.position > kFreeAfter ? SteeringSide(field.venue, hands.cursor) : kSteerStraight;
    // Only the player's own horse moves: nobody is shouldered aside in the parade.
    if (field.steerDirection != kSteerStraight) MoveIfFree(field, i, field.steerDirection);
    outcome.cursorRead = true;
    ApplyWillingness(r, state.targetPace);
}

// A computer horse keeps to its lane and is pushed along while the pace it
// feels lags behind the rising pace of the first 300 m.
void ComputerDecisionInParade(Runner& r) {
    r.urgeState = kHandsStill;
    if (r.position < kTargetRisesUntil && r.paceGauge < kPaceGaugeStart + r.position / 10.0) r.urgeState = kPush;
}

void FreeRiding(RaceField& field, ParadeState& state, ParadeHands& hands, ParadeTickOutcome& outcome, int i) {
    Runner& r = field[i];
    const bool player = field.IsPlayerRunner(i);
    if (player) {
        PlayerFreeRiding(field, state, hands, outcome, i);
    } else if (r.position > kFreeAfter) {
        TowardsOwnLane(field, i);
    }
    if (r.strideFrame == 3 || (!player && r.motivation == kNotRiddenYet)) {
        if (player) {
            ParadeDecision(field, i, hands.mouseAction);
        } else {
            ComputerDecisionInParade(r);
        }
    }
    // The first urging makes the horse a free one.
    if (r.urgeState > kHandsStill && r.motivation == kNotRiddenYet) r.motivation = kMostWilling;
}

// ---------------------------------------------------------------- stride, pace and motion

void Animate(Runner& r, uint8_t catcherState) {
    if (!(r.paradeSpeed > 0 || catcherState > kToTheGate)) return;
    if (r.motivation < kNotRiddenYet && catcherState < kLeadingToLine) {
        r.strideFrame = (r.strideFrame + 1) % 4;  // cantering
    } else if (catcherState < kWalkingOff) {
        r.strideFrame = (r.strideFrame + 1) % 3;  // walking
    }
}

// A horse blocked ahead: a free one goes round (the player's only where it is
// steered), a led one is stepped back towards its own lane by its catcher, or
// waits there for the way to clear.
void GoRound(RaceField& field, int i) {
    const Runner& r = field[i];
    if (Catcher(field, i).state >= kLeadingToLine) {
        if (r.lane != OwnLane(i)) TowardsOwnLane(field, i);
    } else if (field.IsPlayerRunner(i)) {
        if (field.steerDirection != kSteerStraight) MoveIfFree(field, i, field.steerDirection);
    } else {
        MoveIfFree(field, i, kOutward);
    }
}

void Move(RaceField& field, int i) {
    Runner& r = field[i];
    if (r.paradeSpeed <= -1) {
        // Backing up.
        if (SideCheck(field, i, kBehind) == i) r.position -= 1;
        return;
    }
    r.progress += r.paradeSpeed;
    const int metres = static_cast<int>(Int(r.progress));
    r.progress -= metres;
    for (int m = 0; m < metres; ++m) {
        if (SideCheck(field, i, kAhead) == i) {
            r.position += 1;
        } else {
            GoRound(field, i);
        }
    }
}

// ---------------------------------------------------------------- the attendants

void LeaderStep(RaceField& field, int i, ParadeHands& hands, ParadeTickOutcome& outcome) {
    AttendantSlot& slot = Leader(field, i);
    Runner& r = field[i];
    if (slot.state == kLeading) {
        if (r.position < 0) {
            slot.x = r.position + kCatcherLead;
            Step(slot);
            return;
        }
        // On the track: the horse is let go.
        slot.state = kWalkingBack;
        r.motivation = kNotRiddenYet;
        r.urgeState = kHandsStill;
        Turn(slot);
        if (i == field.ratingOrder[0]) outcome.loopSound = "Snd_21.dat";
        // Every release starts the player's mouse afresh: what was shaken or
        // clicked before it counts for nothing.
        hands.mouseAction = 0;
        field.shakeTicks = 0;
        if (field.IsPlayerRunner(i)) outcome.centreCursor = true;
    } else if (slot.state == kWalkingBack && r.position >= kFreeAfter) {
        slot.x -= 1;
        Turn(slot);
    }
}

bool EveryEarlierRunnerPastGate(RaceField& field, int last) {
    for (int k = 0; k < last; ++k)
        if (Catcher(field, k).state <= kToTheGate) return false;
    return true;
}

bool EveryRunnerDone(RaceField& field) {
    for (int k = 0; k <= field.lastRunner; ++k)
        if (Catcher(field, k).state != kDone) return false;
    return true;
}

void WalkOff(RaceField& field, int s) {
    AttendantSlot& slot = field.attendants[static_cast<size_t>(s)];
    bool moving = false;
    if (slot.x < kWalkOffX + 2 * (s % 8)) {
        slot.x += 2;
        moving = true;
    }
    const int farLane = kWalkOffFarLane[field.venue == 0 ? 0 : 1];
    if (slot.lane < kWalkOffSplitLane) {
        if (slot.lane > farLane) {
            slot.lane = std::max(slot.lane - 2, farLane);
            moving = true;
        }
    } else if (slot.lane < kWalkOffNearLane) {
        slot.lane = std::min(slot.lane + 2, kWalkOffNearLane);
        moving = true;
    }
    if (moving) {
        Turn(slot);
    } else {
        slot.state = kDone;
    }
}

// The gate stalls stand ahead of the line in every lane: a horse out of its
// lane near them steps across, or backs up until it can.
void IntoTheLane(RaceField& field, int i) {
    Runner& r = field[i];
    AttendantSlot& slot = Catcher(field, i);
    if (r.position > kLaneBy && InOwnLane(field, i)) {
        slot.state = kIntoTheGate;
        Halt(r);
        return;
    }
    if (InOwnLane(field, i) && r.position <= kLaneBy - 1) r.paradeSpeed = kOwnLaneWalk;
    else r.paradeSpeed = r.position <= kLaneBy ? kOtherLaneWalk : 0;
    if (r.lane < OwnLane(i)) {
        const int blocker = SideCheck(field, i, kOutward);
        if (blocker == i) {
            MoveLane(r, kOutward);
        } else if (r.position >= kToTheGateFrom && blocker < i) {
            slot.state = kBackingUp;
            Halt(r);
        }
    } else if (r.lane > OwnLane(i)) {
        MoveIfFree(field, i, kInward);
    }
    Follow(field, i);
    Step(slot);
}

void BackingUp(RaceField& field, int i) {
    Runner& r = field[i];
    AttendantSlot& slot = Catcher(field, i);
    if (r.position >= kToTheGateFrom) {
        r.paradeSpeed = -1;
        r.strideFrame = (r.strideFrame + 1) % 3;
    } else {
        r.paradeSpeed = 0;
    }
    if (r.lane < OwnLane(i) && SideCheck(field, i, kOutward) == i) {
        MoveLane(r, kOutward);
        slot.state = kIntoTheLane;
        Halt(r);
    } else if (r.lane > OwnLane(i)) {
        MoveIfFree(field, i, kInward);
    }
    Follow(field, i);
    Step(slot);
}

// Returns true when the parade has ended.
bool CatcherStep(RaceField& field, ParadeState& state, ParadeTickOutcome& outcome, int i) {
    Runner& r = field[i];
    AttendantSlot& slot = Catcher(field, i);
    switch (slot.state) {
    case kWaitingToCatch:
        if (r.position < slot.x - kCatcherLead) {
            // As the horse comes near the catcher steps into its lane.
            if (slot.lane != r.lane && r.position > 400) {
                slot.lane = r.lane;
                Step(slot);
            }
            break;
        }
        slot.state = kLeadingToLine;
        Follow(field, i);
        // The steering arrow keeps showing the last way the player steered.
        if (field.IsPlayerRunner(i)) state.keptMotivation = r.motivation;
        r.motivation = kNotRiddenYet;
        r.progress = 0;
        r.strideFrame = 0;
        if (i == field.ratingOrder[0]) outcome.loopSound = "Snd_20.dat";
        break;
    case kLeadingToLine:
        if (r.position >= kLineUpPosition) {
            slot.state = kInLine;
            r.paceGauge = 0;
            Halt(r);
            r.position = kLineUpPosition;
            break;
        }
        TowardsOwnLane(field, i);
        Follow(field, i);
        Step(slot);
        // The catcher slows the horse down to a walk.
        r.paradeSpeed = std::max(r.paradeSpeed - 1, InOwnLane(field, i) ? double(kOwnLaneWalk) : double(kOtherLaneWalk));
        break;
    case kInLine: {
        // The outermost horse goes last, once the others are in or at the gate.
        const bool last = i == field.lastRunner;
        if (last && !EveryEarlierRunnerPastGate(field, i)) {
            // While it waits its catcher brings it into its own lane, the
            // outermost, out of the way of the horses still coming up.
            TowardsOwnLane(field, i);
            Follow(field, i);
            break;
        }
        slot.state = kToTheGate;
        if (last) outcome.stopSounds = true;
        break;
    }
    case kToTheGate:
        if (r.position > kToTheGateFrom) {
            slot.state = kIntoTheLane;
            Halt(r);
            break;
        }
        Follow(field, i);
        Step(slot);
        r.paradeSpeed = InOwnLane(field, i) ? kOwnLaneWalk : kOtherLaneWalk;
        break;
    case kIntoTheLane: IntoTheLane(field, i); break;
    case kBackingUp: BackingUp(field, i); break;
    case kIntoTheGate:
        if (r.position < kParadeGate) {
            Follow(field, i);
            Step(slot);
            r.paradeSpeed = r.position < kParadeGate - 1 ? kOwnLaneWalk : kOtherLaneWalk;
            break;
        }
        slot.state = kWalkingOff;
        Halt(r);
        r.position = kParadeGate;
        r.strideFrame = 0;
        break;
    case kWalkingOff: WalkOff(field, i); break;
    case kDone:
        if (EveryRunnerDone(field)) return true;
        r.position = kParadeGate;
        break;
    default: break;
    }
    return false;
}

// The catchers go with the race's start, 744 m back, where they stand beside the gate.
void EndParade(RaceField& field) {
    for (int i = 0; i <= field.lastRunner; ++i) Catcher(field, i).x -= kParadeGate;
}

// The starter's last word on a parade that cannot finish: every horse is
// taken into its stall and every catcher off the track.
void ForceIntoGate(RaceField& field) {
    for (int i = 0; i <= field.lastRunner; ++i) {
        Runner& r = field[i];
        Halt(r);
        r.position = kParadeGate;
        r.lane = OwnLane(i);
        r.strideFrame = 0;
        AttendantSlot& slot = Catcher(field, i);
        slot.state = kDone;
        slot.x = kWalkOffX;
        slot.lane = kWalkOffFarLane[field.venue == 0 ? 0 : 1];
    }
}

}  // namespace

void SetUpParade(RaceField& field, ParadeState& state, Rng& rng) {
    state = ParadeState{};
    for (AttendantSlot& slot : field.attendants) {
        slot.state = kAttendantIdle;
        slot.lane = kAttendantUnused;
    }
    field.steerDirection = kSteerStraight;
    field.shakeTicks = 0;
    field.pullTicks = 0;
    for (int i = 0; i <= field.lastRunner; ++i) {
        Runner& r = field[i];
        r.position = kParadeFileStart - kParadeFileSpacing * i;
        r.lane = OwnLane(i);
        r.progress = 0;
        r.strideFrame = 0;
        r.urgeState = kHandsStill;
        r.paradeSpeed = 1;
        r.motivation = kNotRiddenYet;
        r.paceGauge = kPaceGaugeStart;
        AttendantSlot& catcher = Catcher(field, i);
        catcher = AttendantSlot{kCatcherPost, OwnLane(i), kWaitingToCatch, static_cast<uint8_t>(2 + rng.Below(2))};
        AttendantSlot& leader = Leader(field, i);
        leader = AttendantSlot{r.position + kLeaderLeadAtStart, r.lane, kLeading, static_cast<uint8_t>(rng.Below(2))};
    }
}

int TargetPace(int32_t position) {
    if (position >= kTargetRisesUntil) return kTargetPaceTop;
    return std::max(kPaceGaugeStart, static_cast<int>(RoundEven(kPaceGaugeStart + position / 10.0)));
}

void UpdatePace(Runner& r) {
    const int urge = r.urgeState >= 0 && r.urgeState <= kRestrain ? r.urgeState : kHandsStill;
    r.paceGauge = static_cast<uint8_t>(std::clamp(r.paceGauge + kGaugeStep[urge], 0, 100));
    r.paradeSpeed += (r.paceGauge - kPaceGaugeStart) / kGaugeToSpeed;
    // The horse never stands still while it is free, and tops out at a canter.
    if (r.paradeSpeed > -1 && r.paradeSpeed < 1) r.paradeSpeed = 1;
    if (r.paradeSpeed > kTopParadeSpeed) r.paradeSpeed = kTopParadeSpeed;
}

void ApplyWillingness(Runner& r, int targetPace) {
    const int d = std::abs(r.paceGauge - targetPace);
    if (d <= kOnPace) {
        r.motivation = static_cast<uint8_t>(std::min<int>(r.motivation + kOnPace - d, kMostWilling));
        return;
    }
    if (r.motivation < d) {
        r.motivation = 0;
        if (r.stamina > kStaminaFloor) r.stamina -= kStaminaPerSulkingTick;
    } else {
        r.motivation = static_cast<uint8_t>(r.motivation - d / 2);
    }
}

void ParadeDecision(RaceField& field, int i, int& mouseAction) {
    Runner& r = field[i];
    if (r.urgeState < kRestrain) r.urgeState = kHandsStill;
    if (field.pullTicks < 4) {
        if (mouseAction == kHandsStill && field.shakeTicks > 0) mouseAction = field.shakeTicks > 2 ? kDrive : kPush;
    } else if (field.pullTicks > 6) {
        mouseAction = kRestrain;
    }
    // Leaving a restraint always passes through hands still.
    if (r.urgeState == kRestrain && mouseAction < kShoulderWhipRiding) mouseAction = kHandsStill;
    // A click urges the horse on; there is no whip to count before the race.
    r.urgeState = mouseAction;
    mouseAction = kHandsStill;
    field.shakeTicks = 0;
}

ParadeTickOutcome ParadeTick(RaceField& field, ParadeState& state, ParadeHands& hands) {
    ParadeTickOutcome outcome;
    const int followed = field.FollowedRunner();
    state.targetPace = TargetPace(followed >= 0 && followed <= field.lastRunner ? field[followed].position : 0);
    state.ticks += 1;
    if (state.ticks > kParadeTickLimit) ForceIntoGate(field);

    for (int i = 0; i <= field.lastRunner; ++i) {
        Runner& r = field[i];
        const bool free = Leader(field, i).state == kWalkingBack && Catcher(field, i).state == kWaitingToCatch;
        if (free) FreeRiding(field, state, hands, outcome, i);
        Animate(r, Catcher(field, i).state);
        if (Catcher(field, i).state == kWaitingToCatch) UpdatePace(r);
        Move(field, i);
        if (CatcherStep(field, state, outcome, i)) {
            EndParade(field);
            outcome.ended = true;
            return outcome;
        }
        LeaderStep(field, i, hands, outcome);
    }
    return outcome;
}

// ---------------------------------------------------------------- the gauge panel

namespace {

constexpr int kSlideInFrom = -100;  // the player's position where the panel starts to come down
constexpr int kBarsGrowFrom = -50;
constexpr int kBarsGrowTicks = 20;
constexpr int kShrinkPhase = 10, kShrinkTicks = 19;
constexpr int kSlideOutPhase = kShrinkPhase + kShrinkTicks;  // 29
constexpr int kPaceGrowTicks = 10;

int BarWidth(int v) { return v >= 99 ? 101 : std::max(v, 0); }
int MarkerX(int targetPace) { return targetPace + 69; }

}  // namespace

GaugePanelLook LiveGaugeLook(const Runner& r, int targetPace) {
    GaugePanelLook look;
    look.panelRows = kGaugePanelRows;
    look.willingnessWidth = BarWidth(r.motivation);
    look.paceWidth = BarWidth(r.paceGauge);
    look.markerRows = kGaugeMarkerRows;
    look.markerX = MarkerX(targetPace);
    return look;
}

GaugePanelLook AdvanceGaugePanel(const RaceField& field, ParadeState& state) {
    GaugePanelLook look;
    const int p = field.FollowedRunner();
    if (p < 0 || p > field.lastRunner) return look;
    const Runner& r = field[p];
    look.markerX = MarkerX(state.targetPace);

    if (state.gaugePanelPhase == 0) {
        if (r.position <= kSlideInFrom) return look;
        if (r.position <= kSlideInFrom + kGaugePanelRows) {
            look.panelRows = r.position - kSlideInFrom;
            return look;
        }
        state.gaugePanelPhase = 1;
    }
    if (state.gaugePanelPhase == 1) {
        look.panelRows = kGaugePanelRows;
        if (r.position <= kBarsGrowFrom) return look;
        const int k = r.position - kBarsGrowFrom;
        if (k <= kBarsGrowTicks) {
            look.willingnessWidth = r.motivation / 20 * k;
            look.markerRows = std::min(k, kGaugeMarkerRows);
            look.paceWidth = k < kPaceGrowTicks ? r.paceGauge / 10 * k : BarWidth(r.paceGauge);
            return look;
        }
        state.gaugePanelPhase = 2;
    }
    if (state.gaugePanelPhase == 2) {
        if (field.attendants[static_cast<size_t>(p)].state <= kWaitingToCatch) return LiveGaugeLook(r, state.targetPace);
        state.gaugePanelPhase = kShrinkPhase;
    }
    const int phase = state.gaugePanelPhase;
    if (phase >= kGaugePanelPhaseEnd) return look;
    state.gaugePanelPhase = phase + 1;
    if (phase < kSlideOutPhase) {
        const int k = phase - (kShrinkPhase - 1);
        look.panelRows = kGaugePanelRows;
        look.willingnessWidth = state.keptMotivation / 20 * (kBarsGrowTicks - k);
        look.markerRows = k < kGaugeMarkerRows ? kGaugeMarkerRows - k : 0;
        look.paceWidth = k < kPaceGrowTicks ? r.paceGauge / 10 * (kPaceGrowTicks - k) : 0;
        return look;
    }
    look.panelRows = kGaugePanelRows - (phase - (kSlideOutPhase - 1));
    return look;
}

}  // namespace qr
