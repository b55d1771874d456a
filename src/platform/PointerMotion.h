#pragma once
#include <optional>

#include "platform/Platform.h"

namespace qr {

// While the game owns the pointer (the riding scenes), the desktop pointer
// only tells how far the hand moved; the game's cursor is a virtual one.
// Mice report motion, but the pointers of virtual machines, remote desktops,
// tablets and touch screens report positions only. This turns either into
// motion: the difference of positions where the position changed, the
// reported motion where only motion came.
//
// A mouse would soon stop at the window's edge, so the desktop pointer is
// put back to the window's middle once it strays far from it. A pointer that
// reports positions cannot be put back (the next report brings it where the
// hand is): that is seen when the report after a put-back is not at the
// middle, and the pointer is then left alone.
class PointerMotion {
public:
    // The game takes the pointer, which is now at `at` (game pixels).
    void Start(Point at);
    // One report: where the pointer is and the motion the platform reported
    // with it. Returns the motion to apply to the game's cursor.
    Point Report(Point at, Point relative);
    // Where to put the desktop pointer back, when it strayed towards the edge
    // and putting it back still works.
    std::optional<Point> PutBack() const;
    // The desktop pointer was put back to `at`.
    void PutBackTo(Point at);
    // The window moved, changed size or the pointer came back into it: the
    // next report's position is measured anew (where the hand now is in the
    // window), not a move of the hand.
    void Resync() { resync_ = true; }
    bool PutBackWorks() const { return putBackWorks_; }

private:
    Point last_;
    std::optional<Point> awaitedAt_;  // a put-back whose report has not come yet
    int missedPutBacks_ = 0;
    bool putBackWorks_ = true;
    bool resync_ = false;
};

}  // namespace qr
