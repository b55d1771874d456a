#pragma once
#include <cstdint>

#include "race/PlayerRiding.h"
#include "race/RaceField.h"
#include "util/Rng.h"

// The post parade before a big race, as a simulation: the runners come out
// in file, each led by an attendant, are released on the track and canter
// freely, are caught by a second attendant at 592 m, line up at 680 m and
// walk into the gate at 744 m. While the player's horse is free it is ridden
// with the race's mouse rules and has to keep its pace gauge near the pace
// the horse wants; a horse that loses its willingness pays for it with
// stamina, down to 80. No drawing and no clock here: the shown parade waits,
// draws and plays the sounds around each tick.

namespace qr {

// Attendant states. The leader (slot i + 20) walks runner i out and lets it go;
// the catcher (slot i) waits on the track, leads it to the line-up and into the gate.
enum ParadeAttendantState : uint8_t {
    kLeading = 0,          // leader: walks the horse to the track entrance
    kWalkingBack = 1,      // leader: the horse is free; walks back to the paddock
    kWaitingToCatch = 2,   // catcher: stands at its post until the horse comes
    kLeadingToLine = 3,    // catcher: leads the horse to the line-up at 680 m
    kInLine = 4,           // catcher: waits in line
    kToTheGate = 5,        // catcher: walks on towards the gate
    kIntoTheLane = 6,      // catcher: brings the horse into its own lane before the gate
    kBackingUp = 7,        // catcher: backs the horse up to get out of a blocked lane
    kIntoTheGate = 8,      // catcher: walks the horse into its stall
    kWalkingOff = 9,       // catcher: leaves the horse in the stall and steps off the track
    kDone = 10,            // catcher: off the track; the horse stands in the gate
};

inline constexpr int32_t kParadeFileStart = -110;  // runner 0's place in the file before the track entrance
inline constexpr int32_t kParadeFileSpacing = 8;   // metres between horses in the file
inline constexpr int32_t kCatcherPost = 600;       // where the catchers wait
inline constexpr int32_t kLineUpPosition = 680;
inline constexpr int32_t kParadeGate = 744;
inline constexpr int kGaugePanelPhaseEnd = 68;     // the panel has gone

// A parade that has not ended after this many ticks (over ten minutes) is
// ended by the starter: StartRace puts every horse in its stall anyway.
inline constexpr int kParadeTickLimit = 6000;

// The parade's own variables.
struct ParadeState {
    int targetPace = 50;        // the pace gauge the horse wants: 50 rising to 80 over the first 300 m
    int gaugePanelPhase = 0;    // 0..68, see AdvanceGaugePanel
    uint8_t keptMotivation = 0; // the player's willingness when the horse was caught
    int ticks = 0;
};

// The player's mouse in one parade tick.
struct ParadeHands {
    CursorSample cursor;   // offset from the window's centre, read before the tick
    int mouseAction = 0;   // buttons released since the last decision (3 left, 4 right); the parade clears it
};

// What a tick asks of the world around it.
struct ParadeTickOutcome {
    bool cursorRead = false;    // the cursor was read: put it back to the middle row
    bool centreCursor = false;  // the player's horse was let go: cursor to the window's centre
    const char* loopSound = nullptr;  // start this sound looping (the last asked in the tick)
    bool stopSounds = false;          // stop the looping sound (after loopSound, if both)
    bool ended = false;               // every horse is in the gate: the race starts
};

// Puts the field in file before the track entrance with its attendants.
void SetUpParade(RaceField& field, ParadeState& state, Rng& rng);

// One parade tick: every runner rides, moves and is handled by its
// attendants, in gate order. When the tick ends the parade the catchers have
// been moved back by 744 m to stand beside the start of the race.
ParadeTickOutcome ParadeTick(RaceField& field, ParadeState& state, ParadeHands& hands);

// The pace the horse wants at a position: 50 rising to 80 over the first 300 m.
int TargetPace(int32_t position);

// The pace gauge of a free horse moves with the riding action of the tick
// (pushing and the clicks raise it, restraining lowers it), and the horse's
// canter speeds up or slows down with it.
void UpdatePace(Runner& r);

// The willingness rule of one tick of the player's free riding: a pace gauge
// within 3 of the target gains willingness, further off loses it, and with
// none left the horse spends stamina, but never below 80.
void ApplyWillingness(Runner& r, int targetPace);

// The player's decision while the horse is free: shakes push and drive,
// pulls restrain, and a click only urges (no whip stage in the parade).
void ParadeDecision(RaceField& field, int i, int& mouseAction);

// ---------------------------------------------------------------- the gauge panel

// What the gauge panel shows in one tick: rows of the panel (from its bottom,
// as it slides in and out at the top of the view), the willingness and pace
// bar widths and the rows of the target marker.
struct GaugePanelLook {
    int panelRows = 0;        // 0 none, 40 the whole panel
    int willingnessWidth = 0;
    int paceWidth = 0;
    int markerRows = 0;       // 0..14
    int markerX = 0;          // panel x of the target marker
    bool operator==(const GaugePanelLook&) const = default;
};

inline constexpr int kGaugePanelRows = 40;
inline constexpr int kGaugeMarkerRows = 14;

// The panel while the horse is free: both gauges live and the target marker at the wanted pace.
GaugePanelLook LiveGaugeLook(const Runner& r, int targetPace);

// Moves the panel's phase on for this tick and returns its look: it slides
// in as the player's horse comes out, fills its bars, shows the live gauges
// while the horse is free, empties them when it is caught and slides away.
GaugePanelLook AdvanceGaugePanel(const RaceField& field, ParadeState& state);

}  // namespace qr
