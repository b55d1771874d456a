#include <gtest/gtest.h>

#include "presentation/NameEntry.h"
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

}  // namespace
}  // namespace qr
