#pragma once
#include <span>
#include <string_view>

#include "presentation/Tutorial.h"
#include "presentation/TutorialSlides.h"

// Chapters 3 and 4 of the tutorial: the race screen and every riding control
// shown with a practice horse alone on the course, then the post parade's
// two gauges. One entry per subject: its heading and lines in the top panel,
// a while to read them (the element blinking, if it is one), then the horse
// doing what the entry explains.

namespace qr {

class Game;

// What the practice horse does in a pass.
enum class DemoAction {
    Still,         // nothing moves
    Canter,        // hands still
    Push,
    Drive,
    ShoulderWhip,  // a left click
    Whip,          // a right click
    Restrain,
    SteerLeft,
    SteerRight,
    LookBehind,    // F9 held
    Recentre,      // F10
    LookAhead,     // F11 held
    Pause,         // F12: "Pause", and the picture stands
    CtrlSteer,     // steering with Ctrl, which stops by itself
    RaisePace,     // the parade: pushed and clicked up past the wanted pace
    LowerPace,     // restrained down towards it
    HoldPace,      // kept on it
};

struct DemoEntry {
    std::string_view heading;
    std::string_view subject;
    std::string_view line1;
    std::string_view line2;
    FrameRect blink{};  // the element explained blinks while the text is read
    int readPasses = 0;
    DemoAction reading = DemoAction::Still;  // what the horse does meanwhile
    DemoAction action = DemoAction::Still;   // then what the entry shows
    int actPasses = 0;
};

// The practice horses' names.
inline constexpr std::string_view kRaceDemoHorse = "レンシュウイチゴウ";
inline constexpr std::string_view kParadeDemoHorse = "レンシュウニゴウ";

// The top panel holds 31 characters a line.
inline constexpr int kDemoLineLength = 31;

// The entries of chapter 3 or 4 after its set-up.
std::span<const DemoEntry> ChapterDemos(int chapter);

// Runs entry `entry` of chapter 3 or 4: 0 sets the scene up, then one entry
// per subject; the entry after the last ends the chapter.
EntryOutcome RunDemoEntry(Game& game, int chapter, int entry);

// While the practice horse rides on, a live display draws the race view
// between the passes, a fraction alpha of the way from the last pass but one
// to the last.
bool GlidesBetweenPasses(Game& game);
void ShowDemoBetweenPasses(Game& game, double alpha);

}  // namespace qr
