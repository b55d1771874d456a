#include "frame/PadRiding.h"

#include <algorithm>
#include <cstdlib>

namespace qr {

namespace {
// Pixels the hand travels from the stick's middle to its full deflection:
// a full stroke is a clear shake, well beyond the riding rules' dead zone.
constexpr int kHandReach = 48;
// The mouse's dead zone: travel up to this much is no shake.
constexpr int kStillTravel = 9;
// The stick held this far back (of kHandReach) is a slow, steady pull...
constexpr int kHeldBack = 24;
// ...of this many pixels a tick, just past the dead zone.
constexpr int kSteadyPull = kStillTravel + 1;
// Pixels of steering at full deflection: just past the mouse's 150 from the
// middle, so the stick steers near full deflection only.
constexpr int kSteerReach = 160;
// Where the stick counts as back in the middle after a shoulder stop.
constexpr int kStickMiddle = kPadAxisMax / 4;
// A trigger's press and release points (of 0..32767), apart so that a trigger
// held near one point does not chatter.
constexpr int kTriggerPressed = kPadAxisMax / 2;
constexpr int kTriggerReleased = kPadAxisMax / 4;

int Scaled(int value, int reach) { return std::clamp(value, -kPadAxisMax, kPadAxisMax) * reach / kPadAxisMax; }
}  // namespace

int PadRiding::HandY() const { return Scaled(stickY_, kHandReach); }

void PadRiding::OnAxis(PadAxis axis, int value) {
    if (axis == PadAxis::LeftX) {
        stickX_ = value;
        // Passing through the middle between two reads counts too.
        if (steerLocked_ && std::abs(value) < kStickMiddle) steerLocked_ = false;
    } else if (axis == PadAxis::RightY) {
        stickY_ = value;
        handLow_ = std::min(handLow_, HandY());
        handHigh_ = std::max(handHigh_, HandY());
    }
}

Point PadRiding::TakeOffset() {
    if (steerLocked_ && std::abs(stickX_) < kStickMiddle) steerLocked_ = false;
    // The larger of the strokes up and down since the last read, so a quick
    // stroke between two reads still counts.
    const int up = handLow_ - handAtRead_;
    const int down = handHigh_ - handAtRead_;
    int dy = -up > down ? up : down;
    const int hand = HandY();
    if (std::abs(dy) <= kStillTravel && hand >= kHeldBack) dy = kSteadyPull;
    handAtRead_ = handLow_ = handHigh_ = hand;
    const int dx = steerLocked_ ? 0 : Scaled(stickX_, kSteerReach);
    return Point{dx, dy};
}

void PadRiding::Restart() {
    handAtRead_ = handLow_ = handHigh_ = HandY();
    steerLocked_ = false;
}

bool PadTrigger::Pulled(int value) {
    if (!down_ && value >= kTriggerPressed) {
        down_ = true;
        return true;
    }
    if (down_ && value <= kTriggerReleased) down_ = false;
    return false;
}

}  // namespace qr
