#pragma once
#include <cstdint>

// The race's clock: ticks every period (110 ms, other lengths in the
// replays' slow motion and double speed) on a fixed grid, and the fraction
// of the current tick that has passed, by which a picture drawn between two
// ticks places everything between their states.

namespace qr {

class TickClock {
public:
    // Late by this much, the grid starts again from now instead of running
    // every missed tick at once.
    static constexpr uint32_t kCatchUpLimitMs = 1000;

    // The grid after a tick that was due at `due` and ran at `now`: a late
    // tick leaves the next one due on the grid (the missed ones then run
    // back to back); after a stall of a second or more it starts from now.
    static uint32_t AfterTick(uint32_t due, uint32_t now) { return now - due >= kCatchUpLimitMs ? now : due; }

    // The grid from now: the first tick is due a period later.
    void Restart(uint32_t now, uint32_t periodMs) {
        last_ = now;
        period_ = periodMs == 0 ? 1 : periodMs;
    }
    // The next tick is due this long after the last one.
    void SetPeriod(uint32_t periodMs) { period_ = periodMs == 0 ? 1 : periodMs; }
    uint32_t Period() const { return period_; }

    uint32_t NextDue() const { return last_ + period_; }
    bool Due(uint32_t now) const { return static_cast<int32_t>(now - NextDue()) >= 0; }
    // The due tick runs now.
    void Take(uint32_t now) { last_ = AfterTick(NextDue(), now); }

    // The fraction 0..1 of the current tick that has passed at `now`.
    double Alpha(uint32_t now) const;

    // After a pause the grid goes on so that the picture continues from the
    // fraction at which it stood.
    void ResumeAt(uint32_t now, double alpha);

private:
    uint32_t last_ = 0;  // when the last tick was due on the grid
    uint32_t period_ = 110;
};

}  // namespace qr
