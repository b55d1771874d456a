#include <gtest/gtest.h>

#include <fstream>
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
    RunResult RunScript(const std::string& script) {
        std::ofstream(dir.Path() / "script.txt") << script;
        return RunCommand("cd '" + dir.Path().string() + "' && ./quellrun --headless --script script.txt");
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
    const RunResult run = RunScript(
        "click 0\n"   // first-run page: OK
        "wait 9500\n"
        "mouseup left\n"  // the opening, skipped once the race scenes have begun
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

TEST_F(HeadlessRun, TheOpeningPlaysThroughToTheTitle) {
    std::ofstream(dir.Path() / "Data" / "First.flg") << "2026/04/01\n";
    const RunResult run = RunScript("wait 60000\nscene\nshot race.bmp\nwait 60000\nscene\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "240\n2\n");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "race.bmp"));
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
