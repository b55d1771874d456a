/*
 * Checks saving and loading through the game. SaveGame writes the career into a slot file, and
 * OpenLoadScreen shows only the slots that hold a game. LoadGame restores the career, or shows a
 * message box and leaves the world as it was when the file is damaged, missing or too large. The
 * fixture starts a hard-level career from a fixed seed, so every test saves the same world. The
 * last two tests call files::WriteAtomic directly, once with a read-only folder and once with a
 * full device.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "frame/Screens.h"
#include "season/Career.h"
#include "season/Rosters.h"
#include "season/WorldJson.h"
#include "support/GameFixture.h"
#include "util/Files.h"
#include "world/SlotFile.h"

namespace qr {
namespace {

class SaveLoad : public test::GameFixture {
protected:
    SaveLoad() {
        FillRosters(game->world);
        Rng rng(21);
        StartNewGame(game->world, rng, kLevelHard, "ＹＯＵ");
    }

    // Slot files go in the fixture folder, under the name SlotFileName gives them.
    std::filesystem::path Slot(int slot) const { return dir.Path() / SlotFileName(slot); }
    std::string SlotText(int slot) const { return files::ReadAll(Slot(slot)).value_or("(missing)"); }

    // Answers the message box that a failure shows; the headless run ends
    // after the script, which marks that the box was there to answer.
    void AnswerTheMessageBox() { platform.SetScript({{ScriptLine::Kind::Click, 0, 0, ""}}); }
    bool MessageBoxWasAnswered() const { return game->QuitRequested(); }
};

TEST_F(SaveLoad, SavedIntoASlotThenLoadedBackIntoTheSameWeek) {
    game->world.clock = GameClock{3, 5, 2};
    game->world.settings.soundOff = 1;
    ShowSaveScreen(*game);
    EXPECT_EQ(game->buttons.Get(0).caption, "No data");
    SaveGame(*game, 0);
    EXPECT_EQ(game->sceneCode, scene::kSaveList);
    // The caption follows the clock set above, year 3, month 5, week 2, and the player name.
    EXPECT_EQ(game->buttons.Get(0).caption, "[File1]ＹＯＵ　3年目5月2週　通算 0勝");
    EXPECT_EQ(game->buttons.Get(1).caption, "No data");
    // A finished save leaves no .tmp file beside the slot.
    EXPECT_FALSE(std::filesystem::exists(Slot(0).string() + ".tmp"));
    std::vector<std::string> names;
    for (const HorseRecord& horse : game->world.horses) names.push_back(horse.name);

    // The world is changed after saving so that the load has something to undo.
    game->world.clock = GameClock{9, 1, 1};
    game->world.horses[0].name = "ダミー";
    game->world.horses[300].age = 4;
    OpenLoadScreen(*game, scene::kSystemMenu);
    EXPECT_TRUE(game->buttons.Get(0).visible);
    EXPECT_FALSE(game->buttons.Get(1).visible);  // only slots that hold a game
    LoadGame(*game, 0);
    EXPECT_EQ(game->sceneCode, scene::kWeekScreen);
    EXPECT_EQ(game->world.clock.year, 3);
    EXPECT_EQ(game->world.clock.month, 5);
    EXPECT_EQ(game->world.settings.soundOff, 1);
    EXPECT_FALSE(MessageBoxWasAnswered());
    // The same horses, their names rebuilt; the week's card is drawn afresh.
    for (int i = 0; i < kHorseCount; ++i) EXPECT_EQ(game->world.horses[i].name, names[static_cast<size_t>(i)]);
    EXPECT_EQ(game->world.horses[300].age, 0);
}

TEST_F(SaveLoad, TheListsGoBackWhereTheyCameFrom) {
    ShowSaveScreen(*game);
    // Passing 19 leaves the list: the save list returns to the system menu, and the load list
    // returns to whichever scene OpenLoadScreen was given.
    SaveGame(*game, 19);
    EXPECT_EQ(game->sceneCode, scene::kSystemMenu);
    OpenLoadScreen(*game, scene::kSystemMenu);
    EXPECT_EQ(game->sceneCode, scene::kLoadList);
    LoadGame(*game, 19);
    EXPECT_EQ(game->sceneCode, scene::kSystemMenu);
    OpenLoadScreen(*game, scene::kTitle);
    LoadGame(*game, 19);
    EXPECT_EQ(game->sceneCode, scene::kTitle);
}

TEST_F(SaveLoad, ADamagedSlotFailsWithAMessageAndLeavesTheWorldAsItWas) {
    ShowSaveScreen(*game);
    SaveGame(*game, 1);
    std::string text = SlotText(1);
    // One character is changed, to 'y' if it was 'z' and otherwise to the next character, so the
    // text always differs; the slot must be longer than 5000 characters.
    text[5000] = text[5000] == 'z' ? 'y' : static_cast<char>(text[5000] + 1);
    std::ofstream(Slot(1), std::ios::binary | std::ios::trunc) << text;
    game->world.clock.year = 7;
    const std::string before = WorldToJson(game->world);

    OpenLoadScreen(*game, scene::kTitle);
    AnswerTheMessageBox();
    LoadGame(*game, 1);
    EXPECT_TRUE(MessageBoxWasAnswered());
    EXPECT_EQ(game->sceneCode, scene::kLoadList);
    EXPECT_EQ(WorldToJson(game->world), before);
    EXPECT_EQ(SlotText(1), text);  // a failed load never touches the file
}

TEST_F(SaveLoad, AMissingSlotFailsWithTheSameMessage) {
    OpenLoadScreen(*game, scene::kTitle);
    AnswerTheMessageBox();
    LoadGame(*game, 3);
    EXPECT_TRUE(MessageBoxWasAnswered());
    EXPECT_EQ(game->sceneCode, scene::kLoadList);
}

TEST_F(SaveLoad, AFileLargerThanAnySlotIsNotEvenRead) {
    ShowSaveScreen(*game);
    SaveGame(*game, 4);
    std::string text = SlotText(4);
    // kLargestSlotFile zeros placed three characters before the end push the file past the largest
    // slot size and leave its head readable.
    text.insert(text.size() - 3, kLargestSlotFile, '0');
    std::ofstream(Slot(4), std::ios::binary | std::ios::trunc) << text;
    const std::string before = WorldToJson(game->world);
    OpenLoadScreen(*game, scene::kSystemMenu);
    EXPECT_TRUE(game->buttons.Get(4).visible);  // its head still reads
    AnswerTheMessageBox();
    LoadGame(*game, 4);
    EXPECT_TRUE(MessageBoxWasAnswered());
    EXPECT_EQ(WorldToJson(game->world), before);
}

TEST_F(SaveLoad, ASaveThatCannotBeWrittenSaysSoAndKeepsTheOldFile) {
    ShowSaveScreen(*game);
    SaveGame(*game, 0);
    const std::string old = SlotText(0);
    // The temporary file cannot be created: its name is taken by a folder.
    std::filesystem::create_directories(Slot(0).string() + ".tmp/in-the-way");
    game->world.clock.year = 2;
    AnswerTheMessageBox();
    SaveGame(*game, 0);
    EXPECT_TRUE(MessageBoxWasAnswered());
    EXPECT_EQ(game->sceneCode, scene::kSaveList);
    EXPECT_EQ(SlotText(0), old);
}

TEST_F(SaveLoad, AWorldTheFileCannotHoldIsNotSavedAndTheOldFileStays) {
    ShowSaveScreen(*game);
    SaveGame(*game, 2);
    const std::string old = SlotText(2);
    game->world.clock.year = 6000;  // above the two digits of the year
    AnswerTheMessageBox();
    SaveGame(*game, 2);
    EXPECT_TRUE(MessageBoxWasAnswered());
    EXPECT_EQ(SlotText(2), old);
}

// Permissions do not bind the superuser, so as root the write is tried by a
// child process that has given its rights up. Empty when it could not.
std::optional<bool> WriteWithoutPrivileges(const std::filesystem::path& path, std::string_view text) {
    // For a user who is not root, permissions already apply, so the write is tried in this
    // process.
    if (geteuid() != 0) return files::WriteAtomic(path, text);
    constexpr uid_t kNobody = 65534;
    const pid_t child = fork();
    if (child == 0) {
        // Group first, then user, since after setuid the child could no longer change its group;
        // exit code 2 means the rights could not be given up.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
        _exit(files::WriteAtomic(path, text) ? 0 : 1);
    }
    int status = 0;
    // A failed fork or wait, an abnormal end or exit code 2 all give no answer, leaving the 0 and
    // 1 codes as the result of the write.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

TEST(AtomicSave, AReadOnlyFolderKeepsTheOldFile) {
    test::TempDir dir;
    const auto slot = dir.Path() / "File1.dat";
    ASSERT_TRUE(files::WriteAtomic(slot, "old\n"));
    // Mode 0555 removes write permission from the folder, so no new file can be made there; 0755
    // restores it right after the try.
    chmod(dir.Path().c_str(), 0555);
    const std::optional<bool> written = WriteWithoutPrivileges(slot, "new\n");
    chmod(dir.Path().c_str(), 0755);
    ASSERT_TRUE(written.has_value()) << "could not give up the superuser's rights";
    EXPECT_FALSE(*written);
    EXPECT_EQ(files::ReadAll(slot), "old\n");
}

TEST(AtomicSave, AFullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    const auto slot = dir.Path() / "File1.dat";
    ASSERT_TRUE(files::WriteAtomic(slot, "old\n"));
    // The temporary file lands on a device that is always full.
    std::filesystem::create_symlink("/dev/full", dir.Path() / "File1.dat.tmp");
    // Writing to /dev/full fails for lack of space, so WriteAtomic must fail before the old file
    // is replaced.
    EXPECT_FALSE(files::WriteAtomic(slot, std::string(100000, 'x')));
    EXPECT_EQ(files::ReadAll(slot), "old\n");
    // symlink_status looks at the link itself, so this passes only when the .tmp link has been
    // removed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.Path() / "File1.dat.tmp")));
}

}  // namespace
}  // namespace qr
