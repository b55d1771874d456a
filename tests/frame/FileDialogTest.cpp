/*
 * Tests FileDialog by driving it only through its input handlers and then reading Closed, Chosen,
 * Name, Folder and Entries. The handlers are OnScriptClick with button or row indices,
 * OnTextInput, OnKeyDown and OnPadButton. Each fixture test builds its options with Saving, which
 * points the dialog at a Vtr folder inside a fresh temporary directory, so files created before
 * the dialog is constructed appear in its list. The cases cover the overwrite question,
 * cancelling, refusing names with path parts, the name length cap, the list's order and filter,
 * moving between folders, and walking the list and buttons by pad.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "frame/FileDialog.h"
#include "support/TempDir.h"

namespace qr {
namespace {

// Script click indices of the dialog's own buttons; list rows are numbered from kFirstRow, so
// kFirstRow + 2 is the third entry.
enum { kOk = 0, kCancel = 1, kUp = 2, kFirstRow = 5 };
// Indices of the confirmation box's buttons, which only appears after OK on a name that already
// exists.
enum { kYes = 0, kNo = 1 };

// A name is expected to be refused when empty, when it is "." or "..", when it holds either kind
// of slash or a newline, or when it is too long: 250 x's pass and 251 fail.
TEST(FileDialog, TypedNamesArePlainNamesInsideTheFolderShown) {
    struct Case {
        std::string name;
        bool plain;
    };
    for (const Case& c : {Case{"東京優駿(ハヤテ).qrp", true}, Case{"a", true}, Case{"", false}, Case{".", false},
                          Case{"..", false}, Case{"../x.qrp", false}, Case{"sub/x.qrp", false},
                          Case{"..\\x.qrp", false}, Case{"/etc/passwd", false}, Case{"a\nb", false},
                          Case{std::string(250, 'x'), true}, Case{std::string(251, 'x'), false}})
        EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}

class FileDialogTest : public ::testing::Test {
protected:
    // Fields in order: title, filter text, extension, start folder, suggested name, and saving;
    // the pad tests copy this and set saving to false for an open dialog.
    FileDialogOptions Saving(const std::string& suggested) {
        return {"VTRを保存する", "Quellrun VTR file(*.qrp)", ".qrp", dir.Path() / "Vtr", suggested, true};
    }
    test::TempDir dir;
};

TEST_F(FileDialogTest, SavingOverAFileAsksFirstAndNoKeepsTheDialogOpen) {
    std::filesystem::create_directories(dir.Path() / "Vtr");
    std::ofstream(dir.Path() / "Vtr" / "a.qrp") << "old";
    FileDialog dialog(nullptr, Saving("a.qrp"));
    // The name exists in Vtr, so OK raises the question instead of closing.
    dialog.OnScriptClick(kOk);
    EXPECT_FALSE(dialog.Closed());  // the confirmation is up
    dialog.OnScriptClick(kNo);
    EXPECT_FALSE(dialog.Closed());
    EXPECT_FALSE(dialog.Chosen());
    dialog.OnScriptClick(kOk);
    dialog.OnScriptClick(kYes);
    ASSERT_TRUE(dialog.Closed());
    // The expected path is the weakly_canonical form of the start folder with the file name
    // appended.
    EXPECT_EQ(dialog.Chosen(), std::filesystem::weakly_canonical(dir.Path() / "Vtr") / "a.qrp");
}

TEST_F(FileDialogTest, ANewNameIsChosenAtOnceAndCancelChoosesNothing) {
    FileDialog fresh(nullptr, Saving("new.qrp"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "Vtr"));  // the start folder is made when missing
    fresh.OnScriptClick(kOk);
    ASSERT_TRUE(fresh.Closed());
    EXPECT_EQ(fresh.Chosen()->filename(), "new.qrp");

    FileDialog cancelled(nullptr, Saving("new.qrp"));
    cancelled.OnScriptClick(kCancel);
    EXPECT_TRUE(cancelled.Closed());
    EXPECT_FALSE(cancelled.Chosen());
}

TEST_F(FileDialogTest, PathTricksInTheNameAreRefusedAndTheNameStaysWithin250Characters) {
    FileDialog dialog(nullptr, Saving(""));
    dialog.OnTextInput("../escape.qrp");
    dialog.OnScriptClick(kOk);
    EXPECT_FALSE(dialog.Closed());
    dialog.OnScriptClick(0);  // the refusal's OK
    // Twenty Backspaces outnumber the 13 characters of "../escape.qrp", so the box is empty before
    // the long input arrives.
    for (int k = 0; k < 20; ++k) dialog.OnKeyDown(8, 0);  // Backspace clears the box
    dialog.OnTextInput(std::string(300, 'x'));
    // Of the 300 characters typed, only kMaxFileNameLength are kept.
    EXPECT_EQ(dialog.Name().size(), kMaxFileNameLength);
}

TEST_F(FileDialogTest, TheListShowsFoldersAndTheFilterAndMovesBetweenFolders) {
    const auto vtr = dir.Path() / "Vtr";
    std::filesystem::create_directories(vtr / "old races");
    std::ofstream(vtr / "b.qrp") << "x";
    std::ofstream(vtr / "notes.txt") << "x";
    std::ofstream(vtr / "old races" / "c.qrp") << "x";
    FileDialog dialog(nullptr, Saving(""));
    const auto& entries = dialog.Entries();
    // The order is "..", then folders, then files matching the filter.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "..");
    EXPECT_EQ(entries[1].name, "old races");
    EXPECT_EQ(entries[2].name, "b.qrp");  // notes.txt is not of the filter

    dialog.OnScriptClick(kFirstRow + 2);  // a file: its name goes to the box
    EXPECT_EQ(dialog.Name(), "b.qrp");
    dialog.OnScriptClick(kFirstRow + 1);  // a folder: the list moves into it
    EXPECT_EQ(dialog.Folder().filename(), "old races");
    EXPECT_EQ(dialog.Entries().back().name, "c.qrp");
    // The name taken from Vtr stays in the box after the move, so OK chooses b.qrp inside "old
    // races" even though only c.qrp exists there.
    dialog.OnScriptClick(kOk);
    ASSERT_TRUE(dialog.Closed());
    EXPECT_EQ(*dialog.Chosen(), std::filesystem::weakly_canonical(vtr / "old races") / "b.qrp");

    FileDialog up(nullptr, Saving(""));
    // Up moves from Vtr to its parent, the temporary directory itself.
    up.OnScriptClick(kUp);
    EXPECT_EQ(up.Folder(), std::filesystem::weakly_canonical(dir.Path()));
}

TEST_F(FileDialogTest, ThePadWalksTheListIntoAFolderAndOpensAFileThere) {
    std::filesystem::create_directories(dir.Path() / "Vtr" / "old");
    std::ofstream(dir.Path() / "Vtr" / "old" / "b.qrp") << "race";
    std::ofstream(dir.Path() / "Vtr" / "old" / "c.qrp") << "race";
    FileDialogOptions loading = Saving("");
    loading.saving = false;
    FileDialog dialog(nullptr, loading);
    // "..", then the folder "old".
    dialog.OnPadButton(PadButton::DpadDown);
    dialog.OnPadButton(PadButton::DpadDown);
    // A on a folder entry moves into it rather than closing.
    dialog.OnPadButton(PadButton::A);
    ASSERT_EQ(dialog.Folder().filename(), "old");
    // "..", "b.qrp", "c.qrp": walking past the end stays on the last.
    for (int step = 0; step < 5; ++step) dialog.OnPadButton(PadButton::DpadDown);
    // Walking onto a file entry puts its name in the box.
    EXPECT_EQ(dialog.Name(), "c.qrp");
    dialog.OnPadButton(PadButton::DpadUp);
    // In an open dialog, A on a file row chooses it and closes at once.
    dialog.OnPadButton(PadButton::A);
    ASSERT_TRUE(dialog.Closed());
    EXPECT_EQ(dialog.Chosen()->filename(), "b.qrp");

    FileDialog cancelled(nullptr, loading);
    cancelled.OnPadButton(PadButton::B);
    EXPECT_TRUE(cancelled.Closed());
    EXPECT_FALSE(cancelled.Chosen());
}

// From the list the pad's focus reaches every button, and A presses the one it is on.
TEST_F(FileDialogTest, ThePadsFocusReachesEveryButtonAndAPressesIt) {
    std::filesystem::create_directories(dir.Path() / "Vtr");
    // Fourteen files, r10 to r23, so that with ".." the list has 15 entries and can scroll.
    for (int k = 0; k < 14; ++k) std::ofstream(dir.Path() / "Vtr" / ("r" + std::to_string(10 + k) + ".qrp")) << "race";
    FileDialogOptions loading = Saving("");
    loading.saving = false;
    struct Case {
        std::vector<PadButton> way;  // from the list, where the focus starts
        const char* pressed;
    };
    using P = PadButton;
    const Case cases[] = {
        {{P::DpadRight}, "上へ"},
        {{P::DpadRight, P::DpadDown}, "▲"},
        {{P::DpadRight, P::DpadDown, P::DpadDown}, "▼"},
        {{P::DpadRight, P::DpadDown, P::DpadDown, P::DpadDown}, "キャンセル"},
        {{P::DpadRight, P::DpadDown, P::DpadDown, P::DpadDown, P::DpadLeft}, "開く"},
    };
    for (const Case& c : cases) {
        FileDialog dialog(nullptr, loading);
        dialog.OnPadButton(P::DpadDown);  // the list's first entry, ".."
        for (const P step : c.way) dialog.OnPadButton(step);
        dialog.OnPadButton(P::A);
        const std::string pressed = c.pressed;
        SCOPED_TRACE(pressed);
        // The scroll buttons only scroll, so the dialog stays open in Vtr.
        if (pressed == "▲" || pressed == "▼") {
            EXPECT_FALSE(dialog.Closed());
            EXPECT_EQ(dialog.Folder().filename(), "Vtr");
        }
        if (pressed == "上へ") {
            EXPECT_EQ(dialog.Folder(), std::filesystem::weakly_canonical(dir.Path()));
        }
        if (pressed == "キャンセル") {
            EXPECT_TRUE(dialog.Closed() && !dialog.Chosen());
        }
        if (pressed == "開く") {
            EXPECT_FALSE(dialog.Closed()) << "no name chosen yet: OK waits";
        }
    }
    // The scroll buttons scroll: from the list's middle right is ▼, and back
    // on the list the walk starts from the first row in sight.
    FileDialog dialog(nullptr, loading);
    // No entry is focused yet, so right goes from the list's middle to ▼.
    dialog.OnPadButton(P::DpadRight);
    dialog.OnPadButton(P::A);  // ▼: five rows on
    dialog.OnPadButton(P::DpadLeft);
    dialog.OnPadButton(P::DpadDown);
    // Entries are ".." then r10 to r23; five rows on, the first row in sight is index 5, r14.qrp,
    // and DpadDown lands on it.
    EXPECT_EQ(dialog.Name(), "r14.qrp");
    // Round the buttons to OK with the name walked to: chosen.
    for (const P step : {P::DpadRight, P::DpadDown, P::DpadDown, P::DpadDown, P::DpadLeft}) dialog.OnPadButton(step);
    dialog.OnPadButton(P::A);
    ASSERT_TRUE(dialog.Closed());
    EXPECT_EQ(dialog.Chosen()->filename(), "r14.qrp");
}

}  // namespace
}  // namespace qr
