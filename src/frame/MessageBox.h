#pragma once
#include <optional>
#include <string>
#include <vector>

#include "frame/Buttons.h"
#include "frame/Messages.h"
#include "frame/Modal.h"
#include "gfx/Font.h"
#include "gfx/Text.h"

namespace qr {

// The frame of a classic dialog: a face-coloured panel with a rim and its
// title bar, the title in white; the title bar is kDialogTitleHeight high.
inline constexpr int kDialogTitleHeight = 22;
void DrawDialogFrame(Surface& frame, Font* font, int left, int top, int width, int height, const std::string& title);
// The title where DrawDialogFrame prints it, in its bar.
PlacedText DialogTitle(const std::string& title, int left, int top, int width);

// A classic message box: a title bar, an icon, a line of text and one or
// more buttons, centred on the window. A text wider than the window allows is
// broken into lines between its words. Enter chooses the first button and
// Esc the last.
class MessageBoxView {
public:
    // The message in the game's language, `value` in the place of its "{1}";
    // one over a dialog bears `dialogTitle`.
    MessageBoxView(Font* font, MessageId message, std::string_view value = {}, std::string_view dialogTitle = {});

    void Draw(Surface& frame) const;
    void OnMouseDown(Point at) { buttons_.Press(at); }
    // The button chosen by a click, if any.
    std::optional<int> OnMouseUp(Point at) { return buttons_.Release(at); }
    void OnMouseMove(Point at) {
        buttons_.Track(at);
        buttons_.ShowFocus(false);
    }
    std::optional<int> OnKeyDown(int keyCode) const;
    // The pad: left and right move the focus over the buttons, A chooses the
    // focused one, B the last (the way out). The button chosen, if any.
    std::optional<int> OnPadButton(PadButton button);
    int ButtonCount() const { return static_cast<int>(captions_.size()); }

    // The box in the window, its title and its lines where they are printed
    // (each with the room it has), and its buttons: for checking the layout.
    TextBox Frame() const { return TextBox{left_, top_, left_ + width_, top_ + height_}; }
    std::vector<PlacedText> Texts() const;
    const ButtonBar& Buttons() const { return buttons_; }

private:
    Font* font_;
    std::string title_;
    std::vector<std::string> lines_;
    MessageIcon icon_;
    std::vector<std::string> captions_;
    ButtonBar buttons_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int textX_ = 0, textY_ = 0, lineHeight_ = 0;
};

// A message box on its own over the main window, closed by any of its
// buttons; `Chosen` tells which.
class MessageBoxDialog final : public ModalDialog {
public:
    MessageBoxDialog(Font* font, MessageId message, std::string_view value = {}) : view_(font, message, value) {}

    void Draw(Surface& frame) const override { view_.Draw(frame); }
    void OnMouseDown(Point at) override { view_.OnMouseDown(at); }
    void OnMouseUp(Point at) override { Choose(view_.OnMouseUp(at)); }
    void OnMouseMove(Point at) override { view_.OnMouseMove(at); }
    void OnKeyDown(int keyCode, int /*shift*/) override { Choose(view_.OnKeyDown(keyCode)); }
    void OnPadButton(PadButton button) override { Choose(view_.OnPadButton(button)); }
    void OnTextInput(const std::string& /*utf8*/) override {}
    void OnScriptClick(int index) override {
        if (index >= 0 && index < view_.ButtonCount()) Choose(index);
    }
    bool Closed() const override { return chosen_.has_value(); }
    std::optional<int> Chosen() const { return chosen_; }

private:
    void Choose(std::optional<int> button) {
        if (button) chosen_ = button;
    }

    MessageBoxView view_;
    std::optional<int> chosen_;
};

}  // namespace qr
