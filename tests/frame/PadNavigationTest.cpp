/*
 * Covers gamepad navigation. It checks which button holds the focus on a ButtonBar and where each
 * direction moves it, which button is the way back on a given scene, and how StickDirections turns
 * axis values into single presses and releases. It also checks how HeldDirection repeats a held
 * direction and how a MessageBoxView answers pad buttons. Screen builds the layout most of these
 * tests share, with button 19 as a wide bar along the bottom.
 */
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
    // Before any move the focus is on the first enabled button in reading order, here A at the top
    // left.
    EXPECT_EQ(bar.Focused(), 0);
    bar.SetEnabled(0, false);
    EXPECT_EQ(bar.Focused(), 1) << "only an enabled button takes the focus";
}

struct Move {
    std::vector<Direction> moves;
    int lands;
};

class PadFocusMoves : public ::testing::TestWithParam<Move> {};

// Each parameter lists moves made from the starting focus on A and the button where the focus must
// end.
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
    // After HideAll, the focus comes from the new layout alone, so nothing from the previous
    // screen carries over.
    bar.HideAll();
    bar.Show(5, "X", 0, 0, 10, 10);
    EXPECT_EQ(bar.Focused(), 5);
}

TEST(PadWayBack, OnlyAButtonThatReturnsToTheScreenBefore) {
    ButtonBar bar = Screen();
    // On the settings scene the visible back button 19 is the way back; once it is hidden there is
    // none.
    EXPECT_EQ(WayBackButton(bar, scene::kSettings), 19);
    bar.Hide(19);
    EXPECT_EQ(WayBackButton(bar, scene::kSettings), std::nullopt);
    bar.Show(7, "タイトルに戻る", 0, 0, 10, 10);
    EXPECT_EQ(WayBackButton(bar, scene::kSystemMenu), std::nullopt) << "leaving the career is no way back";
    EXPECT_EQ(WayBackButton(bar, scene::kVideoRoom), 7);
    EXPECT_EQ(WayBackButton(bar, scene::kTutorial), 7);
    EXPECT_EQ(WayBackButton(bar, scene::kLevelChoice), 7) << "no career has begun yet";
}

TEST(PadStick, ALeanPressesOnceUntilTheStickComesBackWhichReleasesIt) {
    StickDirections stick;
    // Keeps only the pressed part of each StickChange.
    const auto pressed = [&stick](PadAxis axis, int value) { return stick.OnAxis(axis, value).pressed; };
    // A lean of 10000 is too small; 30000 presses Down once, and leaning further to 32767 presses
    // nothing more.
    EXPECT_EQ(pressed(PadAxis::LeftY, 10000), std::nullopt);
    EXPECT_EQ(pressed(PadAxis::LeftY, 30000), Direction::Down);
    EXPECT_EQ(pressed(PadAxis::LeftY, 32767), std::nullopt);
    EXPECT_EQ(pressed(PadAxis::LeftX, -30000), Direction::Left) << "each axis leans on its own";
    // Going back to 0 releases the direction that was pressed, and reports it only once.
    const StickChange back = stick.OnAxis(PadAxis::LeftY, 0);
    EXPECT_EQ(back.pressed, std::nullopt);
    EXPECT_EQ(back.released, Direction::Down);
    EXPECT_EQ(stick.OnAxis(PadAxis::LeftY, 0).released, std::nullopt) << "released once";
    EXPECT_EQ(pressed(PadAxis::LeftY, -30000), Direction::Up);
    EXPECT_EQ(pressed(PadAxis::RightY, 32767), std::nullopt) << "the right stick does not navigate";
}

TEST(PadHeldDirection, RepeatsAfterAPauseAtASteadyRateUntilLetGo) {
    HeldDirection held;
    held.Press(Direction::Down, 1000);
    // UntilDue gives the wait before the next repeat, kFirstRepeatMs after the press and kRepeatMs
    // after each repeat, so a loop can sleep exactly that long.
    EXPECT_EQ(held.UntilDue(1000), HeldDirection::kFirstRepeatMs);
    EXPECT_EQ(held.Due(1000 + HeldDirection::kFirstRepeatMs - 1), std::nullopt);
    EXPECT_EQ(held.Due(1000 + HeldDirection::kFirstRepeatMs), Direction::Down);
    EXPECT_EQ(held.UntilDue(1000 + HeldDirection::kFirstRepeatMs), HeldDirection::kRepeatMs);
    // A loop that woke late repeats once, then keeps the rate from then.
    const uint32_t late = 1000 + HeldDirection::kFirstRepeatMs + 5 * HeldDirection::kRepeatMs;
    EXPECT_EQ(held.Due(late), Direction::Down);
    EXPECT_EQ(held.Due(late + 1), std::nullopt);
    held.Release(Direction::Up);  // not the one held
    EXPECT_EQ(held.Due(late + HeldDirection::kRepeatMs), Direction::Down);
    // Once the held direction is released, Due fires no more and UntilDue is empty.
    held.Release(Direction::Down);
    EXPECT_EQ(held.Due(late + 10 * HeldDirection::kRepeatMs), std::nullopt);
    EXPECT_EQ(held.UntilDue(late), std::nullopt);
}

TEST(PadMessageBox, LeftAndRightMoveTheFocusAPressesItBIsTheWayOut) {
    MessageBoxView box(nullptr, MessageId::ConfirmName, "?");
    // Focus starts on button 0; DpadRight moves it to 1 and answers nothing, while A answers with
    // the focused index.
    EXPECT_EQ(box.OnPadButton(PadButton::DpadRight), std::nullopt);
    EXPECT_EQ(box.OnPadButton(PadButton::A), 1);
    box.OnPadButton(PadButton::DpadLeft);
    EXPECT_EQ(box.OnPadButton(PadButton::A), 0);
    // B answers 1 even though the focus is back on 0.
    EXPECT_EQ(box.OnPadButton(PadButton::B), 1);
}

}  // namespace
}  // namespace qr
