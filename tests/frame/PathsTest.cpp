/*
 * Checks how GamePaths::ForProgram works out, from where the program file lies, the folders the
 * game reads from and writes to, and how UserDataFolder follows XDG_DATA_HOME. A Data folder
 * beside the program makes a portable copy that reads and writes in its own folder. A program in
 * bin with share/quellrun/Data under its prefix reads from that share folder and writes under the
 * user's data folder. ScopedEnv points XDG_DATA_HOME into the temporary folder for each fixture
 * test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "frame/Paths.h"
#include "support/TempDir.h"

namespace qr {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The old value is saved before setting or unsetting, so the destructor can restore it; a
    // variable that was unset is unset again.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    // Copying is deleted so that only one destructor restores the old value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Points at the caller's string, which must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// An empty stand-in for the program, with its folder.
fs::path MakeProgram(const fs::path& file) {
    // Creates the folders and an empty file, so ForProgram has a real path to start from.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "";
    return file;
}

class GamePathsTest : public ::testing::Test {
protected:
    test::TempDir dir;
    const fs::path xdg = dir.Path() / "xdg";
    // Declared after xdg, so xdg is already built when this reads it.
    ScopedEnv xdgEnv{"XDG_DATA_HOME", xdg.string()};
};

TEST_F(GamePathsTest, ACopyWithDataBesideItReadsAndWritesInItsOwnFolder) {
    const fs::path program = MakeProgram(dir.Path() / "build" / "quellrun");
    fs::create_directories(dir.Path() / "build" / "Data");
    const GamePaths paths = GamePaths::ForProgram(program);
    EXPECT_EQ(paths.appDir, dir.Path() / "build");
    EXPECT_EQ(paths.writeRoot, dir.Path() / "build");
    EXPECT_EQ(paths.Asset("Icon.bmp"), dir.Path() / "build" / "Data" / "Icon.bmp");
    // A portable copy keeps its catalogues in locale beside the program.
    EXPECT_EQ(paths.catalogues, dir.Path() / "build" / "locale");
}

TEST_F(GamePathsTest, AnInstalledCopyReadsItsShareFolderAndWritesOnlyUnderTheUsersDataFolder) {
    // The prefix is writable here, as a prefix in the user's home is; the game still keeps out of it.
    const fs::path program = MakeProgram(dir.Path() / "prefix" / "bin" / "quellrun");
    fs::create_directories(dir.Path() / "prefix" / "share" / "quellrun" / "Data");
    const GamePaths paths = GamePaths::ForProgram(program);
    EXPECT_EQ(paths.appDir, dir.Path() / "prefix" / "share" / "quellrun");
    EXPECT_EQ(paths.writeRoot, xdg / "quellrun");
    EXPECT_EQ(paths.Writable("Data/First.flg"), xdg / "quellrun" / "Data" / "First.flg");
    // The installed catalogues sit in share/locale under the prefix, not in share/quellrun.
    EXPECT_EQ(paths.catalogues, dir.Path() / "prefix" / "share" / "locale");
}

TEST_F(GamePathsTest, AnInstalledCopyStartedThroughALinkFindsItsRealPrefix) {
    const fs::path program = MakeProgram(dir.Path() / "prefix" / "bin" / "quellrun");
    fs::create_directories(dir.Path() / "prefix" / "share" / "quellrun" / "Data");
    fs::create_directories(dir.Path() / "games");
    // The program is started through a link in games; the expected folders come from the prefix of
    // the link's target.
    fs::create_symlink(program, dir.Path() / "games" / "quellrun");
    const GamePaths paths = GamePaths::ForProgram(dir.Path() / "games" / "quellrun");
    EXPECT_EQ(paths.appDir, dir.Path() / "prefix" / "share" / "quellrun");
    EXPECT_EQ(paths.writeRoot, xdg / "quellrun");
}

TEST_F(GamePathsTest, DataBesideTheProgramWinsOverAShareFolder) {
    const fs::path program = MakeProgram(dir.Path() / "bin" / "quellrun");
    fs::create_directories(dir.Path() / "bin" / "Data");
    fs::create_directories(dir.Path() / "share" / "quellrun" / "Data");
    const GamePaths paths = GamePaths::ForProgram(program);
    // With both present, Data beside the program wins, and the copy writes beside itself.
    EXPECT_EQ(paths.appDir, dir.Path() / "bin");
    EXPECT_EQ(paths.writeRoot, dir.Path() / "bin");
}

TEST_F(GamePathsTest, WithoutAnyDataTheProgramsFolderStaysTheBase) {
    // Missing assets are drawn as blanks; the game still starts.
    const fs::path program = MakeProgram(dir.Path() / "bin" / "quellrun");
    const GamePaths paths = GamePaths::ForProgram(program);
    EXPECT_EQ(paths.appDir, dir.Path() / "bin");
}

TEST(UserDataFolder, FollowsXdgDataHomeOrFallsBackToTheHomeFolder) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"/data/me", "/data/me/quellrun"},
        {std::nullopt, "/home/me/.local/share/quellrun"},
        {"", "/home/me/.local/share/quellrun"},
        // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
        {"relative/dir", "/home/me/.local/share/quellrun"},
    };
    // HOME is fixed so the fallback is known; each case sets XDG_DATA_HOME in its own scope, and
    // the old value returns at the end of the iteration.
    ScopedEnv home("HOME", "/home/me");
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(UserDataFolder(), fs::path(c.expected)) << c.xdg.value_or("(unset)");
    }
}

}  // namespace
}  // namespace qr
