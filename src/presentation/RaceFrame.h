#pragma once
// What one picture of the race view needs, taken from the race after a tick.
// Drawing reads only a RaceFrame, so the picture can be drawn as often as the
// display wants: between two ticks, Blend places every moving thing between
// its two ticked states by the fraction of the tick that has passed.
#include <array>
#include <cstdint>

#include "race/Attendants.h"
#include "race/Parade.h"
#include "race/RaceField.h"

namespace qr {

// A runner as drawn: track position (metres) and lane as doubles, so that a
// blended runner sits between its two ticked places; its sprite row and its
// stride keep the tick's value.
struct RunnerPose {
    double position = 0;
    double lane = 0;
    int row = 0;          // sprite row (riding action and stride, standing, walking)
    int strideFrame = 0;  // odd strides light the followed runner's spread-chart dot
};

struct AttendantPose {
    double x = 0;
    double lane = kAttendantUnused;
    int frame = 0;
};

// The status panel of the followed runner: the tick's values, except the map
// position, which glides with the runner.
struct PanelPose {
    int runner = -1;  // none: no panel
    int steer = kSteerStraight;
    int urgeState = 0;
    double stamina = 0;
    int whipLevel = 0;
    bool runnerAhead = false;
    int32_t metresShown = 0;  // the distance box
    double mapPosition = 0;   // the course map's marker
    int courseSection = 0;    // the section the marker is drawn in
};

struct RaceFrame {
    int mode = 0;         // RaceViewMode
    bool posts = true;    // distance posts (not in the post parade)
    int venue = 0;
    int32_t raceDistance = 0;
    int lastRunner = -1;
    int followed = -1;    // the runner under the camera, -1 for none
    double viewOffset = 219;
    std::array<RunnerPose, kMaxRunners> runners{};
    std::array<AttendantPose, kAttendantSlots> attendants{};
    PanelPose panel;
    int fadeLayers = 0;   // end darkening: fade mask layers over the strip
    GaugePanelLook gauge;  // the post parade's gauge panel
    bool paradeCaption = false;
    // How to break from the gate, while the taught horse stands in it (for
    // the device in use at the tick); null when no hint stands.
    const char* gateHint = nullptr;
    int playerPlace = 0;    // the rider's place in the running order, 0 when not shown
};

// How the picture is taken: the view's mode, where the followed runner is
// drawn and whose status panel shows with which steering.
struct CaptureView {
    int mode = 0;
    bool posts = true;
    int viewOffset = 219;
    int panelRunner = -1;
    int steer = kSteerStraight;
    bool racing = true;  // the panel counts down and the map follows; before the start the whole distance
};

RaceFrame Capture(const RaceField& field, const CaptureView& view);

// The picture a fraction alpha (0..1) of the way from previous to current.
// Pieces that jumped further than a tick's travel (a camera cut, a runner put
// back to the gate, an attendant sent away) are drawn where they now are.
RaceFrame Blend(const RaceFrame& previous, const RaceFrame& current, double alpha);

}  // namespace qr
