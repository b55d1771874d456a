/*
 * Drives the game through scripted waits and clicks, then checks the replay state the game is left
 * in. Watched practice races record into Temp_Vtr.dat, and the tests read that file back tick by
 * tick to find the byte offsets the game should have stopped at. The video room tests first write
 * their own six-runner replay with ReplayFileRecorder, then load it through LoadScript. They check
 * positions, rider names, which buttons are clickable and the captions of the buttons. Every test
 * calls a Run, which plays the whole script before any check runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "presentation/PracticeRace.h"
#include "presentation/Menus.h"
#include "presentation/Replays.h"
#include "race/ReplayFile.h"
#include "support/GameFixture.h"
#include "util/Files.h"

namespace qr {
namespace {

// Button numbers as the scripts click them in the video room.
enum { kPlay = 2, kRewind = 3, kDoubleSpeed = 4, kCamera = 5 };

class Replays : public test::GameFixture {
protected:
    // A script that fails to parse stops the test before the game starts. `first` becomes the
    // first screen, and game->Run plays the script through to its end.
    void Run(const std::string& script, std::function<void(Game&)> first) {
        std::istringstream in(script);
        ScriptParseResult parsed = ParseScript(in);
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        platform.SetScript(std::move(parsed.lines));
        game->firstScreen = std::move(first);
        game->Run();
    }
    // A watched practice race of 1000 m; the script starts at start-up.
    void RunWatchedRace(const std::string& script) {
        // A fixed seed makes the race repeatable. Watching a 1000 m race puts the 600 m replay
        // mark 400 m from the start.
        PracticeOptions options;
        options.seed = 7;
        options.distance = 1000;
        options.watch = true;
        Run(script, [options](Game& g) { StartPracticeRace(g, options); });
    }
    // The game records a watched race into this file, and the tests read it only after the game
    // has closed it.
    std::filesystem::path Temp() const { return dir.Path() / "Data" / "Temp_Vtr.dat"; }

    // A replay of six runners where runner i runs 20 + i metres a tick, 60 ticks.
    void WriteReplay(const std::filesystem::path& path) {
        RaceField field;
        field.raceName = "テストレース";
        field.lastRunner = 5;
        field.raceDistance = 1000;
        for (int i = 0; i <= 5; ++i) {
            field[i].horse.name = "ウマ" + std::to_string(i);
            field[i].jockey = static_cast<int16_t>(i);
            field[i].lane = 10 * i;
        }
        WorldState world;
        for (int i = 0; i <= 5; ++i) world.jockeys[static_cast<size_t>(i)].name = "騎手" + std::to_string(i);
        ReplayFileRecorder recorder(path, world);
        ASSERT_TRUE(recorder.Open(field));
        for (int t = 1; t <= kTicks; ++t) {
            for (int i = 0; i <= 5; ++i) field[i].position = t * (20 + i);
            recorder.RecordTick(field);
        }
        recorder.Close();
    }
    static constexpr int kTicks = 60;
    // Opens the file dialog, types the name, confirms it, then gives the room 100 ms to load.
    std::string LoadScript(const std::string& name) { return "wait 100\nclick 1\ntype " + name + "\nclick 0\nwait 100\n"; }
    bool Enabled(int button) const { return game->buttons.IsClickable(button); }
};

// The recording's tick lines with the offsets at which they start.
struct TickLines {
    // offsets[k] is the byte at which ticks[k] starts, and `end` is the offset after the last line
    // that read whole.
    std::vector<int64_t> offsets;
    std::vector<ReplayTick> ticks;
    int64_t end = 0;
};
// On a failed open or intro this returns no lines and leaves `header` as it was. Each offset is
// taken before ReadTick consumes its line, and reading stops at the first line that fails.
TickLines ReadTicks(const std::filesystem::path& path, ReplayHeader& header) {
    ReplayReader reader;
    TickLines lines;
    if (!reader.Open(path)) return lines;
    const auto intro = reader.ReadIntro();
    if (!intro) return lines;
    header = intro->header;
    ReplayTick tick{};
    for (int64_t at = reader.Offset(); reader.ReadTick(header.lastRunner, header.raceDistance, tick); at = reader.Offset()) {
        lines.offsets.push_back(at);
        lines.ticks.push_back(tick);
    }
    lines.end = reader.Offset();
    return lines;
}

int32_t Front(const ReplayTick& tick, int lastRunner) {
    int32_t front = 0;
    for (int i = 0; i <= lastRunner; ++i) front = std::max(front, tick[static_cast<size_t>(i)].position);
    return front;
}

// 90 s is enough for the race to end and for its replay to run up to the freeze.
TEST_F(Replays, TheReplayRunsInFromTheLast600mAndFreezesOnTheFrameTheFirstRunnerCrosses) {
    RunWatchedRace("wait 90000\n");
    EXPECT_EQ(game->sceneCode, scene::kReplayOffer);
    EXPECT_FALSE(game->field.replayFileOpen);  // shutdown closed the replay

    ReplayHeader header;
    const TickLines lines = ReadTicks(Temp(), header);
    ASSERT_GT(lines.ticks.size(), 50u);
    // `mark` is the first line whose leader is within 600 m of the finish, that is, at 400 m or
    // more. `crossing` is the first line whose leader is past the distance.
    size_t mark = 0, crossing = 0;
    while (header.raceDistance - Front(lines.ticks[mark], header.lastRunner) > 600) ++mark;
    while (Front(lines.ticks[crossing], header.lastRunner) <= header.raceDistance) ++crossing;
    ASSERT_TRUE(game->replay.raceAsEnded);
    // The replay starts at the offset of the mark line.
    EXPECT_EQ(game->replay.raceAsEnded->replayMark, lines.offsets[mark]);
    // The frozen frame is the crossing line, and nothing after it was read.
    EXPECT_EQ(game->field.replayMark, lines.offsets[crossing + 1]);
    for (int i = 0; i <= header.lastRunner; ++i)
        EXPECT_EQ(game->field[i].position, lines.ticks[crossing][static_cast<size_t>(i)].position) << i;
}

TEST_F(Replays, EveryTickOfTheRaceIsRecordedAndShutdownMidRaceClosesTheRecording) {
    RunWatchedRace("wait 6000\n");  // the program ends in the middle of the race
    EXPECT_EQ(game->sceneCode, scene::kRace);
    EXPECT_FALSE(game->field.replayFileOpen);
    ReplayHeader header;
    const TickLines lines = ReadTicks(Temp(), header);  // closed, so all of it is there
    EXPECT_EQ(header.raceName, game->field.raceName);
    // One recorded line per race tick.
    EXPECT_EQ(static_cast<int>(lines.ticks.size()), game->field.tickCount);
}

TEST_F(Replays, SkipGoesOnToTheResultWithTheRaceAsItEnded) {
    // `click 0` on the replay offer skips the replay.
    RunWatchedRace("wait 90000\nclick 0\nwait 200\n");
    EXPECT_EQ(game->sceneCode, scene::kPracticeResult);
    EXPECT_FALSE(game->replay.raceAsEnded);
    EXPECT_TRUE(game->field.AllFinished());
    // The last finisher has run more than 30 m past the line.
    EXPECT_GT(game->field[game->field.finishOrder[static_cast<size_t>(game->field.lastRunner)]].position,
              game->field.raceDistance + 30);  // the positions of the race's end, not of the frozen replay
}

TEST_F(Replays, SavingOffersTheRaceAndWinnerAsNameAndAsksBeforeOverwriting) {
    RunWatchedRace(
        "wait 90000\n"
        "click 1\nclick 0\nwait 100\n"            // saved under the suggested name
        "click 1\nclick 0\nclick 1\nclick 1\n"    // again: overwrite? no; cancel
        "wait 100\n");
    EXPECT_EQ(game->sceneCode, scene::kReplayOffer);  // saving keeps the replay up
    ASSERT_TRUE(game->replay.raceAsEnded);
    const RaceField& race = *game->replay.raceAsEnded;
    const std::string name = SuggestedReplayName(race);
    // The suggested name is "race(winner).qrp", with the winner taken from finishOrder[0].
    EXPECT_EQ(name, race.raceName + "(" + race[race.finishOrder[0]].horse.name + ").qrp");
    const auto saved = files::ReadAll(dir.Path() / "Vtr" / name);
    ASSERT_TRUE(saved);
    // The saved copy is byte for byte the temporary recording.
    EXPECT_EQ(saved, files::ReadAll(Temp()));
    size_t qrp = 0;
    // Exactly one .qrp file means that declining the overwrite wrote nothing under another name.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path() / "Vtr")) qrp += e.path().extension() == ".qrp";
    EXPECT_EQ(qrp, 1u);
}

// At 110 ms a line, the 60 lines take about 6.6 s, so 23 s reaches the end. At the end only rewind
// stays clickable.
TEST_F(Replays, TheVideoRoomLoadsAReplayAndPlaysItToTheEndWhereOnlyRewindIsLeft) {
    WriteReplay(dir.Path() / "Vtr" / "r.qrp");
    Run(LoadScript("r.qrp") + "click 2\nwait 23000\n",
        EnterVideoRoom);
    EXPECT_EQ(game->sceneCode, scene::kVideoRoom);
    EXPECT_EQ(game->field.raceName, "テストレース");
    EXPECT_EQ(game->replay.riderNames[3], "騎手3");
    EXPECT_EQ(game->field[0].position, 20 * kTicks);  // every line was played
    EXPECT_FALSE(game->replay.playing);
    EXPECT_FALSE(Enabled(kPlay));
    EXPECT_TRUE(Enabled(kRewind));
    EXPECT_FALSE(Enabled(kDoubleSpeed));
    EXPECT_FALSE(Enabled(kCamera));
}

TEST_F(Replays, RewindGoesBackToTheStartWithOnlyPlayEnabled) {
    WriteReplay(dir.Path() / "Vtr" / "r.qrp");
    // Double speed needs about 3.3 s for 60 lines, so the 10 s wait ends the file before the
    // rewind.
    Run(LoadScript("r.qrp") + "click 2\nclick 4\nwait 10000\nclick 3\nwait 100\n", EnterVideoRoom);
    EXPECT_EQ(game->field[0].position, 0);
    EXPECT_FALSE(game->replay.doubleSpeed);
    EXPECT_TRUE(Enabled(kPlay));
    EXPECT_FALSE(Enabled(kRewind));
    EXPECT_EQ(game->buttons.Get(kPlay).caption, "再生");
}

// The play and speed buttons are renamed by their own presses, both by
// rewinding, only the play button by loading, and neither at the end of the file.
struct ButtonNamesCase {
    const char* after;  // what the player does once a file is loaded
    const char* play;
    const char* speed;
};

// Takes the Replays fixture and runs it once for each ButtonNamesCase.
class ReplayButtonNames : public Replays, public ::testing::WithParamInterface<ButtonNamesCase> {};

TEST_P(ReplayButtonNames, AfterThePlayersPresses) {
    WriteReplay(dir.Path() / "Vtr" / "r.qrp");
    std::string after = GetParam().after;
    // Replaces each "LOAD" with a full LoadScript, so a case can load a second file after the
    // first.
    for (size_t at; (at = after.find("LOAD")) != std::string::npos;) after.replace(at, 4, LoadScript("r.qrp"));
    Run(LoadScript("r.qrp") + after, EnterVideoRoom);
    EXPECT_EQ(game->buttons.Get(kPlay).caption, GetParam().play);
    EXPECT_EQ(game->buttons.Get(kDoubleSpeed).caption, GetParam().speed);
}

// Each case gives the clicks made after the first load, then the play caption and the speed
// caption that are expected.
INSTANTIATE_TEST_SUITE_P(
    Replays, ReplayButtonNames,
    ::testing::Values(ButtonNamesCase{"", "再生", "倍速再生"},
                      ButtonNamesCase{"click 2\nwait 500\nclick 2\n", "再生", "倍速再生"},
                      ButtonNamesCase{"click 2\nclick 4\n", "停止", "通常再生"},
                      ButtonNamesCase{"click 2\nclick 4\nwait 500\nclick 4\n", "停止", "倍速再生"},
                      ButtonNamesCase{"click 2\nclick 4\nwait 10000\n", "停止", "通常再生"},       // at the end of the file
                      ButtonNamesCase{"click 2\nclick 4\nwait 10000\nLOAD", "再生", "通常再生"},   // then another file
                      ButtonNamesCase{"click 2\nclick 4\nwait 500\nclick 3\nwait 100\n", "再生", "倍速再生"}));  // rewound

TEST_F(Replays, DoubleSpeedReadsALineEvery55ms) {
    WriteReplay(dir.Path() / "Vtr" / "r.qrp");
    Run(LoadScript("r.qrp") + "click 2\nclick 4\nwait 560\nclick 2\n", EnterVideoRoom);
    // 560 ms at 55 ms a line is about 10 lines, so runner 0 is near 10 × 20 = 200. The tolerance
    // of 20 allows one line either way.
    EXPECT_NEAR(game->field[0].position, 20 * 10, 20);
    EXPECT_EQ(game->buttons.Get(kDoubleSpeed).caption, "倍速再生");  // stopping ends double speed
}

TEST_F(Replays, NormalSpeedReadsALineEvery110msAwayFromTheLine) {
    WriteReplay(dir.Path() / "Vtr" / "r.qrp");
    Run(LoadScript("r.qrp") + "click 2\nwait 560\nclick 2\n", EnterVideoRoom);
    // 560 ms at 110 ms a line is about 5 lines, so runner 0 is near 100.
    EXPECT_NEAR(game->field[0].position, 20 * 5, 20);
}

TEST_F(Replays, TheCameraFollowsEachRunnerInTurnAndThenTheLeaderAgain) {
    WriteReplay(dir.Path() / "Vtr" / "r.qrp");
    std::string script = LoadScript("r.qrp") + "click 2\nwait 500\nclick 2\n";
    // Starting from the leader (-1), six presses step through runners 0 to 5. The player runner
    // follows the camera.
    for (int k = 0; k < 6; ++k) script += "click 5\n";
    Run(script, EnterVideoRoom);
    EXPECT_EQ(game->replay.camera, 5);  // the last runner
    EXPECT_EQ(game->field.playerRunner, 5);
    // A seventh press, made straight on the finished game, wraps the camera back to the leader.
    PlayerClick(*game, kCamera);
    EXPECT_EQ(game->replay.camera, -1);  // back to "お任せ"
}

TEST_F(Replays, ADamagedOrMissingFileLeavesThePlayerAsItWas) {
    std::filesystem::create_directories(dir.Path() / "Vtr");
    // A file that holds a single malformed line.
    std::ofstream(dir.Path() / "Vtr" / "bad.qrp") << "race, 99, 1000, 0, 0\r\n";
    // `click 0` answers whatever the damaged file raised. The missing file then fails to load as
    // well.
    Run(LoadScript("bad.qrp") + "click 0\n" + LoadScript("none.qrp"), EnterVideoRoom);
    EXPECT_EQ(game->sceneCode, scene::kVideoRoom);
    EXPECT_FALSE(game->field.replayFileOpen);
    EXPECT_FALSE(Enabled(kPlay));
}

}  // namespace
}  // namespace qr
