#pragma once
#include <memory>
#include <optional>
#include <string>

#include "frame/Buttons.h"
#include "frame/MessageBox.h"
#include "frame/Modal.h"
#include "presentation/NameGrid.h"

namespace qr {

class Game;

// Letters and blanks become their full-width forms; everything else,
// digits included, stays as typed.
std::string ToFullWidthName(const std::string& typed);

// The name the player is asked to confirm: the typed name made full-width,
// "ＹＯＵ" for an empty box; nothing when it is longer than 3 characters.
std::optional<std::string> ProposedPlayerName(const std::string& typed);

// The small "Name" window of a new game: a text box for at most three
// characters (Japanese input welcome) and OK, then a yes/no confirmation.
// It can only be left through a confirmed name. A pad types through a grid of
// characters that opens below the window at the pad's first press; up from
// the grid's top row the pad's focus reaches OK, and down from OK the grid again.
class NameEntryDialog final : public ModalDialog {
public:
    explicit NameEntryDialog(Font* font);

    const std::string& AcceptedName() const { return accepted_; }
    const std::string& Typed() const { return typed_; }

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

    // Where the window prints its caption and its prompt, each with its room;
    // its OK, the grid and the message over it: for checking the layout.
    std::vector<PlacedText> Texts() const;
    const ButtonBar& OkButton() const { return okButton_; }
    const NameGrid* Grid() const { return gridShown_ ? &grid_ : nullptr; }
    const MessageBoxView* Message() const { return message_.get(); }

    static constexpr int kWidth = 389, kHeight = 200;
    static constexpr int kLeft = (640 - kWidth) / 2;
    static constexpr int kTop = (480 - kHeight) / 2;
    static constexpr TextBox kFrame{kLeft, kTop, kLeft + kWidth, kTop + kHeight};
    // The text box, in window pixels.
    static constexpr int kBoxLeft = kLeft + 64, kBoxTop = kTop + 80, kBoxWidth = 257, kBoxHeight = 42;

private:
    void DrawTyped(Surface& frame) const;
    void PressOk();
    void Answer(int button);
    void MovePadFocus(FocusDirection direction);

    Font* font_;
    ButtonBar okButton_;
    std::string typed_;
    std::string proposed_;
    std::string accepted_;
    std::unique_ptr<MessageBoxView> message_;
    NameGrid grid_;
    bool gridShown_ = false;
    bool okFocused_ = false;  // the pad's focus is on OK, not on the grid
    bool closed_ = false;
};

// Shows the name entry and waits for it; the accepted name becomes PlayerName.
// False when the program is asked to end meanwhile.
bool EnterPlayerName(Game& game);

}  // namespace qr
