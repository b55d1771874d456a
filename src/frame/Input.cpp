/*
 * Turns raw key and mouse events into InputState variables and KeyEffect requests, and moves the
 * race view once per step. The handlers only record: they set fields that the parade and race
 * steps read on their next pass, and return a KeyEffect for the caller to act on. S, Alt+Enter,
 * Escape and Alt+F4 act in any scene, and F12 only in the parade and race. Ctrl and F9 to F11
 * change state only in the race. ApplyViewScroll then turns the F9–F11 state into a new
 * viewOffset.
 */
#include "frame/Input.h"

#include <algorithm>

namespace qr {

namespace {
// The view offset rests at 219 and stays within 0..437.
constexpr int kViewCentre = 219;
constexpr int kViewMax = 437;

// F9 and F11 are ignored while an F10 re-centre is under way.
void SetLookKey(InputState& input, uint8_t value) {
    if (input.viewScrollKey != 2) input.viewScrollKey = value;
}
}  // namespace

KeyEffect HandleKeyDown(InputState& input, int scene, int keyCode, int shift) {
    // Set again on each F4 press, so a plain F4 clears any earlier Alt+F4.
    if (keyCode == vk::kF4) input.altF4Pressed = shift == mod::kAlt;
    if (keyCode == vk::kS) return KeyEffect::Screenshot;
    if (keyCode == vk::kReturn && shift == mod::kAlt) return KeyEffect::ToggleFullscreen;
    if (scene != scene::kRace) return KeyEffect::None;
    switch (keyCode) {
    case vk::kControl: input.ctrlHeld = true; break;
    case vk::kF9: SetLookKey(input, 1); break;
    case vk::kF10: input.viewScrollKey = 2; break;
    case vk::kF11: SetLookKey(input, 3); break;
    default: break;
    }
    return KeyEffect::None;
}

KeyEffect HandleKeyUp(InputState& input, int scene, int keyCode, int shift) {
    switch (keyCode) {
    case vk::kEscape: return KeyEffect::Suspend;
    case vk::kF4: {
        // Alt+F4 released with Alt still down quits. So does Alt, then F4, then Alt let go before
        // F4 (shift 0 with altF4Pressed). A lone F4 never quits.
        const bool quits = shift == mod::kAlt || (input.altF4Pressed && shift == 0);
        input.altF4Pressed = false;
        return quits ? KeyEffect::Quit : KeyEffect::None;
    }
    case vk::kF12:
        if (!IsInteractiveScene(scene)) return KeyEffect::None;
        // Any nonzero state, requested or already paused, is lifted by the next F12.
        if (input.pauseState != 0) {
            input.pauseState = 0;
            return KeyEffect::PauseLifted;
        }
        input.pauseState = 1;
        return KeyEffect::PauseRequested;
    default: break;
    }
    if (scene != scene::kRace) return KeyEffect::None;
    switch (keyCode) {
    case vk::kControl: input.ctrlHeld = false; break;
    case vk::kF9:
    case vk::kF11: SetLookKey(input, 0); break;
    default: break;
    }
    return KeyEffect::None;
}

void HandleMouseUp(InputState& input, int scene, MouseButton button) {
    // Releases are dropped while a pause is requested or shown.
    if (!IsInteractiveScene(scene) || input.pauseState != 0) return;
    if (button == MouseButton::Left) input.mouseAction = 3;
    else if (button == MouseButton::Right) input.mouseAction = 4;
}

void ApplyViewScroll(InputState& input) {
    switch (input.viewScrollKey) {
    // F9 and F11 move the offset 8 per step, clamped to 0..437.
    case 1: input.viewOffset = std::min(input.viewOffset + 8, kViewMax); break;
    case 3: input.viewOffset = std::max(input.viewOffset - 8, 0); break;
    case 2:
        // Re-centring moves 20 per step and snaps once within 20. For example, 300 goes to 280,
        // 260, 240, 220 and then 219, which ends the F10 state.
        if (std::abs(input.viewOffset - kViewCentre) < 21) {
            input.viewOffset = kViewCentre;
            input.viewScrollKey = 0;
        } else {
            input.viewOffset += input.viewOffset < 220 ? 20 : -20;
        }
        break;
    default: break;
    }
}

}  // namespace qr
