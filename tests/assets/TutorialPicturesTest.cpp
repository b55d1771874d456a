/*
 * Checks the tutorial pictures shipped in the build's Data and its English subfolder, and runs the
 * tutorial-pictures tool as a separate process. Each test is compiled only when the build supplies
 * the folder or executable macros it needs. The fixture gives each test its own temporary folder
 * with out and tmp inside. Commands are sent to the tool with TMPDIR pointed at tmp, so the tests
 * can check that the tool leaves neither pictures nor its own files behind after a failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "gfx/Bmp.h"
#include "support/FolderSnapshot.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"
#include "support/TutorialPictures.h"

namespace qr {
namespace {

namespace fs = std::filesystem;

#ifdef QR_DATA_DIR
TEST(TutorialPictures, TheBuiltDataHoldsThirteenDifferentWholeWindowPictures) {
    std::map<std::string, Surface> pictures;
    // Each file is compared with every one loaded before it, so any two identical pictures fail,
    // whichever comes first.
    for (const std::string& name : test::TutorialPictureFiles()) {
        const auto picture = bmp::Load(fs::path(QR_DATA_DIR) / name);
        ASSERT_TRUE(picture) << name << " is missing or not a picture";
        EXPECT_EQ(picture->Width(), 640) << name;
        EXPECT_EQ(picture->Height(), 480) << name;
        for (const auto& [other, seen] : pictures) EXPECT_NE(*picture, seen) << name << " is the same as " << other;
        // The key is the file name. A name repeated in the list would already have failed against
        // its first copy above.
        pictures.emplace(name, *picture);
    }
}

// The English tutorial's pictures, taken with the game in English: the same
// screens, the player's name typed in Latin letters.
TEST(TutorialPictures, TheBuiltDataHoldsTheirEnglishTwins) {
    for (const std::string& name : test::TutorialPictureFiles()) {
        // Each English twin has the same file name, under Data/en.
        const auto picture = bmp::Load(fs::path(QR_DATA_DIR) / "en" / name);
        ASSERT_TRUE(picture) << name << " has no English twin";
        EXPECT_EQ(picture->Width(), 640) << name;
        EXPECT_EQ(picture->Height(), 480) << name;
    }
    // T_2_02 is the name-entry screen, as the tool's messages call it, and it has to differ
    // between the languages.
    const auto nameEntry = bmp::Load(fs::path(QR_DATA_DIR) / "T_2_02.dat");
    const auto englishNameEntry = bmp::Load(fs::path(QR_DATA_DIR) / "en" / "T_2_02.dat");
    ASSERT_TRUE(nameEntry && englishNameEntry);
    EXPECT_NE(*nameEntry, *englishNameEntry);
}
#endif

#if defined(QR_TUTORIAL_PICTURES_EXE) && defined(QR_BUILD_DIR)
// The tool on the build's Data, with its pictures and its temporary folder in
// a folder of the test's own.
class TutorialPicturesTool : public ::testing::Test {
protected:
    // Both folders exist before any run, so fs::is_empty on them is valid even when the tool
    // writes nothing.
    TutorialPicturesTool() { fs::create_directories(out()), fs::create_directories(tmp()); }
    test::CommandResult Run(const std::string& script, const std::string& app = QR_BUILD_DIR,
                            const std::string& options = "") {
        // The stream is a temporary, closed at the end of the statement. The script is therefore
        // flushed before the tool reads it.
        std::ofstream(dir.Path() / "pictures.script") << script;
        return RunWithScriptFile(dir.Path() / "pictures.script", app, options);
    }
    test::CommandResult RunWithScriptFile(const fs::path& script, const std::string& app = QR_BUILD_DIR,
                                          const std::string& options = "") {
        // Every path is wrapped in single quotes for the shell. options follows unquoted, so it
        // can carry several words such as "--lang en".
        return test::RunCommand("TMPDIR='" + tmp().string() + "' '" + QR_TUTORIAL_PICTURES_EXE + "' --app '" + app +
                                "' --script '" + script.string() + "' --out '" + out().string() + "' " + options);
    }
    fs::path out() const { return dir.Path() / "out"; }
    fs::path tmp() const { return dir.Path() / "tmp"; }
    test::TempDir dir;
};

TEST_F(TutorialPicturesTool, TheProjectsScriptWritesTheThirteenPicturesAndNothingBesideTheData) {
    // The Data folder is snapshotted before the run and compared afterwards, to prove the tool
    // only writes into out.
    const auto before = test::TakeSnapshot(fs::path(QR_BUILD_DIR) / "Data");
    const auto run = RunWithScriptFile(fs::path(QR_SOURCE_DIR) / "tools/tutorialpictures/pictures.script");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const std::string& name : test::TutorialPictureFiles()) {
        const auto written = bmp::Load(out() / name);
        const auto built = bmp::Load(fs::path(QR_DATA_DIR) / name);
        ASSERT_TRUE(written && built) << name;
        // The written pictures must match the ones shipped in the build byte for byte, which
        // relies on the tool being deterministic.
        EXPECT_EQ(*written, *built) << name << ": the same script and seed take the same picture";
    }
    EXPECT_EQ(test::TakeSnapshot(fs::path(QR_BUILD_DIR) / "Data"), before);
    EXPECT_TRUE(fs::is_empty(tmp())) << "the game's own files are left behind";
}

TEST_F(TutorialPicturesTool, FailsNamingThePictureMissingOrOnTheWrongScreenAndWritesNothing) {
    struct Case {
        const char* script;
        const char* says;
    };
    for (const Case& c : {
             // Each case is a faulty script paired with part of the message the tool must print.
             Case{"wait 300\nshot T_2_01.bmp\n", "T_2_02 (the name entry) was not taken"},
             Case{"click 0\nwait 300\nshot T_2_01.bmp\n", "T_2_01 should show the title (scene 2) but the game was at scene 0"},
             Case{"shot T_2_01.bmp\nshot T_2_01.bmp\n", "T_2_01 is taken twice"},
             Case{"wait 300\nshot title.bmp\n", "line 2: \"title.bmp\" is not one of the pictures"},
             Case{"wait 300\ndance\n", "line 2: cannot understand \"dance\""},
         }) {
        const auto run = Run(c.script);
        // Script errors exit with 1 and write nothing.
        EXPECT_EQ(run.exitCode, 1) << c.script;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.script << run.output;
        EXPECT_TRUE(fs::is_empty(out())) << c.script;
        EXPECT_TRUE(fs::is_empty(tmp())) << c.script;
    }
}

TEST_F(TutorialPicturesTool, FailsWhenTheScriptOrTheDataCannotBeFound) {
    // Missing inputs also exit with 1, each with its own message.
    const auto noScript = RunWithScriptFile(dir.Path() / "missing.script");
    EXPECT_EQ(noScript.exitCode, 1);
    EXPECT_NE(noScript.output.find("cannot read the script"), std::string::npos) << noScript.output;

    const auto noData = Run("wait 300\nshot T_2_01.bmp\n", (dir.Path() / "nowhere").string());
    EXPECT_EQ(noData.exitCode, 1);
    EXPECT_NE(noData.output.find("holds no Data folder"), std::string::npos) << noData.output;

    // --app with no value is a usage error and exits with 2, unlike the runtime failures above.
    const auto usage = test::RunCommand(std::string("'") + QR_TUTORIAL_PICTURES_EXE + "' --app");
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.output.find("usage:"), std::string::npos) << usage.output;
    EXPECT_TRUE(fs::is_empty(out()));
}

TEST_F(TutorialPicturesTool, RefusesALanguageItCannotSpeak) {
    // An unknown --lang value is treated like bad arguments: exit code 2 and the usage text.
    const auto unknown = Run("wait 300\nshot T_2_01.bmp\n", QR_BUILD_DIR, "--lang xx");
    EXPECT_EQ(unknown.exitCode, 2) << unknown.output;
    EXPECT_NE(unknown.output.find("usage:"), std::string::npos) << unknown.output;

    // A folder with Data but no compiled catalogues.
    fs::create_directories(dir.Path() / "app" / "Data");
    // The language is known but the app folder has no compiled catalogue for it, so the run fails
    // at runtime with exit code 1.
    const auto noCatalogue = Run("wait 300\nshot T_2_01.bmp\n", (dir.Path() / "app").string(), "--lang en");
    EXPECT_EQ(noCatalogue.exitCode, 1);
    EXPECT_NE(noCatalogue.output.find("holds no catalogue for \"en\""), std::string::npos) << noCatalogue.output;
    EXPECT_TRUE(fs::is_empty(out()));
}
#endif

}  // namespace
}  // namespace qr
