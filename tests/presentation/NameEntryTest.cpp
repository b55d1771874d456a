#include <gtest/gtest.h>

#include "presentation/NameEntry.h"
#include "presentation/Menus.h"
#include "support/GameFixture.h"

namespace qr {
namespace {

TEST(NameEntry, LettersAndBlanksBecomeFullWidth) {
    EXPECT_EQ(ToFullWidthName("abc"), "ａｂｃ");
    EXPECT_EQ(ToFullWidthName("A b"), "Ａ　ｂ");
    EXPECT_EQ(ToFullWidthName("a1"), "ａ1");         // half-width digits stay
    EXPECT_EQ(ToFullWidthName("ＹＯＵ"), "ＹＯＵ");  // full-width passes through
    EXPECT_EQ(ToFullWidthName("Zz"), "Ｚｚ");
}

TEST(NameEntry, LengthCountsCharactersNotBytes) {
    EXPECT_EQ(ProposedPlayerName("武豊介"), "武豊介");
    EXPECT_FALSE(ProposedPlayerName("武豊介太"));
    EXPECT_FALSE(ProposedPlayerName("abcd"));
    EXPECT_EQ(ProposedPlayerName(""), "ＹＯＵ");
}

TEST(NameEntry, RefusedThenRejectedThenAccepted) {
    NameEntryDialog dialog(nullptr);
    dialog.OnTextInput("abcd");
    dialog.OnScriptClick(0);  // OK: refused, the message box shows
    dialog.OnScriptClick(0);  // its OK
    EXPECT_FALSE(dialog.Closed());
    EXPECT_EQ(dialog.Typed(), "abcd");  // unchanged
    dialog.OnKeyDown(vk::kBack, 0);
    dialog.OnKeyDown(vk::kReturn, 0);  // asks "「ａｂｃ」でよろしいですか？"
    dialog.OnScriptClick(1);           // No: back to the box, text not converted
    EXPECT_EQ(dialog.Typed(), "abc");
    dialog.OnScriptClick(0);
    dialog.OnKeyDown(vk::kReturn, 0);  // Yes
    EXPECT_TRUE(dialog.Closed());
    EXPECT_EQ(dialog.AcceptedName(), "ａｂｃ");
}

TEST(NameEntry, ANameTheSaveFileCannotHoldIsRefusedAndStaysAsTyped) {
    NameEntryDialog dialog(nullptr);
    dialog.OnTextInput("A〜");  // the wave dash would come back from a save as another character
    dialog.OnScriptClick(0);     // OK: refused
    dialog.OnScriptClick(0);     // the message box's OK
    EXPECT_FALSE(dialog.Closed());
    EXPECT_EQ(dialog.Typed(), "A〜");
    dialog.OnKeyDown(vk::kBack, 0);
    dialog.OnTextInput("ア");
    dialog.OnScriptClick(0);  // asks "「Ａア」でよろしいですか？"
    dialog.OnScriptClick(0);  // Yes
    EXPECT_TRUE(dialog.Closed());
    EXPECT_EQ(dialog.AcceptedName(), "Ａア");
}

// However long the text, it stays inside the box, and its end and the caret stay in sight.
TEST(NameEntry, ALongTextIsClippedToTheBoxWithTheCaretInSight) {
    auto font = Font::OpenDefault();
    if (!font) GTEST_SKIP() << "no font";
    using D = NameEntryDialog;
    const auto drawn = [&](const std::string& typed) {
        NameEntryDialog dialog(font.get());
        dialog.OnTextInput(typed);
        Surface frame(640, 480, Rgb(0, 128, 0));
        dialog.Draw(frame);
        return frame;
    };
    const Surface empty = drawn("");
    const Surface full = drawn("ＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷ");
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool inBox = x >= D::kBoxLeft && x < D::kBoxLeft + D::kBoxWidth && y >= D::kBoxTop &&
                               y < D::kBoxTop + D::kBoxHeight;
            if (!inBox) {
                ASSERT_EQ(full.Get(x, y), empty.Get(x, y)) << "drawn outside the box at " << x << ", " << y;
            }
        }
    // The caret: a black column as tall as the box less 12 pixels, near the box's right edge.
    int caretColumn = -1;
    for (int x = D::kBoxLeft + D::kBoxWidth - 1; x > D::kBoxLeft + D::kBoxWidth - 16 && caretColumn < 0; --x) {
        bool black = true;
        for (int y = D::kBoxTop + 6; y < D::kBoxTop + D::kBoxHeight - 6; ++y) black = black && full.Get(x, y) == kBlack;
        if (black) caretColumn = x;
    }
    EXPECT_GE(caretColumn, 0) << "no caret at the end of the box";
}

using test::GameFixture;

TEST_F(GameFixture, ANewGameAsksTheNameThenTheLevelAndShowsTheFirstWeek) {
    platform.SetScript({{ScriptLine::Kind::Type, 0, 0, "Ann"},
                        {ScriptLine::Kind::Click, 0, 0, ""},
                        {ScriptLine::Kind::Click, 0, 0, ""}});
    game->sceneCode = scene::kTitle;
    game->ButtonClick(0);  // "初めから"; the script then types, clicks OK and confirms
    EXPECT_EQ(game->sceneCode, scene::kLevelChoice);
    EXPECT_EQ(game->world.jockeys[kPlayerJockey].name, "Ａｎｎ");
    EXPECT_EQ(game->world.settings.raceViewMode, 2);
    game->ButtonClick(1);
    EXPECT_EQ(game->sceneCode, scene::kWeekScreen);
    EXPECT_EQ(game->world.gameLevel, 1);
    EXPECT_EQ(game->world.clock.month, 7);
}

// The name window takes the clicks, but Esc still works over it: it suspends
// (restoring the window resumes with the window still open), and the name is
// then entered as usual. (S is a letter there: its box takes typing.)
TEST_F(GameFixture, OverTheNameWindowEscSuspendsAndTheNameIsThenEntered) {
    EnterTitle(*game);
    platform.SetScript({{ScriptLine::Kind::KeyDown, vk::kEscape, 0, ""},
                        {ScriptLine::Kind::KeyUp, vk::kEscape, 0, ""},
                        {ScriptLine::Kind::Restore, 0, 0, ""},
                        {ScriptLine::Kind::Type, 0, 0, "Ann"},
                        {ScriptLine::Kind::Click, 0, 0, ""},
                        {ScriptLine::Kind::Click, 0, 0, ""}});
    platform.ClearLog();
    game->ButtonClick(0);  // "初めから"
    EXPECT_TRUE(LogHas("stop")) << "suspending stops the music";
    EXPECT_TRUE(LogHas("play")) << "resuming plays it again";
    EXPECT_FALSE(game->input.suspended);
    EXPECT_EQ(game->sceneCode, scene::kLevelChoice);
    EXPECT_EQ(game->world.jockeys[kPlayerJockey].name, "Ａｎｎ");
}

TEST_F(GameFixture, OverTheNameWindowAltF4EndsTheProgram) {
    EnterTitle(*game);
    platform.SetScript({{ScriptLine::Kind::KeyDown, vk::kAlt, 0, ""},
                        {ScriptLine::Kind::KeyDown, vk::kF4, 0, ""},
                        {ScriptLine::Kind::KeyUp, vk::kF4, 0, ""},
                        {ScriptLine::Kind::Type, 0, 0, "Ann"}});
    game->ButtonClick(0);
    EXPECT_TRUE(game->QuitRequested());
    EXPECT_NE(game->sceneCode, scene::kLevelChoice);
}

TEST(NameEntry, APadTypesThroughTheGridAndItsOkKeyTakesTheSameChecks) {
    NameEntryDialog dialog(nullptr);
    const auto press = [&dialog](PadButton button) { dialog.OnPadButton(button); };
    press(PadButton::A);  // "ア"
    press(PadButton::DpadRight);
    press(PadButton::A);  // "イ"
    press(PadButton::A);
    press(PadButton::B);  // the last one goes again
    EXPECT_EQ(dialog.Typed(), "アイ");
    // Down to the keys: "かな" turns the page; "決定" is OK.
    for (int row = 0; row < 6; ++row) press(PadButton::DpadDown);
    press(PadButton::DpadRight);
    press(PadButton::A);
    press(PadButton::DpadUp);
    press(PadButton::A);
    EXPECT_EQ(dialog.Typed(), "アイゃ") << "the hiragana page's cell above its key";
    for (int step = 0; step < 20; ++step) press(PadButton::DpadDown);
    for (int step = 0; step < 20; ++step) press(PadButton::DpadRight);
    press(PadButton::A);  // "決定": the confirmation
    EXPECT_FALSE(dialog.Closed());
    press(PadButton::A);  // "はい"
    ASSERT_TRUE(dialog.Closed());
    EXPECT_EQ(dialog.AcceptedName(), "アイゃ");
}

TEST(NameEntry, UpFromTheGridsTopRowThePadsFocusIsOnOkAndDownGoesBack) {
    NameEntryDialog dialog(nullptr);
    const auto press = [&dialog](PadButton button) { dialog.OnPadButton(button); };
    press(PadButton::DpadRight);
    press(PadButton::DpadUp);  // above the top row: OK
    press(PadButton::DpadDown);  // the grid again, where the focus was
    press(PadButton::A);
    EXPECT_EQ(dialog.Typed(), "イ");
    press(PadButton::DpadUp);
    press(PadButton::A);  // OK: the confirmation
    EXPECT_FALSE(dialog.Closed());
    press(PadButton::A);  // "はい"
    ASSERT_TRUE(dialog.Closed());
    EXPECT_EQ(dialog.AcceptedName(), "イ");
}

}  // namespace
}  // namespace qr
