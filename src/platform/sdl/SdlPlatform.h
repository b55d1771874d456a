#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <optional>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "platform/Platform.h"
#include "platform/PointerMotion.h"
#include "platform/WindowScale.h"

namespace qr {

// The pads' mappings beyond SDL's own, in SDL's format.
inline constexpr const char* kPadMappingFile = "gamecontrollerdb.txt";

// The frame a window manager draws around a window, in pixels on each side.
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
};

struct SdlOptions {
    bool windowed = false;  // a window instead of the full screen
    // The window's size in multiples of 640 x 480; 0: the largest that fits
    // the desktop, the window's frame included.
    int scale = 0;
    bool frameStats = false;  // once a second, pictures presented and the longest gap on stderr
    // gamecontrollerdb.txt files with pads' mappings beyond SDL's own, read
    // where they exist (SDL_GAMECONTROLLERCONFIG is read by SDL itself).
    std::vector<std::filesystem::path> padMappingFiles;
};

// The real backend: one window, a 640 x 480 streaming texture scaled to the
// window (integer factors where they fit, letterboxed), SDL_mixer for the
// MIDI music (built-in Timidity with freepats) and one wave channel.
class SdlPlatform final : public Platform {
public:
    explicit SdlPlatform(SdlOptions options);
    ~SdlPlatform() override;
    bool Ok() const { return renderer_ != nullptr; }

    void SetEventSink(PlatformEvents* events) override { events_ = events; }
    uint32_t TickCount() override { return SDL_GetTicks(); }
    LocalTime Now() override;
    void ProcessEvents() override;
    void WaitUntil(uint32_t deadline) override;
    void WaitForEventOrUntil(uint32_t deadline) override;
    void Present(const Surface& frame) override;
    DisplayTiming Timing() override;
    void SetPointerImage(const PointerImage& pointer) override;
    void SetPointerKind(PointerKind kind) override;
    void SetWindowIcon(const Surface& icon, Pixel transparentKey) override;
    Point CursorPos() override;
    void SetCursorPos(Point at) override;
    bool IsKeyHeld(int keyCode) override { return held_.count(keyCode) != 0; }
    DisplayMode DesktopMetrics() override;
    std::vector<DisplayMode> EnumerateDisplayModes() override;
    int TestDisplayMode(const DisplayMode& mode) override;
    void ChangeDisplayMode(const DisplayMode& mode) override;
    void ShowWindow() override;
    bool MakeTopmost() override;
    bool Minimise() override;
    bool IsMinimised() override;
    void RestoreWindow() override;
    void ToggleFullscreen() override;
    bool MusicOpen(const std::filesystem::path& file) override;
    void MusicPlayFromStart() override;
    void MusicResume() override;
    void MusicStop() override;
    void MusicClose() override;
    bool MusicIsStopped() override;
    void SoundPlay(const std::filesystem::path& file, bool loop) override;
    void StartTextInput() override { SDL_StartTextInput(); }
    void StopTextInput() override { SDL_StopTextInput(); }

private:
    void Dispatch(const SDL_Event& event);
    Point ToGame(int windowX, int windowY);
    void ApplyPresentation();
    void UploadAndShow();
    void WarpDesktopPointer(Point at);
    void PutBackStrayPointer();
    void KeepCoveringTheDisplay();
    void CountFrame();
    void ApplyTopmost();
    int WindowScale();
    std::optional<SDL_Rect> UsableArea();
    void CentreInUsableArea();
    WindowFrame MeasuredFrame();
    void RefitWindow();
    void ComeBackIfAsked();
    // Pads come and go at any time; every open one speaks to the game as one pad.
    void OpenPads();
    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID id);
    void DispatchPad(const SDL_Event& event);

    SdlOptions options_;
    PlatformEvents* events_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* pointerTexture_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    Point pointerHotSpot_;
    int pointerWidth_ = 0, pointerHeight_ = 0;
    PointerKind pointerKind_ = PointerKind::Normal;
    Point virtualCursor_{320, 240};
    Point desktopPointer_{320, 240};  // where the desktop pointer was last reported, in game pixels
    PointerMotion pointerMotion_;
    std::set<int> held_;
    bool exclusiveMode_ = false;  // switched to 640 x 480
    bool fullscreen_ = true;
    bool topmostAsked_ = false;  // the game asked to be kept above the others while it fills the screen
    int windowScale_ = 1;        // the window's size when not full screen
    std::optional<WindowFrame> frame_;  // the window manager's frame around the window, once seen
    SDL_Rect coverDisplay_{0, 0, 0, 0};  // the display the full-screen window was last laid over
    bool audioOpen_ = false;
    Mix_Music* music_ = nullptr;
    bool musicStarted_ = false;
    Mix_Chunk* sound_ = nullptr;
    // Frame statistics of the last second (--frame-stats).
    uint32_t statsSince_ = 0;
    uint32_t lastPresentAt_ = 0;
    int framesCounted_ = 0;
    uint32_t longestGap_ = 0;
    uint64_t presentTicks_ = 0;  // time spent handing pictures to the display
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::set<SDL_JoystickID> unmappedPadsTold_;  // joysticks without a mapping, each told once
};

}  // namespace qr
