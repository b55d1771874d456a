/*
 * Turns the race state after a tick into a RaceFrame and draws pictures between two such frames.
 * Capture copies runners, attendants and the followed runner's panel, with positions and lanes as
 * doubles. Blend starts from the newer frame, so rows, strides and panel counts keep the tick's
 * values. It moves only positions, lanes, the view offset and the map marker part of the way from
 * the older frame.
 */
#include "presentation/RaceFrame.h"

#include <algorithm>
#include <cmath>

#include "presentation/RaceViewGeometry.h"
#include "race/RunnerMotion.h"

namespace qr {

namespace {

// The furthest a piece travels in one tick: a runner at full gallop, an
// attendant, the view scrolling back to the centre. Anything that moved
// further was put somewhere new and is not drawn gliding there.
constexpr double kMaxTickMetres = 40;
constexpr double kMaxTickLanes = 20;
constexpr double kMaxTickScroll = 40;

// Moves alpha of the way unless the jump exceeds reach: 100 to 130 at alpha 0.5 gives 115, but 100
// to 160 with reach 40 gives 160 at once.
double Between(double from, double to, double alpha, double reach) {
    if (std::abs(to - from) > reach) return to;
    return from + (to - from) * alpha;
}

bool LaneShown(int venue, double lane) {
    const int back = kBackDepth[venue], front = kFrontDepth[venue];
    // The back and front depths bound the shown lanes whichever is larger, both ends included.
    return lane >= std::min(back, front) && lane <= std::max(back, front);
}

PanelPose CapturePanel(const RaceField& field, const CaptureView& view) {
    PanelPose panel;
    // A panel runner outside the field leaves runner at -1, meaning no panel.
    if (view.panelRunner < 0 || view.panelRunner > field.lastRunner) return panel;
    const Runner& r = field[view.panelRunner];
    panel.runner = view.panelRunner;
    panel.steer = view.steer;
    panel.urgeState = r.urgeState;
    panel.stamina = r.stamina;
    panel.whipLevel = r.whipLevel;
    panel.runnerAhead = RunnerAhead(field, view.panelRunner, false) != view.panelRunner;
    // Racing, the box counts down and stops at 0 past the post (1600 m race, position 1650 shows
    // 0); before the start it shows the whole distance and the marker stays at 0.
    panel.metresShown = view.racing ? std::max(0, field.raceDistance - r.position) : field.raceDistance;
    panel.mapPosition = view.racing ? r.position : 0;
    panel.courseSection = field.courseSection;
    return panel;
}

}  // namespace

RaceFrame Capture(const RaceField& field, const CaptureView& view) {
    RaceFrame frame;
    frame.mode = view.mode;
    frame.posts = view.posts;
    // Any venue but 0 becomes 1, so the venue-indexed depth tables get only 0 or 1.
    frame.venue = field.venue == 0 ? 0 : 1;
    frame.raceDistance = field.raceDistance;
    // Capped so the runner loops stay inside the runners array.
    frame.lastRunner = std::min(field.lastRunner, kMaxRunners - 1);
    const int followed = field.FollowedRunner();
    frame.followed = followed >= 0 && followed <= frame.lastRunner ? followed : -1;
    frame.viewOffset = view.viewOffset;
    for (int i = 0; i <= frame.lastRunner; ++i) {
        const Runner& r = field[i];
        frame.runners[static_cast<size_t>(i)] = {static_cast<double>(r.position), static_cast<double>(r.lane),
                                                 SpriteRowOf(r, view.mode), r.strideFrame};
    }
    for (size_t s = 0; s < frame.attendants.size(); ++s) {
        const AttendantSlot& slot = field.attendants[s];
        frame.attendants[s] = {static_cast<double>(slot.x), static_cast<double>(slot.lane), slot.frame};
    }
    frame.panel = CapturePanel(field, view);
    return frame;
}

RaceFrame Blend(const RaceFrame& previous, const RaceFrame& current, double alpha) {
    alpha = std::clamp(alpha, 0.0, 1.0);
    // A cut to another runner, another race or another view jumps.
    if (alpha >= 1 || previous.followed != current.followed || previous.venue != current.venue ||
        previous.mode != current.mode || previous.lastRunner != current.lastRunner ||
        previous.raceDistance != current.raceDistance)
        return current;
    RaceFrame frame = current;
    frame.viewOffset = Between(previous.viewOffset, current.viewOffset, alpha, kMaxTickScroll);
    for (int i = 0; i <= frame.lastRunner; ++i) {
        const RunnerPose& from = previous.runners[static_cast<size_t>(i)];
        RunnerPose& pose = frame.runners[static_cast<size_t>(i)];
        pose.position = Between(from.position, pose.position, alpha, kMaxTickMetres);
        pose.lane = Between(from.lane, pose.lane, alpha, kMaxTickLanes);
    }
    for (size_t s = 0; s < frame.attendants.size(); ++s) {
        const AttendantPose& from = previous.attendants[s];
        AttendantPose& pose = frame.attendants[s];
        // One hidden in either state is not walked on or off the track.
        if (!LaneShown(frame.venue, from.lane) || !LaneShown(frame.venue, pose.lane)) continue;
        pose.x = Between(from.x, pose.x, alpha, kMaxTickMetres);
        pose.lane = Between(from.lane, pose.lane, alpha, kMaxTickLanes);
    }
    // The marker glides only while both frames show the same runner's panel; otherwise it keeps
    // the new value.
    if (previous.panel.runner == current.panel.runner)
        frame.panel.mapPosition =
            Between(previous.panel.mapPosition, current.panel.mapPosition, alpha, kMaxTickMetres);
    return frame;
}

}  // namespace qr
