#pragma once
#include <optional>

#include "frame/Buttons.h"
#include "platform/Platform.h"

namespace qr {

// The pad on the screens: the d-pad and the left stick move the buttons'
// focus, A presses the focused button, B the screen's way back.

// The direction a d-pad button moves the focus, if it is one.
std::optional<ButtonBar::Direction> DpadDirection(PadButton button);

// The left stick as four direction buttons: a lean past half-way presses
// one, once; the stick must come back towards its middle before it presses again.
class StickDirections {
public:
    std::optional<ButtonBar::Direction> OnAxis(PadAxis axis, int value);

private:
    bool leaningX_ = false, leaningY_ = false;
};

// The button that returns to the screen before, where the screen has one:
// never one that ends or leaves the career (the system menu's "タイトルに戻る"
// leaves it; the tutorial's and the video room's only go back).
std::optional<int> WayBackButton(const ButtonBar& buttons, int scene);

}  // namespace qr
