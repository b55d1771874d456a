#pragma once
// The race view as the scenes that show it draw it: every tick captures a
// RaceFrame, and the picture is drawn from the last two captures, at the
// display's rate between the ticks (smooth) or once per tick (stepped).
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "frame/TickClock.h"
#include "presentation/RaceFrame.h"
#include "presentation/RaceViewGeometry.h"

namespace qr {

class Game;

// Draws a scene's whole picture of a frame onto the window (the strip, what
// the scene lays over it, the status panel); changes nothing else.
using RacePicture = std::function<void(Game&, const RaceFrame&)>;

// A sequence that paces its own frames (the opening, the tutorial's
// demonstrations), waiting for its next one: the picture `alpha` of the way
// from its last frame (due at `start`) to the next (due at `due`).
struct BetweenFrames {
    uint32_t start = 0;
    uint32_t due = 0;
    std::function<void(double alpha)> draw;
    std::function<bool()> goOn;  // false once the sequence has stopped gliding
};

struct RaceScreen {
    uint8_t scene = 0;    // the scene that draws from the captures
    TickClock clock;
    RaceFrame previous;
    RaceFrame current;
    RacePicture picture;  // none: no scene draws from the captures
    int captures = 0;     // ticks captured since the scene began
    bool frozen = false;  // paused: the picture stands as it was last drawn
    bool standing = false;  // nothing more to tick for now: the last ticked state stands
    double shownAlpha = 1;        // the fraction of the tick of the picture last drawn
    uint32_t nextFrameAt = 0;     // a live display's next picture is due then
    std::vector<ViewItem> items;  // the depth sweep's scratch list
    std::optional<BetweenFrames> between;  // a self-paced sequence's wait, for a headless shot
};

// The rules tick a race every 110 ms, whatever the display's rate.
inline constexpr uint32_t kRaceTickMs = 110;

// A scene begins to draw from captures: its first frame is both states, its
// clock ticks every periodMs from now.
void BeginRaceScreen(Game& game, uint8_t scene, RacePicture picture, const RaceFrame& first, uint32_t periodMs);
// The scene now running draws from the captures.
bool RaceScreenShown(const Game& game);
// The scene no longer draws from captures (it ended, or another screen took over).
void EndRaceScreen(Game& game);
// The state after a tick: the last capture becomes the previous one.
void CaptureTick(Game& game, const RaceFrame& frame);

// Nothing new came with this tick (a replay stopped or frozen at the line):
// the last ticked state is shown once and stands.
void StandOnLastTick(Game& game);

// Draws the picture a fraction alpha of the way into the current tick and shows it.
void ShowRaceFrame(Game& game, double alpha);
// The same picture drawn into the window image alone, for a recorder.
void DrawRaceFrame(Game& game, double alpha);
// The picture of this moment: in the smooth look, the fraction of the tick
// that has passed; in the stepped look, the last ticked state.
void ShowRaceFrameNow(Game& game);
// What a headless screenshot asks for: the picture of its own moment, unless
// the race stands paused or nothing has been ticked yet; in a self-paced
// sequence's wait, its picture between its frames.
void RedrawRaceFrameForShot(Game& game);

// The paced ticks of a race-view scene, run by its timer step: `tick` runs
// each due tick (the rules, then CaptureTick) and returns false once the
// scene has ended. A display that takes pictures at its own rate gets one per
// step when one is due, and the step returns; a headless one waits for each
// tick and gets its picture then. A pause shows "Pause" once and freezes the
// picture and the clock; drawing goes on from there afterwards.
void RunRaceScreenTicks(Game& game, const std::function<bool()>& tick);
// A recorder's picture (a video's frame, taken at moments of its own on the
// game's clock): runs the ticks due by now, then draws the picture of this
// moment into the window image. False once the scene has ended.
bool RecordRaceScreenFrame(Game& game, const std::function<bool()>& tick);
// A live display in the smooth look: pictures are drawn between the ticks.
bool DrawsBetweenTicks(Game& game);

// For the sequences that pace their own frames (the opening, the tutorial's
// demonstrations): waits for the next frame, due `ms` after the last one was
// due, on the race's grid. Meanwhile the picture between the last two frames
// is drawn `alpha` of the way by `draw`, as long as goOn holds: at the
// display's rate in a live window, and at a headless shot's own moment (both
// in the smooth look only).
void WaitGliding(Game& game, uint32_t ms, const std::function<void(double alpha)>& draw,
                 const std::function<bool()>& goOn);

// How long the game's loop may sleep before the scene's next tick or picture.
uint32_t RaceScreenIdle(Game& game);

}  // namespace qr
