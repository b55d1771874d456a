/*
 * Checks LargestFittingScale against desktops given as usable area, frame size and expected whole
 * scale, with each failure labelled by its desktop.
 */
#include "platform/WindowScale.h"

#include <gtest/gtest.h>

namespace qr {
namespace {

struct FitCase {
    const char* desktop;
    WindowArea usable;
    WindowArea frame;
    int scale;
};

TEST(WindowScale, TheLargestWholeScaleWhoseFramedWindowFits) {
    // The cases fit a 640 x 480 game: 640 x 3 + 10 = 1930 and 480 x 3 + 30 = 1470 fit exactly, one
    // pixel less drops to 2, and tiny or zero areas still get 1.
    const FitCase cases[] = {
        {"1280 x 1024 without a window manager", {1280, 1024}, {0, 0}, 2},
        {"1280 x 1024 with a frame: 1280 wide no longer fits", {1280, 1024}, {2, 24}, 1},
        {"1024 x 768", {1024, 768}, {8, 30}, 1},
        {"1366 x 768 laptop less its panel", {1366, 740}, {2, 30}, 1},
        {"1920 x 1080 less its panel", {1920, 1048}, {2, 30}, 2},
        {"exactly 3 x 3 with the frame", {1930, 1470}, {10, 30}, 3},
        {"one pixel short of 3", {1929, 1470}, {10, 30}, 2},
        {"3840 x 2160", {3840, 2160}, {2, 30}, 4},
        {"a huge wall", {20000, 20000}, {0, 0}, kMaxWindowScale},
        {"smaller than the game", {600, 400}, {0, 0}, 1},
        {"no usable area reported", {0, 0}, {0, 0}, 1},
    };
    for (const FitCase& c : cases) EXPECT_EQ(LargestFittingScale(c.usable, c.frame), c.scale) << c.desktop;
}

}  // namespace
}  // namespace qr
