#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "frame/Game.h"
#include "platform/sdl/SdlPlatform.h"
#include "presentation/Menus.h"
#include "presentation/PracticeRace.h"
#include "support/BuiltGame.h"
#include "support/TempDir.h"

// The whole game on the SDL backend (dummy video and audio drivers), a pad
// plugged in and pulled out while it runs: SDL's own events all the way.

namespace qr {
namespace {

// What a player does with the devices, at times after the game starts: run
// on SDL's timer thread while the game's loop runs on this one, as a
// player's hands are.
class Hands {
public:
    struct Act {
        uint32_t atMs;
        std::function<void()> act;
    };
    explicit Hands(std::vector<Act> acts) : acts_(std::move(acts)) {
        start_ = SDL_GetTicks();
        timer_ = SDL_AddTimer(5, &Hands::Run, this);
    }
    ~Hands() { SDL_RemoveTimer(timer_); }

private:
    static Uint32 Run(Uint32 interval, void* self) {
        auto& hands = *static_cast<Hands*>(self);
        const uint32_t now = SDL_GetTicks() - hands.start_;
        while (hands.next_ < hands.acts_.size() && hands.acts_[hands.next_].atMs <= now) hands.acts_[hands.next_++].act();
        return hands.next_ < hands.acts_.size() ? interval : 0;
    }

    std::vector<Act> acts_;
    size_t next_ = 0;
    uint32_t start_ = 0;
    SDL_TimerID timer_ = 0;
};

// SDL's virtual pad, plugged in and pulled out by the hands.
class PluggedVirtualPad {
public:
    void PlugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Quellrun test pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
        pluggedIn = joystick_ != nullptr;
    }
    void PullOut() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(index_);
    }
    void Button(SDL_GameControllerButton button, bool down) {
        if (joystick_) SDL_JoystickSetVirtualButton(joystick_, button, down);
    }
    void Axis(SDL_GameControllerAxis axis, int value) {
        if (joystick_) SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
    }
    std::atomic<bool> pluggedIn = false;

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

void PushMouseMotion(int dx, int dy) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

void PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

class SdlGame : public ::testing::Test {
protected:
    SdlGame() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The dummy driver's window never has the focus, without which SDL
        // holds a pad's input back.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        std::filesystem::create_directories(dir.Path() / "Data");
#ifdef QR_DATA_DIR
        test::CopyBuiltData(dir.Path() / "Data");
#endif
        SdlOptions options;
        options.windowed = true;
        options.scale = 1;
        platform = std::make_unique<SdlPlatform>(options);
        GamePaths paths;
        paths.appDir = dir.Path();
        paths.writeRoot = dir.Path();
        game = std::make_unique<Game>(*platform, paths, Font::OpenDefault());
    }
    // The game starts on a screen, and the hands begin then: their times
    // count from that screen's entry, however long the start took.
    void RunFrom(std::function<void(Game&)> screen, std::vector<Hands::Act> acts) {
        game->firstScreen = [this, screen, &acts](Game& g) {
            screen(g);
            hands = std::make_unique<Hands>(std::move(acts));
        };
        game->Run();
        hands.reset();
    }

    ~SdlGame() override {
        hands.reset();
        pad.PullOut();
        game.reset();
        platform.reset();
    }

    test::TempDir dir;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Game> game;
    PluggedVirtualPad pad;
    std::unique_ptr<Hands> hands;
};

TEST_F(SdlGame, APadPluggedInAndPulledOutDuringARaceRidesThenLeavesTheMouseRiding) {
    ASSERT_TRUE(platform->Ok()) << SDL_GetError();
    PracticeOptions practice;
    practice.seed = 23;
    std::vector<Hands::Act> acts{{300, [this] { pad.PlugIn(); }}};
    // Strokes of the right stick from well after the gate's hint, a tick apart.
    for (uint32_t t = 1700; t < 3200; t += 110) {
        const bool up = (t / 110) % 2 == 0;
        acts.push_back({t, [this, up] { pad.Axis(SDL_CONTROLLER_AXIS_RIGHTY, up ? -30000 : 30000); }});
    }
    acts.push_back({3250, [this] { pad.PullOut(); }});  // pulled out with the stick held
    // Then the mouse, sideways only: no stroke of its own.
    for (uint32_t t = 3400; t < 4000; t += 55) acts.push_back({t, [t] { PushMouseMotion((t / 55) % 2 ? 4 : -4, 0); }});
    acts.push_back({4100, [] { PushQuit(); }});
    RunFrom([practice](Game& g) { StartPracticeRace(g, practice); }, std::move(acts));
    EXPECT_TRUE(pad.pluggedIn);
    const RaceField& field = game->field;
    ASSERT_TRUE(field.PlayerRides());
    EXPECT_GT(field[field.playerRunner].position, 0) << "the pad's strokes broke from the gate";
    EXPECT_FALSE(game->PadInUse()) << "the mouse moved last and took the game back";
}

TEST_F(SdlGame, APadPulledOutWithItsDirectionHeldOnAMenuLeavesTheFocusWhereThatPressPutIt) {
    ASSERT_TRUE(platform->Ok()) << SDL_GetError();
    RunFrom([](Game& g) { EnterTitle(g); },
            {{200, [this] { pad.PlugIn(); }},
             {400, [this] { pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true); }},
             {500, [this] { pad.PullOut(); }},  // well before the press would repeat
             {1400, [] { PushMouseMotion(5, 5); }},
             {1600, [] { PushQuit(); }}});
    EXPECT_TRUE(pad.pluggedIn);
    ButtonBar once = game->buttons;
    once.FocusOn(-1);  // back on the first button
    once.MoveFocus(FocusDirection::Down);
    ASSERT_TRUE(game->buttons.Focused());
    EXPECT_EQ(game->buttons.Focused(), once.Focused()) << "one press, no repeats after the pad went";
    EXPECT_FALSE(game->PadInUse());
}

}  // namespace
}  // namespace qr
