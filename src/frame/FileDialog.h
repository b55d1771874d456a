#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/Buttons.h"
#include "frame/MessageBox.h"
#include "frame/Modal.h"

namespace qr {

class Game;

// What a file dialog asks for.
struct FileDialogOptions {
    std::string title;
    std::string filterName;   // the one filter, e.g. "Quellrun VTR file(*.qrp)"
    std::string extension;    // the files the list shows, e.g. ".qrp"
    std::filesystem::path startFolder;
    std::string suggestedName;
    bool saving = false;      // an existing file is overwritten only after a confirmation
};

inline constexpr size_t kMaxFileNameLength = 250;  // code points

// A name the player typed is a plain name inside the folder shown: no folder
// separators, not "." or "..", no control characters, at most 250 characters.
bool IsPlainFileName(const std::string& name);

// The file dialog the game draws itself (so it works full screen and
// headless): a title bar, the folder shown with its subfolders and the files
// of the one filter, a name box, and the buttons OK ("保存" or "開く"),
// "キャンセル" and "上へ" (the folder above), with two scroll buttons for the list.
// Headless scripts: button 0 OK, 1 cancel, 2 up, 3 and 4 scroll, 5 + k the
// k-th visible row of the list. With a pad the focus is on the list or on one
// of the buttons: on the list the d-pad's up and down walk it (a file's name
// goes into the name box) and A opens the folder walked to or presses OK; the
// d-pad's other ways lead from the list to the buttons and between them, and
// A presses the focused button. B cancels.
class FileDialog final : public ModalDialog {
public:
    FileDialog(Font* font, FileDialogOptions options);

    // The chosen file once the dialog closed with OK.
    const std::optional<std::filesystem::path>& Chosen() const { return chosen_; }
    const std::filesystem::path& Folder() const { return folder_; }
    const std::string& Name() const { return name_; }
    // Entries of the list: ".." first, then folders, then the files of the filter.
    struct Entry {
        std::string name;
        bool folder = false;
    };
    const std::vector<Entry>& Entries() const { return entries_; }

    void Draw(Surface& frame) const override;
    void OnMouseDown(Point at) override;
    void OnMouseUp(Point at) override;
    void OnMouseMove(Point at) override;
    void OnKeyDown(int keyCode, int shift) override;
    void OnPadButton(PadButton button) override;
    void OnTextInput(const std::string& utf8) override;
    // The box takes typing unless a message stands over the window.
    bool TakesTypedText() const override { return !message_; }
    void OnScriptClick(int index) override;
    bool Closed() const override { return closed_; }

    // Where the dialog prints its texts, each with its room, and its buttons;
    // the message over it, if one stands: for checking the layout.
    std::vector<PlacedText> Texts() const;
    const ButtonBar& Buttons() const { return buttons_; }
    const MessageBoxView* Message() const { return message_.get(); }
    static constexpr int kWidth = 520, kHeight = 360;  // room for the buttons below the file type
    static constexpr int kLeft = (640 - kWidth) / 2, kTop = (480 - kHeight) / 2;
    static constexpr TextBox kFrame{kLeft, kTop, kLeft + kWidth, kTop + kHeight};

private:
    // The typed name as the box shows it: its end where it is too long.
    std::string ShownName() const;
    void Press(int button);
    void PressOk();
    void Choose(size_t entry);
    void EnterFolder(const std::filesystem::path& folder);
    void Answer(int button);
    void Scroll(int rows);
    // The pad's walk through the list, one entry up or down.
    void Walk(int step);
    void MovePadFocus(FocusDirection direction);
    // Where the pad's focus stands on the list: the row walked to, or its middle.
    Point ListFocusPoint() const;
    void DrawListFocus(Surface& frame) const;

    Font* font_;
    FileDialogOptions options_;
    std::filesystem::path folder_;
    std::string name_;
    std::vector<Entry> entries_;
    int firstRow_ = 0;
    std::optional<size_t> walked_;  // the entry the pad walked to, marked in the list
    std::optional<int> focusedButton_;  // the pad's focus on a button; none: on the list
    bool padFocusShown_ = false;        // since the pad was used, until the mouse moves
    ButtonBar buttons_;
    std::unique_ptr<MessageBoxView> message_;
    bool confirmingOverwrite_ = false;
    std::optional<std::filesystem::path> chosen_;
    bool closed_ = false;
};

// Shows the dialog over the window and waits for it: the chosen file, or
// nothing when the player cancels (or the program is asked to end).
std::optional<std::filesystem::path> RunFileDialog(Game& game, FileDialogOptions options);

}  // namespace qr
