#include "platform/PointerMotion.h"

#include <cstdlib>

namespace qr {

namespace {
constexpr Point kMiddle{320, 240};
// How far the desktop pointer may stray from the middle before it is put
// back: far enough that a rider's strokes rarely cross it, near enough that
// the fastest stroke between two reports stays inside the window.
constexpr int kStrayX = 160, kStrayY = 120;
// A put-back lands within this of where it was aimed (the window's scaling rounds).
constexpr int kLandingSlack = 1;
// Put-backs that did not land, one after the other, before they are given up.
constexpr int kMissesBeforeGivingUp = 2;

bool Near(Point a, Point b) { return std::abs(a.x - b.x) <= kLandingSlack && std::abs(a.y - b.y) <= kLandingSlack; }
}  // namespace

void PointerMotion::Start(Point at) {
    last_ = at;
    awaitedAt_.reset();
    resync_ = false;
}

Point PointerMotion::Report(Point at, Point relative) {
    if (resync_) {
        Start(at);
        return Point{};
    }
    if (awaitedAt_) {
        const bool landed = Near(at, *awaitedAt_);
        if (landed) {
            last_ = at;
            missedPutBacks_ = 0;
        } else if (++missedPutBacks_ >= kMissesBeforeGivingUp) {
            putBackWorks_ = false;
        }
        awaitedAt_.reset();
        if (landed) return Point{};
        // The pointer stayed where the hand is: measure from before the put-back.
    }
    if (at == last_) return relative;
    const Point moved{at.x - last_.x, at.y - last_.y};
    last_ = at;
    return moved;
}

std::optional<Point> PointerMotion::PutBack() const {
    if (!putBackWorks_ || awaitedAt_) return std::nullopt;
    if (std::abs(last_.x - kMiddle.x) <= kStrayX && std::abs(last_.y - kMiddle.y) <= kStrayY) return std::nullopt;
    return kMiddle;
}

void PointerMotion::PutBackTo(Point at) { awaitedAt_ = at; }

}  // namespace qr
