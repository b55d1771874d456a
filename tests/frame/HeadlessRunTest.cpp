#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/headless/HeadlessPlatform.h"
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
    HeadlessRun() {
        std::filesystem::copy_file(QR_GAME_EXE, dir.Path() / "quellrun");
        std::error_code ec;
        std::filesystem::create_directories(dir.Path() / "Data");
        for (const auto& entry : std::filesystem::directory_iterator(QR_DATA_DIR, ec))
            std::filesystem::copy(entry.path(), dir.Path() / "Data" / entry.path().filename(), ec);
    }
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
};

TEST_F(HeadlessRun, FromAFreshFolderThroughTheFirstRunPageToTheTitleAndTheVideoRoom) {
    const RunResult run = RunScript(
        "scene\n"
        "shot first.bmp\n"
        "click 0\n"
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
    EXPECT_EQ(run.output, "1\n2\n64\n2\n2\n");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "Data" / "First.flg"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "first.bmp"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "video.bmp"));
    EXPECT_FALSE(std::filesystem::is_empty(dir.Path() / "Screen"));

    // With the flag present the first-run page is never shown, even when the flag is empty.
    std::ofstream(dir.Path() / "Data" / "First.flg", std::ios::trunc);
    const RunResult second = RunScript("scene\nquit\nscene\n");
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.output, "2\n");
}

TEST_F(HeadlessRun, ThroughANewGameIntoTheSystemMenuAndSettingsAndBack) {
    const RunResult run = RunScript(
        "click 0\n"   // first-run page: OK
        "wait 100\n"
        "click 0\n"   // title: 初めから
        "type ace\n"
        "click 0\n"   // name: OK
        "click 0\n"   // confirm: はい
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

TEST_F(HeadlessRun, APracticeRaceStartsAtOnceEndsInItsReplayAndResultAndWritesOnlyItsRecording) {
    std::string script = "wait 1600\nscene\n";
    for (int k = 0; k < 400; ++k) script += k % 2 == 0 ? "mouse 320 300\nwait 110\n" : "mouse 320 180\nwait 110\n";
    script += "wait 30000\nscene\nclick 0\nwait 200\nscene\nclick 0\nscene\n";
    std::set<std::string> expected = Files();
    expected.insert((dir.Path() / "Data" / "Temp_Vtr.dat").string());
    const RunResult run = RunScript(script, "--practice --seed 3 --distance 1200 --venue 1 --level 2");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "34\n36\n37\n2\n");  // the race, its replay, its finishing order, the title
    EXPECT_EQ(Files(), expected);  // no first-run flag, no save: only the race's recording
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
                          Case{"--seed 3", "go with --practice"}}) {
        const RunResult run = RunScript("scene\n", c.options);
        EXPECT_EQ(run.exitCode, 2) << c.options;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.options << ": " << run.output;
    }
}

TEST_F(HeadlessRun, AnUnknownScriptLineIsAnErrorWithItsLineNumber) {
    const RunResult run = RunScript("scene\n\nclick 99\n");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("line 3"), std::string::npos) << run.output;
}
#endif

TEST(HeadlessScript, ParsesEveryCommand) {
    std::istringstream in(
        "# comment\nclick 12\nkey F12 down\nkey esc up\nmouseup right\nmouse 320 300\nwait 500\nshot a.bmp\n"
        "scene\nquit\n");
    const auto parsed = ParseScript(in);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.lines.size(), 9u);
    EXPECT_EQ(parsed.lines[1].a, vk::kF12);
    EXPECT_EQ(parsed.lines[2].kind, ScriptLine::Kind::KeyUp);
    EXPECT_EQ(parsed.lines[4].b, 300);
}

TEST(HeadlessScript, RejectsMalformedLines) {
    for (const char* bad : {"click", "click 20", "key F13 down", "key S sideways", "mouse 700 10", "wait -1",
                            "shot a.png", "scene now", "dance"}) {
        std::istringstream in(std::string("scene\n") + bad + "\n");
        const auto parsed = ParseScript(in);
        EXPECT_NE(parsed.error.find("line 2"), std::string::npos) << bad;
    }
}

}  // namespace
}  // namespace qr
