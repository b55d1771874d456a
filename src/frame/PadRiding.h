#pragma once
#include "platform/Platform.h"

namespace qr {

// The pad as the rider's hands. Each tick it makes the offset from the
// window's middle that a mouse would have made, so the riding rules count its
// shakes, pulls and steering exactly as the mouse's:
// - the right stick up and down is the mouse's up and down: each stroke is a
//   shake, and the stick held back is the slow pull that restrains;
// - the left stick left and right steers, past the mouse's steering reach
//   near full deflection; once a shoulder stop has ended the steering, the
//   stick steers again only after it has passed through the middle;
// - a shoulder button held is Ctrl.
// The triggers, the d-pad and Start act as the mouse's buttons and the keys
// (frame/Game routes them).
class PadRiding {
public:
    void OnAxis(PadAxis axis, int value);
    void OnShoulder(bool down) { shoulderHeld_ = down; }
    // The offset of this tick, from the stick's travel since the last read.
    Point TakeOffset();
    bool StopHeld() const { return shoulderHeld_; }
    // A shoulder stop ended the steering.
    void SteeringStopped() { steerLocked_ = true; }
    // A new race: the hands start still (the sticks' positions are kept).
    void Restart();

private:
    int HandY() const;

    int stickX_ = 0, stickY_ = 0;
    int handAtRead_ = 0;            // HandY() at the last read
    int handLow_ = 0, handHigh_ = 0;  // the furthest the hand went up and down since then
    bool shoulderHeld_ = false;
    bool steerLocked_ = false;
};

// A trigger pulled past the middle of its travel: a press, once per pull.
class PadTrigger {
public:
    // True when this value is the pull.
    bool Pulled(int value);

private:
    bool down_ = false;
};

}  // namespace qr
