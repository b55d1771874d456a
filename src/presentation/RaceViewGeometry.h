#pragma once
// Where everything of the race view goes: the camera, the lanes' depths, the
// back-to-front order of runners, attendants and gate stalls, the sprite row of
// a runner, the distance posts, the spread chart and the status panel's
// pieces. Pure functions of the race state, so the drawing code only copies
// cells and the geometry can be checked without pixels.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "race/RaceField.h"

namespace qr {
struct RaceFrame;
}

namespace qr {

// What the view shows: the race itself (the start, the race, the replays) or
// the post parade and its introduction.
enum RaceViewMode : int { kViewRunning = 0, kViewParade = 1 };

// The strip: composed in the BackBuffer, shown in the middle of the window.
inline constexpr int kStripLeft = 80;        // window x of the strip
inline constexpr int kStripTop = 123;        // window y of the strip
inline constexpr int kStripShownWidth = 480;
inline constexpr int kStripComposedWidth = 484;
inline constexpr int kStripHeight = 200;
inline constexpr int kCentredViewOffset = 219;  // the followed runner's sprite in the middle
inline constexpr int kPixelsPerMetre = 3;

// The depths swept on each venue, from the back (the far side of the track,
// beyond the rail on venue 0) to the front; a lane outside them is drawn nowhere.
inline constexpr int kBackDepth[2] = {-30, 200};
inline constexpr int kFrontDepth[2] = {210, -30};
inline constexpr int kAttendantsUntil = 300;  // metres of the followed runner after which no attendant stands
inline constexpr int kStallsUntil = 265;      // and after which the gate is out of sight
inline constexpr int kParadeGatePosition = 744;  // the gate stands here in the parade

// The sprite rows that are not galloping: standing, then walking.
inline constexpr int kStandingRow = 17;

// --- camera -------------------------------------------------------------------

// The track position under the followed runner's sprite: its position, or 0
// while it is still behind the start.
inline double CameraPosition(double followedPosition) { return followedPosition < 0 ? 0 : followedPosition; }

// 3 pixels per metre, rounded: a runner between two ticks sits on whole pixels.
int PixelOf(double metres);

// Strip x of a track position. Positions and the camera go to whole pixels
// first, so the followed runner is always exactly at viewOffset.
inline int TrackX(int viewOffset, double camera, double position) {
    return viewOffset + PixelOf(position) - PixelOf(camera);
}

// Strip y of the top of a runner's sprite in a lane: the inner rail is far
// (up) on venue 0 and near (down) on venue 1.
inline int RunnerY(int venue, int lane) { return venue == 0 ? lane + 8 : 160 - lane; }
// The white frame round the followed runner's sprite, 43 x 33: offsets of its far corner.
inline constexpr int kRunnerFrameRight = 42, kRunnerFrameBottom = 32;
// Strip y of the top of an attendant in a lane.
inline int AttendantY(int venue, int lane) { return venue == 0 ? lane + 19 : 171 - lane; }

// Horizontal shift 0..47 of the repeating turf under a followed runner.
int BackgroundShift(double followedPosition, int viewOffset);

// Strip x of the finishing post (metresToGo 0) or of a distance sign.
inline int DistancePostX(int viewOffset, int32_t raceDistance, double followedPosition, int metresToGo) {
    return viewOffset + 39 + kPixelsPerMetre * (raceDistance - metresToGo) - PixelOf(followedPosition);
}
// The signs' distances to go, in their order on the course sheet.
inline constexpr std::array<int, 5> kSignMetres = {1000, 800, 600, 400, 200};
inline constexpr int kFarPostY = 0;
inline constexpr int kNearPostY = 178;

// --- runners ------------------------------------------------------------------

// Sprite row of a galloping runner by its riding action (urgeState 0..5) and stride.
int GallopRow(int urgeState, int strideFrame);
// Sprite row of runner r in the view's mode: a runner standing exactly at the
// start stands; in the parade a horse still led by an attendant walks.
int SpriteRowOf(const Runner& r, int mode);

// Runners 0..lastRunner back to front: by lane, the far side first (lane 0
// first on venue 0, last on venue 1); equal lanes in gate order.
struct RunnerOrder {
    std::array<int, kMaxRunners> runner{};
    int count = 0;
};
RunnerOrder BackToFront(const RaceField& field);
// The same for lanes as drawn (whole pixels) of runners 0..count-1.
RunnerOrder BackToFront(int venue, const std::array<int, kMaxRunners>& lanes, int count);

// --- the depth sweep ------------------------------------------------------------

enum class ViewPiece : uint8_t { Attendant, Stall, Runner };

// One cell of the depth sweep, in drawing order: which piece, whose (slot or
// runner index; the stall's gate depth), where in the strip, and its
// attendant frame or sprite row.
struct ViewItem {
    ViewPiece piece;
    int index;
    int x;
    int y;
    int cell;
    bool operator==(const ViewItem&) const = default;
};

// Everything the sweep draws between the background and the near posts, back
// to front, for a captured (or blended) frame.
void PlanDepthSweep(const RaceFrame& frame, std::vector<ViewItem>& items);
// The same for the race as it stands. viewOffset is the followed runner's strip x.
void PlanDepthSweep(const RaceField& field, int mode, int viewOffset, std::vector<ViewItem>& items);

// --- spread chart ---------------------------------------------------------------

inline constexpr int kChartTop = 140;
inline constexpr int kChartHeight = 60;
inline constexpr int kChartDot = 3;
inline constexpr double kChartMetresPerPixel = 4.6666665;

// Width of the chart's striped panel for a field spread from smallest to largest.
int SpreadChartWidth(double smallest, double largest);
struct StripPoint {
    int x = 0;
    int y = 0;
    bool operator==(const StripPoint&) const = default;
};
// Top-left of a runner's dot.
StripPoint SpreadDot(int venue, double position, double lane, double smallest);

// --- status panel ---------------------------------------------------------------

inline constexpr StripPoint kSteerIconAt{434, 103};
inline constexpr StripPoint kStaminaBarAt{153, 108};
inline constexpr StripPoint kAheadLightAt{380, 104};
inline constexpr int kDistanceBoxLeft = 503, kDistanceBoxTop = 98, kDistanceBoxRight = 545, kDistanceBoxBottom = 117;
inline constexpr double kDistanceTextSize = 16;
inline constexpr StripPoint kCourseMapAt{239, 331};

// Steering icon 0..5 for the steer of the tick (1 inward, 2 straight, 3
// outward), turned to the screen of the venue; the restraining icons follow.
int SteeringIcon(int venue, int steer, int urgeState);
// Stamina bar: its length (the stages of whip reached lengthen it) and its
// filled part.
int StaminaBarWidth(int whipLevel);
int StaminaFillWidth(double stamina, int whipLevel);
// The distance box: the race's distance before the start, the metres to go
// while racing; right-aligned in four characters.
std::string DistanceText(int32_t metres);

// Window point of the course map's marker for a runner `togo` metres from
// the line in a section of a venue; nothing where the section has no marker.
std::optional<StripPoint> CourseMarker(int venue, int section, double togo);

}  // namespace qr
