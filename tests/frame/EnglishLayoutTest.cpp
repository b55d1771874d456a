// Every screen of a career week, the data room, the awards, the menus and the
// video room drawn in English: each text must end inside its box (its column,
// panel or the window), each button's caption fit its button, and none hold
// Japanese.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "frame/FileDialog.h"
#include "frame/LanguageChoice.h"
#include "frame/MessageBox.h"
#include "frame/Screens.h"
#include "presentation/Menus.h"
#include "presentation/NameEntry.h"
#include "presentation/PracticeRace.h"
#include "presentation/RaceFrame.h"
#include "presentation/RaceHints.h"
#include "presentation/Sheets.h"
#include "presentation/ShownParade.h"
#include "raceweek/Awards.h"
#include "raceweek/DataRoom.h"
#include "raceweek/WeekScreen.h"
#include "season/Career.h"
#include "season/Rosters.h"
#include "support/GameFixture.h"
#include "season/WeekCard.h"
#include "util/Language.h"
#include "util/Numerals.h"

namespace qr {
namespace {

using test::GameFixture;

#ifdef QR_DATA_DIR
// The build's compiled catalogues, beside its Data as in a portable copy.
std::filesystem::path BuiltCatalogues() { return std::filesystem::path(QR_DATA_DIR).parent_path() / "locale"; }

// The game in English while a test runs; Japanese again after it, as every
// other test expects.
class InEnglishGame : public test::GameFixture {
protected:
    void SetUp() override {
        if (!SetLanguage(Language::English, BuiltCatalogues())) GTEST_SKIP() << "no English catalogue built";
        game->layoutOverflows = &overflows;
        game->untranslatedTexts = &untranslated;
        game->courseSurface.Reset(950, 254);
        LoadSheets(*game);
        FillRosters(game->world);
        game->rng.Seed(2024);
        StartNewGame(game->world, game->rng, kLevelEasy, "ＷＷＷ");  // the widest name the grid types
    }
    // Whatever a test went through, no Japanese was left on its screens but
    // the settings' button that names Japanese itself.
    void TearDown() override {
        untranslated.erase("日本語");
        std::string texts;
        for (const std::string& t : untranslated) texts += t + "\n";
        EXPECT_EQ(texts, "");
        SetLanguage(Language::Japanese, {});
    }

    void Click(int index) { game->OnScriptClick(index); }
    // Lets the screen's steps run: a quick race to its result, a card's walkers.
    void Ticks(int count) {
        for (int k = 0; k < count; ++k) {
            platform.AdvanceClock(120);
            game->Tick();
        }
    }
    std::string Overflows() const {
        std::string text;
        for (const std::string& o : overflows) text += o + "\n";
        return text;
    }

    std::set<std::string> overflows;
    std::set<std::string> untranslated;
};

TEST_F(InEnglishGame, TheMenusSettingsAndFilesFitTheirBoxes) {
    EnterFirstRun(*game);
    EnterTitle(*game);
    EnterSystemMenu(*game);
    SystemMenuClock(*game);
    EnterSettings(*game);
    for (int button : {0, 1, 2, 3, 4, 6, 7}) Click(button);
    ShowSaveScreen(*game);
    ShowLoadScreen(*game);
    EnterBackToTitle(*game);
    EnterQuit(*game);
    EnterVideoRoom(*game);
    EXPECT_EQ(Overflows(), "");
    EXPECT_EQ(game->buttons.Get(0).caption, "Back to the title") << "the video room speaks English";
}

TEST_F(InEnglishGame, AWholeRaceDayFitsItsTables) {
    game->world.settings.raceViewMode = 1;  // every race's card, each one skipped
    ShowWeekScreen(*game);
    for (int race = 0; race < kRacesPerWeek; ++race) Click(race);  // every race's panel
    Click(12);  // "Start"
    for (int step = 0; step < 400 && game->sceneCode != scene::kWeekResults; ++step) {
        if (game->sceneCode == scene::kRaceCard) {
            Click(16);  // odds, and back to the popularity
            Click(16);
            Click(19);  // "Race Skip"
        } else if (game->sceneCode == scene::kResult) {
            Click(2);  // odds
            Click(game->world.selectedRace >= kRacesPerWeek ? 1 : 0);
        }
        Ticks(1);
    }
    ASSERT_EQ(game->sceneCode, scene::kWeekResults);
    EXPECT_EQ(Overflows(), "");
}

TEST_F(InEnglishGame, TheMountChoiceAndAHorsesInformationFitTheirPanels) {
    ShowWeekScreen(*game);
    for (int race = 0; race < kRacesPerWeek; ++race) {
        if (!game->buttons.IsClickable(race)) continue;
        Click(race);
        if (!game->buttons.IsClickable(19)) continue;
        Click(19);  // "Choose a mount"
        for (int runner = 0; runner < 16; ++runner)
            if (game->buttons.IsClickable(runner)) Click(runner);
        Click(16);  // "Details"
        Click(0);   // back
        Click(18);  // "OK"
    }
    EXPECT_EQ(Overflows(), "");
}

TEST_F(InEnglishGame, TheDataRoomsPagesAndAllEighteenRankingsFit) {
    ShowWeekScreen(*game);
    Click(13);  // "Data"
    Click(1);   // the rankings
    for (int kind = 0; kind < 18; ++kind) Click(17);
    Click(0);  // the leader's record
    for (int jockey = 0; jockey < 31; ++jockey) Click(1);
    Click(17);
    Click(18);
    Click(2);  // horses by name
    for (int page = 0; page < 5; ++page) Click(16);
    Click(0);  // a horse
    Click(0);
    Click(18);
    Click(3);  // horses by prize money
    EXPECT_EQ(Overflows(), "");
}

TEST_F(InEnglishGame, TheAwardsCeremonyFits) {
    game->world.clock = {1, 12, 4};
    // A G1 win for every horse: each award has its champion to name.
    constexpr int32_t kOpenG1 = 6311;
    for (HorseRecord& horse : game->world.horses) {
        AppendHistory(horse.history, {.raceCode = kOpenG1, .place = 1, .popularity = 1, .jockey = 3, .runners = 16,
                                      .finishTime = 1440});
        horse.starts += 1;
        horse.wins += 1;
    }
    BeginAwardsCeremony(*game);
    for (int page = 0; page < 4; ++page) AwardsClick(*game, 0);  // "Next", then "Announce"
    ASSERT_EQ(game->awards.page, kAwardsWinnersPage);
    EXPECT_TRUE(game->buttons.IsClickable(kFirstChampionButton)) << "the champions are named";
    EXPECT_EQ(Overflows(), "");
}

TEST_F(InEnglishGame, ATextLeavingItsBoxIsNamed) {
    game->PrintSpaced("A text far too long for a column", kBlack, 100, 100, 160);
    game->ShowButton(0, "A caption far too long", 10, 10, 60, 20);
    game->Refresh();
    EXPECT_EQ(overflows.size(), 2u) << Overflows();
}

TEST_F(InEnglishGame, TheRaceHintsAndTheParadeCaptionStayInsideTheRaceView) {
    RaceFrame frame;
    for (const char* hint : {"マウスを上下に動かしてスタート！", "右スティックを上下させてスタート！"}) {
        frame.gateHint = Tr(hint);
        DrawGateHint(*game, frame);
    }
    DrawPauseHint(*game);
    DrawParadeCaption(*game);
    EXPECT_EQ(Overflows(), "");
}

TEST_F(InEnglishGame, NumbersDatesAndTimesReadAsEnglish) {
    EXPECT_EQ(Digits(305), "305");
    EXPECT_EQ(MonthWord(4), "April");
    EXPECT_EQ(WeekTitle({3, 4, 2}), "Year 3, Apr wk2");
    game->world.clock = {99, 12, 4};  // the longest title beside the week screen's "Start"
    ShowWeekScreen(*game);
    EXPECT_EQ(Overflows(), "");
    EXPECT_EQ(MoneyText(1234), "12,340,000");
    EXPECT_EQ(RaceTimeText(1013), "1:41.3");
    EXPECT_EQ(RaceTimeText(605), "1:00.5");
    EXPECT_EQ(ClockPanelText("0403090507"), "April 3, 09:05:07");
}

// The dialogs draw themselves over the window: each tells where its texts
// stand and how much room each has.
class DialogsInEnglish : public InEnglishGame {
protected:
    // Every text outside its room, every caption too wide for its button and
    // a frame that leaves the window, one a line; empty when all fit.
    std::string Misfits(const std::vector<PlacedText>& texts, const ButtonBar& buttons, const TextBox& frame) const {
        std::string misfits;
        for (const std::string& m : TextsOutsideTheirBoxes(*game->font, texts)) misfits += m + "\n";
        for (const std::string& m : buttons.CaptionsTooWide(*game->font, frame)) misfits += m + "\n";
        if (frame.left < 0 || frame.top < 0 || frame.right > Game::kWidth || frame.bottom > Game::kHeight)
            misfits += "the frame leaves the window\n";
        return misfits;
    }
    std::string Misfits(const MessageBoxView& box) const { return Misfits(box.Texts(), box.Buttons(), box.Frame()); }
};

// The widest three letters a player can give his name, and the names a saved
// replay may have: the game's suggestion for a long race and horse, and the
// longest name the file dialog takes, in one piece.
const std::string kWidestName = "ＷＷＷ";
const std::string kLongReplayName = "Grand Champion Memorial Stakes(Thundering Silverheart).qrp";
const std::string kLongestFileName = std::string(246, 'W') + ".qrp";

TEST_F(DialogsInEnglish, EveryMessageIsTranslatedAndFitsItsBoxAndTheWindow) {
    struct Value {
        MessageId message;
        std::string value;
    };
    const Value values[] = {{MessageId::ConfirmName, kWidestName},
                            {MessageId::FileExists, kLongReplayName},
                            {MessageId::FileExists, kLongestFileName}};
    for (int id = 0; id < static_cast<int>(MessageId::Count); ++id) {
        const MessageId message = static_cast<MessageId>(id);
        const Message& m = MessageFor(message);
        ASSERT_NE(m.text, nullptr) << "message " << id << " is listed";
        EXPECT_STRNE(Tr(m.text), m.text) << "untranslated: " << m.text;
        if (m.title && m.title != std::string(kGameTitle)) {
            EXPECT_STRNE(Tr(m.title), m.title) << "untranslated: " << m.title;
        }
        std::vector<std::string> shownValues;
        for (const Value& v : values)
            if (v.message == message) shownValues.push_back(v.value);
        if (shownValues.empty()) shownValues.push_back("");
        for (const std::string& value : shownValues) {
            const MessageBoxView box(game->font.get(), message, value, Tr("VTRを保存する"));
            EXPECT_EQ(Misfits(box), "") << m.text << " with \"" << value << "\"";
        }
    }
}

TEST_F(DialogsInEnglish, ALongMessageBreaksIntoLinesInsideTheWindow) {
    const MessageBoxView box(game->font.get(), MessageId::FileExists, kLongestFileName, Tr("VTRを保存する"));
    EXPECT_GT(box.Texts().size(), 3u) << "the title and more than two lines";
    const MessageBoxView question(game->font.get(), MessageId::FileExists, kLongReplayName, Tr("VTRを保存する"));
    EXPECT_EQ(question.Texts().size(), 3u) << "the title and two lines";
}

TEST_F(DialogsInEnglish, BothFileDialogsAndTheirQuestionsFit) {
    // A folder of replays with long names, a subfolder and a name too long
    // for a row: the rows, the folder shown and the typed name keep to their boxes.
    const std::filesystem::path folder = dir.Path() / "a folder with a rather long name for the dialog" / "Replays";
    std::filesystem::create_directories(folder / "Older replays kept from the first season");
    for (const std::string& name : {kLongReplayName, kLongestFileName, std::string("東京優駿(ハヤテ).qrp")})
        std::ofstream(folder / name) << "replay";
    struct Case {
        bool saving;
        std::string typed;
        bool asks;  // OK brings up a message over the dialog
    };
    const Case cases[] = {{false, "", false},
                          {true, kLongReplayName, true},
                          {true, kLongestFileName, true},
                          {true, "bad/name.qrp", true}};
    for (const Case& c : cases) {
        const std::string title = Tr(c.saving ? "VTRを保存する" : "VTRを読み込む");
        FileDialog dialog(game->font.get(),
                          {title, Tr("Quellrun VTR file(*.qrp)"), ".qrp", folder, c.typed, c.saving});
        const std::string where = title + " with \"" + c.typed + "\"";
        EXPECT_EQ(Misfits(dialog.Texts(), dialog.Buttons(), FileDialog::kFrame), "") << where;
        EXPECT_EQ(dialog.Texts()[0].text, title);
        dialog.OnScriptClick(0);  // OK
        ASSERT_EQ(dialog.Message() != nullptr, c.asks) << where;
        if (c.asks) {
            EXPECT_EQ(Misfits(*dialog.Message()), "") << where;
        }
    }
}

TEST_F(DialogsInEnglish, TheNameWindowItsGridPagesAndItsMessagesFit) {
    NameEntryDialog dialog(game->font.get());
    const auto misfits = [&] {
        std::string found = Misfits(dialog.Texts(), dialog.OkButton(), NameEntryDialog::kFrame);
        if (const NameGrid* grid = dialog.Grid())
            found += Misfits(grid->Texts(*game->font), ButtonBar{}, TextBox{0, 0, Game::kWidth, Game::kHeight});
        if (const MessageBoxView* message = dialog.Message()) found += Misfits(*message);
        return found;
    };
    EXPECT_EQ(misfits(), "");
    // The pad opens the grid on its letters; down to its keys, each page in turn.
    for (int step = 0; step < 6; ++step) dialog.OnPadButton(PadButton::DpadDown);
    ASSERT_NE(dialog.Grid(), nullptr);
    EXPECT_EQ(dialog.Grid()->Texts(*game->font)[0].text, "A") << "English opens on the letters, shown as the name will be";
    for (int key = 0; key < 4; ++key) {
        dialog.OnPadButton(PadButton::A);
        EXPECT_EQ(misfits(), "") << "page " << key;
        dialog.OnPadButton(PadButton::DpadRight);
    }
    // Too long, a letter the saves cannot hold, and the question, which shows
    // the name stored full-width as English shows it.
    const struct {
        std::string typed, says;
    } answers[] = {{"Sammy", "Three characters at most, please"},
                   {"ŵ", "The name has a character that cannot be used"},
                   {"WWW", "Ride as \"WWW\"?"}};
    for (const auto& a : answers) {
        dialog.OnTextInput(a.typed);
        dialog.OnScriptClick(0);  // OK
        ASSERT_NE(dialog.Message(), nullptr) << a.typed;
        EXPECT_EQ(dialog.Message()->Texts()[1].text, a.says);
        EXPECT_EQ(misfits(), "") << a.typed;
        dialog.OnScriptClick(dialog.Message()->ButtonCount() - 1);  // "OK" or "No" keeps the box
        for (size_t k = 0; k < a.typed.size(); ++k) dialog.OnKeyDown(vk::kBack, 0);
    }
}

TEST_F(DialogsInEnglish, ADialogTextLeavingItsBoxIsNamed) {
    const TextBox box{100, 100, 160, 120};
    const std::vector<PlacedText> texts{{"Fits", 12, 100, 102, box}, {"A text far too long for its box", 12, 100, 102, box}};
    EXPECT_EQ(TextsOutsideTheirBoxes(*game->font, texts).size(), 1u);
    ButtonBar buttons;
    buttons.Show(0, "A caption far too long", 100, 100, 60, 20);
    buttons.Show(1, "OK", 150, 100, 60, 20);  // past the frame's right
    EXPECT_EQ(buttons.CaptionsTooWide(*game->font, box).size(), 2u) << "a caption too wide, a button outside";
}

// Japanese is drawn as it always was: nothing is measured against boxes.
TEST_F(GameFixture, JapaneseTextIsNotCheckedAgainstBoxes) {
    std::set<std::string> overflows;
    game->layoutOverflows = &overflows;
    game->PrintSpaced("とても長い日本語の文章がここに入ります", kBlack, 100, 100, 160);
    EXPECT_TRUE(overflows.empty());
}
#endif

}  // namespace
}  // namespace qr
