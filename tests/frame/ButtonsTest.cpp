/*
 * Checks how ButtonBar turns a press and a release into a click, which buttons can be hit, and how
 * they are drawn. The fixture shows button 0 across the bottom of the window and button 1 in the
 * top-left corner.
 */
#include <gtest/gtest.h>

#include "frame/Buttons.h"

namespace qr {
namespace {

class ButtonsTest : public ::testing::Test {
protected:
    ButtonsTest() {
        // Button 0 covers x 10 to 629 and y 440 to 472. The right and bottom edges are exclusive
        // (10 + 620 and 440 + 33).
        bar.Show(0, "OK", 10, 440, 620, 33);
        bar.Show(1, "戻る", 10, 10, 100, 30);
    }
    ButtonBar bar;
};

TEST_F(ButtonsTest, AClickIsAReleaseInsideTheButtonPressed) {
    // Press reports whether a visible button was hit. Release returns that button's index, or
    // nullopt.
    EXPECT_TRUE(bar.Press({20, 450}));
    // The release may land anywhere inside the pressed button and still counts as a click.
    EXPECT_EQ(bar.Release({600, 470}), 0);
}

TEST_F(ButtonsTest, ReleasingOutsideOrOnAnotherButtonClicksNothing) {
    bar.Press({20, 450});
    EXPECT_EQ(bar.Release({20, 300}), std::nullopt);
    bar.Press({20, 450});
    EXPECT_EQ(bar.Release({20, 20}), std::nullopt);
    EXPECT_FALSE(bar.Press({300, 300}));
    EXPECT_EQ(bar.Release({300, 300}), std::nullopt);
}

TEST_F(ButtonsTest, HiddenAndDisabledButtonsAreNotClicked) {
    bar.SetEnabled(1, false);
    EXPECT_TRUE(bar.Press({20, 20}));  // a greyed button still takes the press
    EXPECT_EQ(bar.Release({20, 20}), std::nullopt);
    bar.HideAll();
    EXPECT_FALSE(bar.Press({20, 450}));
    // Showing a button again makes it visible and enabled.
    bar.Show(1, "戻る", 10, 10, 100, 30);
    bar.Press({20, 20});
    EXPECT_EQ(bar.Release({20, 20}), 1);
}

TEST_F(ButtonsTest, TheRightAndBottomEdgesLieOutside) {
    bar.Press({629, 472});
    EXPECT_EQ(bar.Release({629, 472}), 0);
    // x 630 and y 473 are the exclusive ends of button 0.
    EXPECT_FALSE(bar.Press({630, 472}));
    EXPECT_FALSE(bar.Press({629, 473}));
}

TEST_F(ButtonsTest, DrawnRaisedThenSunkenWhilePressed) {
    Surface raised(640, 480), sunken(640, 480);
    bar.Draw(raised, nullptr);
    EXPECT_EQ(raised.Get(10, 440), kWhite);   // light top-left edge
    EXPECT_EQ(raised.Get(629, 472), kBlack);  // dark bottom-right edge
    bar.Press({20, 450});
    bar.Draw(sunken, nullptr);
    EXPECT_EQ(sunken.Get(10, 440), kBlack);
    EXPECT_NE(raised, sunken);
}

}  // namespace
}  // namespace qr
