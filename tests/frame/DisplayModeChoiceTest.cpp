/*
 * Checks how a fullscreen 640×480 mode is picked from the display's list and how screenshot file
 * names are built. Modes are written as {depth, width, height, rate}.
 */
#include <gtest/gtest.h>

#include "frame/DisplayModeChoice.h"

namespace qr {
namespace {

TEST(DisplayModeChoice, TheLast640x480AtTheDesktopDepthWinsWithTheDesktopRate) {
    const DisplayMode desktop{32, 1920, 1080, 75};
    // Two 32-bit 640×480 entries qualify, at 60 and 72. The later one wins, and it takes the
    // desktop's 75 in place of its own rate. The 16-bit entry is ruled out despite its 85.
    const auto choice = ChooseDisplayModes(desktop, {{32, 640, 480, 60},
                                                     {16, 640, 480, 85},
                                                     {32, 640, 480, 72},
                                                     {32, 1920, 1080, 60},
                                                     {32, 1280, 1024, 60}});
    ASSERT_TRUE(choice.candidate);
    EXPECT_EQ(*choice.candidate, (DisplayMode{32, 640, 480, 75}));
    // desktopMode is the desktop mode passed in, returned unchanged.
    EXPECT_EQ(choice.desktopMode, (DisplayMode{32, 1920, 1080, 75}));
}

TEST(DisplayModeChoice, NoCandidateAtAnotherDepth) {
    const auto choice = ChooseDisplayModes({24, 1024, 768, 60}, {{32, 640, 480, 60}, {24, 1024, 768, 60}});
    EXPECT_FALSE(choice.candidate);
}

TEST(DisplayModeChoice, ADesktopOf640x480IsItsOwnCandidate) {
    const auto choice = ChooseDisplayModes({32, 640, 480, 60}, {{32, 640, 480, 60}});
    ASSERT_TRUE(choice.candidate);
    EXPECT_EQ(*choice.candidate, choice.desktopMode);
}

TEST(ScreenshotName, FullYearAndTwoDigitFields) {
    // The year is written in full with no fixed width (12345 stays five digits), and each later
    // field is padded to two digits.
    EXPECT_EQ(ScreenshotName({2026, 1, 3, 9, 5, 7}), "Screen/20260103090507.bmp");
    EXPECT_EQ(ScreenshotName({12345, 12, 31, 23, 59, 59}), "Screen/123451231235959.bmp");
}

}  // namespace
}  // namespace qr
