#include <gtest/gtest.h>

#include "platform/PointerMotion.h"

namespace qr {
namespace {

TEST(PointerMotion, PositionsBecomeTheirDifferences) {
    PointerMotion motion;
    motion.Start(Point{320, 240});
    EXPECT_EQ(motion.Report(Point{320, 290}, Point{}), (Point{0, 50}));
    EXPECT_EQ(motion.Report(Point{320, 190}, Point{}), (Point{0, -100}));
    EXPECT_EQ(motion.Report(Point{330, 190}, Point{}), (Point{10, 0}));
}

TEST(PointerMotion, ReportedMotionCountsWhereThePositionStaysPut) {
    PointerMotion motion;
    motion.Start(Point{320, 240});
    EXPECT_EQ(motion.Report(Point{320, 240}, Point{0, 40}), (Point{0, 40}));
    // A position that moved wins over the motion reported with it: both tell the same move.
    EXPECT_EQ(motion.Report(Point{320, 280}, Point{0, 40}), (Point{0, 40}));
}

TEST(PointerMotion, AfterTheWindowChangedTheNextPositionIsNoMove) {
    PointerMotion motion;
    motion.Start(Point{320, 240});
    motion.Resync();  // Alt+Enter: the still pointer now lies elsewhere in the picture
    EXPECT_EQ(motion.Report(Point{639, 460}, Point{}), (Point{}));
    EXPECT_EQ(motion.Report(Point{639, 440}, Point{}), (Point{0, -20})) << "measured from there on";
}

TEST(PointerMotion, AStrayPointerIsPutBackAndThePutBackIsNotAMove) {
    PointerMotion motion;
    motion.Start(Point{320, 240});
    EXPECT_FALSE(motion.PutBack());
    motion.Report(Point{320, 420}, Point{});
    ASSERT_TRUE(motion.PutBack());
    const Point middle = *motion.PutBack();
    motion.PutBackTo(middle);
    EXPECT_FALSE(motion.PutBack()) << "one put-back at a time";
    EXPECT_EQ(motion.Report(middle, Point{}), (Point{}));
    EXPECT_EQ(motion.Report(Point{middle.x, middle.y + 30}, Point{}), (Point{0, 30}));
    EXPECT_TRUE(motion.PutBackWorks());
}

TEST(PointerMotion, APointerThatReportsWhereTheHandIsIsNoLongerPutBack) {
    PointerMotion motion;
    motion.Start(Point{320, 240});
    Point at{320, 420};
    motion.Report(at, Point{});
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(motion.PutBack());
        motion.PutBackTo(*motion.PutBack());
        // The next report is where the hand is, a little further on: only that little counts.
        at.y += 5;
        EXPECT_EQ(motion.Report(at, Point{}), (Point{0, 5}));
    }
    EXPECT_FALSE(motion.PutBackWorks());
    EXPECT_FALSE(motion.PutBack());
}

}  // namespace
}  // namespace qr
