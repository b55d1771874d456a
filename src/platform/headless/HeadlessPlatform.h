#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace qr {

// One parsed line of a headless script.
struct ScriptLine {
    enum class Kind { Click, KeyDown, KeyUp, MouseUp, Mouse, PadButtonDown, PadButtonUp, PadAxis, Type, Wait, Shot, Scene, Restore, Quit };
    Kind kind = Kind::Scene;
    int a = 0;  // button index, key code, mouse button, pad button or axis, x, or milliseconds
    int b = 0;  // y, or the pad axis's value
    std::string path;  // or the text typed
    int number = 0;    // line number in the script, for errors
};

struct ScriptParseResult {
    std::vector<ScriptLine> lines;
    std::string error;  // "line N: ..." when a line is not understood
};

// Script lines: `click N`, `key NAME down|up`, `mouseup left|right`,
// `mouse X Y`, `pad button NAME down|up`, `pad axis NAME VALUE` (-32768..32767),
// `wait MS`, `shot PATH.bmp`, `scene`, `restore` (un-minimise
// the window), `type TEXT` (text typed into a text box), `quit`. Blank lines and lines starting with '#' are skipped.
ScriptParseResult ParseScript(std::istream& in);
// Key names: letters, digits, F1..F12, Esc, Enter, Space, Ctrl, Alt, Shift, Delete, Left, Up, Right, Down.
std::optional<int> KeyCodeByName(const std::string& name);
// Pad controls by SDL's names: a, b, x, y, back, guide, start, leftstick,
// rightstick, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright;
// leftx, lefty, rightx, righty, lefttrigger, righttrigger.
std::optional<PadButton> PadButtonByName(const std::string& name);
std::optional<PadAxis> PadAxisByName(const std::string& name);

// The test backend: a virtual millisecond clock that advances only when the
// game waits, input from a script, the last presented image kept where it is
// wanted, and every music and sound command logged.
class HeadlessPlatform final : public Platform {
public:
    struct Options {
        DisplayMode desktop{32, 1920, 1080, 60};
        std::vector<DisplayMode> modes{{32, 640, 480, 60}, {32, 1920, 1080, 60}};
        int testResult = 0;
        // False: a desktop without a window manager, where asking to
        // minimise leaves the window shown.
        bool windowManager = true;
        LocalTime startTime{2026, 4, 1, 9, 0, 0};
        // Virtual milliseconds that showing frame n (from 1) takes: a slow
        // machine for the pacing tests. None: showing a frame takes no time.
        std::function<uint32_t(int frame)> presentDuration;
    };

    HeadlessPlatform() : HeadlessPlatform(Options{}) {}
    explicit HeadlessPlatform(Options options);

    void SetScript(std::vector<ScriptLine> lines);
    // Where `scene` lines print; nothing when unset.
    void SetSceneOutput(std::ostream* out) { sceneOut_ = out; }
    // Why the script stopped early ("line N: ..."), empty when it ran through.
    const std::string& ScriptError() const { return scriptError_; }

    // The last frame presented while one was wanted: after KeepPresentedFrames,
    // or while a `shot` line lies ahead in the script. Otherwise no frame is
    // copied: a copy of the whole window per frame, for no one, was a tenth
    // of the work of a race run headless.
    void KeepPresentedFrames() { keepFrames_ = true; }
    const Surface& LastFrame() const { return lastFrame_; }
    int PresentCount() const { return presentCount_; }
    const std::vector<std::string>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }
    // Lets the open sequence reach its end, as a finished track does.
    void EndMusicTrack() { musicState_ = musicOpen_ ? MusicState::Stopped : MusicState::None; }
    bool Minimised() const { return minimised_; }
    const DisplayMode& CurrentMode() const { return currentMode_; }
    void AdvanceClock(uint32_t ms) { now_ += ms; }

    // Platform
    void SetEventSink(PlatformEvents* events) override { events_ = events; }
    uint32_t TickCount() override { return now_; }
    LocalTime Now() override;
    void ProcessEvents() override;
    void WaitUntil(uint32_t deadline) override;
    void WaitForEventOrUntil(uint32_t deadline) override;
    void Present(const Surface& frame) override;
    // No display of its own: pictures are made at ticks and for screenshots.
    DisplayTiming Timing() override { return DisplayTiming{60, false, true}; }
    void SetPointerImage(const PointerImage&) override {}
    void SetPointerKind(PointerKind kind) override { pointerKind_ = kind; }  // kept, never drawn
    PointerKind PointerKindSet() const { return pointerKind_; }
    void SetWindowIcon(const Surface&, Pixel) override {}
    Point CursorPos() override { return cursor_; }
    void SetCursorPos(Point at) override { cursor_ = at; }
    bool IsKeyHeld(int keyCode) override { return held_.count(keyCode) != 0; }
    DisplayMode DesktopMetrics() override { return options_.desktop; }
    std::vector<DisplayMode> EnumerateDisplayModes() override { return options_.modes; }
    int TestDisplayMode(const DisplayMode&) override { return options_.testResult; }
    void ChangeDisplayMode(const DisplayMode& mode) override;
    void ShowWindow() override {}
    bool MakeTopmost() override { return true; }
    bool Minimise() override { return minimised_ = options_.windowManager; }
    bool IsMinimised() override { return minimised_; }
    void RestoreWindow() override { minimised_ = false; }
    void ToggleFullscreen() override {}
    bool MusicOpen(const std::filesystem::path& file) override;
    void MusicPlayFromStart() override;
    void MusicResume() override;
    void MusicStop() override;
    void MusicClose() override;
    bool MusicIsStopped() override { return musicState_ == MusicState::Stopped; }
    void SoundPlay(const std::filesystem::path& file, bool loop) override;
    void StartTextInput() override {}
    void StopTextInput() override {}

private:
    PointerKind pointerKind_ = PointerKind::Normal;
    enum class MusicState { None, Ready, Playing, Stopped };

    // Runs script lines until a wait or one delivered event; true if an event was delivered.
    bool RunScript();
    void Execute(const ScriptLine& line);
    // No line runs after this one.
    void EndScript();
    int ModifierMask() const;
    bool Waiting() const { return now_ < waitEnd_; }

    Options options_;
    PlatformEvents* events_ = nullptr;
    std::vector<ScriptLine> script_;
    size_t next_ = 0;
    bool quitSent_ = false;
    uint32_t now_ = 0;
    uint32_t waitEnd_ = 0;
    std::ostream* sceneOut_ = nullptr;
    std::string scriptError_;

    Surface lastFrame_;
    bool keepFrames_ = false;
    size_t shotsAhead_ = 0;  // shot lines not yet taken
    int presentCount_ = 0;
    std::vector<std::string> log_;
    Point cursor_{320, 240};
    std::set<int> held_;
    bool minimised_ = false;
    DisplayMode currentMode_;
    bool musicOpen_ = false;
    MusicState musicState_ = MusicState::None;
};

}  // namespace qr
