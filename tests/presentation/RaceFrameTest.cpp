#include "presentation/RaceFrame.h"

#include <gtest/gtest.h>

#include "frame/TickClock.h"
#include "presentation/RaceViewGeometry.h"
#include "race/RaceTestSupport.h"

namespace qr {
namespace {

using test::MakeField;
using test::Place;

// Two ticks of a four-runner field: every runner a gallop's stride on, one
// sidestepping, one just out of the gate, and the camera scrolled by F9.
struct TwoTicks {
    RaceFrame before, after;
};

TwoTicks FieldTwoTicks() {
    RaceField field = MakeField(4, 2000);
    Place(field, 0, 1000, 20);
    Place(field, 1, 990, 30);
    Place(field, 2, 0, 40);
    Place(field, 3, 1200, 50);
    field.attendants[0].x = 5;
    field.attendants[0].lane = 12;
    CaptureView view;
    view.panelRunner = 0;
    TwoTicks ticks;
    ticks.before = Capture(field, view);
    Place(field, 0, 1017, 20);
    Place(field, 1, 1006, 31);
    Place(field, 2, 4, 40);
    Place(field, 3, 1217, 50);
    field.attendants[0].lane = kAttendantOffTrack;  // sent away as the race starts
    view.viewOffset = 227;
    ticks.after = Capture(field, view);
    return ticks;
}

TEST(RaceFrame, BlendPlacesEveryMovingThingBetweenItsTwoTickedStates) {
    const TwoTicks t = FieldTwoTicks();
    struct Case {
        double alpha;
        double runner0, lane1, runner2, viewOffset, map;
    };
    const Case cases[] = {
        {0.0, 1000, 30, 0, 219, 1000},
        {0.25, 1004.25, 30.25, 1, 221, 1004.25},
        {0.5, 1008.5, 30.5, 2, 223, 1008.5},
        {1.0, 1017, 31, 4, 227, 1017},
        {-0.5, 1000, 30, 0, 219, 1000},  // never outside the two states
        {1.5, 1017, 31, 4, 227, 1017},
    };
    for (const Case& c : cases) {
        const RaceFrame f = Blend(t.before, t.after, c.alpha);
        EXPECT_DOUBLE_EQ(f.runners[0].position, c.runner0) << c.alpha;
        EXPECT_DOUBLE_EQ(f.runners[1].lane, c.lane1) << c.alpha;
        EXPECT_DOUBLE_EQ(f.runners[2].position, c.runner2) << c.alpha;
        EXPECT_DOUBLE_EQ(f.viewOffset, c.viewOffset) << c.alpha;
        EXPECT_DOUBLE_EQ(f.panel.mapPosition, c.map) << c.alpha;
        // Strides, rows and the panel's values are the last tick's.
        EXPECT_EQ(f.runners[2].row, t.after.runners[2].row) << c.alpha;
        EXPECT_EQ(f.panel.metresShown, t.after.panel.metresShown) << c.alpha;
        // An attendant leaving the track disappears; it does not walk off.
        EXPECT_EQ(f.attendants[0].lane, kAttendantOffTrack) << c.alpha;
    }
}

TEST(RaceFrame, ACutOrAJumpIsDrawnWhereItLandsNotGlidingThere) {
    const TwoTicks t = FieldTwoTicks();
    RaceFrame cut = t.after;
    cut.followed = 3;  // the camera changes runner
    EXPECT_DOUBLE_EQ(Blend(t.before, cut, 0.5).runners[0].position, 1017);
    RaceFrame jumped = t.after;
    jumped.runners[1].position = 0;  // put back to the gate
    const RaceFrame f = Blend(t.before, jumped, 0.5);
    EXPECT_DOUBLE_EQ(f.runners[1].position, 0);
    EXPECT_DOUBLE_EQ(f.runners[0].position, 1008.5);  // the others still glide
}

TEST(RaceFrame, TickedStatesDrawOnTheStepPicturesWholePixels) {
    // A blended runner lands on whole pixels, and the followed one is always
    // exactly under the camera.
    EXPECT_EQ(PixelOf(1008.5), 3026);
    EXPECT_EQ(TrackX(219, 1008.5, 1008.5), 219);
    EXPECT_EQ(TrackX(219, 1000, 1017), 219 + 51);
    EXPECT_EQ(BackgroundShift(1008.5, 219), 3026 % 48);
}

TEST(TickClock, AlphaIsTheFractionOfTheTickAndTheGridCatchesUp) {
    TickClock clock;
    clock.Restart(1000, 110);
    EXPECT_FALSE(clock.Due(1109));
    EXPECT_TRUE(clock.Due(1110));
    clock.Take(1115);  // a little late: the next tick stays on the grid
    EXPECT_EQ(clock.NextDue(), 1220u);
    EXPECT_DOUBLE_EQ(clock.Alpha(1110 + 55), 0.5);
    EXPECT_DOUBLE_EQ(clock.Alpha(1100), 0.0);
    EXPECT_DOUBLE_EQ(clock.Alpha(1400), 1.0);
    clock.Take(3000);  // a stall of over a second: the grid starts again from now
    EXPECT_EQ(clock.NextDue(), 3110u);
    clock.SetPeriod(330);  // slow motion: a tick three times as long
    EXPECT_DOUBLE_EQ(clock.Alpha(3000 + 110), 1.0 / 3);
    clock.ResumeAt(5000, 0.25);  // after a pause the picture goes on from where it stood
    EXPECT_NEAR(clock.Alpha(5000), 0.25, 1.0 / 330);  // to the millisecond
}

}  // namespace
}  // namespace qr
