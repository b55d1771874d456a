#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The attendants of the post parade: for every runner one who leads it out of
// the paddock and one who catches it on the track and walks it into the gate.
// The race view draws a slot among the runners of its lane, so a slot is
// hidden by giving it a lane that no runner and no depth of the view can have.

namespace qr {

inline constexpr int kAttendantSlots = 36;
inline constexpr int kLeaderSlotBase = 20;         // slot i + 20 leads runner i out; slot i catches it
inline constexpr int32_t kAttendantUnused = 500;   // lane of a slot that belongs to no runner
inline constexpr int32_t kAttendantOffTrack = 255; // lane of a catcher sent away before a race
inline constexpr uint8_t kAttendantIdle = 255;     // state of a slot not in use

struct AttendantSlot {
    int32_t x = 0;                      // metres along the course, drawn like a runner's position
    int32_t lane = kAttendantUnused;
    uint8_t state = kAttendantIdle;     // parade state
    uint8_t frame = 0;                  // walking animation frame 0..3
};

using AttendantTable = std::array<AttendantSlot, kAttendantSlots>;

// A race started without a parade: the catchers of runners 0..lastRunner
// leave the track, so none stands by the gate.
inline void SendCatchersAway(AttendantTable& slots, int lastRunner) {
    for (int i = 0; i <= lastRunner && i < kAttendantSlots; ++i) slots[static_cast<size_t>(i)].lane = kAttendantOffTrack;
}

}  // namespace qr
