// The tutorial, the opening and the pictures with words drawn into them, with
// the game in English.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "frame/Scenes.h"
#include "frame/Screens.h"
#include "gfx/Bmp.h"
#include "gfx/Text.h"
#include "presentation/CourseSheetLayout.h"
#include "presentation/Opening.h"
#include "presentation/Sheets.h"
#include "presentation/ShownParade.h"
#include "presentation/TextPanel.h"
#include "presentation/TutorialDemos.h"
#include "presentation/TutorialSlides.h"
#include "season/Names.h"
#include "season/Rosters.h"
#include "support/GameFixture.h"
#include "support/InLanguage.h"
#include "util/Utf8.h"

namespace qr {
namespace {

namespace fs = std::filesystem;

// Ten pixels a character, as a stand-in for the font.
int TenEach(std::string_view text) { return static_cast<int>(text.size()) * 10; }

// With TenEach a line holds width / 10 characters: at 70, "one two" is exactly 70 and adding "
// three" would reach 130, so it breaks there. A newline forces a break, an overlong word keeps a
// line of its own, and doubled spaces collapse.
TEST(WrapWords, BreaksBetweenWordsWhereTheLineIsFull) {
    struct Case {
        std::string_view text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 130, {"one two three"}},
        {"a\nb c", 100, {"a", "b c"}},
        {"a longerthanaline b", 50, {"a", "longerthanaline", "b"}},
        {"two  spaces", 200, {"two spaces"}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapToWidth(c.text, c.width, TenEach, LongWords::Keep), c.lines) << c.text;
}

// What a player reads in English has no Japanese left in it; beyond ASCII
// only the arrows of the buttons it names.
bool ReadsInEnglish(std::string_view text) {
    // Split yields one string per character, so a size above one marks a multi-byte UTF-8
    // character; the two arrows are the only ones allowed.
    for (const std::string& c : utf8::Split(text))
        if (c.size() > 1 && c != "↑" && c != "↓") return false;
    // Empty text never counts as read in English.
    return !text.empty();
}

#ifdef QR_BUILD_DIR

class GameInEnglish : public test::GameFixture {
protected:
    int Width(std::string_view text, double points = kPanelPoints) const {
        return game->font->TextWidth(text, points);
    }
    Pixel WindowAt(int x, int y) const { return game->window.Get(x, y); }
    test::InLanguage english{Language::English};
};

// For each slide page of chapters 1 and 2: its text is translated, its wrapped lines number no
// more than its rows and each fits its columns. An odd quote count would mean a quoted button name
// was split.
TEST_F(GameInEnglish, EveryTutorialPageIsTranslatedAndItsWordsFitItsPanel) {
    ASSERT_TRUE(InEnglish());
    for (const int chapter : {1, 2}) {
        for (const SlidePage& page : ChapterPages(chapter)) {
            SCOPED_TRACE(page.text);
            const std::string text = Tr(std::string(page.text));
            EXPECT_TRUE(ReadsInEnglish(text)) << text;
            const std::vector<std::string> lines = PageWords(*game, page);
            EXPECT_LE(lines.size(), static_cast<size_t>(page.rows));
            for (const std::string& line : lines) {
                EXPECT_LE(Width(line), PanelWordsWidth(page.columns)) << line;
                // A quoted button name stays whole on one line.
                EXPECT_EQ(std::count(line.begin(), line.end(), '"') % 2, 0) << line;
            }
        }
    }
}

TEST_F(GameInEnglish, EveryDemonstrationLineIsTranslatedAndFitsTheTopPanel) {
    ASSERT_TRUE(InEnglish());
    // The heading stops short of the subject at x 190; the panel's inside ends at x 630.
    constexpr int kHeadingRoom = 190 - 10 - 4, kSubjectRoom = 630 - 190, kLineRoom = 630 - 10;
    for (const int chapter : {3, 4}) {
        for (const DemoEntry& e : ChapterDemos(chapter)) {
            for (const auto& [text, room] : {std::pair{e.heading, kHeadingRoom}, std::pair{e.subject, kSubjectRoom},
                                             std::pair{e.line1, kLineRoom}, std::pair{e.line2, kLineRoom}}) {
                // Empty fields are skipped, since ReadsInEnglish rejects empty text.
                if (text.empty()) continue;
                const std::string translated = Tr(std::string(text));
                EXPECT_TRUE(ReadsInEnglish(translated)) << text << " -> " << translated;
                EXPECT_LE(Width(translated), room) << translated;
            }
        }
    }
    // The two demo horses' names need only be translated; their width is not checked.
    for (const std::string_view horse : {kRaceDemoHorse, kParadeDemoHorse})
        EXPECT_TRUE(ReadsInEnglish(Tr(std::string(horse)))) << horse;
}

TEST_F(GameInEnglish, APageOpensWithItsWordsInThePanel) {
    ASSERT_TRUE(InEnglish());
    // Window and picTemp start all black, so any white found later comes from the page just drawn.
    game->picTemp = Surface(Game::kWidth, Game::kHeight, kBlack);
    game->window = game->picTemp;
    ASSERT_EQ(RunSlideEntry(*game, 1, 0), EntryOutcome::Done);
    const TextPanelState& panel = game->tutorial.panel;
    ASSERT_FALSE(panel.lines.empty());
    EXPECT_TRUE(panel.lines.front().starts_with("Quellrun ")) << panel.lines.front();
    // The window is read only after nine further calls with 1 as the last argument, by which time
    // the words are expected to stand drawn.
    for (int pass = 0; pass < 9; ++pass) RunSlideEntry(*game, 1, 1);
    // The first line's words stand in white right across the panel's first row.
    int whiteColumns = 0;
    // Scans the band 2 to 22 pixels below the panel's top, inset 2 pixels each side; a column
    // counts once if any pixel in it is white.
    for (int x = panel.x + 2; x < panel.x + kPanelWidth - 2; ++x)
        for (int y = panel.y + 2; y < panel.y + 22; ++y)
            if (WindowAt(x, y) == kWhite) {
                ++whiteColumns;
                break;
            }
    EXPECT_GT(whiteColumns, 200);
}

// The pictures drawn through DrawPicture: each its English twin where the
// Data folder has one, else the game's own.
TEST_F(GameInEnglish, PicturesAreDrawnFromTheirEnglishTwins) {
    ASSERT_TRUE(InEnglish());
    // Back_03.dat has no English twin, so its expected picture is the plain Data file; the check
    // after the loop confirms this, so the fallback really is exercised.
    for (const char* name : {"Back_00.dat", "Back_04.dat", "Back_06.dat", "T_2_02.dat", "Back_03.dat"}) {
        SCOPED_TRACE(name);
        const fs::path twin = paths.appDir / "Data" / "en" / name;
        const auto expected = bmp::Load(fs::exists(twin) ? twin : paths.appDir / "Data" / name);
        ASSERT_TRUE(expected);
        // DrawPicture's result in picTemp must equal the file loaded straight from disk, pixel for
        // pixel.
        game->DrawPicture(std::string("Data/") + name, kPictureAt, 0, 0);
        EXPECT_EQ(game->picTemp, *expected);
    }
    EXPECT_FALSE(fs::exists(paths.appDir / "Data" / "en" / "Back_03.dat")) << "a picture without words has no twin";
}

TEST_F(GameInEnglish, TheParadesGaugesAreLabelledFromTheEnglishCourseSheet) {
    ASSERT_TRUE(InEnglish());
    // The English sheet exists only once the offscreen surfaces are made and the sheets loaded.
    CreateOffscreenSurfaces(*game);
    LoadSheets(*game);
    ASSERT_FALSE(game->picBACKEnglish.Empty());
    GaugePanelLook look;
    look.panelRows = kGaugePanelRows;
    // Cuts the gauge panel out of a sheet at its course-sheet position, to compare with what
    // DrawGaugePanel puts at the back buffer's top-left corner.
    const auto panelFrom = [&](const Surface& sheet) {
        Surface panel(course::kGaugePanelWidth, course::kGaugePanelHeight);
        Blit(panel, 0, 0, course::kGaugePanelWidth, course::kGaugePanelHeight, sheet, course::kGaugePanelX,
             course::kGaugePanelY);
        return panel;
    };
    // The strip's top-left corner holds the panel as drawn.
    const auto shown = [&] {
        DrawGaugePanel(*game, look);
        Surface panel(course::kGaugePanelWidth, course::kGaugePanelHeight);
        Blit(panel, 0, 0, course::kGaugePanelWidth, course::kGaugePanelHeight, game->backBuffer, 0, 0);
        return panel;
    };
    // The drawn panel must match the English sheet and differ from the Japanese one, so the
    // comparison can tell them apart.
    EXPECT_EQ(shown(), panelFrom(game->picBACKEnglish));
    EXPECT_NE(shown(), panelFrom(game->picBACK));
    SetLanguage(Language::Japanese, {});
    EXPECT_EQ(shown(), panelFrom(game->picBACK));
}

// The rival cards in English: their texts translated, and the profile,
// typed a few characters a frame, stays inside the card.
TEST_F(GameInEnglish, TheRivalCardsAreTranslatedAndTheirProfilesStayOnTheCard) {
    ASSERT_TRUE(InEnglish());
    CreateOffscreenSurfaces(*game);
    LoadSheets(*game);
    FillRosters(game->world);
    for (const RivalCard& card : kRivalCards) {
        // Names go through ShownJockeyName, the style and profile through Tr; each must come out
        // in English.
        EXPECT_TRUE(ReadsInEnglish(ShownJockeyName(card.name))) << card.name;
        for (const std::string_view text : {card.style, card.profile})
            EXPECT_TRUE(ReadsInEnglish(Tr(std::string(text)))) << text;
    }

    StartOpening(*game);
    Opening opening(*game);
    int profileFrames = 0;
    size_t card = 0;
    Surface beforeProfile;
    for (int guard = 0; guard < 5000 && !opening.Ended(); ++guard) {
        const int32_t stage = game->openingStage;
        // Stages 210 to 249 are the cards, ten stages each, and the fifth of each (214, 224, 234,
        // 244) types the profile.
        const bool profile = stage >= 210 && stage < 250 && (stage - 210) % 10 == 4;
        // The window is kept from just before the profile's first frame, so every pixel that
        // differs afterwards was drawn by the typing.
        if (profile && profileFrames == 0) beforeProfile = game->window;
        opening.Show(opening.RunFrame().show);
        if (profile) ++profileFrames;
        if (!profile || game->openingStage == stage) continue;
        // The whole profile typed: it drew nothing past the card's right
        // edge or below the darkened band.
        SCOPED_TRACE(kRivalCards[card].profile);
        const size_t length = utf8::Length(Tr(std::string(kRivalCards[card].profile)));
        // Three characters a frame, rounded up: a 100-character profile takes (100 + 2) / 3 = 34
        // frames.
        EXPECT_EQ(profileFrames, static_cast<int>((length + 2) / 3));
        int typed = 0;
        for (int y = 0; y < Game::kHeight; ++y)
            for (int x = 0; x < Game::kWidth; ++x) {
                if (WindowAt(x, y) == beforeProfile.Get(x, y)) continue;
                ++typed;
                if (x >= 630 || y >= 320) ADD_FAILURE() << "the profile reaches " << x << ", " << y;
            }
        EXPECT_GT(typed, 0);
        profileFrames = 0;
        ++card;
    }
    // The profile stage must have been left once per card, in kRivalCards' order.
    EXPECT_EQ(card, kRivalCards.size());
}

// The game's font, noting each text it prints and the screen it was printed on.
class RecordingFont : public Font {
public:
    // Each printed text with the language, screen code and tutorial step at that moment, so an
    // offending text can be traced to where it appeared.
    struct Printed {
        std::string text;
        bool english;
        uint8_t scene;
        int32_t tutorialStep;
    };
    RecordingFont(std::unique_ptr<Font> font, const Game& game) : font_(std::move(font)), game_(game) {}
    // Records, then hands the drawing to the wrapped font; the measuring methods below forward
    // without recording.
    void Print(Surface& dst, std::string_view text, double points, Pixel colour, int x, int y) override {
        printed.push_back({std::string(text), InEnglish(), game_.sceneCode, game_.tutorial.step});
        font_->Print(dst, text, points, colour, x, y);
    }
    int TextWidth(std::string_view text, double points) override { return font_->TextWidth(text, points); }
    int LineHeight(double points) override { return font_->LineHeight(points); }

    std::vector<Printed> printed;

private:
    std::unique_ptr<Font> font_;
    const Game& game_;
};

// Kana, kanji, their punctuation and the full-width forms.
bool HasJapanese(std::string_view text) {
    // Works on decoded code points, so an arrow or an accented Latin letter is not counted, unlike
    // in ReadsInEnglish.
    for (const char32_t c : utf8::Decode(text))
        if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
    return false;
}

// A new player's first steps, switching to English on the first-run page:
// each leg of the walk and the screen it ends on.
struct WalkLeg {
    const char* what;
    std::string script;
    uint8_t endsOn;
};

std::string ChapterLeg(int chapter, int pages, int waitMs) {
    // Chapter buttons are clicked by index from 0, each page gets three seconds before button 18
    // is clicked, then the final wait: ChapterLeg(3, 0, 200000) gives only click 2 and wait
    // 200000.
    std::string script = "click " + std::to_string(chapter - 1) + "\n";
    for (int page = 0; page < pages; ++page) script += "wait 3000\nclick 18\n";
    return script + "wait " + std::to_string(waitMs) + "\n";
}

std::vector<WalkLeg> FirstSteps() {
    // Page counts come from the chapters themselves, so the script clicks through exactly as many
    // pages as each has.
    const int chapter1 = static_cast<int>(ChapterPages(1).size()), chapter2 = static_cast<int>(ChapterPages(2).size());
    return {
        {"the first-run page, switched to English", "click 1\nwait 200\n", scene::kFirstRun},
        {"the opening, into the title", "click 0\nwait 150000\n", scene::kTitle},
        {"the tutorial's menu", "click 3\nwait 300\n", scene::kTutorial},
        {"chapter 1", ChapterLeg(1, chapter1, 1000), scene::kTutorial},
        {"chapter 2", ChapterLeg(2, chapter2, 1000), scene::kTutorial},
        {"chapter 3", ChapterLeg(3, 0, 200000), scene::kTutorial},
        {"chapter 4", ChapterLeg(4, 0, 200000), scene::kTutorial},
        {"back to the title", "click 4\nwait 300\n", scene::kTitle},
        {"the name, confirmed", "click 0\nwait 300\ntype Sam\nclick 0\nwait 300\nclick 0\nwait 300\n", scene::kLevelChoice},
        {"each level's note",
         "mouse 320 115\nwait 100\nmouse 320 165\nwait 100\nmouse 320 215\nwait 100\nmouse 320 265\nwait 100\n",
         scene::kLevelChoice},
        {"the first week", "click 0\nwait 3000\n", scene::kWeekScreen},
        {"the settings, each choice", "click 15\nwait 300\nclick 2\nclick 1\nclick 4\nclick 7\nwait 300\n",
         scene::kSettings},
        {"the quit question", "click 19\nwait 300\nclick 4\nwait 300\n", scene::kQuit},
        {"the question before the title", "click 0\nwait 300\nclick 3\nwait 300\n", scene::kBackToTitle},
    };
}

class EnglishWalk : public test::GameFixture {
protected:
    EnglishWalk() {
        // Translations are read from the catalogues in the build directory.
        game->paths.catalogues = QR_BUILD_DIR "/locale";
        // Every print is recorded through the wrapper; font keeps a raw pointer because game->font
        // owns it, and layout overflows land in overflows.
        auto recording = std::make_unique<RecordingFont>(std::move(game->font), *game);
        font = recording.get();
        game->font = std::move(recording);
        game->layoutOverflows = &overflows;
    }
    test::InLanguage japanese{Language::Japanese};  // the first-run page starts in Japanese
    RecordingFont* font;
    std::set<std::string> overflows;
};

TEST_F(EnglishWalk, FromTheFirstRunPageThroughTheTutorialNoJapaneseIsPrintedAndEveryTextFits) {
    std::string script, expectedScenes;
    for (const WalkLeg& leg : FirstSteps()) {
        // Each leg ends with a scene line, which writes the current screen code to the scene
        // output; the expected codes are built in the same order, one per line.
        script += leg.script + "scene\n";
        expectedScenes += std::to_string(leg.endsOn) + "\n";
    }
    std::ostringstream scenes;
    platform.SetSceneOutput(&scenes);
    RunScriptFrom(EnterFirstRun, script);
    ASSERT_EQ(scenes.str(), expectedScenes) << "the walk took another way";
    EXPECT_EQ(game->playerName, "Ｓａｍ");

    std::set<uint8_t> screensPrinted;
    std::set<std::string> japanese;
    for (const RecordingFont::Printed& p : font->printed) {
        if (!p.english) continue;  // the first-run page before its switch
        screensPrinted.insert(p.scene);
        // Allowed: the player's own name and the Japanese button named in its language.
        std::string text = p.text;
        // Every occurrence of the player's name and of 日本語 is cut out before the check.
        for (const std::string& own : {game->playerName, std::string("日本語")})
            for (size_t at; (at = text.find(own)) != std::string::npos;) text.erase(at, own.size());
        if (HasJapanese(text))
            japanese.insert("\"" + p.text + "\" on screen " + std::to_string(p.scene) + ", tutorial step " +
                            std::to_string(p.tutorialStep));
    }
    // The walk must actually have printed on these screens, so an empty list of Japanese texts is
    // not vacuous.
    EXPECT_TRUE(screensPrinted.count(scene::kOpening) && screensPrinted.count(scene::kTutorial) &&
                screensPrinted.count(scene::kLevelChoice) && screensPrinted.count(scene::kSettings));
    // Joins a set one entry per line, so a failure lists each offending text; the set is already
    // sorted and free of duplicates.
    const auto lines = [](const std::set<std::string>& texts) {
        std::string joined;
        for (const std::string& t : texts) joined += t + "\n";
        return joined;
    };
    EXPECT_EQ(lines(japanese), "");
    EXPECT_EQ(lines(overflows), "");
}

TEST(LocalAsset, IsTheTwinInTheCurrentLanguageWhereThereIsOne) {
    test::TempDir dir;
    // Back_00.dat has an English twin and Back_03.dat has none; the files hold a single byte, as
    // only their existence matters.
    fs::create_directories(dir.Path() / "Data" / "en");
    for (const char* file : {"Data/Back_00.dat", "Data/Back_03.dat", "Data/en/Back_00.dat"})
        std::ofstream(dir.Path() / file) << "x";
    const GamePaths paths{dir.Path(), dir.Path(), {}, {}};
    // Before English is set, the plain Data file is chosen even where a twin exists; in English a
    // file without a twin still resolves to the plain folder.
    EXPECT_EQ(paths.LocalAsset("Back_00.dat"), dir.Path() / "Data" / "Back_00.dat");
    test::InLanguage english{Language::English};
    EXPECT_EQ(paths.LocalAsset("Back_00.dat"), dir.Path() / "Data" / "en" / "Back_00.dat");
    EXPECT_EQ(paths.LocalAsset("Back_03.dat"), dir.Path() / "Data" / "Back_03.dat");
}

#endif

}  // namespace
}  // namespace qr
