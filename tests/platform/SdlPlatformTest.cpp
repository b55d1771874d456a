#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/sdl/SdlPlatform.h"
#include "support/QuietEvents.h"

namespace qr {
namespace {

// Hears what the SDL backend delivers.
class Sink final : public test::QuietEvents {
public:
    void OnMouseMove(Point at) override { moves.push_back(at); }
    void OnPadButton(PadButton button, bool down) override { buttons.push_back({button, down}); }
    void OnPadAxis(PadAxis axis, int value) override { axes.push_back({axis, value}); }

    struct ButtonEvent {
        PadButton button;
        bool down;
        bool operator==(const ButtonEvent&) const = default;
    };
    struct AxisEvent {
        PadAxis axis;
        int value;
        bool operator==(const AxisEvent&) const = default;
    };
    std::vector<Point> moves;
    std::vector<ButtonEvent> buttons;
    std::vector<AxisEvent> axes;
};

// The real backend on SDL's dummy video and audio drivers, a window of the game's own size.
class SdlBackend : public ::testing::Test {
protected:
    SdlBackend() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The dummy driver's window never has the focus, without which SDL
        // holds a pad's input back.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SdlOptions options;
        options.windowed = true;
        options.scale = 1;
        platform = std::make_unique<SdlPlatform>(options);
        platform->SetEventSink(&sink);
    }
    ~SdlBackend() override { platform.reset(); }

    void PushMotion(Point at, Point relative) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(SDL_GetMouseFocus());
        e.motion.x = at.x;
        e.motion.y = at.y;
        e.motion.xrel = relative.x;
        e.motion.yrel = relative.y;
        SDL_PushEvent(&e);
        platform->ProcessEvents();
    }

    Sink sink;
    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlBackend, RidingTakesMotionFromPointersThatReportPositionsAndFromThoseThatReportMotion) {
    ASSERT_TRUE(platform->Ok()) << SDL_GetError();
    PushMotion(Point{320, 240}, Point{});
    platform->SetPointerKind(PointerKind::Custom);
    platform->SetCursorPos(Point{320, 240});
    // A tablet's stroke: positions only.
    PushMotion(Point{320, 290}, Point{});
    EXPECT_EQ(platform->CursorPos(), (Point{320, 290}));
    platform->SetCursorPos(Point{320, 240});  // as the race puts it back each tick
    PushMotion(Point{320, 190}, Point{});
    EXPECT_EQ(platform->CursorPos(), (Point{320, 140}));
    // A mouse's stroke: motion only, the position as it was.
    platform->SetCursorPos(Point{320, 240});
    PushMotion(Point{320, 190}, Point{0, 40});
    EXPECT_EQ(platform->CursorPos(), (Point{320, 280}));
    platform->SetPointerKind(PointerKind::Normal);
}

// Attaches SDL's virtual pad and detaches it again.
class VirtualPad {
public:
    VirtualPad() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { Detach(); }
    bool Ok() const { return joystick_ != nullptr; }
    void Button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down); }
    void Axis(SDL_GameControllerAxis axis, int value) { SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value)); }
    void Detach() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(index_);
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(SdlBackend, APadPluggedInSpeaksAtOnceAndLetsGoOfEverythingWhenPulledOut) {
    ASSERT_TRUE(platform->Ok()) << SDL_GetError();
    VirtualPad pad;
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    platform->ProcessEvents();
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTY, 30000);
    platform->ProcessEvents();
    EXPECT_EQ(sink.buttons, (std::vector<Sink::ButtonEvent>{{PadButton::A, true}}));
    EXPECT_EQ(sink.axes, (std::vector<Sink::AxisEvent>{{PadAxis::RightY, 30000}}));

    // Pulled out while held: the button comes up and the stick back to its middle.
    sink.buttons.clear();
    sink.axes.clear();
    pad.Detach();
    platform->ProcessEvents();
    EXPECT_EQ(sink.buttons, (std::vector<Sink::ButtonEvent>{{PadButton::A, false}}));
    EXPECT_EQ(sink.axes, (std::vector<Sink::AxisEvent>{{PadAxis::RightY, 0}}));

    // The mouse still rides, and a pad plugged in again speaks again.
    platform->SetPointerKind(PointerKind::Custom);
    platform->SetCursorPos(Point{320, 240});
    PushMotion(Point{platform->CursorPos().x, 240}, Point{0, 30});
    EXPECT_EQ(platform->CursorPos().y, 270);
    platform->SetPointerKind(PointerKind::Normal);
    VirtualPad again;
    ASSERT_TRUE(again.Ok());
    platform->ProcessEvents();
    again.Button(SDL_CONTROLLER_BUTTON_START, true);
    platform->ProcessEvents();
    EXPECT_EQ(sink.buttons.back(), (Sink::ButtonEvent{PadButton::Start, true}));
}

}  // namespace
}  // namespace qr
