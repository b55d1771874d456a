/*
 * Turns pad input into focus moves and the screen's way back. Stick leans from StickDirections and
 * d-pad presses share one set of directions, and DpadButton maps a direction back to its d-pad
 * button. HeldDirection keeps the latest pressed direction and its next repeat time on the
 * caller's millisecond clock, which Due and UntilDue read.
 */
#include "frame/PadNavigation.h"

#include <cstdlib>
#include <iterator>
#include <utility>

#include "frame/Scenes.h"
#include "util/Language.h"

namespace qr {

namespace {
// A lean presses past half deflection but releases only below a quarter, so a stick resting near
// one threshold does not chatter.
constexpr int kLean = kPadAxisMax / 2;
constexpr int kBackToMiddle = kPadAxisMax / 4;

constexpr const char* kWayBackCaptions[] = {"戻る", "キャンセル", "いいえ", "システムメニューに戻る", "ランキングに戻る",
                                            "データルームのトップに戻る"};
constexpr const char* kBackToTitle = "タイトルに戻る";
}  // namespace

std::optional<ButtonBar::Direction> DpadDirection(PadButton button) {
    switch (button) {
    case PadButton::DpadLeft: return ButtonBar::Direction::Left;
    case PadButton::DpadRight: return ButtonBar::Direction::Right;
    case PadButton::DpadUp: return ButtonBar::Direction::Up;
    case PadButton::DpadDown: return ButtonBar::Direction::Down;
    default: return std::nullopt;
    }
}

PadButton DpadButton(ButtonBar::Direction direction) {
    switch (direction) {
    case ButtonBar::Direction::Left: return PadButton::DpadLeft;
    case ButtonBar::Direction::Right: return PadButton::DpadRight;
    case ButtonBar::Direction::Up: return PadButton::DpadUp;
    // Down is the only direction left here.
    default: return PadButton::DpadDown;
    }
}

StickChange StickDirections::OnAxis(PadAxis axis, int value) {
    // Other axes change nothing, so an empty StickChange comes back.
    if (axis != PadAxis::LeftX && axis != PadAxis::LeftY) return {};
    const bool horizontal = axis == PadAxis::LeftX;
    std::optional<ButtonBar::Direction>& leaning = horizontal ? leaningX_ : leaningY_;
    if (leaning) {
        // Even a jump to the far side keeps the first lean until the stick reads near the middle.
        if (std::abs(value) >= kBackToMiddle) return {};
        // The release names the direction that was held.
        return StickChange{std::nullopt, std::exchange(leaning, std::nullopt)};
    }
    if (std::abs(value) < kLean) return {};
    if (horizontal) leaning = value < 0 ? ButtonBar::Direction::Left : ButtonBar::Direction::Right;
    else leaning = value < 0 ? ButtonBar::Direction::Up : ButtonBar::Direction::Down;
    return StickChange{leaning, std::nullopt};
}

void HeldDirection::Press(ButtonBar::Direction direction, uint32_t now) {
    held_ = direction;
    nextAt_ = now + kFirstRepeatMs;
}

void HeldDirection::Release(ButtonBar::Direction direction) {
    if (held_ == direction) held_.reset();
}

std::optional<ButtonBar::Direction> HeldDirection::Due(uint32_t now) {
    // The signed difference keeps the comparison right when the 32-bit clock wraps.
    if (!held_ || static_cast<int32_t>(now - nextAt_) < 0) return std::nullopt;
    // A loop that slept long repeats once, not for every period it missed.
    nextAt_ = now + kRepeatMs;
    return held_;
}

std::optional<uint32_t> HeldDirection::UntilDue(uint32_t now) const {
    if (!held_) return std::nullopt;
    const int32_t left = static_cast<int32_t>(nextAt_ - now);
    // An overdue repeat waits 0, never a negative time.
    return left > 0 ? static_cast<uint32_t>(left) : 0u;
}

std::optional<int> WayBackButton(const ButtonBar& buttons, int sceneCode) {
    // The captions as the current language shows them.
    for (const char* caption : kWayBackCaptions)
        if (const auto found = buttons.FindCaption(Tr(caption))) return found;
    // Before a career has begun (the level choice) and outside one (the
    // tutorial, the video room), the title is the screen before.
    if (sceneCode == scene::kLevelChoice || sceneCode == scene::kTutorial || sceneCode == scene::kVideoRoom)
        return buttons.FindCaption(Tr(kBackToTitle));
    // Any other scene without these captions has no way back.
    return std::nullopt;
}

}  // namespace qr
