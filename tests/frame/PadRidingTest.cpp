/*
 * Checks PadRiding, whose OnAxis calls are folded into what the next TakeOffset returns. Vertical
 * strokes of the right stick become y movement and the left stick's horizontal lean becomes x
 * steering. It also checks PadTrigger, which turns an analogue trigger value into single presses.
 */
#include <gtest/gtest.h>

#include "frame/PadRiding.h"

namespace qr {
namespace {

// kPadAxisMax is the full deflection used by these cases.
constexpr int kFull = kPadAxisMax;

TEST(PadRiding, AStrokeIsAShakeEachWayAndAQuickOneBetweenReadsStillCounts) {
    PadRiding pad;
    pad.OnAxis(PadAxis::RightY, -kFull);
    // A full stroke up reads as -48, and the stroke back to the middle reads as +48.
    EXPECT_EQ(pad.TakeOffset().y, -48) << "up";
    pad.OnAxis(PadAxis::RightY, 0);
    EXPECT_EQ(pad.TakeOffset().y, 48) << "back to the middle";
    // Up and back again before the next read: the stroke up is what counts.
    pad.OnAxis(PadAxis::RightY, -kFull);
    pad.OnAxis(PadAxis::RightY, 0);
    EXPECT_EQ(pad.TakeOffset().y, -48);
    EXPECT_EQ(pad.TakeOffset().y, 0) << "a still stick is still hands";
}

TEST(PadRiding, TheStickHeldBackIsASteadyPullJustPastTheDeadZone) {
    PadRiding pad;
    pad.OnAxis(PadAxis::RightY, kFull);
    EXPECT_EQ(pad.TakeOffset().y, 48);
    // Held fully back, the first read gives the stroke of 48, and each later read gives a steady
    // 10.
    for (int tick = 0; tick < 8; ++tick) EXPECT_EQ(pad.TakeOffset().y, 10);
    // Held forward it is no pull: the hands are still.
    pad.OnAxis(PadAxis::RightY, -kFull);
    pad.TakeOffset();
    EXPECT_EQ(pad.TakeOffset().y, 0);
}

struct SteerCase {
    int stick;
    int dx;
};

class PadSteering : public ::testing::TestWithParam<SteerCase> {};

TEST_P(PadSteering, TheLeftStickSteersPastTheMouseReachOnlyNearFullDeflection) {
    PadRiding pad;
    pad.OnAxis(PadAxis::LeftX, GetParam().stick);
    EXPECT_EQ(pad.TakeOffset().x, GetParam().dx);
}

INSTANTIATE_TEST_SUITE_P(Deflections, PadSteering,
                         ::testing::Values(SteerCase{0, 0}, SteerCase{kFull / 2, 79}, SteerCase{kFull * 9 / 10, 143},
                                           SteerCase{kFull, 160}, SteerCase{-kFull, -160}, SteerCase{-32768, -160}));

TEST(PadRiding, AfterAShoulderStopTheStickSteersAgainOnlyOnceItPassedTheMiddle) {
    PadRiding pad;
    pad.OnShoulder(true);
    EXPECT_TRUE(pad.StopHeld());
    pad.OnAxis(PadAxis::LeftX, kFull);
    EXPECT_EQ(pad.TakeOffset().x, 160);
    // SteeringStopped holds steering off until the stick passes the middle; the pass and the lean
    // to the other side may both fall between two reads.
    pad.SteeringStopped();
    EXPECT_EQ(pad.TakeOffset().x, 0) << "held over, it does not steer";
    pad.OnAxis(PadAxis::LeftX, kFull / 8);  // through the middle...
    pad.OnAxis(PadAxis::LeftX, -kFull);     // ...and over to the other side between two reads
    EXPECT_EQ(pad.TakeOffset().x, -160);
    pad.OnShoulder(false);
    EXPECT_FALSE(pad.StopHeld());
}

TEST(PadRiding, ANewRaceStartsWithStillHandsWhereverTheStickIs) {
    PadRiding pad;
    pad.OnAxis(PadAxis::RightY, -kFull);
    pad.SteeringStopped();
    pad.Restart();
    EXPECT_EQ(pad.TakeOffset(), (Point{0, 0}));
}

TEST(PadTrigger, OnePressPerPullWithAGapBetweenPressAndRelease) {
    PadTrigger trigger;
    EXPECT_FALSE(trigger.Pulled(10000));
    // A pull presses past a point between 10000 and 20000; only a drop to 0, not easing off to
    // 12000, lets the next pull press again.
    EXPECT_TRUE(trigger.Pulled(20000));
    EXPECT_FALSE(trigger.Pulled(kFull));
    EXPECT_FALSE(trigger.Pulled(12000)) << "eased off a little: still the same pull";
    EXPECT_FALSE(trigger.Pulled(20000));
    EXPECT_FALSE(trigger.Pulled(0));
    EXPECT_TRUE(trigger.Pulled(kFull));
}

}  // namespace
}  // namespace qr
