/*
 * Pad buttons reach the dialog through its own OnKeyDown with shift 0; the d-pad's left and right
 * and other buttons are ignored.
 */
#include "frame/Modal.h"

namespace qr {

void ModalDialog::OnPadButton(PadButton button) {
    switch (button) {
    case PadButton::A: OnKeyDown(vk::kReturn, 0); break;
    case PadButton::B: OnKeyDown(vk::kEscape, 0); break;
    case PadButton::DpadUp: OnKeyDown(vk::kUp, 0); break;
    case PadButton::DpadDown: OnKeyDown(vk::kDown, 0); break;
    default: break;
    }
}

}  // namespace qr
