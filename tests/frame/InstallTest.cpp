/*
 * Installs the built game once per suite by running cmake --install into a temporary prefix for
 * each component, then checks the installed tree. The checks cover the exact file set and
 * executable bits, the desktop entry and its validation, and the metainfo listing. They also run
 * the installed program from another folder with its data folders redirected, export a video, and
 * match each manual page against --help. The shared install lives in the static install_, and
 * SetUp asserts its exit code so that a failed install fails every test with cmake's output.
 * Nothing is compiled unless the build defines the command, game and data-list macros.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Assets.h"
#include "gfx/Bmp.h"
#include "presentation/SheetFiles.h"
#include "support/BuiltGame.h"
#include "support/FolderSnapshot.h"
#include "support/RunCommand.h"
#include "support/ShortReplay.h"
#include "support/TempDir.h"
#include "support/TutorialPictures.h"
#include "util/Files.h"

namespace qr {
namespace {

#if defined(QR_CMAKE_COMMAND) && defined(QR_GAME_EXE) && defined(QR_DATA_LIST)

namespace fs = std::filesystem;
using test::RunCommand;

// path in quotes qc, for a shell command ('...') or a desktop entry ("...").
std::string Quoted(const fs::path& path, char qc = '\'') {
    // The path is copied without escaping, so the quoting holds only for paths that do not contain
    // qc. A space, as in "my games", is covered.
    std::string quoted(1, qc);
    quoted += path.string();
    quoted += qc;
    return quoted;
}

// Keeps every non-directory entry as a path relative to root, for example "bin/quellrun", so the
// set can be compared with expected names.
std::set<std::string> RegularFilesUnder(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
    return files;
}

// The value of key in the desktop entry's one group, or "" when missing.
std::string EntryValue(const std::string& entry, const std::string& key) {
    // Matches key plus "=" at the start of a line, and the first match wins. So "Name" never picks
    // up a "Name[ja]=" line.
    for (const auto& line : test::Lines(entry))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "";
}

// Where the desktop and software centres look for the game, by its name there.
constexpr const char* kDesktopEntry = "share/applications/" QR_APP_ID ".desktop";
constexpr const char* kMetainfo = "share/metainfo/" QR_APP_ID ".metainfo.xml";

// One install of the build into a fresh prefix. The prefix's name has a
// space, as a home folder may, so the desktop entry must quote the program.
class InstalledGame : public ::testing::Test {
protected:
    // prefix is initialised from dir, so dir must stay declared before it.
    struct Install {
        test::TempDir dir;
        fs::path prefix = dir.Path() / "my games";
        test::CommandResult result;
        Install() {
            // The game's components one by one, as a whole install has them:
            // a test install leaves the build's install_manifest.txt, the list
            // of a real install, alone.
            for (const char* component : {"programs", "quellrun"}) {
                // Stops at the first component that fails, so result keeps that command's exit
                // code and output for SetUp to report.
                result = RunCommand(Quoted(QR_CMAKE_COMMAND) + " --install " + Quoted(QR_BUILD_DIR) + " --prefix " +
                                    Quoted(prefix) + " --component " + component);
                if (result.exitCode != 0) break;
            }
        }
    };
    // One install is made for the whole suite and dropped in TearDownTestSuite, so the tests share
    // one prefix.
    static void SetUpTestSuite() { install_ = std::make_unique<Install>(); }
    static void TearDownTestSuite() { install_.reset(); }
    void SetUp() override { ASSERT_EQ(install_->result.exitCode, 0) << install_->result.output; }

    static const fs::path& Prefix() { return install_->prefix; }
    static std::string DesktopEntry() {
        return files::ReadAll(Prefix() / kDesktopEntry).value_or("");
    }

    static std::unique_ptr<Install> install_;
};
// Out-of-class definition that the static member needs, starting out null until SetUpTestSuite
// runs.
std::unique_ptr<InstalledGame::Install> InstalledGame::install_;

TEST_F(InstalledGame, PutsEveryFileWhereTheDesktopLooksForItAndNothingElse) {
    // Set equality below means any extra or missing file under the prefix fails the test.
    std::set<std::string> expected = {"bin/quellrun", QR_INSTALLED_VIDEO_MODULE, kDesktopEntry, kMetainfo,
                                      "share/man/man6/quellrun.6.gz"};
#ifdef QR_SIM_EXE
    expected.insert({"bin/quellrun-sim", "share/man/man6/quellrun-sim.6.gz"});
#endif
    for (const int size : assetgen::IconSizes())
        expected.insert("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" QR_APP_ID ".png");
    // Exactly the assets the generator listed: nothing a game run from the
    // build folder wrote beside them.
    const auto generated = test::Lines(files::ReadAll(QR_DATA_LIST).value_or(""));
    // Checks that the generator's list holds some known assets before trusting it to define the
    // Data files.
    for (const char* asset : {sheetfiles::kIconPicture, "Back_06.dat", "Bgm_00.dat", "Snd_00.dat"})
        EXPECT_NE(std::find(generated.begin(), generated.end(), asset), generated.end()) << asset;
    for (const auto& name : generated) expected.insert("share/quellrun/Data/" + name);
    // And the tutorial's pictures, taken from the game's screens after the assets, and their English twins.
    for (const auto& name : test::TutorialPictureFiles()) {
        expected.insert("share/quellrun/Data/" + name);
        expected.insert("share/quellrun/Data/en/" + name);
    }
    for (const char* name : {"title", "race-card", "race", "data-room"}) {
        expected.insert("share/quellrun/screenshots/" + std::string(name) + ".png");
        expected.insert("share/quellrun/screenshots/en/" + std::string(name) + ".png");
    }

    EXPECT_EQ(RegularFilesUnder(Prefix()), expected);
    // The simulator is skipped when it was not built. Each installed program must carry the
    // owner's execute bit.
    for (const char* program : {"bin/quellrun", "bin/quellrun-sim"}) {
        if (!expected.count(program)) continue;
        EXPECT_NE(fs::status(Prefix() / program).permissions() & fs::perms::owner_exec, fs::perms::none) << program;
    }
}

TEST_F(InstalledGame, TheDesktopEntryStartsTheInstalledGameWithItsIconUnderBothNames) {
    const std::string entry = DesktopEntry();
    // rfind with start position 0 equals 0 only when the entry begins with the group header.
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_EQ(EntryValue(entry, "Type"), "Application");
    EXPECT_EQ(EntryValue(entry, "Name"), "Quellrun");
    EXPECT_EQ(EntryValue(entry, "Name[ja]"), "クエルラン");
    // The program path is in double quotes because the prefix's name has a space.
    EXPECT_EQ(EntryValue(entry, "Exec"), Quoted(Prefix() / "bin/quellrun", '"'));
    EXPECT_EQ(EntryValue(entry, "Icon"), QR_APP_ID);
    EXPECT_NE(EntryValue(entry, "Categories").find("Game;"), std::string::npos);
}

TEST_F(InstalledGame, TheDesktopEntryPassesDesktopFileValidate) {
    // The test is skipped instead of failing when the validator is not on the path.
    if (RunCommand("command -v desktop-file-validate").exitCode != 0)
        GTEST_SKIP() << "desktop-file-validate is not installed (scripts/install-deps.sh installs it)";
    const auto run = RunCommand("desktop-file-validate " + Quoted(Prefix() / kDesktopEntry));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // An empty output is required, so warnings fail the test as well as errors.
    EXPECT_EQ(run.output, "");
}

TEST_F(InstalledGame, TheSoftwareCentresListingNamesTheGameItsMenuEntryAndThisVersion) {
    const std::string metainfo = files::ReadAll(Prefix() / kMetainfo).value_or("");
    // Each element is a literal pasted together with the build's id and version macros, searched
    // for as a plain substring.
    for (const std::string element : {"<id>" QR_APP_ID "</id>",
                                      "<launchable type=\"desktop-id\">" QR_APP_ID ".desktop</launchable>",
                                      "<release version=\"" QR_VERSION "\"", "<project_license>GPL-3.0-or-later<"})
        EXPECT_NE(metainfo.find(element), std::string::npos) << element;
}

TEST_F(InstalledGame, StartedFromAnotherFolderItFindsItsDataAndWritesOnlyUnderTheUsersDataFolder) {
    // The snapshot taken before the run lets the final check prove the game wrote nothing inside
    // its own prefix.
    const test::FolderSnapshot before = test::TakeSnapshot(Prefix());
    test::TempDir elsewhere;
    const fs::path xdg = elsewhere.Path() / "xdg", home = elsewhere.Path() / "home";
    fs::create_directories(home);
    // The first-run page, its OK, the opening skipped, the title, a screenshot, quit.
    const std::string script =
        "scene\nshot first.bmp\nclick 0\nwait 9500\nmouseup left\nwait 200\nscene\nkey S down\nclick 4\n";
    std::ofstream(elsewhere.Path() / "script.txt") << script;
    // XDG_DATA_HOME and HOME point into the temporary folder, so every write the game makes can be
    // inspected there.
    const auto run = RunCommand("cd " + Quoted(elsewhere.Path()) + " && XDG_DATA_HOME=" + Quoted(xdg) +
                                " HOME=" + Quoted(home) + " " + Quoted(Prefix() / "bin/quellrun") +
                                " --headless --script script.txt");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // One line is printed per scene command, so 1 then 2 shows that both scene checkpoints were
    // reached.
    EXPECT_EQ(run.output, "1\n2\n");
    // The first-run flag and the screenshot land under XDG_DATA_HOME's quellrun folder, and HOME
    // stays empty.
    EXPECT_TRUE(fs::exists(xdg / "quellrun/Data/First.flg"));
    EXPECT_FALSE(fs::is_empty(xdg / "quellrun/Screen"));
    EXPECT_TRUE(fs::is_empty(home));
    EXPECT_EQ(test::TakeSnapshot(Prefix()), before);

    // The first-run page looks as it does in a copy with its Data beside it.
    test::TempDir portable;
    // A portable copy run with the same first step gives the reference page. Comparing the two
    // bitmaps shows that the installed game found the same data.
    test::MakePortableCopy(portable.Path());
    std::ofstream(portable.Path() / "script.txt") << "scene\nshot first.bmp\nquit\n";
    const auto reference = RunCommand("cd " + Quoted(portable.Path()) + " && ./quellrun --headless --script script.txt");
    ASSERT_EQ(reference.output, "1\n");
    const auto installedPage = bmp::Load(elsewhere.Path() / "first.bmp");
    const auto portablePage = bmp::Load(portable.Path() / "first.bmp");
    ASSERT_TRUE(installedPage && portablePage);
    EXPECT_TRUE(*installedPage == *portablePage);
}

TEST_F(InstalledGame, ExportsARaceThroughItsInstalledVideoEncoder) {
    test::TempDir elsewhere;
    ASSERT_TRUE(test::WriteShortReplay(elsewhere.Path() / "r.qrp"));
    // XDG_DATA_HOME points at the temporary folder so the export writes nothing outside it.
    const auto run = RunCommand("cd " + Quoted(elsewhere.Path()) + " && XDG_DATA_HOME=" + Quoted(elsewhere.Path()) +
                                " " + Quoted(Prefix() / "bin/quellrun") +
                                " --export-video r.qrp v.gif --from-metres 100 --fps 5 --video-scale 0.5");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GT(fs::file_size(elsewhere.Path() / "v.gif"), 0u);
}

TEST_F(InstalledGame, EachManualPageDescribesEveryOptionItsProgramAccepts) {
    std::vector<std::string> programs = {"quellrun"};
#ifdef QR_SIM_EXE
    programs.push_back("quellrun-sim");
#endif
    for (const std::string& program : programs) {
        SCOPED_TRACE(program);
        const auto help = RunCommand(Quoted(Prefix() / "bin" / program) + " --help");
        ASSERT_EQ(help.exitCode, 0);
        const std::string manual =
            RunCommand("gzip -dc " + Quoted(Prefix() / "share/man/man6" / (program + ".6.gz"))).output;
        // Only options starting with a lowercase letter after "--" are collected from the help
        // text.
        const std::regex option("--([a-z][a-z-]*)");
        int options = 0;
        for (std::sregex_iterator it(help.output.begin(), help.output.end(), option), end; it != end; ++it, ++options) {
            std::string escaped;  // roff writes each "-" of an option as "\-"
            for (const char ch : it->str()) escaped += ch == '-' ? std::string("\\-") : std::string(1, ch);
            EXPECT_NE(manual.find(escaped), std::string::npos) << it->str();
        }
        // More than four options must be found, so a help text the pattern cannot read fails
        // instead of passing with nothing checked.
        EXPECT_GT(options, 4);
    }
}

#endif

}  // namespace
}  // namespace qr
