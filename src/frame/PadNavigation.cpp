#include "frame/PadNavigation.h"

#include <cstdlib>
#include <iterator>

#include "frame/Scenes.h"
#include "util/Language.h"

namespace qr {

namespace {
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

std::optional<ButtonBar::Direction> StickDirections::OnAxis(PadAxis axis, int value) {
    if (axis != PadAxis::LeftX && axis != PadAxis::LeftY) return std::nullopt;
    const bool horizontal = axis == PadAxis::LeftX;
    bool& leaning = horizontal ? leaningX_ : leaningY_;
    if (leaning) {
        if (std::abs(value) < kBackToMiddle) leaning = false;
        return std::nullopt;
    }
    if (std::abs(value) < kLean) return std::nullopt;
    leaning = true;
    if (horizontal) return value < 0 ? ButtonBar::Direction::Left : ButtonBar::Direction::Right;
    return value < 0 ? ButtonBar::Direction::Up : ButtonBar::Direction::Down;
}

std::optional<int> WayBackButton(const ButtonBar& buttons, int sceneCode) {
    // The captions as the current language shows them.
    for (const char* caption : kWayBackCaptions)
        if (const auto found = buttons.FindCaption(Tr(caption))) return found;
    if (sceneCode == scene::kTutorial || sceneCode == scene::kVideoRoom) return buttons.FindCaption(Tr(kBackToTitle));
    return std::nullopt;
}

}  // namespace qr
