#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "gfx/Colours.h"
#include "presentation/Menus.h"
#include "presentation/TextPanel.h"
#include "presentation/Tutorial.h"
#include "presentation/TutorialDemos.h"
#include "presentation/TutorialSlides.h"
#include "support/GameFixture.h"
#include "util/Utf8.h"

namespace qr {
namespace {

constexpr Pixel kBackground = Rgb(10, 90, 40);
const Pixel kRed = PaletteColour(12);
const Pixel kGrey = PaletteColour(8);

// A game whose window and picTEMP hold the same plain picture, as after a
// tutorial picture was drawn.
class TutorialDrawing : public test::GameFixture {
protected:
    TutorialDrawing() {
        game->picTemp = Surface(Game::kWidth, Game::kHeight, kBackground);
        game->window = game->picTemp;
    }
    Pixel At(int x, int y) const { return game->window.Get(x, y); }
    bool PanelAreaIsBackground(int x, int y) const {
        for (int yy = y; yy < y + kPanelHeight; ++yy)
            for (int xx = x; xx < x + kPanelWidth; ++xx)
                if (At(xx, yy) != kBackground) return false;
        return true;
    }
};

TEST_F(TutorialDrawing, ThePanelGrowsFromItsMiddleTypesItsLinesAndOnlyThenOffersNext) {
    constexpr int x = 78, y = 148;
    StorePanel(*game, PanelText({"いち", "に"}), x, y);
    // Pass 1: a three-pixel-high frame across the middle.
    EXPECT_FALSE(TextPanel(*game, PanelMode::Open));
    EXPECT_EQ(At(x, y + 90), kWhite);
    EXPECT_EQ(At(x, y), kBackground);
    for (int pass = 2; pass <= 8; ++pass) {
        EXPECT_FALSE(TextPanel(*game, PanelMode::Open)) << pass;
        EXPECT_FALSE(game->buttons.IsClickable(kPanelNextButton)) << "Next before the panel is open, pass " << pass;
    }
    // After the growing passes the whole frame stands; the last typing pass
    // leaves the lines uncovered (a grey band no longer hides their lower half).
    EXPECT_EQ(At(x, y), kWhite);
    EXPECT_EQ(At(x + kPanelWidth - 1, y + kPanelHeight - 1), kWhite);
    EXPECT_TRUE(TextPanel(*game, PanelMode::Open));
    EXPECT_TRUE(game->buttons.IsClickable(kPanelNextButton));
    const auto& next = game->buttons.Get(kPanelNextButton);
    EXPECT_EQ(next.left, x + 22);
    EXPECT_EQ(next.top, y + 145);
    EXPECT_EQ(next.width, 440);
    EXPECT_EQ(game->tutorial.panel.phase, 0);
}

TEST_F(TutorialDrawing, ThePanelFoldsAwayInSixPassesAndGivesTheBackgroundBack) {
    constexpr int x = 150, y = 70;
    StorePanel(*game, PanelText({"テスト"}), x, y);
    EXPECT_TRUE(TextPanel(*game, PanelMode::Redraw));
    EXPECT_EQ(At(x + 3, y + 3), kGrey);
    for (int pass = 1; pass <= 5; ++pass) EXPECT_FALSE(TextPanel(*game, PanelMode::Close)) << pass;
    EXPECT_FALSE(PanelAreaIsBackground(x, y));
    EXPECT_TRUE(TextPanel(*game, PanelMode::Close));
    EXPECT_TRUE(PanelAreaIsBackground(x, y));
    EXPECT_EQ(game->tutorial.panel.phase, 0);
}

TEST_F(TutorialDrawing, ASlowBlinkShowsItsFrameForTenCallsAndRestoresTheAreaOnTheEleventh) {
    constexpr int x1 = 20, y1 = 30, x2 = 60, y2 = 50;
    for (int call = 1; call <= 21; ++call) {
        const bool drew = BlinkBox(*game, x1, y1, x2, y2, false);
        const bool on = call <= 10 || call == 21;
        EXPECT_EQ(drew, call == 1 || call == 11 || call == 21) << call;
        EXPECT_EQ(At(x1, y1), on ? kRed : kBackground) << call;
        EXPECT_EQ(At(x2 - 1, y2 - 1), on ? kRed : kBackground) << call;  // the inner of the two boxes
        EXPECT_EQ(At(x1 + 2, y1 + 2), kBackground) << "the frame's inside is left alone, call " << call;
    }
}

TEST_F(TutorialDrawing, AFastBlinkAlternatesTheFrameWithTheSnapshotOnEveryCall) {
    game->tutorial.blink.snapshot = Surface(Game::kWidth, Game::kHeight, kBlack);
    for (int call = 1; call <= 6; ++call) {
        EXPECT_TRUE(BlinkBox(*game, 100, 100, 120, 120, true));
        if (call % 2 == 1) {
            EXPECT_EQ(At(100, 100), kRed) << call;
        } else {
            EXPECT_EQ(At(100, 100), kBlack) << call;
            EXPECT_EQ(At(5, 5), kBlack) << "the whole window is the snapshot again, call " << call;
        }
    }
}

// ---------------------------------------------------------------- the texts

TEST(TutorialTexts, LinesBreakAtTheirEndsAndNeverStartWithAClosingMark) {
    const std::string full = "あいうえおかきくけこさしすせそたちつてとなにぬね";  // 24
    EXPECT_EQ(WrapPanelLines(full + "の"), (std::vector<std::string>{full, "の"}));
    // A comma that would begin a line takes the last character down with it.
    EXPECT_EQ(WrapPanelLines(full + "、は"),
              (std::vector<std::string>{utf8::Substr(full, 0, 23), "ね、は"}));
    EXPECT_EQ(WrapPanelLines("一行目\n二行目"), (std::vector<std::string>{"一行目", "二行目"}));
    EXPECT_EQ(utf8::Length(PanelText({"あ", "い"})), 48u);
}

TEST(TutorialTexts, EveryPageFitsTheSixLinePanel) {
    for (const int chapter : {1, 2}) {
        for (const SlidePage& page : ChapterPages(chapter)) {
            // Pages are laid out by hand: each written line fits, so none is broken where it was not meant to be.
            const std::vector<std::string> lines = WrapPanelLines(page.text);
            EXPECT_LE(lines.size(), static_cast<size_t>(kPanelLines)) << page.text;
            EXPECT_EQ(lines.size(), static_cast<size_t>(std::count(page.text.begin(), page.text.end(), '\n') + 1))
                << page.text;
        }
    }
    EXPECT_EQ(ChapterPages(1).size(), 4u);
    EXPECT_TRUE(ChapterPages(1)[0].text.starts_with("Ｑｕｅｌｌｒｕｎの舞台は、世界のどこかにある"));
    EXPECT_NE(ChapterPages(1).back().text.find("「簡単」"), std::string_view::npos);
    EXPECT_TRUE(ChapterPages(2)[0].text.starts_with("はじめに、ゲームを進めるにあたって、"));
}

TEST(TutorialTexts, ChapterTwoShowsEveryPictureInOrderAndFramesStayClearOfThePanel) {
    int shown = 0;
    for (const SlidePage& page : ChapterPages(2)) {
        if (page.picture > 0) {
            EXPECT_EQ(page.picture, ++shown) << page.text;
        }
        if (page.frame.Empty()) continue;
        EXPECT_GT(shown, 0) << "a frame needs a picture to restore: " << page.text;
        const FrameRect& f = page.frame;
        EXPECT_TRUE(f.x1 >= 0 && f.y1 >= 0 && f.x2 < Game::kWidth && f.y2 < Game::kHeight) << page.text;
        const bool apart = f.x2 < page.place.x || f.x1 >= page.place.x + kPanelWidth || f.y2 < page.place.y ||
                           f.y1 >= page.place.y + kPanelHeight;
        EXPECT_TRUE(apart) << "the frame overlaps the panel: " << page.text;
    }
    EXPECT_EQ(shown, kTutorialPictures);
}

TEST(TutorialTexts, DemonstrationLinesFitTheTopPanel) {
    for (const int chapter : {3, 4}) {
        for (const DemoEntry& e : ChapterDemos(chapter)) {
            EXPECT_LE(utf8::Length(e.heading), 9u) << e.heading;  // before the subject at x 190
            EXPECT_LE(utf8::Length(e.subject), 22u) << e.subject;
            EXPECT_LE(utf8::Length(e.line1), static_cast<size_t>(kDemoLineLength)) << e.line1;
            EXPECT_LE(utf8::Length(e.line2), static_cast<size_t>(kDemoLineLength)) << e.line2;
        }
        EXPECT_EQ(ChapterDemos(chapter).back().line1, "それでは健闘を祈ります、頑張って下さい！");
    }
}

// ---------------------------------------------------------------- the chapters

class TutorialRun : public test::GameFixture {
protected:
    // Starts at the tutorial's menu and runs the script to its end.
    void Run(const std::string& script) {
        std::istringstream in(script);
        ScriptParseResult parsed = ParseScript(in);
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        platform.SetScript(std::move(parsed.lines));
        game->firstScreen = [this](Game& g) {
            EnterTutorialMenu(g);
            seenSteps.push_back(g.tutorial.step);
        };
        std::ostringstream scenes;
        platform.SetSceneOutput(&scenes);
        game->Run();
        sceneLog = scenes.str();
    }

    // Opens chapter `chapter`, clicks "Next" `nexts` times and waits well
    // past the end of everything the chapter shows.
    static std::string ChapterScript(int chapter, int nexts, int waitMs) {
        std::string script = "click " + std::to_string(chapter - 1) + "\n";
        for (int k = 0; k < nexts; ++k) script += "wait 600\nclick 18\n";
        return script + "wait " + std::to_string(waitMs) + "\nscene\n";
    }

    static int PagesOf(int chapter) { return static_cast<int>(ChapterPages(chapter).size()); }

    std::vector<int32_t> seenSteps;
    std::string sceneLog;
};

// Each chapter through the headless runner: the slide shows with one "Next"
// per page, the demonstrations on their own.
class TutorialChapter : public TutorialRun, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialChapter, RunsToItsEndAndReturnsToTheMenu) {
    const int chapter = GetParam();
    const bool slides = chapter < kFirstDemoChapter;
    Run(ChapterScript(chapter, slides ? PagesOf(chapter) : 0, slides ? 2000 : 200000));
    EXPECT_EQ(sceneLog, "80\n");
    EXPECT_EQ(game->tutorial.step, kTutorialMenu);
    EXPECT_TRUE(game->buttons.IsClickable(0)) << "the menu is shown again";
    if (!slides) {
        EXPECT_EQ(game->field[0].horse.name, chapter == 3 ? kRaceDemoHorse : kParadeDemoHorse);
        EXPECT_GT(game->field[0].position, 0) << "the practice horse was ridden";
    }
}

INSTANTIATE_TEST_SUITE_P(AllFour, TutorialChapter, ::testing::Values(1, 2, 3, 4));

TEST_F(TutorialRun, ASlideShowWaitsForItsLastNext) {
    Run(ChapterScript(2, PagesOf(2) - 1, 5000));
    EXPECT_EQ(sceneLog, "80\n");
    EXPECT_GT(game->tutorial.step, 2000) << "the last page is still up";
    EXPECT_TRUE(game->buttons.IsClickable(kPanelNextButton));
}

TEST_F(TutorialRun, ChapterTwoWithoutItsPicturesStillReadsToItsEnd) {
    for (int n = 1; n <= kTutorialPictures; ++n) std::filesystem::remove(dir.Path() / TutorialPicture(n));
    Run(ChapterScript(2, PagesOf(2), 2000));
    EXPECT_EQ(sceneLog, "80\n");
    EXPECT_EQ(game->tutorial.step, kTutorialMenu);
}

TEST_F(TutorialRun, TheMenuIgnoresItsButtonsWhileAChapterRuns) {
    Run("click 2\nwait 3000\n");
    const int32_t running = game->tutorial.step;
    ASSERT_GT(running, 3000);
    for (const int index : {0, 1, 2, 3, 4}) {
        TutorialClick(*game, index);
        EXPECT_EQ(game->tutorial.step, running) << index;
        EXPECT_EQ(game->sceneCode, scene::kTutorial) << index;
    }
    game->tutorial.step = kTutorialMenu;
    TutorialClick(*game, 4);
    EXPECT_EQ(game->sceneCode, scene::kTitle);
}

TEST_F(TutorialRun, TheTitlesTutorialButtonOpensTheMenu) {
    Run("scene\n");
    ASSERT_EQ(seenSteps, (std::vector<int32_t>{kTutorialMenu}));
    EnterTitle(*game);
    game->ButtonClick(3);
    EXPECT_EQ(game->sceneCode, scene::kTutorial);
    EXPECT_EQ(game->tutorial.step, kTutorialMenu);
}

}  // namespace
}  // namespace qr
