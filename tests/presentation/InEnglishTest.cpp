// The tutorial, the opening and the pictures with words drawn into them, with
// the game in English.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
#include "season/Rosters.h"
#include "support/GameFixture.h"
#include "support/InLanguage.h"
#include "util/Utf8.h"

namespace qr {
namespace {

namespace fs = std::filesystem;

// Ten pixels a character, as a stand-in for the font.
int TenEach(std::string_view text) { return static_cast<int>(text.size()) * 10; }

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
    for (const std::string& c : utf8::Split(text))
        if (c.size() > 1 && c != "↑" && c != "↓") return false;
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

TEST_F(GameInEnglish, EveryTutorialPageIsTranslatedAndItsWordsFitItsPanel) {
    ASSERT_TRUE(InEnglish());
    for (const int chapter : {1, 2}) {
        for (const SlidePage& page : ChapterPages(chapter)) {
            SCOPED_TRACE(page.text);
            const std::string text = Tr(std::string(page.text));
            EXPECT_TRUE(ReadsInEnglish(text)) << text;
            const std::vector<std::string> lines = PageWords(*game, page);
            EXPECT_LE(lines.size(), static_cast<size_t>(page.rows));
            for (const std::string& line : lines) EXPECT_LE(Width(line), PanelWordsWidth(page.columns)) << line;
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
                if (text.empty()) continue;
                const std::string translated = Tr(std::string(text));
                EXPECT_TRUE(ReadsInEnglish(translated)) << text << " -> " << translated;
                EXPECT_LE(Width(translated), room) << translated;
            }
        }
    }
    for (const std::string_view horse : {kRaceDemoHorse, kParadeDemoHorse})
        EXPECT_TRUE(ReadsInEnglish(Tr(std::string(horse)))) << horse;
}

TEST_F(GameInEnglish, APageOpensWithItsWordsInThePanel) {
    ASSERT_TRUE(InEnglish());
    game->picTemp = Surface(Game::kWidth, Game::kHeight, kBlack);
    game->window = game->picTemp;
    ASSERT_EQ(RunSlideEntry(*game, 1, 0), EntryOutcome::Done);
    const TextPanelState& panel = game->tutorial.panel;
    ASSERT_FALSE(panel.lines.empty());
    EXPECT_TRUE(panel.lines.front().starts_with("Quellrun ")) << panel.lines.front();
    for (int pass = 0; pass < 9; ++pass) RunSlideEntry(*game, 1, 1);
    // The first line's words stand in white right across the panel's first row.
    int whiteColumns = 0;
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
    for (const char* name : {"Back_00.dat", "Back_04.dat", "Back_06.dat", "T_2_02.dat", "Back_03.dat"}) {
        SCOPED_TRACE(name);
        const fs::path twin = paths.appDir / "Data" / "en" / name;
        const auto expected = bmp::Load(fs::exists(twin) ? twin : paths.appDir / "Data" / name);
        ASSERT_TRUE(expected);
        game->DrawPicture(std::string("Data/") + name, kPictureAt, 0, 0);
        EXPECT_EQ(game->picTemp, *expected);
    }
    EXPECT_FALSE(fs::exists(paths.appDir / "Data" / "en" / "Back_03.dat")) << "a picture without words has no twin";
}

TEST_F(GameInEnglish, TheParadesGaugesAreLabelledFromTheEnglishCourseSheet) {
    ASSERT_TRUE(InEnglish());
    CreateOffscreenSurfaces(*game);
    LoadSheets(*game);
    ASSERT_FALSE(game->picBACKEnglish.Empty());
    GaugePanelLook look;
    look.panelRows = kGaugePanelRows;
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
    for (const RivalCard& card : kRivalCards)
        for (const std::string_view text : {card.name, card.style, card.profile})
            EXPECT_TRUE(ReadsInEnglish(Tr(std::string(text)))) << text;

    StartOpening(*game);
    Opening opening(*game);
    int profileFrames = 0;
    size_t card = 0;
    Surface beforeProfile;
    for (int guard = 0; guard < 5000 && !opening.Ended(); ++guard) {
        const int32_t stage = game->openingStage;
        const bool profile = stage >= 210 && stage < 250 && (stage - 210) % 10 == 4;
        if (profile && profileFrames == 0) beforeProfile = game->window;
        opening.Show(opening.RunFrame().show);
        if (profile) ++profileFrames;
        if (!profile || game->openingStage == stage) continue;
        // The whole profile typed: it drew nothing past the card's right
        // edge or below the darkened band.
        SCOPED_TRACE(kRivalCards[card].profile);
        const size_t length = utf8::Length(Tr(std::string(kRivalCards[card].profile)));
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
    EXPECT_EQ(card, kRivalCards.size());
}

TEST(LocalAsset, IsTheTwinInTheCurrentLanguageWhereThereIsOne) {
    test::TempDir dir;
    fs::create_directories(dir.Path() / "Data" / "en");
    for (const char* file : {"Data/Back_00.dat", "Data/Back_03.dat", "Data/en/Back_00.dat"})
        std::ofstream(dir.Path() / file) << "x";
    const GamePaths paths{dir.Path(), dir.Path(), {}, {}};
    EXPECT_EQ(paths.LocalAsset("Back_00.dat"), dir.Path() / "Data" / "Back_00.dat");
    test::InLanguage english{Language::English};
    EXPECT_EQ(paths.LocalAsset("Back_00.dat"), dir.Path() / "Data" / "en" / "Back_00.dat");
    EXPECT_EQ(paths.LocalAsset("Back_03.dat"), dir.Path() / "Data" / "Back_03.dat");
}

#endif

}  // namespace
}  // namespace qr
