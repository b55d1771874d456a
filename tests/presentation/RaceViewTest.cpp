#include "presentation/RaceView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/Colours.h"
#include "presentation/CourseSheetLayout.h"
#include "presentation/Sheets.h"
#include "presentation/Sprites.h"
#include "race/PrepareField.h"
#include "race/RaceTestSupport.h"
#include "race/RunnerMotion.h"
#include "season/Career.h"
#include "season/Rosters.h"
#include "support/GameFixture.h"

namespace qr {
namespace {

using test::MakeField;
using test::Place;

std::vector<ViewItem> Sweep(const RaceField& field, int mode, int viewOffset = kCentredViewOffset) {
    std::vector<ViewItem> items;
    PlanDepthSweep(field, mode, viewOffset, items);
    return items;
}

std::vector<ViewItem> Only(const std::vector<ViewItem>& items, ViewPiece piece) {
    std::vector<ViewItem> some;
    std::copy_if(items.begin(), items.end(), std::back_inserter(some), [&](const ViewItem& i) { return i.piece == piece; });
    return some;
}

// Which piece of the sweep came where, as "R3 S30 A20 …".
std::string Sequence(const std::vector<ViewItem>& items) {
    std::string text;
    for (const ViewItem& item : items) {
        if (!text.empty()) text += ' ';
        text += item.piece == ViewPiece::Runner ? 'R' : item.piece == ViewPiece::Stall ? 'S' : 'A';
        text += std::to_string(item.index);
    }
    return text;
}

// --- back to front ----------------------------------------------------------------

TEST(RaceViewOrder, FarSideFirstAndLevelLanesInGateOrder) {
    struct Case {
        int venue;
        std::vector<int> lanes;
        std::vector<int> order;
    };
    const Case cases[] = {
        {0, {30, 0, 30, 10}, {1, 3, 0, 2}},  // lane 0, the rail, is far away on venue 0
        {1, {30, 0, 30, 10}, {0, 2, 3, 1}},  // and nearest on venue 1
        {0, {5, 5, 5}, {0, 1, 2}},
        {1, {5, 5, 5}, {0, 1, 2}},
        {0, {-5, 159, 0}, {0, 2, 1}},
    };
    for (const Case& c : cases) {
        RaceField field = MakeField(static_cast<int>(c.lanes.size()));
        field.venue = static_cast<uint8_t>(c.venue);
        for (size_t i = 0; i < c.lanes.size(); ++i) field[static_cast<int>(i)].lane = c.lanes[i];
        const RunnerOrder order = BackToFront(field);
        EXPECT_EQ(std::vector<int>(order.runner.begin(), order.runner.begin() + order.count), c.order)
            << "venue " << c.venue;
        // The sweep draws the runners in the same order.
        std::vector<int> drawn;
        for (const ViewItem& item : Only(Sweep(field, kViewRunning), ViewPiece::Runner)) drawn.push_back(item.index);
        EXPECT_EQ(drawn, c.order) << "venue " << c.venue;
    }
}

// At the gate each runner stands behind its own stall and in front of the
// stall of the lane behind it, on both venues.
TEST(RaceViewOrder, RunnersAtTheGateStandInTheirStalls) {
    RaceField field = MakeField(3);
    EXPECT_EQ(Sequence(Sweep(field, kViewRunning)),
              "R0 S0 R1 S10 R2 S20 S30 S40 S50 S60 S70 S80 S90 S100 S110 S120 S130 S140 S150");
    field.venue = 1;
    EXPECT_EQ(Sequence(Sweep(field, kViewRunning)),
              "S150 S140 S130 S120 S110 S100 S90 S80 S70 S60 S50 S40 S30 R2 S20 R1 S10 R0 S0");
}

// Attendants join the runners of their lane; level runners leave the
// attendants of their lane between them, and that depth is drawn twice.
TEST(RaceViewOrder, AttendantsAmongTheRunnersOfTheirLane) {
    RaceField field = MakeField(3);
    for (int i = 0; i < 3; ++i) Place(field, i, -100 - 20 * i, 40);
    field[2].lane = 60;
    AttendantSlot& leader = field.attendants[kLeaderSlotBase + 1];
    leader = {-95, 40, 0, 1};
    AttendantSlot& catcher = field.attendants[2];
    catcher = {600, 50, 2, 3};
    const std::vector<ViewItem> parade = Sweep(field, kViewParade);
    EXPECT_EQ(Sequence(parade), "S0 S10 S20 S30 R0 A21 R1 A21 S40 A2 S50 R2 S60 S70 S80 S90 S100 S110 S120 S130 S140 S150");
    const ViewItem a2 = Only(parade, ViewPiece::Attendant).back();
    // Runner 0 leads, drawn at x0 - 3 m x 100 (the camera stays at 0 before the start).
    EXPECT_EQ(a2, (ViewItem{ViewPiece::Attendant, 2, kCentredViewOffset + 3 * 600, 50 + 19, 3}));
    field.venue = 1;
    EXPECT_EQ(Only(Sweep(field, kViewParade), ViewPiece::Attendant).back().y, 171 - 40);
}

// --- what is drawn when ------------------------------------------------------------

TEST(RaceViewCutOffs, AttendantsAndStallsByTheFollowedRunnersPosition) {
    struct Case {
        int mode;
        int32_t followed;
        int attendants;  // of the three visible slots 0, 1 and 20
        int stalls;
    };
    const Case cases[] = {
        {kViewRunning, 0, 2, 16},   {kViewRunning, 264, 2, 16}, {kViewRunning, 265, 2, 0},
        {kViewRunning, 299, 2, 0},  {kViewRunning, 300, 0, 0},  {kViewParade, -300, 3, 16},
        {kViewParade, 900, 3, 16},
    };
    for (const Case& c : cases) {
        for (int venue = 0; venue < 2; ++venue) {
            RaceField field = MakeField(2);
            field.venue = static_cast<uint8_t>(venue);
            Place(field, 0, c.followed, 0);
            field.attendants[0] = {10, 5, 10, 0};
            field.attendants[1] = {10, 15, 10, 0};
            field.attendants[20] = {10, 25, 10, 0};  // a leader: only the parade shows it
            field.attendants[3] = {10, kAttendantOffTrack, 10, 0};
            field.attendants[4] = {10, venue == 0 ? 211 : 201, 10, 0};  // beyond the swept depths
            const std::vector<ViewItem> items = Sweep(field, c.mode);
            EXPECT_EQ(Only(items, ViewPiece::Attendant).size(), static_cast<size_t>(c.attendants))
                << "mode " << c.mode << " at " << c.followed << " venue " << venue;
            EXPECT_EQ(Only(items, ViewPiece::Stall).size(), static_cast<size_t>(c.stalls))
                << "mode " << c.mode << " at " << c.followed << " venue " << venue;
        }
    }
    // A fresh field's slots are all hidden.
    RaceField fresh = MakeField(16);
    fresh.attendants = AttendantTable{};
    EXPECT_TRUE(Only(Sweep(fresh, kViewParade), ViewPiece::Attendant).empty());
    SendCatchersAway(fresh.attendants, 15);
    EXPECT_TRUE(Only(Sweep(fresh, kViewParade), ViewPiece::Attendant).empty());
}

TEST(RaceViewGeometry, StallsStandAtTheStartOrAt744InTheParade) {
    for (int venue = 0; venue < 2; ++venue) {
        RaceField field = MakeField(1);
        field.venue = static_cast<uint8_t>(venue);
        Place(field, 0, 100, 0);
        for (const ViewItem& stall : Only(Sweep(field, kViewRunning, 200), ViewPiece::Stall)) {
            EXPECT_EQ(stall.x, 200 - 4 - 300);
            EXPECT_EQ(stall.y, venue == 0 ? stall.index - 2 : 150 - stall.index);
        }
        Place(field, 0, -40, 0);
        for (const ViewItem& stall : Only(Sweep(field, kViewParade, 219), ViewPiece::Stall))
            EXPECT_EQ(stall.x, 219 - 4 + 3 * (744 + 40));
    }
}

TEST(RaceViewGeometry, RunnersAroundTheFollowedRunner) {
    RaceField field = MakeField(3);
    field.playerRunner = 1;
    Place(field, 0, 510, 7);
    Place(field, 1, 500, 20);
    Place(field, 2, 480, 33);
    for (int venue = 0; venue < 2; ++venue) {
        field.venue = static_cast<uint8_t>(venue);
        const std::vector<ViewItem> runners = Only(Sweep(field, kViewRunning, 219), ViewPiece::Runner);
        ASSERT_EQ(runners.size(), 3u);
        for (const ViewItem& r : runners) {
            EXPECT_EQ(r.x, 219 + 3 * (field[r.index].position - 500));
            EXPECT_EQ(r.y, venue == 0 ? field[r.index].lane + 8 : 160 - field[r.index].lane);
        }
    }
    // The followed runner's sprite starts at ViewOffset: x 299 of the window.
    EXPECT_EQ(TrackX(219, CameraPosition(500), 500) + kStripLeft, 299);
    // Behind the start the camera waits at 0.
    EXPECT_EQ(TrackX(219, CameraPosition(-30), -30), 219 - 90);
}

TEST(RaceViewGeometry, SpriteRowByRidingActionStrideAndStart) {
    const int table[6][4] = {{0, 1, 2, 3}, {4, 5, 2, 3}, {6, 5, 2, 3}, {7, 8, 9, 10}, {7, 8, 11, 12}, {13, 14, 15, 16}};
    Runner r;
    r.position = 40;
    for (int urge = 0; urge < 6; ++urge)
        for (int stride = 0; stride < 4; ++stride) {
            r.urgeState = urge;
            r.strideFrame = stride;
            EXPECT_EQ(SpriteRowOf(r, kViewRunning), table[urge][stride]) << urge << "/" << stride;
        }
    // Exactly at the start the horse stands, whatever its rider does.
    r.position = 0;
    for (int urge = 0; urge < 6; ++urge) {
        r.urgeState = urge;
        EXPECT_EQ(SpriteRowOf(r, kViewRunning), kStandingRow);
        EXPECT_EQ(SpriteRowOf(r, kViewParade), kStandingRow);
    }
    // Past the line a rider who eases up restrains: the restraining rows.
    r.position = 2050;
    r.urgeState = kRestrain;
    r.strideFrame = 2;
    EXPECT_EQ(SpriteRowOf(r, kViewRunning), 15);
    // In the parade a horse still led by its attendant walks.
    r.position = -60;
    r.motivation = 100;
    for (int stride = 0; stride < 3; ++stride) {
        r.strideFrame = stride;
        EXPECT_EQ(SpriteRowOf(r, kViewParade), 17 + stride);
        EXPECT_EQ(SpriteRowOf(r, kViewRunning), table[kRestrain][stride]);
    }
    r.motivation = 60;
    EXPECT_EQ(SpriteRowOf(r, kViewParade), table[kRestrain][2]);
}

TEST(RaceViewGeometry, PostsSignsAndTheTurf) {
    // 2000 m, followed runner at 1500, centred: the post is 500 m = 1500 px ahead.
    EXPECT_EQ(DistancePostX(219, 2000, 1500, 0), 219 + 39 + 1500);
    EXPECT_EQ(DistancePostX(219, 2000, 1500, 200), 219 + 39 + 900);
    EXPECT_EQ(DistancePostX(219, 2000, 1500, 1000), 219 + 39 - 1500);
    // The post comes into view once 3 (distance - position) < 480 - ViewOffset - 39.
    EXPECT_GE(DistancePostX(219, 2000, 2000 - 74, 0), 480);
    EXPECT_LT(DistancePostX(219, 2000, 2000 - 73, 0), 480);
    // The turf repeats every 48 pixels and does not move before the start.
    EXPECT_EQ(BackgroundShift(-50, 219), 0);
    EXPECT_EQ(BackgroundShift(0, 219), 0);
    EXPECT_EQ(BackgroundShift(1, 219), 3);
    EXPECT_EQ(BackgroundShift(16, 219), 0);
    EXPECT_EQ(BackgroundShift(0, 237), 30);
}

TEST(RaceViewGeometry, SpreadChart) {
    EXPECT_EQ(SpreadChartWidth(100, 100), 3);
    EXPECT_EQ(SpreadChartWidth(100, 114), 6);
    EXPECT_EQ(SpreadDot(0, 114, 30, 100), (StripPoint{3, 155}));
    EXPECT_EQ(SpreadDot(1, 114, 31, 100), (StripPoint{3, 184}));
    EXPECT_EQ(SpreadDot(0, 100, -5, 100), (StripPoint{0, 143}));
}

// --- status panel pieces -------------------------------------------------------------

TEST(StatusPanel, SteeringIconStaminaAndDistance) {
    struct Icon {
        int venue, steer, urge, icon;
    };
    for (const Icon& c : {Icon{0, 1, 0, 0}, Icon{0, 3, 0, 1}, Icon{0, 2, 0, 2}, Icon{0, 0, 2, 2}, Icon{1, 1, 0, 1},
                          Icon{1, 3, 0, 0}, Icon{1, 2, 4, 2}, Icon{0, 1, 5, 3}, Icon{1, 1, 5, 4}, Icon{1, 2, 5, 5}})
        EXPECT_EQ(SteeringIcon(c.venue, c.steer, c.urge), c.icon) << c.venue << " " << c.steer << " " << c.urge;

    struct Bar {
        double stamina;
        int whip, length, fill;
    };
    for (const Bar& c : {Bar{100, 0, 99, 99}, Bar{150, 1, 149, 149}, Bar{200, 2, 199, 199}, Bar{37.5, 0, 99, 36},
                         Bar{38.5, 1, 149, 38}, Bar{0.4, 0, 99, 0}, Bar{0, 2, 199, 0}, Bar{260, 2, 199, 199}}) {
        EXPECT_EQ(StaminaBarWidth(c.whip), c.length) << c.stamina;
        EXPECT_EQ(StaminaFillWidth(c.stamina, c.whip), c.fill) << c.stamina;
    }
    EXPECT_EQ(DistanceText(2400), "2400");
    EXPECT_EQ(DistanceText(5), "   5");
    EXPECT_EQ(DistanceText(0), "   0");
}

TEST(StatusPanel, MapMarkerOfEverySection) {
    struct Case {
        int venue, section, togo, x, y;
    };
    const Case cases[] = {
        {0, 0, 1000, 319, 401}, {0, 1, 300, 459, 401}, {0, 2, 800, 419, 365}, {0, 3, 1500, 519, 341},
        {0, 4, 1000, 379, 365}, {0, 5, 1700, 479, 341}, {0, 6, 1000, 339, 389}, {0, 7, 2200, 499, 341},
        {0, 8, 1800, 539, 371}, {0, 9, 2500, 439, 401},
        // venue 1's map is drawn 52 pixels further left than its sheet's numbers
        {1, 0, 1000, 467, 341}, {1, 1, 700, 487, 371}, {1, 2, 300, 447, 401}, {1, 3, 1800, 327, 361},
        {1, 4, 2000, 407, 401}, {1, 5, 1600, 367, 371}, {1, 6, 1000, 462, 341}, {1, 7, 3000, 447, 341},
        {1, 8, 2600, 487, 371},
    };
    for (const Case& c : cases) {
        const auto marker = CourseMarker(c.venue, c.section, c.togo);
        ASSERT_TRUE(marker) << c.venue << "/" << c.section;
        EXPECT_EQ(*marker, (StripPoint{c.x, c.y})) << c.venue << "/" << c.section;
    }
    EXPECT_FALSE(CourseMarker(1, 255, 100));
    EXPECT_FALSE(CourseMarker(0, 10, 100));
}

// --- drawn in the game ------------------------------------------------------------------

// The game with its sheets, a new world and race 0 of its first card made a
// field of sixteen of the world's horses, prepared and composed.
class RaceViewInGame : public test::GameFixture {
protected:
    RaceViewInGame() {
        CreateOffscreenSurfaces(*game);
        LoadSheets(*game);
        FillRosters(game->world);
    }

    void PrepareSixteen(int month, int16_t distance) {
        Rng rng(7);
        WorldState& world = game->world;
        StartNewGame(world, rng, 1, "ＹＯＵ");
        world.clock.month = month;
        WeekRace& race = world.weekCard[0];
        race.distance = distance;
        race.lastRunner = kMaxRunners - 1;
        int gate = 0;
        for (int h = 0; h < kHorseCount && gate < kMaxRunners; h += 29) {
            if (world.horses[h].name.empty()) continue;
            race.runners[gate] = h;
            race.riders[gate] = kNoJockey;
            ++gate;
        }
        world.selectedRace = 0;
        world.preparedRace = kNoPreparedRace;
        world.playerMount[0] = 0;
        ASSERT_TRUE(PrepareField(world, game->field, rng));
        // The course sheet is there: its full and empty stamina strips differ.
        ASSERT_NE(game->courseSurface.Get(282, 216), game->courseSurface.Get(282, 225));
        ComposeSprites(*game, game->field.lastRunner);
    }

    // The window's block at (x, y) equals the course sheet's block at (sx, sy).
    bool WindowShows(int x, int y, int w, int h, int sx, int sy) const {
        for (int dy = 0; dy < h; ++dy)
            for (int dx = 0; dx < w; ++dx)
                if (game->window.Get(x + dx, y + dy) != game->courseSurface.Get(sx + dx, sy + dy)) return false;
        return true;
    }
};

// Every runner's cell of a prepared field, in every row, is its horse, then
// its equipment pieces and bandages, the rider, the cap and the silks, each
// laid over the one before.
TEST_F(RaceViewInGame, ComposedCellIsHorsePiecesJockeyCapAndSilks) {
    PrepareSixteen(10, 2000);
    int pieces = 0;
    for (int i = 0; i <= game->field.lastRunner; ++i) {
        const SpriteLook look = LookOf(game->field[i].horse);
        pieces += look.overlay1 < 14;
        for (int row = 0; row < kSpriteRows; ++row) {
            const int pose = PoseOfRow(row);
            Surface cell(kSpriteCellWidth, kSpriteCellHeight);
            Blit(cell, 0, 0, kSpriteCellWidth, kSpriteCellHeight, game->picUMA, 42 * look.coat, 32 * pose);
            if (look.overlay1 < 14) {
                Surface piece = game->picBASOU;
                FloodFill(piece, 1, 12, SilksColour(look.overlay1), kBlack);
                const CellPoint at = LargePieceOffset(pose);
                MaskedBlit(cell, at.x, at.y, 11, 11, piece, 0, 11, 0, 0);
            }
            if (look.overlay2 < 14) {
                Surface piece = game->picBASOU;
                FloodFill(piece, 13, 6, SilksColour(look.overlay2), kBlack);
                const CellPoint at = SmallPieceOffset(pose);
                MaskedBlit(cell, at.x, at.y, 5, 5, piece, 11, 5, 11, 0);
            }
            if (look.overlay3 < 14)
                for (const CellPoint p : game->shapes.legs[static_cast<size_t>(pose)])
                    cell.SetPixel(p.x, p.y, SilksColour(look.overlay3));
            MaskedBlit(cell, 0, 0, 42, 32, game->picKISYU, 42 * row, 0, 42 * row, 32);
            const CellPoint cap = CapOffset(row);
            FillRect(cell, cap.x, cap.y, 4, 2, BracketColour(BracketOfRunner(game->raceBracketText, i)));
            const auto r = static_cast<size_t>(row);
            const auto paint = [&](const PixelList& pixels, int colour) {
                for (const CellPoint p : pixels) cell.SetPixel(p.x, p.y, SilksColour(colour));
            };
            const auto& silks = look.silks;
            paint(game->shapes.body[r], silks[0]);
            paint(game->shapes.sleeve[r], silks[3]);
            if (silks[1] < kSilksPatterns) paint(game->shapes.bodyPattern[static_cast<size_t>(silks[1])][r], silks[2]);
            if (silks[4] < kSilksPatterns) paint(game->shapes.sleevePattern[static_cast<size_t>(silks[4])][r], silks[5]);

            Surface composed(kSpriteCellWidth, kSpriteCellHeight);
            Blit(composed, 0, 0, 42, 32, game->spriteSurface, 42 * (i + 1), 32 * row);
            EXPECT_TRUE(composed == cell) << "runner " << i << " row " << row;
        }
    }
    EXPECT_GT(pieces, 0) << "the field should show some equipment";
}

TEST_F(RaceViewInGame, StatusPanelDistanceBarLightAndMapOnBothVenues) {
    constexpr Pixel kGround = Rgb(90, 90, 90);
    struct Case {
        int month;  // venue 0 in October, venue 1 in January
        uint8_t scene;
        int32_t position;
        int section;  // -1: the race's start section
        std::string text;
        bool marker;
        StripPoint at;
        int sectionAfter;
    };
    const Case cases[] = {
        {10, scene::kRace, 400, -1, "1200", true, {459, 341}, 3},
        {10, scene::kRace, 1650, -1, "   0", false, {}, 3},  // past the post: no marker, the section stays
        {10, scene::kBusy, 400, -1, "1600", true, {539, 341}, 3},  // before the start: the whole distance
        {10, scene::kRace, 1100, 2, " 500", true, {419, 401}, 1},
        {1, scene::kRace, 800, -1, " 800", true, {507, 341}, 1},
        {1, scene::kTutorial, 1595, 2, "   5", true, {388, 401}, 2},
        {1, scene::kParade, -60, -1, "1600", true, {347, 341}, 0},
    };
    for (const Case& c : cases) {
        PrepareSixteen(c.month, 1600);
        RaceField& field = game->field;
        const int runner = field.playerRunner;
        ASSERT_EQ(runner, 0);
        for (int k = 1; k <= field.lastRunner; ++k) field[k].lane = 60 + 5 * k;
        field[runner].position = c.position;
        field[runner].lane = 20;
        field[runner].stamina = 140;
        field[runner].whipLevel = 1;
        field[3].position = c.position + 30;  // in the lane band ahead
        field[3].lane = 22;
        const bool lit = field[3].position < field.raceDistance;  // unless it has finished
        if (c.section >= 0) field.courseSection = static_cast<uint8_t>(c.section);
        game->sceneCode = c.scene;
        FillRect(game->window, 0, 0, 640, 480, kGround);
        const int sectionBefore = field.courseSection;
        DrawStatusPanel(*game, runner, kSteerStraight);

        const Surface& course = game->courseSurface;
        Surface expected(640, 480, kGround);
        Blit(expected, 434, 103, 15, 15, course, 322 + 15 * 2, 230);
        Blit(expected, 153, 108, 149, 9, course, 280, 221);
        Blit(expected, 153, 108, 139, 9, course, 280, 212);
        MaskedBlit(expected, 380, 104, 14, 14, course, lit ? 294 : 280, 230, 308, 230);
        FillBox(expected, 503, 98, 545, 117, kBlack);
        game->font->Print(expected, c.text, 16, kWhite, 503, 98);
        Blit(expected, 239, 331, 320, 80, course, 480, 10 + 80 * field.venue);
        if (c.marker) MaskedBlit(expected, c.at.x - 5, c.at.y - 5, 10, 10, course, 480, 0, 490, 0);
        EXPECT_TRUE(game->window == expected) << "month " << c.month << " at " << c.position;
        // Drawing leaves the race as it was; the tick then moves the section on.
        EXPECT_EQ(field.courseSection, sectionBefore) << "month " << c.month << " at " << c.position;
        const bool racing = c.scene == scene::kRace || c.scene == scene::kTutorial;
        AdvanceCourseSection(field, racing ? c.position : 0);
        EXPECT_EQ(field.courseSection, c.sectionAfter) << "month " << c.month << " at " << c.position;
    }
}

// A field in full flight on venue 0: the followed runner at ViewOffset, the
// finishing post at both rails in the race but not in the parade, and the
// spread chart's dots in the bracket colours, the followed one blinking.
TEST_F(RaceViewInGame, StripOfAFieldInFlight) {
    PrepareSixteen(10, 1200);
    RaceField& field = game->field;
    ASSERT_EQ(field.venue, 0);
    for (int k = 0; k <= field.lastRunner; ++k) {
        field[k].position = 1150 - 14 * (k % 4) - 3 * k;
        field[k].lane = 150 - 10 * k;  // the followed runner 0 nearest, drawn last
        field[k].urgeState = k % 6;
        field[k].strideFrame = k % 4;
    }
    field[0].strideFrame = 1;
    game->input.viewOffset = 219;
    const int row = GallopRow(field[0].urgeState, 1);

    for (const uint8_t scene : {scene::kRace, scene::kParade}) {
        game->sceneCode = scene;
        FillRect(game->backBuffer, 0, 0, 640, 480, Rgb(1, 2, 3));
        EXPECT_EQ(DrawRaceView(*game, kViewRunning), 219);
        const Surface& strip = game->backBuffer;

        for (int y = 0; y < kSpriteCellHeight; ++y)
            for (int x = 0; x < kSpriteCellWidth; ++x) {
                if (game->spriteSurface.Get(x, 32 * row + y) != kBlack) continue;  // the turf shows there
                ASSERT_EQ(strip.Get(219 + x, 158 + y), game->spriteSurface.Get(42 + x, 32 * row + y)) << x << "," << y;
            }

        const int postX = 219 + 39 + 3 * 50;
        const int shift = BackgroundShift(1150, 219);
        for (const int y : {0, 178})
            for (int dy = 0; dy < 22; ++dy)
                for (int dx = 0; dx < 5; ++dx) {
                    const Pixel post = game->courseSurface.Get(dx, 212 + dy);
                    const Pixel turf = game->courseSurface.Get(shift + postX + dx - 288, 12 + y + dy);
                    ASSERT_EQ(strip.Get(postX + dx, y + dy), scene == scene::kRace ? post : turf) << dx << "," << dy;
                }

        int32_t smallest = field[0].position;
        for (int k = 1; k <= field.lastRunner; ++k) smallest = std::min(smallest, field[k].position);
        for (int k = 0; k <= field.lastRunner; ++k) {
            const StripPoint dot = SpreadDot(0, field[k].position, field[k].lane, smallest);
            Pixel colour = BracketColour(BracketOfRunner(game->raceBracketText, k));
            if (k == 0) colour = Rgb(255 - RedOf(colour), 255 - GreenOf(colour), 255 - BlueOf(colour));
            EXPECT_EQ(strip.Get(dot.x + 1, dot.y + 1), colour) << "runner " << k;
        }
        EXPECT_EQ(strip.Get(0, 199), kBlack);  // the chart's stripes
    }
}

// The horse information's horse takes a stride every 81 ms, doubled over
// the screen's background, from the column of the horse it shows.
TEST_F(RaceViewInGame, HorseInformationHorseStridesEvery81Ms) {
    PrepareSixteen(10, 2000);
    game->picTemp.Reset(640, 480, Rgb(200, 180, 120));
    FillRect(game->window, 0, 0, 640, 480, kBlack);
    game->horseInfo.spriteColumn = 5;
    game->sceneCode = scene::kHorseInfo;
    game->RestartScreenClock();
    for (int step = 1; step <= 5; ++step) {
        platform.AdvanceClock(80);
        const Surface before = game->window;
        HorseInfoAnimation(*game);
        EXPECT_TRUE(game->window == before) << "step " << step << ": too early";
        platform.AdvanceClock(1);
        HorseInfoAnimation(*game);
        const int row = step % 4;
        EXPECT_EQ(game->animPhase, row);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 84; ++x) {
                const bool figure = game->spriteSurface.Get(x / 2, 32 * row + y / 2) == kBlack;
                const Pixel expected = figure ? game->spriteSurface.Get(42 * 6 + x / 2, 32 * row + y / 2) : Rgb(200, 180, 120);
                ASSERT_EQ(game->window.Get(12 + x, 102 + y), expected) << "step " << step << " at " << x << "," << y;
            }
        EXPECT_EQ(game->window.Get(11, 102), kBlack);  // nothing outside its corner
        EXPECT_EQ(game->window.Get(96, 165), kBlack);
    }
}

}  // namespace
}  // namespace qr
