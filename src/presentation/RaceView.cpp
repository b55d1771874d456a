/*
 * Composes the side-on race strip in the back buffer and draws the status panel, course map and
 * horse-information animation onto the window. DrawRaceView lays the turf, the far distance posts,
 * the attendants, stalls and runners in the back-to-front order PlanDepthSweep gives, then the
 * near posts and, while running, the spread chart; ShowRaceView copies the strip to the window
 * afterwards. The overloads taking plain arguments build a RaceFrame with Capture from game.field
 * and hand it to the frame versions, so live and captured states draw alike.
 */
#include "presentation/RaceView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/Game.h"
#include "gfx/Colours.h"
#include "presentation/CourseSheetLayout.h"

namespace qr {

namespace {

// The finishing post (opaque) and the five distance signs (masked) at one rail.
void DrawDistancePosts(Surface& strip, const Surface& course, const RaceFrame& frame, int viewOffset,
                       double followedPosition, int y) {
    // The finishing post is the sign with 0 metres to go; sign k takes sheet column k, and its
    // mask sits at kSignMaskX in the same row.
    const int postX = DistancePostX(viewOffset, frame.raceDistance, followedPosition, 0);
    Blit(strip, postX, y, course::kPostWidth, course::kPostHeight, course, course::kPostX, course::kPostY);
    for (size_t k = 0; k < kSignMetres.size(); ++k) {
        const int x = DistancePostX(viewOffset, frame.raceDistance, followedPosition, kSignMetres[k]);
        MaskedBlit(strip, x, y, course::kSignWidth, course::kSignHeight, course,
                   course::kSignX + course::kSignWidth * static_cast<int>(k), course::kSignY, course::kSignMaskX,
                   course::kSignY);
    }
}

void DrawViewItem(Surface& strip, const Surface& course, const Surface& sprites, const ViewItem& item) {
    switch (item.piece) {
    case ViewPiece::Attendant: {
        // The attendant's frame picks the sheet column, and the mask is read from that same column
        // one band lower, at kAttendantMaskY.
        const int column = course::kAttendantX + course::kAttendantWidth * item.cell;
        MaskedBlit(strip, item.x, item.y, course::kAttendantWidth, course::kAttendantHeight, course, column,
                   course::kAttendantY, column, course::kAttendantMaskY);
        break;
    }
    case ViewPiece::Stall:
        MaskedBlit(strip, item.x, item.y, course::kStallWidth, course::kStallHeight, course, course::kStallX,
                   course::kStallY, course::kStallMaskX, course::kStallY);
        break;
    case ViewPiece::Runner: DrawComposedSprite(strip, sprites, item.index, item.cell, item.x, item.y); break;
    }
}

// The field at a glance in the strip's bottom-left corner: a striped panel as
// long as the field is spread, one dot per runner in its bracket colour; the
// followed runner's dot blinks with its stride.
void DrawSpreadChart(Surface& strip, const RaceFrame& frame, const std::string& bracketText) {
    // A negative lastRunner means an empty field, so runners[0] is never read.
    if (frame.lastRunner < 0) return;
    double smallest = frame.runners[0].position, largest = frame.runners[0].position;
    for (int k = 1; k <= frame.lastRunner; ++k) {
        smallest = std::min(smallest, frame.runners[static_cast<size_t>(k)].position);
        largest = std::max(largest, frame.runners[static_cast<size_t>(k)].position);
    }
    // Example: a field spread over 14 metres gives 3 + Int(14 / 4.6666665) = 6, so stripes fall at
    // x 0, 2, 4 and 6; the second test keeps them inside the composed strip.
    const int width = SpreadChartWidth(smallest, largest);
    for (int x = 0; x <= width && x < kStripComposedWidth; x += 2) FillBlack(strip, x, kChartTop, 1, kChartHeight);
    for (int k = 0; k <= frame.lastRunner; ++k) {
        const RunnerPose& r = frame.runners[static_cast<size_t>(k)];
        Pixel colour = BracketColour(BracketOfRunner(bracketText, k));
        // XOR with white inverts the bracket colour on odd stride frames, so the dot flips at each
        // stride step.
        if (k == frame.followed && (r.strideFrame & 1) != 0) colour ^= kWhite;
        const StripPoint dot = SpreadDot(frame.venue, r.position, r.lane, smallest);
        FillRect(strip, dot.x, dot.y, kChartDot, kChartDot, colour);
    }
}

// The race as it stands, seen with the game's view offset.
CaptureView ViewAsItStands(const Game& game, int mode) {
    CaptureView view;
    view.mode = mode;
    // Only the parade scene leaves the distance posts out.
    view.posts = game.sceneCode != scene::kParade;
    view.viewOffset = game.input.viewOffset;
    return view;
}

}  // namespace

// Captures game.field with the game's current offset and draws that frame.
int DrawRaceView(Game& game, int mode) { return DrawRaceView(game, Capture(game.field, ViewAsItStands(game, mode))); }

int DrawRaceView(Game& game, const RaceFrame& frame) {
    Surface& strip = game.backBuffer;
    const Surface& course = game.courseSurface;
    // The frame's offset may be blended between ticks, so it is rounded to a whole pixel here and
    // that value is returned.
    const int viewOffset = static_cast<int>(std::lround(frame.viewOffset));
    const double followedPosition =
        frame.followed >= 0 ? frame.runners[static_cast<size_t>(frame.followed)].position : 0;

    // The turf repeats every 48 pixels: two copies cover the composed width.
    const int shift = BackgroundShift(followedPosition, viewOffset);
    // 288 is six turf periods of 48, so the second copy, taken from the same shift, joins the
    // first without a seam and fills the remaining 196 pixels.
    constexpr int kFirstCopy = 288;
    Blit(strip, 0, 0, kFirstCopy, kStripHeight, course, shift, course::kStripY);
    Blit(strip, kFirstCopy, 0, kStripComposedWidth - kFirstCopy, kStripHeight, course, shift, course::kStripY);

    // The parade happens before the course is set for a race: no distance posts.
    if (frame.posts) DrawDistancePosts(strip, course, frame, viewOffset, followedPosition, kFarPostY);

    std::vector<ViewItem>& items = game.raceScreen.items;
    // The vector lives in game.raceScreen and is cleared by the sweep, so after the first call
    // this reserve allocates nothing.
    items.reserve(kMaxRunners + kAttendantSlots + 20);
    PlanDepthSweep(frame, items);
    // Items come back to front, so each nearer piece overwrites what lies behind it.
    for (const ViewItem& item : items) DrawViewItem(strip, course, game.spriteSurface, item);

    // The near posts go after the sweep so they stand in front of every runner.
    if (frame.posts) DrawDistancePosts(strip, course, frame, viewOffset, followedPosition, kNearPostY);
    if (frame.mode == kViewRunning) DrawSpreadChart(strip, frame, game.raceBracketText);
    return viewOffset;
}

void ShowRaceView(Game& game) {
    Blit(game.window, kStripLeft, kStripTop, kStripShownWidth, kStripHeight, game.backBuffer, 0, 0);
}

void DrawStatusPanel(Game& game, int runner, int steer) {
    // Only the race and tutorial scenes count as racing; anywhere else the panel shows the
    // pre-race state.
    DrawStatusPanel(game, runner, steer, game.sceneCode == scene::kRace || game.sceneCode == scene::kTutorial);
}

void DrawStatusPanel(Game& game, int runner, int steer, bool racing) {
    CaptureView view;
    view.panelRunner = runner;
    view.steer = steer;
    view.racing = racing;
    DrawStatusPanel(game, Capture(game.field, view));
}

void DrawStatusPanel(Game& game, const RaceFrame& frame) {
    const PanelPose& panel = frame.panel;
    // Without a followed runner nothing is drawn, not even the course map.
    if (panel.runner < 0) return;
    Surface& window = game.window;
    const Surface& course = game.courseSurface;

    const int icon = SteeringIcon(frame.venue, panel.steer, panel.urgeState);
    Blit(window, kSteerIconAt.x, kSteerIconAt.y, course::kSteerSize, course::kSteerSize, course,
         course::kSteerX + course::kSteerSize * icon, course::kSteerY);

    // The empty bar is laid at full length first and the filled part is then copied over it from
    // the left; a fill of 0 leaves the empty bar alone.
    Blit(window, kStaminaBarAt.x, kStaminaBarAt.y, StaminaBarWidth(panel.whipLevel), course::kBarHeight, course,
         course::kBarX, course::kBarEmptyY);
    const int fill = StaminaFillWidth(panel.stamina, panel.whipLevel);
    if (fill > 0)
        Blit(window, kStaminaBarAt.x, kStaminaBarAt.y, fill, course::kBarHeight, course, course::kBarX,
             course::kBarFullY);

    // Column 0 of the light is off, column 1 lit.
    const int light = panel.runnerAhead ? 1 : 0;
    MaskedBlit(window, kAheadLightAt.x, kAheadLightAt.y, course::kLightSize, course::kLightSize, course,
               course::kLightX + course::kLightSize * light, course::kLightY, course::kLightMaskX, course::kLightY);

    // The box is blacked out first so that shorter text does not leave old digits behind.
    game.FillBox(kDistanceBoxLeft, kDistanceBoxTop, kDistanceBoxRight, kDistanceBoxBottom, kBlack);
    game.PrintText(DistanceText(panel.metresShown), kDistanceTextSize, kWhite, kDistanceBoxLeft, kDistanceBoxTop);

    DrawCourseMap(game, frame.venue, panel.courseSection, frame.raceDistance, panel.mapPosition);
}

void DrawCourseMap(Game& game, int32_t position) {
    const RaceField& field = game.field;
    DrawCourseMap(game, field.venue, field.courseSection, field.raceDistance, position);
}

void DrawCourseMap(Game& game, int venue, int section, int32_t raceDistance, double position) {
    const Surface& course = game.courseSurface;
    // Any venue other than 0 uses the second map, one map height lower on the sheet.
    venue = venue == 0 ? 0 : 1;
    Blit(game.window, kCourseMapAt.x, kCourseMapAt.y, course::kMapWidth, course::kMapHeight, course, course::kMapX,
         course::kMapY + course::kMapHeight * venue);
    // Past the post the marker is gone.
    if (position > raceDistance) return;
    // The marker is placed by metres to go; for example, on venue 0 in section 0, 1000 metres to
    // go gives x = 239 + (1400 - 1000) / 5 = 319.
    const std::optional<StripPoint> marker = CourseMarker(venue, section, raceDistance - position);
    if (!marker) return;
    // The marker cell is centred on the point CourseMarker returns.
    constexpr int kHalf = course::kMarkerSize / 2;
    MaskedBlit(game.window, marker->x - kHalf, marker->y - kHalf, course::kMarkerSize, course::kMarkerSize, course,
               course::kMarkerX, course::kMarkerY, course::kMarkerMaskX, course::kMarkerY);
}

void HorseInfoAnimation(Game& game) {
    const uint32_t now = game.Now();
    // Unsigned subtraction keeps this test right when the millisecond counter wraps.
    if (now - game.lastTick < kInfoHorseStepMs) return;
    game.lastTick = now;

    constexpr int kWidth = kSpriteCellWidth * kInfoHorseScale;
    constexpr int kHeight = kSpriteCellHeight * kInfoHorseScale;
    // The background under the horse is restored from picTemp before the next stride is drawn.
    Blit(game.window, kInfoHorseX, kInfoHorseY, kWidth, kHeight, game.picTemp, kInfoHorseX, kInfoHorseY);

    // The horse gallops on the spot through the four strides of a rider sitting still.
    const int frame = (game.animPhase + 1) % 4;
    // Sheet column 0 holds the mask and runner columns start at 1; the clamp keeps the column
    // within 1..kMaxRunners.
    const int column = std::clamp(game.horseInfo.spriteColumn, 0, kMaxRunners - 1) + 1;
    // The mask is ANDed to clear the horse's shape, then the runner's cell is ORed into it, both
    // stretched to double size.
    StretchBlit(game.window, kInfoHorseX, kInfoHorseY, kWidth, kHeight, game.spriteSurface, 0,
                kSpriteCellHeight * frame, kSpriteCellWidth, kSpriteCellHeight, RasterOp::And);
    StretchBlit(game.window, kInfoHorseX, kInfoHorseY, kWidth, kHeight, game.spriteSurface,
                kSpriteCellWidth * column, kSpriteCellHeight * frame, kSpriteCellWidth, kSpriteCellHeight,
                RasterOp::Or);
    game.animPhase = frame;
    game.Refresh();
}

}  // namespace qr
