#include "presentation/RaceView.h"

#include <algorithm>
#include <vector>

#include "frame/Game.h"
#include "gfx/Colours.h"
#include "presentation/CourseSheetLayout.h"
#include "race/RunnerMotion.h"

namespace qr {

namespace {

// The finishing post (opaque) and the five distance signs (masked) at one rail.
void DrawDistancePosts(Surface& strip, const Surface& course, const RaceField& field, int viewOffset,
                       int32_t followedPosition, int y) {
    const int postX = DistancePostX(viewOffset, field.raceDistance, followedPosition, 0);
    Blit(strip, postX, y, course::kPostWidth, course::kPostHeight, course, course::kPostX, course::kPostY);
    for (size_t k = 0; k < kSignMetres.size(); ++k) {
        const int x = DistancePostX(viewOffset, field.raceDistance, followedPosition, kSignMetres[k]);
        MaskedBlit(strip, x, y, course::kSignWidth, course::kSignHeight, course,
                   course::kSignX + course::kSignWidth * static_cast<int>(k), course::kSignY, course::kSignMaskX,
                   course::kSignY);
    }
}

void DrawViewItem(Surface& strip, const Surface& course, const Surface& sprites, const ViewItem& item) {
    switch (item.piece) {
    case ViewPiece::Attendant: {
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
void DrawSpreadChart(Surface& strip, const RaceField& field, const std::string& bracketText, int followed) {
    if (field.lastRunner < 0) return;
    int32_t smallest = field[0].position, largest = field[0].position;
    for (int k = 1; k <= field.lastRunner; ++k) {
        smallest = std::min(smallest, field[k].position);
        largest = std::max(largest, field[k].position);
    }
    const int width = SpreadChartWidth(smallest, largest);
    for (int x = 0; x <= width && x < kStripComposedWidth; x += 2) FillBlack(strip, x, kChartTop, 1, kChartHeight);
    for (int k = 0; k <= field.lastRunner; ++k) {
        const Runner& r = field[k];
        Pixel colour = BracketColour(BracketOfRunner(bracketText, k));
        if (k == followed && (r.strideFrame & 1) != 0) colour ^= kWhite;
        const StripPoint dot = SpreadDot(field.venue, r.position, r.lane, smallest);
        FillRect(strip, dot.x, dot.y, kChartDot, kChartDot, colour);
    }
}

}  // namespace

int DrawRaceView(Game& game, int mode) {
    const RaceField& field = game.field;
    Surface& strip = game.backBuffer;
    const Surface& course = game.courseSurface;
    const int viewOffset = game.input.viewOffset;
    const int followed = field.FollowedRunner();
    const bool hasFollowed = followed >= 0 && followed <= field.lastRunner;
    const int32_t followedPosition = hasFollowed ? field[followed].position : 0;

    // The turf repeats every 48 pixels: two copies cover the composed width.
    const int shift = BackgroundShift(followedPosition, viewOffset);
    constexpr int kFirstCopy = 288;
    Blit(strip, 0, 0, kFirstCopy, kStripHeight, course, shift, course::kStripY);
    Blit(strip, kFirstCopy, 0, kStripComposedWidth - kFirstCopy, kStripHeight, course, shift, course::kStripY);

    // The parade happens before the course is set for a race: no distance posts.
    const bool posts = game.sceneCode != scene::kParade;
    if (posts) DrawDistancePosts(strip, course, field, viewOffset, followedPosition, kFarPostY);

    std::vector<ViewItem> items;
    items.reserve(kMaxRunners + kAttendantSlots + 20);
    PlanDepthSweep(field, mode, viewOffset, items);
    for (const ViewItem& item : items) DrawViewItem(strip, course, game.spriteSurface, item);

    if (posts) DrawDistancePosts(strip, course, field, viewOffset, followedPosition, kNearPostY);
    if (mode == kViewRunning) DrawSpreadChart(strip, field, game.raceBracketText, followed);
    return viewOffset;
}

void ShowRaceView(Game& game) {
    Blit(game.window, kStripLeft, kStripTop, kStripShownWidth, kStripHeight, game.backBuffer, 0, 0);
}

void DrawStatusPanel(Game& game, int runner, int steer) {
    DrawStatusPanel(game, runner, steer, game.sceneCode == scene::kRace || game.sceneCode == scene::kTutorial);
}

void DrawStatusPanel(Game& game, int runner, int steer, bool racing) {
    RaceField& field = game.field;
    if (runner < 0 || runner > field.lastRunner) return;
    const Runner& r = field[runner];
    Surface& window = game.window;
    const Surface& course = game.courseSurface;

    const int icon = SteeringIcon(field.venue, steer, r.urgeState);
    Blit(window, kSteerIconAt.x, kSteerIconAt.y, course::kSteerSize, course::kSteerSize, course,
         course::kSteerX + course::kSteerSize * icon, course::kSteerY);

    Blit(window, kStaminaBarAt.x, kStaminaBarAt.y, StaminaBarWidth(r.whipLevel), course::kBarHeight, course,
         course::kBarX, course::kBarEmptyY);
    const int fill = StaminaFillWidth(r.stamina, r.whipLevel);
    if (fill > 0)
        Blit(window, kStaminaBarAt.x, kStaminaBarAt.y, fill, course::kBarHeight, course, course::kBarX,
             course::kBarFullY);

    const int light = RunnerAhead(field, runner, false) != runner ? 1 : 0;
    MaskedBlit(window, kAheadLightAt.x, kAheadLightAt.y, course::kLightSize, course::kLightSize, course,
               course::kLightX + course::kLightSize * light, course::kLightY, course::kLightMaskX, course::kLightY);

    const int32_t metres = racing ? std::max(0, field.raceDistance - r.position) : field.raceDistance;
    game.FillBox(kDistanceBoxLeft, kDistanceBoxTop, kDistanceBoxRight, kDistanceBoxBottom, kBlack);
    game.PrintText(DistanceText(metres), kDistanceTextSize, kWhite, kDistanceBoxLeft, kDistanceBoxTop);

    DrawCourseMap(game, racing ? r.position : 0);
}

void DrawCourseMap(Game& game, int32_t position) {
    RaceField& field = game.field;
    const Surface& course = game.courseSurface;
    const int venue = field.venue == 0 ? 0 : 1;
    Blit(game.window, kCourseMapAt.x, kCourseMapAt.y, course::kMapWidth, course::kMapHeight, course, course::kMapX,
         course::kMapY + course::kMapHeight * venue);
    // Past the post the marker is gone and the section stays where it was.
    if (position > field.raceDistance) return;
    const std::optional<StripPoint> marker = CourseMarker(venue, field.courseSection, field.raceDistance - position);
    AdvanceCourseSection(field, position);
    if (!marker) return;
    constexpr int kHalf = course::kMarkerSize / 2;
    MaskedBlit(game.window, marker->x - kHalf, marker->y - kHalf, course::kMarkerSize, course::kMarkerSize, course,
               course::kMarkerX, course::kMarkerY, course::kMarkerMaskX, course::kMarkerY);
}

void HorseInfoAnimation(Game& game) {
    const uint32_t now = game.Now();
    if (now - game.lastTick < kInfoHorseStepMs) return;
    game.lastTick = now;

    constexpr int kWidth = kSpriteCellWidth * kInfoHorseScale;
    constexpr int kHeight = kSpriteCellHeight * kInfoHorseScale;
    Blit(game.window, kInfoHorseX, kInfoHorseY, kWidth, kHeight, game.picTemp, kInfoHorseX, kInfoHorseY);

    // The horse gallops on the spot through the four strides of a rider sitting still.
    const int frame = (game.animPhase + 1) % 4;
    const int column = std::clamp(game.horseInfo.spriteColumn, 0, kMaxRunners - 1) + 1;
    StretchBlit(game.window, kInfoHorseX, kInfoHorseY, kWidth, kHeight, game.spriteSurface, 0,
                kSpriteCellHeight * frame, kSpriteCellWidth, kSpriteCellHeight, RasterOp::And);
    StretchBlit(game.window, kInfoHorseX, kInfoHorseY, kWidth, kHeight, game.spriteSurface,
                kSpriteCellWidth * column, kSpriteCellHeight * frame, kSpriteCellWidth, kSpriteCellHeight,
                RasterOp::Or);
    game.animPhase = frame;
    game.Refresh();
}

}  // namespace qr
