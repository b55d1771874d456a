#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

#include "gfx/Bmp.h"
#include "platform/InstanceLock.h"
#include "platform/headless/HeadlessPlatform.h"
#include "season/Career.h"
#include "season/Rosters.h"
#include "season/WeekCard.h"
#include "support/BuiltGame.h"
#include "support/QuietEvents.h"
#include "support/RidingScript.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace qr {
namespace {

using test::RunCommand;
using RunResult = test::CommandResult;

#ifdef QR_GAME_EXE
// A fresh copy of the game in its own folder, with the built assets beside it.
class HeadlessRun : public ::testing::Test {
protected:
    HeadlessRun() { test::MakePortableCopy(dir.Path()); }
    RunResult RunScript(const std::string& script, const std::string& options = "") {
        std::ofstream(dir.Path() / "script.txt") << script;
        return RunCommand("cd '" + dir.Path().string() + "' && ./quellrun --headless --script script.txt " + options);
    }
    // Every file under the program's folder but the script, by path.
    std::set<std::string> Files() const {
        std::set<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
            if (entry.path().filename() != "script.txt") files.insert(entry.path().string());
        return files;
    }
    test::TempDir dir;

    // From a fresh folder to the level choice of a new game named "ace".
    static constexpr const char* kNewGameToTheLevels =
        "click 0\n"       // first-run page: OK
        "wait 9500\n"
        "mouseup left\n"  // the opening, skipped once its race scenes have begun
        "wait 100\n"
        "click 0\n"   // title: 初めから
        "type ace\n"
        "click 0\n"   // name: OK
        "click 0\n";  // confirm: はい
};

TEST_F(HeadlessRun, FromAFreshFolderThroughTheFirstRunPageToTheTitleAndTheVideoRoom) {
    const RunResult run = RunScript(
        "scene\n"
        "shot first.bmp\n"
        "click 0\n"
        "wait 200\n"
        "scene\n"
        // The opening: a click once its title picture has passed skips to the title.
        "wait 9500\n"
        "mouseup left\n"
        "wait 200\n"
        "scene\n"
        "click 2\n"
        "scene\n"
        "shot video.bmp\n"
        "click 0\n"
        "scene\n"
        "key Esc up\n"
        "scene\n"
        "restore\n"
        "wait 100\n"
        "key S down\n"
        "click 4\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "1\n240\n2\n64\n2\n2\n");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "Data" / "First.flg"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "first.bmp"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "video.bmp"));
    EXPECT_FALSE(std::filesystem::is_empty(dir.Path() / "Screen"));

    // With the flag present the first-run page is never shown, even when the
    // flag is empty: the opening plays at once.
    std::ofstream(dir.Path() / "Data" / "First.flg", std::ios::trunc);
    const RunResult second = RunScript("scene\nquit\nscene\n");
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.output, "240\n");
}

TEST_F(HeadlessRun, ThroughANewGameIntoTheSystemMenuAndSettingsAndBack) {
    const RunResult run = RunScript(std::string(kNewGameToTheLevels) +
        "scene\n"
        "click 0\n"   // level: 簡単
        "scene\n"
        "click 15\n"  // システム
        "scene\n"
        "click 2\n"   // 設定
        "scene\n"
        "shot settings.bmp\n"
        "click 19\n"
        "scene\n"
        "click 19\n"
        "scene\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "3\n16\n7\n21\n7\n16\n");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "settings.bmp"));
}

TEST_F(HeadlessRun, TheLevelChoiceSaysWhatTheLevelUnderThePointerChangesAndLeadsBackToTheTitle) {
    const RunResult run = RunScript(std::string(kNewGameToTheLevels) +
        "mouse 5 5\nwait 100\nshot none.bmp\n"
        "mouse 320 265\nwait 100\nshot serious.bmp\n"   // over 本気
        "mouse 320 115\nwait 100\nshot easy.bmp\n"      // over 簡単
        "click 19\n"                                      // タイトルに戻る
        "scene\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "2\n");
    const auto none = bmp::Load(dir.Path() / "none.bmp");
    const auto serious = bmp::Load(dir.Path() / "serious.bmp");
    const auto easy = bmp::Load(dir.Path() / "easy.bmp");
    ASSERT_TRUE(none && serious && easy);
    // Each note is one line under the buttons, inside the window; the two differ.
    for (const Surface* note : {&*serious, &*easy}) {
        int changed = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                if (note->Get(x, y) == none->Get(x, y)) continue;
                ++changed;
                ASSERT_TRUE(y >= 300 && y < 322 && x >= 8 && x < 632) << x << "," << y;
            }
        EXPECT_GT(changed, 500);
    }
    EXPECT_NE(serious->Pixels(), easy->Pixels());
}

TEST_F(HeadlessRun, TheDataRoomFromTheFirstWeekThroughAHorseAndAJockeyBackToTheWeek) {
    const RunResult run = RunScript(std::string(kNewGameToTheLevels) +
        "click 0\n"   // level: 簡単
        "scene\n"
        "click 13\n"  // データ
        "scene\n"
        "click 2\n"   // 現役馬情報（馬名順）
        "click 16\n"  // the second page
        "click 3\n"   // a horse's "?"
        "scene\n"
        "wait 300\n"
        "shot horse.bmp\n"
        "click 0\n"   // 戻る
        "scene\n"
        "click 18\n"  // データルームのトップに戻る
        "click 1\n"   // リーディングジョッキー情報
        "click 17\n"  // 切り替え
        "click 0\n"   // the leader's record
        "click 17\n"  // ランキングに戻る
        "click 18\n"
        "click 19\n"  // 戻る
        "scene\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "16\n19\n20\n19\n16\n");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "horse.bmp"));
}

TEST_F(HeadlessRun, APracticeRaceStartsAtOnceEndsInItsReplayAndResultAndWritesOnlyItsRecording) {
    std::string script = "wait 1600\nscene\n" + test::Shake(400);
    script += "wait 30000\nscene\nclick 0\nwait 200\nscene\nclick 0\nscene\n";
    std::set<std::string> expected = Files();
    expected.insert((dir.Path() / "Data" / "Temp_Vtr.dat").string());
    const RunResult run = RunScript(script, "--practice --seed 3 --distance 1200 --venue 1 --level 2");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "34\n36\n37\n2\n");  // the race, its replay, its finishing order, the title
    EXPECT_EQ(Files(), expected);  // no first-run flag, no save: only the race's recording
}

TEST_F(HeadlessRun, APracticeParadeEndsInTheGateAndHandsOverToTheRaceRiddenByMouseOrPad) {
    // The parade scene, then (the hands shaken all along) the race and its finishing order.
    struct Hands {
        const char* device;
        std::string (*shake)(int ticks);
        const char* skipReplay;
    };
    // The pad's focus on the replay offer starts on its first button: down to "Skip", then A.
    for (const Hands& hands : {Hands{"mouse", test::Shake, "click 0\n"},
                               Hands{"pad", test::PadShake, "pad button dpdown down\npad button a down\n"}}) {
        // About a minute of parade, "Ready!", and the race well under way after 77 s.
        const std::string script = "wait 200\nscene\n" + hands.shake(700) + "scene\n" + hands.shake(700) +
                                   "wait 60000\nscene\n" + hands.skipReplay + "wait 200\nscene\n";
        const RunResult run = RunScript(script, "--practice --parade --seed 4 --distance 2000");
        EXPECT_EQ(run.exitCode, 0) << hands.device << ": " << run.output;
        // The parade, the race, its replay, its finishing order.
        EXPECT_EQ(run.output, "33\n34\n36\n37\n") << hands.device;
    }
}

TEST_F(HeadlessRun, TheSettingsFileChoosesTheSteppedLookAndNamesALineItCannotRead) {
    // Shots 30 ms apart inside one race tick: the same picture in the stepped
    // look, the field moved on in the smooth one.
    const std::string script = "wait 9000\nshot a.bmp\nwait 30\nshot b.bmp\nwait 1000\n";
    const auto sameShots = [this] { return bmp::Load(dir.Path() / "a.bmp") == bmp::Load(dir.Path() / "b.bmp"); };
    const std::string race = "--practice --watch --seed 2 --distance 1200";

    std::ofstream(dir.Path() / "quellrun.conf") << "# mine\nlanguage = ja\nstepped = true\nnonsense\n";
    RunResult run = RunScript(script, race);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("quellrun.conf:4: not a \"key = value\" line, skipped: nonsense"), std::string::npos)
        << run.output;
    EXPECT_TRUE(sameShots());

    std::ofstream(dir.Path() / "quellrun.conf") << "stepped = false\n";
    run = RunScript(script, race);
    EXPECT_EQ(run.output, "");
    EXPECT_FALSE(sameShots());
    run = RunScript(script, race + " --stepped");  // the command line wins
    EXPECT_TRUE(sameShots());
}

TEST_F(HeadlessRun, PracticeOptionsOutsideTheCalendarAreRefusedWithTheReason) {
    struct Case {
        const char* options;
        const char* says;
    };
    for (const Case& c : {Case{"--practice --distance 1500", "1000 1200 1400 1600"},
                          Case{"--practice --distance 1000 --venue 1", "on venue 1"},
                          Case{"--practice --venue 2", "--venue takes 0 or 1"},
                          Case{"--practice --level 4", "--level takes"},
                          Case{"--practice --seed x", "--seed takes"},
                          Case{"--level 2", "go with --practice"},
                          Case{"--practice --parade --watch", "--parade does not go with --watch"}}) {
        const RunResult run = RunScript("scene\n", c.options);
        EXPECT_EQ(run.exitCode, 2) << c.options;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.options << ": " << run.output;
    }
}

TEST_F(HeadlessRun, AWeekOfRacesThroughTheRealButtons) {
    // --seed makes the new game's world the one that the same seed gives here.
    constexpr int kSeed = 5;
    WorldState world;
    FillRosters(world);
    Rng rng(kSeed);
    StartNewGame(world, rng, kLevelEasy, "ace");
    std::vector<int> races;
    int mountRace = -1, mountRunner = -1;
    for (int r = 0; r < kRacesPerWeek; ++r) {
        const WeekRace& race = world.weekCard[static_cast<size_t>(r)];
        if (!RaceRuns(race)) continue;
        races.push_back(r);
        for (int i = 0; i <= race.lastRunner && mountRace < 0; ++i)
            if (race.riders[static_cast<size_t>(i)] == kPlayerJockey) mountRace = r, mountRunner = i;
    }
    ASSERT_GE(mountRace, 0) << "the seed should offer a ride";

    std::ostringstream script, expected;
    script << kNewGameToTheLevels << "click 0\n"  // new game, level 簡単
           << "click 15\nclick 2\nclick 1\nclick 19\nclick 19\n"                    // settings: レース前確認
           << "click " << mountRace << "\nclick 19\nclick " << mountRunner << "\nclick 18\nscene\n"
           << "click 12\n";
    expected << "16\n";
    bool look = true;
    for (const int r : races) {
        // Ride the mount; of the others watch one, skip the next.
        const int button = r == mountRace ? 17 : look ? 18 : 19;
        if (r != mountRace) look = !look;
        // A ridden race needs the rider's hands; a shown race runs its length in virtual time.
        // A shown race is recorded: its replay offer's "Skip" leads to the result.
        const std::string race = button == 17   ? test::Shake(700) + "click 0\nwait 100\n"
                                 : button == 18 ? "wait 80000\nclick 0\nwait 100\n"
                                                : "wait 100\n";
        script << "wait 100\nscene\nshot card" << r << ".bmp\nclick " << button << "\n" << race << "scene\n"
               << "click " << (r == races.back() ? 1 : 0) << "\n";
        expected << "32\n35\n";
    }
    script << "wait 100\nscene\nclick 0\nwait 500\nscene\n";
    expected << "17\n16\n";

    const RunResult run = RunScript(script.str(), "--seed " + std::to_string(kSeed));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, expected.str());
    for (const int r : races) EXPECT_TRUE(std::filesystem::exists(dir.Path() / ("card" + std::to_string(r) + ".bmp")));
}

// The pad alone, from a fresh folder: a new career named on the character
// grid, its first mount chosen and ridden to the finish, then saved to the
// first slot and loaded back.
TEST_F(HeadlessRun, APadAloneNamesARiderRidesARaceOfTheFirstWeekSavesAndLoads) {
    const auto press = [](const char* button, int times = 1) {
        std::string lines;
        for (int k = 0; k < times; ++k)
            lines += std::string("pad button ") + button + " down\nwait 200\npad button " + button + " up\nwait 200\n";
        return lines;
    };
    std::string script = press("a") + "wait 9500\n" +  // first-run page, then the opening under way
                         press("a") + press("a") +       // skip the opening, "初めから"
                         press("a") + press("start") +   // the grid's first character, OK
                         press("a") + press("a") + "scene\n";  // "はい", level "簡単": the first week
    // The first race's panel, "騎乗馬選択" (below "開始"), the offered horse, "決定", then "開始".
    script += press("dpleft") + press("a") + press("dpright") + press("dpdown") + press("a") + press("a") +
              press("dpdown") + press("a") + press("a") + "scene\n";
    // Down the card to "Race Start", the ride, "Skip" the replay, "Next race" to the week's results.
    script += press("dpdown", 8) + press("a") + test::PadShake(700) + "scene\n" + press("dpdown") + press("a") +
              "scene\n" + press("dpdown") + press("a") + "scene\n" + press("a") + "scene\n";
    // "システム", "記録", the first slot; back; "読み込み", the first slot.
    script += press("dpdown") + press("a") + press("a") + "scene\n" + press("a") + press("b") + "scene\n" +
              press("dpdown") + press("a") + "scene\n" + press("a") + "scene\n";

    const RunResult run = RunScript(script, "--seed 5");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The first week, the race card, the replay offer, the result, the week's
    // results, the second week; the save list, the system menu, the load list,
    // and the loaded second week.
    EXPECT_EQ(run.output, "16\n32\n36\n35\n17\n16\n6\n7\n5\n16\n");
    // The slot holds the rider named on the grid, with the one ride behind him.
    std::ifstream file(dir.Path() / "Data" / "File1.dat", std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto world = std::make_unique<WorldState>();
    FillRosters(*world);
    Rng rng(1);
    ASSERT_TRUE(ResumeCareer(saved, *world, rng).ok);
    EXPECT_EQ(world->jockeys[kPlayerJockey].name, "ア");
    EXPECT_EQ(world->jockeys[kPlayerJockey].careerRides, 1);
}

TEST_F(HeadlessRun, ASeedMustBeAWholeNumber) {
    for (const char* bad : {"-1", "x", "12x", "99999999999999999999999"}) {
        const RunResult run = RunCommand("cd '" + dir.Path().string() + "' && ./quellrun --seed " + bad + " --headless");
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.output.find("--seed"), std::string::npos) << run.output;
    }
}

TEST_F(HeadlessRun, SavedFromTheSystemMenuAndLoadedFromItAndFromTheTitle) {
    const RunResult run = RunScript(
        std::string(kNewGameToTheLevels) +
        "click 0\n"   // level: 簡単
        "scene\n"
        "click 15\n"  // システム
        "click 0\n"   // 記録
        "scene\n"
        "click 0\n"   // slot 1: saved, the list again
        "scene\n"
        "click 19\n"  // 戻る: the system menu
        "scene\n"
        "click 1\n"   // 読み込み
        "scene\n"
        "click 19\n"  // 戻る: back to the system menu
        "scene\n"
        "click 1\n"
        "click 0\n"   // slot 1: the week screen
        "scene\n"
        "click 15\n"
        "click 3\n"   // タイトルに戻る
        "click 1\n"
        "scene\n"
        "click 1\n"   // 続きから
        "scene\n"
        "click 19\n"  // 戻る: back to the title
        "scene\n"
        "click 1\n"
        "click 0\n"
        "scene\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "16\n6\n6\n7\n5\n7\n16\n2\n5\n2\n16\n");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "Data" / "File1.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Data" / "File2.dat"));
}

TEST_F(HeadlessRun, TheOpeningPlaysThroughToTheTitle) {
    std::ofstream(dir.Path() / "Data" / "First.flg") << "2026/04/01\n";
    const RunResult run = RunScript("wait 60000\nscene\nshot race.bmp\nwait 60000\nscene\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "240\n2\n");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "race.bmp"));
}

// A script meets the question of an unsaved career by pressing Alt+F4 as a
// player does; its answer "いいえ" plays on, "はい" ends the game at once. A
// script's end never asks.
TEST_F(HeadlessRun, AltF4InAnUnsavedCareerAsksAndTheScriptAnswers) {
    constexpr const char* kAltF4 = "key Alt down\nkey F4 down\nkey F4 up\nkey Alt up\n";
    const RunResult run = RunScript(std::string(kNewGameToTheLevels) + "click 0\n" +  // level: 簡単
                                    kAltF4 + "click 1\nscene\n" +                     // いいえ
                                    kAltF4 + "click 0\nscene\n");                     // はい: nothing after it runs
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "16\n");
    const RunResult ended = RunScript(std::string(kNewGameToTheLevels) + "click 0\nscene\n");
    EXPECT_EQ(ended.exitCode, 0) << ended.output;
    EXPECT_EQ(ended.output, "16\n");
}

TEST_F(HeadlessRun, AnUnknownScriptLineIsAnErrorWithItsLineNumber) {
    const RunResult run = RunScript("scene\n\nclick 99\n");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("line 3"), std::string::npos) << run.output;
}

TEST_F(HeadlessRun, AScreenshotThatCannotBeWrittenEndsTheRunNamingItsLine) {
    const RunResult run = RunScript("scene\n# under a file, not a folder\nshot script.txt/first.bmp\nscene\n");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("line 3"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("script.txt/first.bmp"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("1\n1\n"), std::string::npos) << "the lines after it ran: " << run.output;
}
// A second copy finds the lock before it starts anything of the window (a
// video driver that does not exist would otherwise fail first), asks the
// running copy to bring its window back, says so on one line and ends with
// status 1.
TEST_F(HeadlessRun, ASecondCopyEndsAtOnceSayingTheGameIsAlreadyRunning) {
    InstanceLock running;
    ASSERT_TRUE(running.Acquire(dir.Path() / kInstanceLockFile));
    BringBackRequested();  // nothing left over from before
    const RunResult run = RunCommand("cd '" + dir.Path().string() + "' && SDL_VIDEODRIVER=no-such-driver ./quellrun --window");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "quellrun: the game is already running\n");
    EXPECT_TRUE(BringBackRequested());
}
#endif

TEST(HeadlessScript, ParsesEveryCommand) {
    std::istringstream in(
        "# comment\nclick 12\nkey F12 down\nkey esc up\nmouseup right\nmouse 320 300\nwait 500\nshot a.bmp\n"
        "scene\nquit\npad button dpleft down\npad button a up\npad axis righty -32768\n");
    const auto parsed = ParseScript(in);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.lines.size(), 12u);
    EXPECT_EQ(parsed.lines[1].a, vk::kF12);
    EXPECT_EQ(parsed.lines[2].kind, ScriptLine::Kind::KeyUp);
    EXPECT_EQ(parsed.lines[4].b, 300);
    EXPECT_EQ(parsed.lines[9].kind, ScriptLine::Kind::PadButtonDown);
    EXPECT_EQ(parsed.lines[9].a, static_cast<int>(PadButton::DpadLeft));
    EXPECT_EQ(parsed.lines[10].kind, ScriptLine::Kind::PadButtonUp);
    EXPECT_EQ(parsed.lines[11].kind, ScriptLine::Kind::PadAxis);
    EXPECT_EQ(parsed.lines[11].a, static_cast<int>(PadAxis::RightY));
    EXPECT_EQ(parsed.lines[11].b, -32768);
}

TEST(HeadlessScript, RejectsMalformedLines) {
    for (const char* bad : {"click", "click 20", "key F13 down", "key F99999999999 down", "key F012 up", "key S sideways", "mouse 700 10", "wait -1",
                            "shot a.png", "scene now", "dance", "pad button z down", "pad button a sideways",
                            "pad axis leftx 32768", "pad axis start 5", "pad stick leftx 0", "pad axis lefty"}) {
        std::istringstream in(std::string("scene\n") + bad + "\n");
        const auto parsed = ParseScript(in);
        EXPECT_NE(parsed.error.find("line 2"), std::string::npos) << bad;
    }
}

// A scene that draws a picture of the moment when a shot is wanted, as a
// smooth race does.
struct FrameOnDemand : test::QuietEvents {
    HeadlessPlatform& platform;
    std::optional<Surface> picture;  // none: nothing drawn between ticks
    explicit FrameOnDemand(HeadlessPlatform& p) : platform(p) {}
    void OnFrameWanted() override {
        if (picture) platform.Present(*picture);
    }
};

TEST(HeadlessScript, AShotSavesTheFramePresentedLastOrTheOneDrawnForIt) {
    const test::TempDir dir;
    const std::string path = (dir.Path() / "a.bmp").string();
    HeadlessPlatform platform;
    FrameOnDemand scene(platform);
    platform.SetEventSink(&scene);
    std::istringstream in("wait 10\nshot " + path + "\nwait 10\nshot " + path + "\n");
    platform.SetScript(ParseScript(in).lines);
    const Surface red(4, 4, Rgb(255, 0, 0));
    platform.Present(red);
    platform.WaitUntil(15);
    EXPECT_EQ(bmp::Load(path), std::optional<Surface>(red));
    scene.picture = Surface(4, 4, Rgb(0, 255, 0));  // the last shot draws its moment
    platform.WaitUntil(30);
    EXPECT_EQ(bmp::Load(path), scene.picture);
}

}  // namespace
}  // namespace qr
