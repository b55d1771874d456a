#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/Surface.h"

namespace qr {

// Key codes are the classic virtual-key numbers the game's key table uses.
namespace vk {
constexpr int kBack = 8, kReturn = 13, kShift = 16, kControl = 17, kAlt = 18, kEscape = 27, kSpace = 32;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kDelete = 46;
constexpr int kA = 65, kS = 83, kZ = 90;
constexpr int kF1 = 112, kF4 = 115, kF9 = 120, kF10 = 121, kF11 = 122, kF12 = 123;
}  // namespace vk

// Modifier mask handed to the key handlers.
namespace mod {
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;
}

struct DisplayMode {
    int bitsPerPixel = 0;
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool operator==(const DisplayMode&) const = default;
};

// How the display takes pictures: its refresh rate (60 Hz when unknown),
// whether presenting waits for it (vsync), and whether pictures are made
// only on demand (the headless backend, which shows nothing by itself).
struct DisplayTiming {
    int refreshHz = 60;
    bool vsync = false;
    bool onDemand = false;
};

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Normal: the desktop's pointer. Custom: the game's own pointer over a virtual
// cursor fed by relative motion. Hidden: that virtual cursor with no pointer
// drawn (a race watched, not ridden).
enum class PointerKind { Normal, Custom, Hidden };

// Who asks the game to end. The player closing the window (its close button,
// Alt+F4) may be asked to confirm; the desktop ending the session or the
// program (a logout, a shutdown, a signal) and a headless script's end are
// never kept waiting.
enum class QuitRequest { Close, Terminate };
enum class MouseButton { Left = 1, Right = 2, Middle = 4, Other = 8 };

// A mouse button by the number the desktop gives it (1 left, 2 middle, 3
// right, 4 and up the thumb buttons and any further ones).
constexpr MouseButton MouseButtonNumbered(int number) {
    switch (number) {
    case 1: return MouseButton::Left;
    case 2: return MouseButton::Middle;
    case 3: return MouseButton::Right;
    default: return MouseButton::Other;
    }
}

// A gamepad's controls, in SDL's order and by SDL's names: the game knows
// every pad by this one layout (A at the bottom, B on the right).
enum class PadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
// Sticks report -32768..32767 (down and right positive), triggers 0..32767.
constexpr int kPadAxisMax = 32767;

// What the game hears from the platform. Handlers run on the game's one
// thread, inside ProcessEvents or a wait.
class PlatformEvents {
public:
    virtual ~PlatformEvents() = default;
    virtual void OnKeyDown(int keyCode, int shift) = 0;
    virtual void OnKeyUp(int keyCode, int shift) = 0;
    // Positions are in game pixels (0..639, 0..479).
    virtual void OnMouseDown(MouseButton button, Point at) = 0;
    virtual void OnMouseUp(MouseButton button, int shift, Point at) = 0;
    virtual void OnMouseMove(Point at) = 0;
    virtual void OnTextInput(const std::string& utf8) = 0;
    // A pad's button or axis changed. Every pad connected speaks as one.
    virtual void OnPadButton(PadButton button, bool down) = 0;
    virtual void OnPadAxis(PadAxis axis, int value) = 0;
    virtual void OnQuitRequest(QuitRequest request) = 0;
    // Headless scripts only: click button n of the current screen, and the
    // scene code to print for "scene".
    virtual void OnScriptClick(int buttonIndex) = 0;
    virtual int SceneForScript() const = 0;
    // Headless scripts only: a screenshot is about to be taken; a scene that
    // draws between its ticks presents the picture of this moment first.
    virtual void OnFrameWanted() {}
};

// The custom pointer image: pixels equal to the key colour are transparent.
struct PointerImage {
    const Surface* image = nullptr;
    Pixel transparentKey = 0xFF00FF;
    Point hotSpot;
};

// Everything the game needs from the operating system. The real backend is
// SDL; the headless backend runs the real game on a virtual clock.
class Platform {
public:
    virtual ~Platform() = default;

    virtual void SetEventSink(PlatformEvents* events) = 0;

    // Milliseconds since start; the headless clock moves only when the game waits.
    virtual uint32_t TickCount() = 0;
    virtual LocalTime Now() = 0;

    // Delivers every pending event to the sink.
    virtual void ProcessEvents() = 0;
    // Sleeps until TickCount() reaches deadline, delivering events meanwhile.
    virtual void WaitUntil(uint32_t deadline) = 0;
    // Sleeps until an event has been delivered or the deadline has come.
    virtual void WaitForEventOrUntil(uint32_t deadline) = 0;

    // Shows a 640 x 480 frame. The custom pointer, when shown, is drawn on top.
    virtual void Present(const Surface& frame) = 0;
    virtual DisplayTiming Timing() = 0;
    virtual void SetPointerImage(const PointerImage& pointer) = 0;
    virtual void SetPointerKind(PointerKind kind) = 0;
    virtual void SetWindowIcon(const Surface& icon, Pixel transparentKey) = 0;

    // The cursor in game pixels. In the interactive scenes the cursor is a
    // virtual one fed by relative motion, so it can be put back anywhere even
    // where the desktop forbids warping the pointer.
    virtual Point CursorPos() = 0;
    virtual void SetCursorPos(Point at) = 0;

    virtual bool IsKeyHeld(int keyCode) = 0;

    // Display modes, the window and suspension.
    virtual DisplayMode DesktopMetrics() = 0;
    virtual std::vector<DisplayMode> EnumerateDisplayModes() = 0;
    // 0 when the mode could be set; any other value refuses it.
    virtual int TestDisplayMode(const DisplayMode& mode) = 0;
    // An empty mode (width 0) returns to the desktop.
    virtual void ChangeDisplayMode(const DisplayMode& mode) = 0;
    virtual void ShowWindow() = 0;
    virtual bool MakeTopmost() = 0;
    // False when the window is still shown after the request (a desktop
    // without a window manager has nothing to minimise it to).
    virtual bool Minimise() = 0;
    virtual bool IsMinimised() = 0;
    virtual void RestoreWindow() = 0;
    virtual void ToggleFullscreen() = 0;

    // One MIDI sequence at a time, like a media device opened under one alias.
    virtual bool MusicOpen(const std::filesystem::path& file) = 0;
    virtual void MusicPlayFromStart() = 0;
    virtual void MusicResume() = 0;
    virtual void MusicStop() = 0;
    virtual void MusicClose() = 0;
    // True once an open sequence has stopped (ended or was stopped); false when none is open.
    virtual bool MusicIsStopped() = 0;

    // One wave sound at a time: starting one ends the previous.
    virtual void SoundPlay(const std::filesystem::path& file, bool loop) = 0;

    virtual void StartTextInput() = 0;
    virtual void StopTextInput() = 0;
};

}  // namespace qr
