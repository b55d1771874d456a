/*
 * Checks the timed notice in three ways. Notice holds a message for kShownMs from Show.
 * PlaceNotice finds a box on the 640 by 480 screen that is clear of every visible button. The game
 * draws the notice only into the presented frame and never into its window surface.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "frame/Notice.h"
#include "support/GameFixture.h"

namespace qr {
namespace {

// Half-open rectangles: true only when the spans cross on both axes, so boxes that merely share an
// edge do not overlap.
bool Overlaps(const NoticeBox& box, const ButtonBar::Button& b) {
    return box.left < b.left + b.width && b.left < box.left + box.width && box.top < b.top + b.height &&
           b.top < box.top + box.height;
}

TEST(Notice, StandsForTwoSecondsAndIsTakenAwayOnce) {
    Notice notice;
    EXPECT_FALSE(notice.ShownAt(0));
    EXPECT_FALSE(notice.Expire(0));
    // Shown at 1000, the notice stands through 2999 and is gone at 3000; Expire is true only for
    // the first call at or after the end.
    notice.Show("written", 1000);
    EXPECT_TRUE(notice.ShownAt(2999));
    EXPECT_EQ(notice.RemainingMs(2500), 500u);
    EXPECT_FALSE(notice.Expire(2999));
    EXPECT_FALSE(notice.ShownAt(3000));
    EXPECT_EQ(notice.RemainingMs(3000), 0u);
    EXPECT_TRUE(notice.Expire(3000));
    EXPECT_FALSE(notice.Expire(3001));
}

TEST(Notice, NeverCoversAButton) {
    struct Case {
        const char* screen;
        std::vector<std::array<int, 4>> buttons;  // left, top, width, height
    };
    const Case cases[] = {
        {"no buttons", {}},
        {"a bottom button", {{10, 440, 620, 33}}},
        {"the slot list", {{80, 100, 480, 30}, {80, 130, 480, 30}, {80, 160, 480, 30}, {10, 440, 620, 33}}},
        {"a column down the right", {{400, 0, 240, 480}}},
    };
    for (const Case& c : cases) {
        ButtonBar bar;
        for (size_t i = 0; i < c.buttons.size(); ++i) {
            const auto& b = c.buttons[i];
            bar.Show(static_cast<int>(i), "b", b[0], b[1], b[2], b[3]);
        }
        const auto box = PlaceNotice(bar, 300, 28);
        ASSERT_TRUE(box) << c.screen;
        EXPECT_GE(box->left, 0) << c.screen;
        EXPECT_LE(box->left + box->width, 640) << c.screen;
        EXPECT_GE(box->top, 0) << c.screen;
        EXPECT_LE(box->top + box->height, 480) << c.screen;
        for (int i = 0; i < ButtonBar::kCount; ++i) {
            if (bar.Get(i).visible) {
                EXPECT_FALSE(Overlaps(*box, bar.Get(i))) << c.screen << " button " << i;
            }
        }
    }
    ButtonBar full;
    full.Show(0, "b", 0, 0, 640, 480);
    // A button covering the whole screen leaves no room, and PlaceNotice returns empty.
    EXPECT_FALSE(PlaceNotice(full, 300, 28));
}

// What the player sees is checked.
class NoticeOnScreen : public test::GameFixture {
protected:
    NoticeOnScreen() { platform.KeepPresentedFrames(); }
};

TEST_F(NoticeOnScreen, IsShownOverThePictureButNeverEntersTheWindowImage) {
    game->ClearWindow();
    game->ShowButton(19, "戻る", 10, 440, 620, 33);
    const Surface before = game->window;
    game->ShowNotice("ファイル１に記録しました");
    EXPECT_EQ(game->window.Pixels(), before.Pixels());  // screens and screenshots never keep it
    const Surface& shown = platform.LastFrame();
    int lit = 0;
    // Rows from 440 down hold the back button, so only the rows above it are counted; more than
    // 300 non-black pixels there means the notice was drawn.
    for (int y = 0; y < 440; ++y)
        for (int x = 0; x < Game::kWidth; ++x) lit += shown.Get(x, y) != kBlack ? 1 : 0;
    EXPECT_GT(lit, 300);

    // Once the shown span has passed, a refresh must leave those rows black again.
    platform.AdvanceClock(Notice::kShownMs);
    game->Refresh();
    lit = 0;
    for (int y = 0; y < 440; ++y)
        for (int x = 0; x < Game::kWidth; ++x) lit += platform.LastFrame().Get(x, y) != kBlack ? 1 : 0;
    EXPECT_EQ(lit, 0);
}

}  // namespace
}  // namespace qr
