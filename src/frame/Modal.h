#pragma once
#include <string>

#include "gfx/Surface.h"
#include "platform/Platform.h"

namespace qr {

// A small window over the main one that takes all input until it closes,
// as a modal dialog or message box does. The main window keeps its image;
// the dialog is drawn over it at every refresh.
class ModalDialog {
public:
    virtual ~ModalDialog() = default;
    virtual void Draw(Surface& frame) const = 0;
    virtual void OnMouseDown(Point at) = 0;
    virtual void OnMouseUp(Point at) = 0;
    virtual void OnMouseMove(Point at) = 0;
    virtual void OnKeyDown(int keyCode, int shift) = 0;
    // A pad's button pressed: by default the dialog hears it as its keys (A
    // Enter, B Esc, the d-pad's up and down the arrows).
    virtual void OnPadButton(PadButton button);
    virtual void OnTextInput(const std::string& utf8) = 0;
    // A text box of the dialog takes what the player types: a letter key is
    // then only a letter, never one of the game's global keys.
    virtual bool TakesTypedText() const { return false; }
    // Headless scripts: button n of the dialog.
    virtual void OnScriptClick(int index) = 0;
    virtual bool Closed() const = 0;
};

}  // namespace qr
