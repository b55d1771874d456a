/*
 * Computes the passed fraction of a tick, and re-anchors the grid after a pause.
 */
#include "frame/TickClock.h"

#include <algorithm>
#include <cmath>

namespace qr {

double TickClock::Alpha(uint32_t now) const {
    // The signed difference stays correct when the millisecond counter wraps.
    const int32_t since = static_cast<int32_t>(now - last_);
    if (since <= 0) return 0;
    return std::min(1.0, static_cast<double>(since) / period_);
}

void TickClock::ResumeAt(uint32_t now, double alpha) {
    const double clamped = std::clamp(alpha, 0.0, 1.0);
    last_ = now - static_cast<uint32_t>(std::lround(clamped * period_));
}

}  // namespace qr
