#include <gtest/gtest.h>

#include "frame/MessageBox.h"
#include "frame/PadNavigation.h"
#include "frame/Scenes.h"

namespace qr {
namespace {

using Direction = ButtonBar::Direction;

// A screen of five buttons: a column of three on the left, one beside the
// middle one, and a wide bottom bar.
ButtonBar Screen() {
    ButtonBar bar;
    bar.Show(0, "A", 20, 100, 100, 30);
    bar.Show(1, "B", 20, 150, 100, 30);
    bar.Show(2, "C", 20, 200, 100, 30);
    bar.Show(3, "D", 300, 160, 100, 30);
    bar.Show(19, "戻る", 10, 440, 620, 33);
    return bar;
}

TEST(PadFocus, RestsOnTheFirstButtonInReadingOrderUntilMoved) {
    ButtonBar bar = Screen();
    EXPECT_EQ(bar.Focused(), 0);
    bar.SetEnabled(0, false);
    EXPECT_EQ(bar.Focused(), 1) << "only an enabled button takes the focus";
}

struct Move {
    std::vector<Direction> moves;
    int lands;
};

class PadFocusMoves : public ::testing::TestWithParam<Move> {};

TEST_P(PadFocusMoves, ToTheNearestVisibleEnabledButtonThatWay) {
    ButtonBar bar = Screen();
    for (Direction d : GetParam().moves) bar.MoveFocus(d);
    EXPECT_EQ(bar.Focused(), GetParam().lands);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PadFocusMoves,
    ::testing::Values(Move{{Direction::Down}, 1}, Move{{Direction::Down, Direction::Down, Direction::Down}, 19},
                      Move{{Direction::Up}, 0} /* nothing above: it stays */,
                      Move{{Direction::Right}, 3} /* off to the side, but the only one that way */,
                      Move{{Direction::Down, Direction::Right, Direction::Left}, 1},
                      Move{{Direction::Down, Direction::Down, Direction::Down, Direction::Up}, 3} /* the nearest straight up */));

TEST(PadFocus, SkipsHiddenAndDisabledButtonsAndStartsOverOnTheNextScreen) {
    ButtonBar bar = Screen();
    bar.Hide(1);
    bar.SetEnabled(2, false);
    bar.MoveFocus(Direction::Down);
    EXPECT_EQ(bar.Focused(), 19) << "the bar straight below, though the one off to the side lies nearer";
    bar.MoveFocus(Direction::Up);
    EXPECT_EQ(bar.Focused(), 3);
    bar.HideAll();
    bar.Show(5, "X", 0, 0, 10, 10);
    EXPECT_EQ(bar.Focused(), 5);
}

TEST(PadWayBack, OnlyAButtonThatReturnsToTheScreenBefore) {
    ButtonBar bar = Screen();
    EXPECT_EQ(WayBackButton(bar, scene::kSettings), 19);
    bar.Hide(19);
    EXPECT_EQ(WayBackButton(bar, scene::kSettings), std::nullopt);
    bar.Show(7, "タイトルに戻る", 0, 0, 10, 10);
    EXPECT_EQ(WayBackButton(bar, scene::kSystemMenu), std::nullopt) << "leaving the career is no way back";
    EXPECT_EQ(WayBackButton(bar, scene::kVideoRoom), 7);
    EXPECT_EQ(WayBackButton(bar, scene::kTutorial), 7);
}

TEST(PadStick, ALeanPressesOnceUntilTheStickComesBack) {
    StickDirections stick;
    EXPECT_EQ(stick.OnAxis(PadAxis::LeftY, 10000), std::nullopt);
    EXPECT_EQ(stick.OnAxis(PadAxis::LeftY, 30000), Direction::Down);
    EXPECT_EQ(stick.OnAxis(PadAxis::LeftY, 32767), std::nullopt);
    EXPECT_EQ(stick.OnAxis(PadAxis::LeftX, -30000), Direction::Left) << "each axis leans on its own";
    EXPECT_EQ(stick.OnAxis(PadAxis::LeftY, 0), std::nullopt);
    EXPECT_EQ(stick.OnAxis(PadAxis::LeftY, -30000), Direction::Up);
    EXPECT_EQ(stick.OnAxis(PadAxis::RightY, 32767), std::nullopt) << "the right stick does not navigate";
}

TEST(PadMessageBox, LeftAndRightMoveTheFocusAPressesItBIsTheWayOut) {
    MessageBoxView box(nullptr, "最終確認", "?", MessageIcon::Question, {"はい", "いいえ"});
    EXPECT_EQ(box.OnPadButton(PadButton::DpadRight), std::nullopt);
    EXPECT_EQ(box.OnPadButton(PadButton::A), 1);
    box.OnPadButton(PadButton::DpadLeft);
    EXPECT_EQ(box.OnPadButton(PadButton::A), 0);
    EXPECT_EQ(box.OnPadButton(PadButton::B), 1);
}

}  // namespace
}  // namespace qr
