/*
 * Tests the frame's input handling. HandleKeyDown and HandleKeyUp update an InputState and return
 * a KeyEffect, HandleMouseUp records a mouseAction code, and ApplyViewScroll moves viewOffset one
 * step according to viewScrollKey. Every test builds a fresh default InputState, so each result
 * depends only on the calls made in that test. Scenes other than scene::kRace and scene::kParade
 * are passed as plain numbers such as 2, 7 and 16.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "frame/Input.h"
#include "support/NamedCase.h"

namespace qr {
namespace {

using test::PrintTo;

// F9 sets viewScrollKey to 1 and F10 sets it to 2. Releasing F9 afterwards does not clear the F10
// recentre, and F11 cannot override it. That lasts until ApplyViewScroll finishes the recentre and
// resets the key to 0.
TEST(InputKeys, F10WinsOverF9UntilTheRecentreCompletes) {
    InputState input;
    HandleKeyDown(input, scene::kRace, vk::kF9, 0);
    EXPECT_EQ(input.viewScrollKey, 1);
    HandleKeyDown(input, scene::kRace, vk::kF10, 0);
    HandleKeyUp(input, scene::kRace, vk::kF9, 0);
    EXPECT_EQ(input.viewScrollKey, 2);
    HandleKeyDown(input, scene::kRace, vk::kF11, 0);
    EXPECT_EQ(input.viewScrollKey, 2);

    input.viewOffset = 300;
    // The 10-step cap turns a recentre that never clears its key into a failure instead of a hang.
    // From 300 it takes about five steps of 20 to settle on 219, the same end value as the
    // re-centring case further down.
    for (int step = 0; step < 10 && input.viewScrollKey == 2; ++step) ApplyViewScroll(input);
    EXPECT_EQ(input.viewOffset, 219);
    EXPECT_EQ(input.viewScrollKey, 0);
}

// In the parade and in scene 16, F9 and Control leave the camera state alone. Only in the race
// does Control's press with mod::kCtrl set ctrlHeld, and its release clears it.
TEST(InputKeys, CameraKeysOnlyInTheRace) {
    InputState input;
    HandleKeyDown(input, scene::kParade, vk::kF9, 0);
    HandleKeyDown(input, 16, vk::kControl, 0);
    EXPECT_EQ(input.viewScrollKey, 0);
    EXPECT_FALSE(input.ctrlHeld);
    HandleKeyDown(input, scene::kRace, vk::kControl, mod::kCtrl);
    EXPECT_TRUE(input.ctrlHeld);
    HandleKeyUp(input, scene::kRace, vk::kControl, 0);
    EXPECT_FALSE(input.ctrlHeld);
}

// One row of the key table. what is both the failure message and the source of the test's name,
// down chooses press or release, and shift is the modifier mask.
struct KeyCase {
    const char* what;
    bool down;
    int key;
    int shift;
    int scene;
    KeyEffect effect;
};

class InputKeyEffects : public ::testing::TestWithParam<KeyCase> {};

TEST_P(InputKeyEffects, GivesItsEffect) {
    const KeyCase& c = GetParam();
    InputState input;
    // A press goes through HandleKeyDown and a release through HandleKeyUp, so one row can test
    // either edge of a key.
    const KeyEffect effect = c.down ? HandleKeyDown(input, c.scene, c.key, c.shift)
                                    : HandleKeyUp(input, c.scene, c.key, c.shift);
    EXPECT_EQ(effect, c.effect) << c.what;
}

// The rows pin these rules: Alt+F4 quits only on release and only with Alt alone, and Esc suspends
// on a menu as well as in the race. S takes a screenshot on press whatever the modifiers, and F12
// does something only in the race or parade.
INSTANTIATE_TEST_SUITE_P(
    Table, InputKeyEffects,
    ::testing::Values(KeyCase{"Alt+F4 quits", false, vk::kF4, mod::kAlt, 2, KeyEffect::Quit},
                      KeyCase{"Shift+Alt+F4 does nothing", false, vk::kF4, mod::kAlt | mod::kShift, 2, KeyEffect::None},
                      KeyCase{"Ctrl+F4 does nothing", false, vk::kF4, mod::kCtrl, 2, KeyEffect::None},
                      KeyCase{"Alt+F4 acts on release only", true, vk::kF4, mod::kAlt, 2, KeyEffect::None},
                      KeyCase{"Esc suspends on a menu", false, vk::kEscape, 0, 7, KeyEffect::Suspend},
                      KeyCase{"Esc suspends in the race", false, vk::kEscape, 0, scene::kRace, KeyEffect::Suspend},
                      KeyCase{"S shoots with modifiers", true, vk::kS, mod::kShift | mod::kCtrl, 16,
                              KeyEffect::Screenshot},
                      KeyCase{"F12 outside the race does nothing", false, vk::kF12, 0, 16, KeyEffect::None},
                      KeyCase{"F12 pauses the parade", false, vk::kF12, 0, scene::kParade, KeyEffect::PauseRequested},
                      KeyCase{"Alt+Enter toggles full screen", true, vk::kReturn, mod::kAlt, 2,
                              KeyEffect::ToggleFullscreen}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
        // GoogleTest names may hold only letters, digits and underscores, so only the letters and
        // digits of what are kept. For example "Alt+F4 quits" becomes AltF4quits, and two rows
        // whose kept letters match would clash.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

// Alt+F4 pressed and let go quickly may bring Alt's release before F4's: the
// release of F4 still quits. Ctrl+F4 and Shift+Alt+F4 still do nothing.
TEST(InputAltF4, QuitsWhenAltIsReleasedBeforeF4) {
    // The modifier masks seen at F4's press and at its release.
    struct Case {
        int shiftAtPress, shiftAtRelease;
        KeyEffect effect;
    };
    // Alt at either the press or the release is enough to quit. Shift or Ctrl added at the press
    // blocks it, and so does Shift alone at the release after an Alt press.
    for (const Case& c : {Case{mod::kAlt, 0, KeyEffect::Quit}, Case{mod::kAlt, mod::kAlt, KeyEffect::Quit},
                          Case{0, mod::kAlt, KeyEffect::Quit}, Case{0, 0, KeyEffect::None},
                          Case{mod::kAlt | mod::kShift, 0, KeyEffect::None}, Case{mod::kCtrl, 0, KeyEffect::None},
                          Case{mod::kAlt, mod::kShift, KeyEffect::None}}) {
        InputState input;
        EXPECT_EQ(HandleKeyDown(input, 2, vk::kF4, c.shiftAtPress), KeyEffect::None);
        EXPECT_EQ(HandleKeyUp(input, 2, vk::kF4, c.shiftAtRelease), c.effect) << c.shiftAtPress << " " << c.shiftAtRelease;
    }
    // A quick Alt+F4 is forgotten once F4 is up: a later F4 alone does nothing.
    InputState input;
    HandleKeyDown(input, 2, vk::kF4, mod::kAlt);
    HandleKeyUp(input, 2, vk::kF4, 0);
    HandleKeyDown(input, 2, vk::kF4, 0);
    EXPECT_EQ(HandleKeyUp(input, 2, vk::kF4, 0), KeyEffect::None);
}

// F12's release toggles pauseState: 0 becomes 1 with PauseRequested, and either 1 or 2 becomes 0
// with PauseLifted.
TEST(InputPause, F12TogglesAndLiftsAPauseRequestOrAPause) {
    InputState input;
    EXPECT_EQ(HandleKeyUp(input, scene::kRace, vk::kF12, 0), KeyEffect::PauseRequested);
    EXPECT_EQ(input.pauseState, 1);
    EXPECT_EQ(HandleKeyUp(input, scene::kRace, vk::kF12, 0), KeyEffect::PauseLifted);
    EXPECT_EQ(input.pauseState, 0);
    input.pauseState = 2;  // the step has drawn "Pause"
    EXPECT_EQ(HandleKeyUp(input, scene::kRace, vk::kF12, 0), KeyEffect::PauseLifted);
    EXPECT_EQ(input.pauseState, 0);
}

// In the race, a right release gives mouseAction 4, and in the parade a left release gives 3.
// Scene 16, a pauseState of 2 and the middle button all leave it at 0.
TEST(InputMouse, ReleasesCountOnlyInTheInteractiveScenesWhileRunning) {
    InputState input;
    HandleMouseUp(input, 16, MouseButton::Left);
    EXPECT_EQ(input.mouseAction, 0);
    HandleMouseUp(input, scene::kRace, MouseButton::Right);
    EXPECT_EQ(input.mouseAction, 4);
    HandleMouseUp(input, scene::kParade, MouseButton::Left);
    EXPECT_EQ(input.mouseAction, 3);
    // Clearing the 3 left by the parade release means the next check shows that the paused release
    // set nothing.
    input.mouseAction = 0;
    input.pauseState = 2;
    HandleMouseUp(input, scene::kRace, MouseButton::Left);
    EXPECT_EQ(input.mouseAction, 0);
    input.pauseState = 0;
    HandleMouseUp(input, scene::kRace, MouseButton::Middle);
    EXPECT_EQ(input.mouseAction, 0);
}

// Only the left and right buttons ride the horse; the middle and thumb buttons do nothing.
TEST(InputMouse, OnlyTheLeftAndRightButtonsAct) {
    struct Case {
        int number;
        uint8_t action;
    };
    // MouseButtonNumbered maps number 1 to the left button (action 3) and 3 to the right (action
    // 4). Numbers 2, 4, 5 and 9 produce no action.
    for (const Case c : {Case{1, 3}, Case{2, 0}, Case{3, 4}, Case{4, 0}, Case{5, 0}, Case{9, 0}}) {
        InputState input;
        HandleMouseUp(input, scene::kRace, MouseButtonNumbered(c.number));
        EXPECT_EQ(input.mouseAction, c.action) << "button " << c.number;
    }
}

// viewOffset is clipped to the range 0 to 437. Key 1 stops at 437 from 433, and key 3 stops at 0
// from 5.
TEST(InputViewScroll, LookingIsCappedAtBothEdges) {
    InputState input;
    input.viewOffset = 433;
    input.viewScrollKey = 1;
    ApplyViewScroll(input);
    EXPECT_EQ(input.viewOffset, 437);
    input.viewOffset = 5;
    input.viewScrollKey = 3;
    ApplyViewScroll(input);
    EXPECT_EQ(input.viewOffset, 0);
    // Re-centring from below moves up by 20 until within 20 of the centre.
    input.viewScrollKey = 2;
    input.viewOffset = 180;
    ApplyViewScroll(input);
    EXPECT_EQ(input.viewOffset, 200);
    ApplyViewScroll(input);
    EXPECT_EQ(input.viewOffset, 219);
    EXPECT_EQ(input.viewScrollKey, 0);
}

}  // namespace
}  // namespace qr
