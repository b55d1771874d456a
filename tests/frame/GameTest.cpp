/*
 * Tests Game by calling its handlers directly (ButtonClick, key, mouse and Tick) on a GameFixture
 * and checking sceneCode, world settings, the window surface, the platform's log and present
 * count, and files under the temporary directory. Several tests set sceneCode or the world clock
 * by hand to start mid-game. The TypedS cases load a script of key and click lines into the
 * platform, then run a modal window that reads it, to see where a capital S ends up.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "frame/FileDialog.h"
#include "frame/MessageBox.h"
#include "frame/Screens.h"
#include "presentation/Menus.h"
#include "presentation/NameEntry.h"
#include "support/GameFixture.h"

namespace qr {
namespace {

using test::GameFixture;

TEST_F(GameFixture, ClicksDoNothingWhileAScreenIsBeingBuilt) {
    EnterTitle(*game);
    // This stands for a screen that is still being built.
    game->sceneCode = scene::kBusy;
    game->ButtonClick(2);  // the video room, were the title active
    EXPECT_EQ(game->sceneCode, scene::kBusy);
}

// Button 1 leaves the first-run page as it is; only button 0 writes Data/First.flg and starts the
// opening at stage 0.
TEST_F(GameFixture, FirstRunWritesTheFlagAndGoesOnToTheOpening) {
    EnterFirstRun(*game);
    EXPECT_EQ(game->sceneCode, scene::kFirstRun);
    EXPECT_TRUE(game->buttons.IsClickable(0));
    game->ButtonClick(1);
    EXPECT_EQ(game->sceneCode, scene::kFirstRun);
    game->ButtonClick(0);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "Data" / "First.flg"));
    EXPECT_EQ(game->sceneCode, scene::kOpening);
    EXPECT_EQ(game->openingStage, 0);
}

TEST_F(GameFixture, TheTitleKeepsThePlayingThemeAndSwitchesSoundBackOn) {
    game->world.settings.musicOff = 1;
    game->world.settings.soundOff = 1;
    StartOpening(*game);
    EXPECT_EQ(game->world.settings.musicOff, 0);
    platform.ClearLog();
    // The log is cleared first, so the missing "play from 0" line shows that entering the title
    // did not restart the theme StartOpening began.
    EnterTitle(*game);
    EXPECT_FALSE(LogHas("play from 0"));
    EXPECT_EQ(game->world.settings.soundOff, 0);
}

TEST_F(GameFixture, SettingsLinesFollowTheButtons) {
    game->world.settings.raceViewMode = 2;
    EnterSettings(*game);
    EXPECT_EQ(game->sceneCode, scene::kSettings);
    const Surface before = game->window;
    game->ButtonClick(0);
    EXPECT_EQ(game->world.settings.raceViewMode, 0);
    EXPECT_NE(game->window, before);  // the race line was redrawn
    platform.ClearLog();
    // Button 4 turns music off and must log a stop; button 7 turns sound off; button 19 returns to
    // the system menu.
    game->ButtonClick(4);
    EXPECT_EQ(game->world.settings.musicOff, 1);
    EXPECT_TRUE(LogHas("stop"));
    game->ButtonClick(7);
    EXPECT_EQ(game->world.settings.soundOff, 1);
    EXPECT_TRUE(LogHas("sound Snd_99.dat once"));
    game->ButtonClick(19);
    EXPECT_EQ(game->sceneCode, scene::kSystemMenu);
}

// A line switched away and back looks as it was drawn: the text it replaced,
// outline included, leaves nothing behind.
TEST_F(GameFixture, SettingsLinesSwitchedBackLookAsDrawn) {
    game->world.settings.raceViewMode = 2;
    EnterSettings(*game);
    const Surface drawn = game->window;
    for (int there : {0, 1, 3, 4, 6, 7}) {
        // back is the button that restores the drawn state of the line just switched: 2 for
        // buttons 0–2, 3 for 3–5, 6 for 6 and 7; for example, there = 4 gives back = 3.
        const int back = there < 3 ? 2 : there < 6 ? 3 : 6;
        game->ButtonClick(there);
        game->ButtonClick(back);
        // Every pixel of the 640x480 window must match; the assertion stops at the first
        // difference and names the button and coordinates.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                ASSERT_EQ(game->window.Get(x, y), drawn.Get(x, y)) << "button " << there << ": " << x << ", " << y;
    }
}

// Button 3 opens the back-to-title question, whose button 0 returns to the menu; button 4 opens
// the quit question, whose button 1 requests the quit.
TEST_F(GameFixture, SystemMenuRoutesToItsScreensAndBack) {
    EnterSystemMenu(*game);
    game->ButtonClick(3);
    EXPECT_EQ(game->sceneCode, scene::kBackToTitle);
    game->ButtonClick(0);
    EXPECT_EQ(game->sceneCode, scene::kSystemMenu);
    game->ButtonClick(4);
    EXPECT_EQ(game->sceneCode, scene::kQuit);
    game->ButtonClick(1);
    EXPECT_TRUE(game->QuitRequested());
}

TEST_F(GameFixture, TheClockRedrawsOnlyWhenTheSecondChanges) {
    EnterSystemMenu(*game);
    const int presents = platform.PresentCount();
    // The first tick presents the clock, a second tick in the same second presents nothing, and
    // advancing the platform clock by 1000 ms makes the next tick present again.
    game->Tick();
    EXPECT_EQ(platform.PresentCount(), presents + 1);
    game->Tick();
    EXPECT_EQ(platform.PresentCount(), presents + 1);
    platform.AdvanceClock(1000);
    game->Tick();
    EXPECT_EQ(platform.PresentCount(), presents + 2);
    // The digits give month, day, hour, minute and second in pairs: "0103090507" becomes
    // 01月03日09：05．07 in full-width form.
    EXPECT_EQ(ClockPanelText("0103090507"), "０１月０３日０９：０５．０７");
}

TEST_F(GameFixture, NextWeekAfterTheLastWeekOfTheYearOpensTheAwardsBeforeTheYearTurns) {
    // The clock is {year, month, week}, so {1, 12, 4} is the last week of year 1.
    game->world.clock = {1, 12, 4};
    game->sceneCode = scene::kWeekResults;
    game->ButtonClick(0);
    EXPECT_EQ(game->world.clock.year, 2);
    EXPECT_EQ(game->world.clock.month, 1);
    EXPECT_EQ(game->world.clock.week, 1);
    EXPECT_EQ(game->sceneCode, scene::kAwards);
    EXPECT_EQ(game->world.horses[0].age, 0) << "the crop waits for the ceremony's end";
    // Button 0 is clicked four times to page through the awards, then button 1 ends the ceremony.
    for (int page = 0; page < 4; ++page) game->ButtonClick(0);
    game->ButtonClick(1);  // "表彰式終了"
    EXPECT_EQ(game->world.horses[0].age, 2);  // the new crop has arrived
    EXPECT_EQ(game->sceneCode, scene::kWeekAdvance);

    // Mid-year, the month turns from 7 to 8 at week 1 and no awards screen opens.
    game->world.clock = {1, 7, 4};
    game->sceneCode = scene::kWeekResults;
    game->ButtonClick(0);
    EXPECT_EQ(game->world.clock.month, 8);
    EXPECT_EQ(game->world.clock.week, 1);
    EXPECT_EQ(game->sceneCode, scene::kWeekAdvance);
}

TEST_F(GameFixture, EscSuspendsAnywhereAndRestoringResumes) {
    EnterTitle(*game);
    // Esc on key up suspends the game, minimises the window and stops the music; ticks leave it
    // suspended until the window is restored.
    game->OnKeyUp(vk::kEscape, 0);
    EXPECT_TRUE(game->input.suspended);
    EXPECT_TRUE(platform.Minimised());
    EXPECT_FALSE(game->sound.MusicPlaying());
    game->Tick();
    EXPECT_TRUE(game->input.suspended);
    platform.RestoreWindow();
    game->Tick();
    EXPECT_FALSE(game->input.suspended);
    EXPECT_TRUE(game->sound.MusicPlaying());
}

TEST_F(GameFixture, ScreenshotSavesTheWindowWithoutButtons) {
    EnterTitle(*game);
    game->OnKeyDown(vk::kS, 0);
    // The file is named from the platform clock's time of day in seconds.
    const auto name = dir.Path() / "Screen" / "20260401090000.bmp";
    ASSERT_TRUE(std::filesystem::exists(name));
    // Two in the same second make one file, the later image.
    FillBox(game->window, 0, 0, 639, 479, kWhite);
    game->OnKeyDown(vk::kS, mod::kShift);
    std::ifstream in(name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Byte 54 is the first pixel byte after a BMP's 14-byte file header and 40-byte info header;
    // 0xFF shows the white fill of the second shot replaced the first.
    EXPECT_EQ(static_cast<unsigned char>(bytes[54]), 0xFF);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "Screen"), {}), 1);
}

// S saves a screenshot over any window, but a capital S typed into a text box
// is only a letter: the box gets it and no picture is saved.
struct TypedSCase {
    const char* window;
    std::string (*open)(Game&);  // runs the window; what its box ended with
    // How many Click lines are added after the typed keys to close the window.
    int closingClicks;
    // The text the window is expected to return.
    std::string typed;
    // Whether the Screen folder is expected to exist afterwards.
    bool shoots;
};

// Names each case by its window in gtest's output.
void PrintTo(const TypedSCase& c, std::ostream* os) { *os << c.window; }

// Runs a dialog in writeRoot with no suggested name and returns the chosen file name, or an empty
// string when nothing was chosen.
std::string FileChosen(Game& game, bool saving) {
    const auto chosen =
        RunFileDialog(game, {"File", "Quellrun VTR file(*.qrp)", ".qrp", game.paths.writeRoot, "", saving});
    return chosen ? chosen->filename().string() : "";
}

class TypedS : public GameFixture, public ::testing::WithParamInterface<TypedSCase> {};

TEST_P(TypedS, ACapitalSTypedIntoATextBoxIsALetterNotAScreenshot) {
    const TypedSCase& c = GetParam();
    EnterTitle(*game);
    // Shift and S go down with S typed, then "am" is typed; a text box therefore receives "Sam",
    // and the name window stores it in full-width form.
    std::vector<ScriptLine> script = {{ScriptLine::Kind::KeyDown, vk::kShift, 0, ""},
                                      {ScriptLine::Kind::KeyDown, vk::kS, 0, ""},
                                      {ScriptLine::Kind::Type, 0, 0, "S"},
                                      {ScriptLine::Kind::KeyUp, vk::kS, 0, ""},
                                      {ScriptLine::Kind::KeyUp, vk::kShift, 0, ""},
                                      {ScriptLine::Kind::Type, 0, 0, "am"}};
    script.insert(script.end(), c.closingClicks, {ScriptLine::Kind::Click, 0, 0, ""});
    platform.SetScript(std::move(script));
    EXPECT_EQ(c.open(*game), c.typed);
    // Only a saved screenshot creates the Screen folder.
    EXPECT_EQ(std::filesystem::exists(dir.Path() / "Screen"), c.shoots);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TypedS,
    ::testing::Values(
        TypedSCase{"NameWindow", [](Game& g) { return EnterPlayerName(g) ? g.playerName : ""; }, 2, "Ｓａｍ", false},
        TypedSCase{"SaveDialog", [](Game& g) { return FileChosen(g, true); }, 1, "Sam", false},
        TypedSCase{"OpenDialog", [](Game& g) { return FileChosen(g, false); }, 1, "Sam", false},
        TypedSCase{"MessageBox",  // no text box: S shoots
                   [](Game& g) {
                       // A message box has no text box, so here the S key saves a shot.
                       MessageBoxDialog box(g.font.get(), MessageId::OverwriteSlot);
                       g.RunModal(box);
                       return std::string();
                   },
                   1, "", true}),
    [](const ::testing::TestParamInfo<TypedSCase>& info) { return std::string(info.param.window); });

TEST_F(GameFixture, OnlyTheLeftButtonClicksCommandButtons) {
    EnterTitle(*game);
    const auto& videoRoom = game->buttons.Get(2);
    const Point on{videoRoom.left + 5, videoRoom.top + 5};
    // Middle, right and buttons 4 and 5 pressed over the video-room button leave the title in
    // place; only the left button opens the video room.
    for (MouseButton other : {MouseButton::Middle, MouseButton::Right, MouseButtonNumbered(4), MouseButtonNumbered(5)}) {
        game->OnMouseDown(other, on);
        game->OnMouseUp(other, 0, on);
        EXPECT_EQ(game->sceneCode, scene::kTitle) << static_cast<int>(other);
    }
    game->OnMouseDown(MouseButton::Left, on);
    game->OnMouseUp(MouseButton::Left, 0, on);
    EXPECT_EQ(game->sceneCode, scene::kVideoRoom);
}

TEST_F(GameFixture, ShutdownRestoresTheDesktopMode) {
    game->gameMode = {32, 640, 480, 60};
    platform.ChangeDisplayMode(game->gameMode);
    game->Shutdown();
    // Shutdown switches away from the 640x480 game mode back to a mode 1920 pixels wide.
    EXPECT_EQ(platform.CurrentMode().width, 1920);
}

}  // namespace
}  // namespace qr
