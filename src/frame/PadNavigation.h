#pragma once
#include <cstdint>
#include <optional>

#include "frame/Buttons.h"
#include "platform/Platform.h"

namespace qr {

// The pad on the screens: the d-pad and the left stick move the buttons'
// focus, A presses the focused button, B the screen's way back.

// The direction a d-pad button moves the focus, if it is one.
std::optional<ButtonBar::Direction> DpadDirection(PadButton button);
// The d-pad button of a direction.
PadButton DpadButton(ButtonBar::Direction direction);

// What a stick's move did to the four directions it stands for.
struct StickChange {
    std::optional<ButtonBar::Direction> pressed;
    std::optional<ButtonBar::Direction> released;
};

// The left stick as four direction buttons: a lean past half-way presses
// one, once; the stick must come back towards its middle, which releases it,
// before it presses again.
class StickDirections {
public:
    StickChange OnAxis(PadAxis axis, int value);

private:
    std::optional<ButtonBar::Direction> leaningX_, leaningY_;
};

// A direction held on the d-pad or the stick moves the focus once when
// pressed, then again and again after a pause, as a held key repeats.
class HeldDirection {
public:
    static constexpr uint32_t kFirstRepeatMs = 400;
    static constexpr uint32_t kRepeatMs = 110;

    void Press(ButtonBar::Direction direction, uint32_t now);
    // Lets go of the direction if it is the one held (another one pressed
    // since has taken over).
    void Release(ButtonBar::Direction direction);
    void ReleaseAll() { held_.reset(); }
    // The held direction when its next repeat has come (the one after it is
    // then due a period later).
    std::optional<ButtonBar::Direction> Due(uint32_t now);
    // Milliseconds until the next repeat, if a direction is held.
    std::optional<uint32_t> UntilDue(uint32_t now) const;

private:
    std::optional<ButtonBar::Direction> held_;
    uint32_t nextAt_ = 0;
};

// The button that returns to the screen before, where the screen has one:
// never one that ends or leaves the career (the system menu's "タイトルに戻る"
// leaves it; the level choice's, the tutorial's and the video room's only go back).
std::optional<int> WayBackButton(const ButtonBar& buttons, int scene);

}  // namespace qr
