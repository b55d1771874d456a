#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "frame/Screens.h"
#include "presentation/Menus.h"
#include "support/GameFixture.h"

namespace qr {
namespace {

using test::GameFixture;

void Press(Game& game, PadButton button) {
    game.OnPadButton(button, true);
    game.OnPadButton(button, false);
}

TEST_F(GameFixture, ThePadMovesTheFocusPressesItAndGoesBackWhereTheScreenHasAWayBack) {
    EnterTitle(*game);
    EXPECT_FALSE(game->PadInUse());
    Press(*game, PadButton::DpadDown);
    EXPECT_TRUE(game->PadInUse());
    EXPECT_TRUE(game->buttons.FocusShown());
    game->OnPadAxis(PadAxis::LeftY, 30000);  // the stick moves the focus as the d-pad does
    game->OnPadAxis(PadAxis::LeftY, 0);
    ASSERT_EQ(game->buttons.Get(*game->buttons.Focused()).caption, "ビデオルーム");
    Press(*game, PadButton::A);
    EXPECT_EQ(game->sceneCode, scene::kVideoRoom);
    Press(*game, PadButton::B);  // the video room's "タイトルに戻る" only goes back
    EXPECT_EQ(game->sceneCode, scene::kTitle);

    // The mouse takes over: the ring hides.
    game->OnMouseMove(Point{10, 10});
    EXPECT_FALSE(game->PadInUse());
    EXPECT_FALSE(game->buttons.FocusShown());
}

TEST_F(GameFixture, BAsksToStayInTheCareerNeverToLeaveIt) {
    EnterSystemMenu(*game);
    ASSERT_EQ(game->sceneCode, scene::kSystemMenu);
    game->ButtonClick(3);  // "タイトルに戻る": are you sure?
    ASSERT_EQ(game->sceneCode, scene::kBackToTitle);
    Press(*game, PadButton::B);
    EXPECT_EQ(game->sceneCode, scene::kSystemMenu);
}

TEST_F(GameFixture, APadAloneStartsANewGameFromTheOpening) {
    std::ofstream(dir.Path() / "Data" / "First.flg") << "";
    // The opening's race scenes start about 9 s in; from there A skips to the
    // title and presses "初めから"; in the name window A types the grid's first
    // character and Start is OK; then A answers "はい" and takes the first level.
    const std::string press = "down\nwait 1500\n";
    const std::string script = "wait 9500\npad button a " + press + "pad button a " + press + "pad button a " + press +
                               "pad button start " + press + "pad button a " + press + "pad button a " + press;
    std::istringstream in(script);
    platform.SetScript(ParseScript(in).lines);
    game->Run();
    EXPECT_EQ(game->sceneCode, scene::kWeekScreen);
    EXPECT_EQ(game->playerName, "ア");
    EXPECT_EQ(game->world.gameLevel, 0);
}

// The level choice's note names what the level under the pointer changes;
// while the pad is in use it follows the focused button instead, and the
// mouse takes it back.
TEST_F(GameFixture, TheLevelNoteFollowsThePadsFocusWhileThePadIsInUse) {
    platform.SetScript({{ScriptLine::Kind::Type, 0, 0, "Ann"},
                        {ScriptLine::Kind::Click, 0, 0, ""},
                        {ScriptLine::Kind::Click, 0, 0, ""}});
    game->sceneCode = scene::kTitle;
    game->ButtonClick(0);  // "初めから"; the script names the rider
    ASSERT_EQ(game->sceneCode, scene::kLevelChoice);
    const auto moveMouse = [this](Point at) {
        platform.SetCursorPos(at);
        game->OnMouseMove(at);
    };
    moveMouse(Point{5, 5});  // over no button
    LevelChoiceStep(*game);
    ASSERT_EQ(game->levelNoteShown, -1);

    struct Step {
        std::optional<PadButton> press;  // none: the mouse moves over "簡単"
        int note;
    };
    const Step steps[] = {
        {PadButton::DpadDown, 1}, {PadButton::DpadDown, 2}, {PadButton::DpadDown, 3},
        {PadButton::DpadDown, -1},  // "タイトルに戻る" has no note
        {PadButton::DpadUp, 3},     {std::nullopt, 0},
    };
    for (const Step& step : steps) {
        if (step.press) Press(*game, *step.press);
        else moveMouse(Point{320, 115});
        LevelChoiceStep(*game);
        EXPECT_EQ(game->levelNoteShown, step.note) << (step.press ? "pad" : "mouse");
    }
}

// In the name window the left stick moves the grid's focus as the d-pad does,
// a direction held repeats after a pause, and up from the grid OK takes the focus.
TEST_F(GameFixture, InTheNameWindowTheStickMovesTheFocusAndAHeldDirectionRepeats) {
    game->firstScreen = [](Game& g) { EnterTitle(g); };
    const std::string press = "down\nwait 100\n";
    const std::string script =
        "wait 200\npad button a " + press + "pad button a up\n"  // "初めから": the name window
        "pad axis leftx 30000\nwait 100\npad axis leftx 0\nwait 100\n"  // one cell right
        "pad button a " + press + "pad button a up\n"                      // "イ"
        // Held for 600 ms: once at once, then at 400 and 510 ms.
        "pad button dpright down\nwait 600\npad button dpright up\nwait 100\n"
        "pad button a " + press + "pad button a up\n"  // "オ"
        "pad axis lefty -30000\nwait 100\npad axis lefty 0\nwait 100\n"  // up onto OK
        "pad button a " + press + "pad button a up\n"  // the confirmation
        "pad button a " + press + "pad button a up\nwait 500\n";  // "はい"
    std::istringstream in(script);
    platform.SetScript(ParseScript(in).lines);
    game->Run();
    EXPECT_EQ(game->playerName, "イオ");
    EXPECT_EQ(game->sceneCode, scene::kLevelChoice);
}

// On a screen a held d-pad moves the focus at once, again after a pause and
// then at a steady rate, and stops when let go: held this long, so many moves.
struct HeldFor {
    int ms;
    int moves;
};
class HeldDirectionOnAScreen : public GameFixture, public ::testing::WithParamInterface<HeldFor> {};

TEST_P(HeldDirectionOnAScreen, RepeatsAfterAPauseUntilLetGo) {
    game->firstScreen = [](Game& g) { EnterTitle(g); };
    const std::string script =
        "wait 200\npad button dpdown down\nwait " + std::to_string(GetParam().ms) + "\npad button dpdown up\nwait 1000\n";
    std::istringstream in(script);
    platform.SetScript(ParseScript(in).lines);
    game->Run();
    ButtonBar expected = game->buttons;
    expected.FocusOn(-1);  // the first button in reading order
    for (int k = 0; k < GetParam().moves; ++k) expected.MoveFocus(FocusDirection::Down);
    EXPECT_EQ(game->buttons.Focused(), expected.Focused());
}

// Pressed, then at 400 ms and every 110 ms after.
INSTANTIATE_TEST_SUITE_P(Pad, HeldDirectionOnAScreen,
                         ::testing::Values(HeldFor{300, 1}, HeldFor{450, 2}, HeldFor{560, 3}));

}  // namespace
}  // namespace qr
