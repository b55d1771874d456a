/*
 * Tests the tutorial's drawing, its demonstration entries, its texts and whole chapters. Drawing
 * tests call TextPanel (Open, Redraw, Close) and BlinkBox pass by pass on a window that holds one
 * plain colour, then check pixels. Demonstration tests step RunDemoEntry until it stops returning
 * Again and watch the practice horse in field[0]. Chapter tests parse a script, start the game at
 * the tutorial menu through firstScreen, run the headless loop and compare the logged scenes and
 * the final tutorial step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "gfx/Bmp.h"
#include "gfx/Colours.h"
#include "presentation/Menus.h"
#include "presentation/TextPanel.h"
#include "presentation/Tutorial.h"
#include "presentation/TutorialDemos.h"
#include "presentation/TutorialSlides.h"
#include "race/Parade.h"
#include "support/GameFixture.h"
#include "util/Utf8.h"

namespace qr {
namespace {

// No drawn colour equals this green, so any pixel that differs from it shows that something was
// drawn there.
constexpr Pixel kBackground = Rgb(10, 90, 40);
const Pixel kRed = PaletteColour(12);
const Pixel kGrey = PaletteColour(8);

// A game whose window and picTEMP hold the same plain picture, as after a
// tutorial picture was drawn.
class TutorialDrawing : public test::GameFixture {
protected:
    // Both surfaces hold kBackground, so whatever the tutorial draws and later restores must leave
    // the area kBackground again, and the tests check exactly that.
    TutorialDrawing() {
        game->picTemp = Surface(Game::kWidth, Game::kHeight, kBackground);
        game->window = game->picTemp;
    }
    Pixel At(int x, int y) const { return game->window.Get(x, y); }
    // Covers only the default panel size from (x,y) and stops at the first pixel that differs; the
    // shaped-panel test builds its own check for other sizes.
    bool PanelAreaIsBackground(int x, int y) const {
        for (int yy = y; yy < y + kPanelHeight; ++yy)
            for (int xx = x; xx < x + kPanelWidth; ++xx)
                if (At(xx, yy) != kBackground) return false;
        return true;
    }
};

// Open takes nine passes: the first draws a thin frame across the middle, the next seven keep
// growing and typing while returning false, and only the ninth returns true and makes Next
// clickable.
TEST_F(TutorialDrawing, ThePanelGrowsFromItsMiddleTypesItsLinesAndOnlyThenOffersNext) {
    constexpr int x = 78, y = 148;
    StorePanel(*game, PanelText({"いち", "に"}), x, y);
    // Pass 1: a three-pixel-high frame across the middle.
    EXPECT_FALSE(TextPanel(*game, PanelMode::Open));
    // Row y+90 lies on the middle frame, while the top-left corner is still background because the
    // frame has not grown that far yet.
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
    // Next sits 22 pixels right of and 145 pixels below the panel's corner and is 440 pixels wide.
    EXPECT_EQ(next.left, x + 22);
    EXPECT_EQ(next.top, y + 145);
    EXPECT_EQ(next.width, 440);
    // Phase goes back to 0 once the opening is done, so the next mode starts from its own first
    // pass.
    EXPECT_EQ(game->tutorial.panel.phase, 0);
}

// Redraw puts up the whole panel in a single call. Close then returns false on passes one to five,
// with panel pixels still left, and returns true on the sixth, when the area is background again.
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

// Narrower and lower panels open and fold within their own rectangle, offer
// "Next" inside it, and give the whole background back.
TEST_F(TutorialDrawing, PanelsOfEveryShapeStayInsideTheirRectangle) {
    constexpr int x = 100, y = 60;
    // Three shapes: the default 24x6, one narrower at 18 columns and one shorter at 4 rows;
    // PanelWidth and PanelHeight turn them into pixels.
    for (const auto& [columns, rows] : {std::pair{24, 6}, std::pair{18, 6}, std::pair{24, 4}}) {
        const int w = PanelWidth(columns), h = PanelHeight(rows);
        // Scans the whole window for a non-background pixel outside the rectangle and returns
        // after the first one, so a bad pass reports once.
        const auto onlyInside = [&](const char* what, int pass) {
            for (int yy = 0; yy < Game::kHeight; ++yy) {
                const Pixel* row = game->window.Row(yy);
                for (int xx = 0; xx < Game::kWidth; ++xx)
                    if ((xx < x || xx >= x + w || yy < y || yy >= y + h) && row[xx] != kBackground) {
                        ADD_FAILURE() << what << " pass " << pass << " drew at " << xx << "," << yy << " for " << columns
                                      << "x" << rows;
                        return;
                    }
            }
        };
        StorePanel(*game, PanelText({"いち", "Next week"}, columns), x, y, columns, rows);
        // Nine passes, as many as the default panel needed to open in the first test.
        for (int pass = 1; pass <= 9; ++pass) {
            TextPanel(*game, PanelMode::Open);
            onlyInside("opening", pass);
        }
        const auto& next = game->buttons.Get(kPanelNextButton);
        EXPECT_TRUE(next.left >= x && next.left + next.width <= x + w && next.top >= y && next.top + next.height <= y + h)
            << columns << "x" << rows;
        EXPECT_EQ(At(x + w - 1, y + h - 1), kWhite) << "the frame's corner";
        for (int pass = 1; pass <= 6; ++pass) {
            TextPanel(*game, PanelMode::Close);
            onlyInside("closing", pass);
        }
        EXPECT_TRUE(PanelAreaIsBackground(x, y)) << columns << "x" << rows;
        // Clears the buttons before the next shape's panel is stored.
        game->HideButtons();
    }
}

// The slow blink has a period of 20 calls: the frame is up on calls 1 to 10, restored on 11 to 20
// and up again on 21. It returns true only on the calls where the picture changes, which are 1, 11
// and 21.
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

// A fast blink changes the picture on every call. Odd calls draw the frame, and even calls copy
// the whole snapshot back. The snapshot is black so that a restore can be told apart from
// kBackground.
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

// ---------------------------------------------------------------- the demonstrations

// Runs demonstration entry `entry` of `chapter` pass by pass until it is done;
// `watch` sees the practice horse after each pass. Returns the passes it took.
int RunEntry(Game& game, int chapter, int entry, const std::function<void(const Runner&)>& watch = nullptr) {
    // The 1000-pass cap ends the loop for an entry that never finishes, and the returned count
    // then shows the failure.
    int passes = 0;
    for (EntryOutcome outcome = EntryOutcome::Again; outcome == EntryOutcome::Again && passes < 1000;) {
        outcome = RunDemoEntry(game, chapter, entry);
        ++passes;
        if (watch) watch(game.field[0]);
    }
    return passes;
}

// Each entry prints its lines at once and leaves them 40 passes (4.4 s) to be
// read before the horse shows what they say or the next entry comes.
TEST_F(TutorialDrawing, DemonstrationEntriesPrintTheirLinesThenWait40Passes) {
    // Chapters 3 and 4 hold the demonstrations. Entry 0 is run once to set up the chapter. Entries
    // count from 1, so entry n is ChapterDemos element n-1.
    for (const int chapter : {3, 4}) {
        RunDemoEntry(*game, chapter, 0);
        const auto entries = ChapterDemos(chapter);
        for (int entry = 1; entry <= static_cast<int>(entries.size()); ++entry) {
            const DemoEntry& e = entries[static_cast<size_t>(entry - 1)];
            int pass = 0, firstMove = 0;
            int32_t at = game->field[0].position;
            const int passes = RunEntry(*game, chapter, entry, [&](const Runner& r) {
                ++pass;
                if (pass == 1) {
                    bool printed = false;
                    // Looks for any white pixel in x 10 to 629 and y 27 to 44, the band where the
                    // entry's lines are printed.
                    for (int x = 10; x < 630 && !printed; ++x)
                        for (int y = 27; y < 45 && !printed; ++y) printed = At(x, y) == kWhite;
                    EXPECT_TRUE(printed) << "chapter " << chapter << " entry " << entry << ": lines on the first pass";
                }
                // Records the first pass on which the horse's position changed.
                if (firstMove == 0 && r.position != at) firstMove = pass;
                at = r.position;
            });
            // For example, an entry with actPasses 30 takes 70 passes: 40 for reading and 30 for
            // acting.
            EXPECT_EQ(passes, 40 + e.actPasses) << "chapter " << chapter << " entry " << entry;
            // An entry that holds the horse still while it is read, and then acts without pausing,
            // must first move the horse on pass 41, just after the 40 reading passes.
            if (e.reading == DemoAction::Still && e.action != DemoAction::Pause && e.actPasses > 0) {
                EXPECT_EQ(firstMove, 41) << "chapter " << chapter << " entry " << entry << ": still while read";
            }
        }
    }
}

// The page that says willingness rises on the band shows it rising: the
// gauge is brought onto the band and willingness climbs back while it stays there.
TEST_F(TutorialDrawing, TheParadeDemonstrationShowsWillingnessRisingOnTheBand) {
    // Runs each earlier entry to its end, so the horse arrives at the first RaisePace entry in the
    // state the chapter leaves it in.
    RunDemoEntry(*game, 4, 0);
    const auto entries = ChapterDemos(4);
    int entry = 1;
    while (entries[static_cast<size_t>(entry - 1)].action != DemoAction::RaisePace) RunEntry(*game, 4, entry++);
    // Guards that the entry found is the one whose text is about willingness rising.
    ASSERT_NE(entries[static_cast<size_t>(entry - 1)].line1.find("やる気が上がります"), std::string_view::npos);
    // Tracks the lowest motivation seen and the pass it was seen on; 100 is the starting ceiling.
    int lowest = 100, lowestAt = 0, pass = 0;
    RunEntry(*game, 4, entry, [&](const Runner& r) {
        ++pass;
        if (r.motivation < lowest) lowest = r.motivation, lowestAt = pass;
    });
    const Runner& r = game->field[0];
    // The gauge must end within 2 of TargetPace for the horse's position.
    EXPECT_LE(std::abs(r.paceGauge - TargetPace(r.position)), 2) << "the gauge ends on the band";
    EXPECT_GE(r.motivation, lowest + 40) << "willingness rose from " << lowest;
    // The low point must come more than 15 passes before the end, so the rise happens while the
    // page is still showing.
    EXPECT_LT(lowestAt, pass - 15) << "and had long enough to rise while the page shows";
}

// ---------------------------------------------------------------- the texts

TEST(TutorialTexts, LinesBreakAtTheirEndsAndNeverStartWithAClosingMark) {
    // Exactly 24 characters, the default panel width in columns.
    const std::string full = "あいうえおかきくけこさしすせそたちつてとなにぬね";  // 24
    // With 25 characters the 25th moves to a line of its own.
    EXPECT_EQ(WrapPanelLines(full + "の"), (std::vector<std::string>{full, "の"}));
    // A comma that would begin a line takes the last character down with it.
    EXPECT_EQ(WrapPanelLines(full + "、は"),
              (std::vector<std::string>{utf8::Substr(full, 0, 23), "ね、は"}));
    EXPECT_EQ(WrapPanelLines("一行目\n二行目"), (std::vector<std::string>{"一行目", "二行目"}));
    // Two one-character lines come to 48 characters, the length of two full 24-column lines.
    EXPECT_EQ(utf8::Length(PanelText({"あ", "い"})), 48u);
}

// Each page in chapters 1 and 2 must wrap into no more lines than its rows, and into exactly one
// line per newline plus one.
TEST(TutorialTexts, EveryPageFitsTheSixLinePanel) {
    for (const int chapter : {1, 2}) {
        for (const SlidePage& page : ChapterPages(chapter)) {
            // Pages are laid out by hand: each written line fits, so none is broken where it was not meant to be.
            const std::vector<std::string> lines = WrapPanelLines(page.text, page.columns);
            EXPECT_LE(lines.size(), static_cast<size_t>(page.rows)) << page.text;
            EXPECT_EQ(lines.size(), static_cast<size_t>(std::count(page.text.begin(), page.text.end(), '\n') + 1))
                << page.text;
        }
    }
    EXPECT_EQ(ChapterPages(1).size(), 4u);
    EXPECT_TRUE(ChapterPages(1)[0].text.starts_with("Ｑｕｅｌｌｒｕｎの舞台は、世界のどこかにある"));
    EXPECT_NE(ChapterPages(1).back().text.find("「簡単」"), std::string_view::npos);
    EXPECT_TRUE(ChapterPages(2)[0].text.starts_with("はじめに、ゲームを進めるにあたって、"));
}

// Pictures are numbered from 1 and must appear in rising order with no gap. Only pages with a
// non-empty frame are checked for placement.
TEST(TutorialTexts, ChapterTwoShowsEveryPictureInOrderAndFramesStayClearOfThePanel) {
    int shown = 0;
    for (const SlidePage& page : ChapterPages(2)) {
        if (page.picture > 0) {
            EXPECT_EQ(page.picture, ++shown) << page.text;
        }
        if (page.frame.Empty()) continue;
        EXPECT_GT(shown, 0) << "a frame needs a picture to restore: " << page.text;
        const FrameRect& f = page.frame;
        const int width = PanelWidth(page.columns), height = PanelHeight(page.rows);
        // Frame corners are inclusive, so x2 and y2 must stay below the window size. The panel's
        // far edge, place plus width, is exclusive.
        EXPECT_TRUE(f.x1 >= 0 && f.y1 >= 0 && f.x2 < Game::kWidth && f.y2 < Game::kHeight) << page.text;
        EXPECT_TRUE(page.place.x >= 0 && page.place.y >= 0 && page.place.x + width <= Game::kWidth &&
                    page.place.y + height <= Game::kHeight)
            << "the panel leaves the window: " << page.text;
        // The frame counts as apart when it lies wholly left of, right of, above or below the
        // panel. Its inclusive x2 is compared with < against the panel's start, and its x1 with >=
        // against the panel's exclusive end.
        const bool apart = f.x2 < page.place.x || f.x1 >= page.place.x + width || f.y2 < page.place.y ||
                           f.y1 >= page.place.y + height;
        EXPECT_TRUE(apart) << "the frame overlaps the panel: " << page.text;
    }
    // Every tutorial picture must be shown once.
    EXPECT_EQ(shown, kTutorialPictures);
}

TEST(TutorialTexts, DemonstrationLinesFitTheTopPanel) {
    for (const int chapter : {3, 4}) {
        for (const DemoEntry& e : ChapterDemos(chapter)) {
            // Lengths are counted in UTF-8 characters, not bytes.
            EXPECT_LE(utf8::Length(e.heading), 9u) << e.heading;  // before the subject at x 190
            EXPECT_LE(utf8::Length(e.subject), 22u) << e.subject;
            EXPECT_LE(utf8::Length(e.line1), static_cast<size_t>(kDemoLineLength)) << e.line1;
            EXPECT_LE(utf8::Length(e.line2), static_cast<size_t>(kDemoLineLength)) << e.line2;
        }
        // Both demonstration chapters end on the same closing line.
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
        // An empty error means the whole script parsed.
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        platform.SetScript(std::move(parsed.lines));
        // Starts the run at the tutorial menu instead of the usual first screen and records the
        // tutorial step each time this runs.
        game->firstScreen = [this](Game& g) {
            EnterTutorialMenu(g);
            seenSteps.push_back(g.tutorial.step);
        };
        std::ostringstream scenes;
        platform.SetSceneOutput(&scenes);
        // Runs until the script is used up, and each "scene" command writes to the scenes stream.
        game->Run();
        sceneLog = scenes.str();
    }

    // Opens chapter `chapter`, clicks "Next" `nexts` times and waits well
    // past the end of everything the chapter shows.
    static std::string ChapterScript(int chapter, int nexts, int waitMs) {
        // Menu button chapter-1 opens the chapter. Each Next first waits 600 ms, because the panel
        // needs several passes to open before Next becomes clickable.
        std::string script = "click " + std::to_string(chapter - 1) + "\n";
        for (int k = 0; k < nexts; ++k) script += "wait 600\nclick 18\n";
        // The last wait lets everything the chapter shows finish before the scene is logged.
        return script + "wait " + std::to_string(waitMs) + "\nscene\n";
    }

    static int PagesOf(int chapter) { return static_cast<int>(ChapterPages(chapter).size()); }

    std::vector<int32_t> seenSteps;
    std::string sceneLog;
};

// Each chapter through the headless runner: the slide shows with one "Next"
// per page, the demonstrations on their own.
class TutorialChapter : public TutorialRun, public ::testing::WithParamInterface<int> {};

// Slide chapters get one Next per page and 2 s to spare. Demonstration chapters get no clicks and
// 200 s to play out, and afterwards must show their own demonstration horse with a position above
// zero.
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

// Shots 16 ms apart during one pass of a riding demonstration: in the smooth
// look each shows the horse at its own moment, in the stepped look the pass's picture.
class TutorialShots : public TutorialRun, public ::testing::WithParamInterface<bool> {};

// Four shots 16 ms apart span 48 ms, starting at 23.5 s inside the canter's passes, and duplicates
// are dropped. One pass lasts about 110 ms (4.4 s over 40 passes), so in the stepped look at most
// one pass boundary falls among the shots and at most two distinct pictures remain. In the smooth
// look each shot must differ.
TEST_P(TutorialShots, WithinAPassOfARidingDemonstrationShowItsOwnMomentInTheSmoothLookOnly) {
    const bool stepped = GetParam();
    game->steppedRaces = stepped;
    // Chapter 3's first riding entry (a canter) follows four entries read
    // without riding: its passes run from about 22 s to 26 s.
    std::string script = "click 2\nwait 23500\n";
    for (int k = 0; k < 4; ++k) script += "shot " + (dir.Path() / ("t" + std::to_string(k) + ".bmp")).string() + "\nwait 16\n";
    // Releasing Esc ends the run once the shots are taken.
    Run(script + "key Esc up\n");
    std::vector<Surface> shots;
    for (int k = 0; k < 4; ++k) {
        auto shot = bmp::Load(dir.Path() / ("t" + std::to_string(k) + ".bmp"));
        ASSERT_TRUE(shot.has_value());
        // Keeps only pictures that differ from every one already kept.
        if (std::find(shots.begin(), shots.end(), *shot) == shots.end()) shots.push_back(std::move(*shot));
    }
    if (stepped) EXPECT_LE(shots.size(), 2u) << "at most a pass's change among them";
    else EXPECT_EQ(shots.size(), 4u) << "each its own moment";
}

INSTANTIATE_TEST_SUITE_P(SmoothAndStepped, TutorialShots, ::testing::Bool());

TEST_F(TutorialRun, ASlideShowWaitsForItsLastNext) {
    // One Next short of the page count leaves the last page up, with the step still above 2000 and
    // Next still clickable.
    Run(ChapterScript(2, PagesOf(2) - 1, 5000));
    EXPECT_EQ(sceneLog, "80\n");
    EXPECT_GT(game->tutorial.step, 2000) << "the last page is still up";
    EXPECT_TRUE(game->buttons.IsClickable(kPanelNextButton));
}

TEST_F(TutorialRun, ChapterTwoWithoutItsPicturesStillReadsToItsEnd) {
    // With the picture files removed, chapter 2 must still reach the menu.
    for (int n = 1; n <= kTutorialPictures; ++n) std::filesystem::remove(dir.Path() / TutorialPicture(n));
    Run(ChapterScript(2, PagesOf(2), 2000));
    EXPECT_EQ(sceneLog, "80\n");
    EXPECT_EQ(game->tutorial.step, kTutorialMenu);
}

TEST_F(TutorialRun, TheMenuIgnoresItsButtonsWhileAChapterRuns) {
    // Chapter 3 is started and left running for 3 s, so the step is past 3000 when the menu's
    // buttons are tried.
    Run("click 2\nwait 3000\n");
    const int32_t running = game->tutorial.step;
    ASSERT_GT(running, 3000);
    for (const int index : {0, 1, 2, 3, 4}) {
        TutorialClick(*game, index);
        EXPECT_EQ(game->tutorial.step, running) << index;
        EXPECT_EQ(game->sceneCode, scene::kTutorial) << index;
    }
    // Once the step is back at the menu, button 4 leaves for the title.
    game->tutorial.step = kTutorialMenu;
    TutorialClick(*game, 4);
    EXPECT_EQ(game->sceneCode, scene::kTitle);
}

TEST_F(TutorialRun, TheTitlesTutorialButtonOpensTheMenu) {
    // A script of only "scene" runs firstScreen once, so the only step seen is the menu.
    Run("scene\n");
    ASSERT_EQ(seenSteps, (std::vector<int32_t>{kTutorialMenu}));
    EnterTitle(*game);
    // Title button 3 opens the tutorial at its menu step.
    game->ButtonClick(3);
    EXPECT_EQ(game->sceneCode, scene::kTutorial);
    EXPECT_EQ(game->tutorial.step, kTutorialMenu);
}

}  // namespace
}  // namespace qr
