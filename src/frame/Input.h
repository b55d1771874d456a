#pragma once
#include <cstdint>

#include "frame/Scenes.h"
#include "platform/Platform.h"

namespace qr {

// The variables the key and mouse handlers write and the interactive scene
// steps read on their next pass. Handlers never draw or run game logic.
struct InputState {
    uint8_t pauseState = 0;     // 0 running, 1 pause requested, 2 paused ("Pause" drawn)
    uint8_t mouseAction = 0;    // 3 left released, 4 right released; the race step writes 0, 1, 2, 5
    bool ctrlHeld = false;      // race only
    uint8_t viewScrollKey = 0;  // 0 none, 1 F9 held, 2 F10 re-centring, 3 F11 held
    int32_t viewOffset = 219;   // where the followed runner is drawn, 0..437
    Point cursorPos;            // last cursor read by an interactive step
    bool suspended = false;
    // Alt alone was held when F4 went down: its release quits even when Alt
    // was let go first (Alt+F4 pressed and released quickly).
    bool altF4Pressed = false;
};

inline bool IsInteractiveScene(int code) { return code == scene::kParade || code == scene::kRace; }

// What a key asks of the game beyond the variables it sets.
enum class KeyEffect { None, Screenshot, Quit, Suspend, PauseRequested, PauseLifted, ToggleFullscreen };

KeyEffect HandleKeyDown(InputState& input, int scene, int keyCode, int shift);
KeyEffect HandleKeyUp(InputState& input, int scene, int keyCode, int shift);

// Mouse release in the interactive scenes: 3 left, 4 right, unless paused.
void HandleMouseUp(InputState& input, int scene, MouseButton button);

// The race step's once-per-step use of ViewScrollKey: look behind, look
// ahead, or move back toward the centre 219 by 20 until within reach.
void ApplyViewScroll(InputState& input);

}  // namespace qr
