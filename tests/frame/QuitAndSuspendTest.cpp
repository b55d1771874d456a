#include <gtest/gtest.h>

#include <sstream>

#include "frame/Screens.h"
#include "gfx/Bmp.h"
#include "presentation/Menus.h"
#include "presentation/Tutorial.h"
#include "raceweek/WeekScreen.h"
#include "season/Career.h"
#include "season/Rosters.h"
#include "support/GameFixture.h"

namespace qr {
namespace {

// Alt+F4 as a player presses it.
constexpr const char* kAltF4 = "key Alt down\nkey F4 down\nkey F4 up\nkey Alt up\n";

class QuitQuestion : public test::GameFixture {
protected:
    // A career on its week screen, as after a new game's level choice.
    void EnterCareer() {
        FillRosters(game->world);
        Rng rng(3);
        StartNewGame(game->world, rng, 0, "ＹＯＵ");
        game->savedCareer.BeginUnsaved();
        ShowWeekScreen(*game);
    }
    // The lines that answer whatever the next key lines bring up. The script
    // is kept from ending (which ends the game) by a wait that no one waits for.
    void Then(const std::string& script) {
        std::istringstream in(script + "wait 1\n");
        platform.SetScript(ParseScript(in).lines);
    }
    void PressAltF4() {
        game->OnKeyDown(vk::kAlt, 0);
        game->OnKeyDown(vk::kF4, mod::kAlt);
        game->OnKeyUp(vk::kF4, mod::kAlt);
        game->OnKeyUp(vk::kAlt, 0);
    }
};

TEST_F(QuitQuestion, OutsideACareerAltF4EndsAtOnce) {
    EnterTitle(*game);
    PressAltF4();
    EXPECT_TRUE(game->QuitRequested());
}

// Back at the title the career is left behind: the tutorial and the video
// room, reached from there, end at once.
TEST_F(QuitQuestion, TheCareerIsLeftAtTheTitle) {
    for (void (*enter)(Game&) : {EnterTutorialMenu, EnterVideoRoom}) {
        EnterCareer();
        EnterTitle(*game);
        enter(*game);
        EXPECT_FALSE(game->savedCareer.HasUnsavedChanges(game->world));
    }
    PressAltF4();
    EXPECT_TRUE(game->QuitRequested());
}

TEST_F(QuitQuestion, AnUnsavedCareerAsksAndNoKeepsPlaying) {
    EnterCareer();
    Then("shot " + (dir.Path() / "asked.bmp").string() + "\nclick 1\n");  // いいえ
    PressAltF4();
    EXPECT_FALSE(game->QuitRequested());
    EXPECT_EQ(game->sceneCode, scene::kWeekScreen);
    // The question stood over the week screen.
    const auto asked = bmp::Load(dir.Path() / "asked.bmp");
    ASSERT_TRUE(asked);
    EXPECT_FALSE(*asked == game->window);

    Then("click 0\n");  // はい
    game->OnQuitRequest(QuitRequest::Close);
    EXPECT_TRUE(game->QuitRequested());
}

TEST_F(QuitQuestion, ASavedOrLoadedCareerEndsAtOnceUntilItChanges) {
    EnterCareer();
    ShowSaveScreen(*game);
    SaveGame(*game, 0);
    game->OnQuitRequest(QuitRequest::Close);
    EXPECT_TRUE(game->QuitRequested());

    auto second = std::make_unique<Game>(platform, paths, Font::OpenDefault());
    FillRosters(second->world);
    OpenLoadScreen(*second, scene::kTitle);
    LoadGame(*second, 0);
    ASSERT_EQ(second->sceneCode, scene::kWeekScreen);
    EXPECT_FALSE(second->savedCareer.HasUnsavedChanges(second->world));
    EnterSettings(*second);
    second->ButtonClick(4);  // music off: a setting the save keeps
    EXPECT_TRUE(second->savedCareer.HasUnsavedChanges(second->world));
}

// The desktop ending the session never waits for an answer: its own end of
// the program, and a second close while the question stands, end at once.
TEST_F(QuitQuestion, TheDesktopIsNeverKeptWaiting) {
    EnterCareer();
    game->OnQuitRequest(QuitRequest::Terminate);
    EXPECT_TRUE(game->QuitRequested());

    auto second = std::make_unique<Game>(platform, paths, Font::OpenDefault());
    second->savedCareer.BeginUnsaved();
    // Asked again while asking; a question still standing would wait out the minute.
    Then(std::string(kAltF4) + "wait 60000\n");
    const uint32_t asked = platform.TickCount();
    second->OnQuitRequest(QuitRequest::Close);
    EXPECT_TRUE(second->QuitRequested());
    EXPECT_LT(platform.TickCount() - asked, 1000u);
}

class WithoutAWindowManager : public test::GameFixture {
protected:
    WithoutAWindowManager() : GameFixture(test::NoWindowManager()) {
        game->gameMode = DisplayMode{32, 640, 480, 60};  // as start-up switched to it
        platform.KeepPresentedFrames();  // what the player sees is checked
    }
};

TEST_F(WithoutAWindowManager, EscSuspendsInPlaceAndTheNextClickOnlyResumes) {
    EnterTitle(*game);
    platform.ClearLog();
    game->OnKeyUp(vk::kEscape, 0);
    EXPECT_TRUE(game->input.suspended);
    EXPECT_FALSE(platform.Minimised());
    EXPECT_TRUE(LogHas("stop"));
    EXPECT_TRUE(LogHas("display 1920x1080"));
    // The line stands over the middle of the title, and nothing else changed.
    Surface title = game->window;
    game->buttons.Draw(title, game->font.get());
    const Surface& shown = platform.LastFrame();
    int changed = 0;
    for (int y = 0; y < Game::kHeight; ++y)
        for (int x = 0; x < Game::kWidth; ++x)
            if (shown.Get(x, y) != title.Get(x, y)) {
                ++changed;
                ASSERT_TRUE(y > 200 && y < 280 && x > 100 && x < 540) << x << "," << y;
            }
    EXPECT_GT(changed, 1000);
    game->Tick();
    EXPECT_TRUE(game->input.suspended) << "nothing restores a window that never left";

    // A click on "ビデオルーム" resumes the title, and does not open the video room.
    const auto& videoRoom = game->buttons.Get(2);
    const Point on{videoRoom.left + 5, videoRoom.top + 5};
    game->OnMouseDown(MouseButton::Left, on);
    game->OnMouseUp(MouseButton::Left, 0, on);
    EXPECT_FALSE(game->input.suspended);
    EXPECT_EQ(game->sceneCode, scene::kTitle);
    EXPECT_TRUE(LogHas("display 640x480"));
    EXPECT_TRUE(game->sound.MusicPlaying());
    EXPECT_TRUE(platform.LastFrame() == title) << "the line is gone";
}

TEST_F(WithoutAWindowManager, AKeyOnlyResumesAndItsReleaseDoesNothing) {
    EnterTitle(*game);
    game->OnKeyUp(vk::kEscape, 0);
    ASSERT_TRUE(game->input.suspended);
    game->OnKeyDown(vk::kEscape, 0);
    EXPECT_FALSE(game->input.suspended);
    game->OnKeyUp(vk::kEscape, 0);
    EXPECT_FALSE(game->input.suspended) << "the release of the key that resumed suspended again";
    game->OnKeyUp(vk::kEscape, 0);
    EXPECT_TRUE(game->input.suspended) << "the next Esc suspends as ever";
}

}  // namespace
}  // namespace qr
