#pragma once

// What the race screen tells the rider beyond the view and the status panel:
// how to break from the gate, how to go on after a pause, and where he lies.
// Each is drawn onto the window over what the race view has just shown; the
// gate hint and the place are taken into the frame at the tick.

namespace qr {

class Game;
struct RaceFrame;

// Whether the race about to start shows how to break from the gate: after a
// post parade (which teaches holding still), and in the rider's first three
// starts of a career (a practice race is always the first of a new career).
bool TeachesTheStart(const Game& game, bool afterParade);

// After a tick: whether the gate hint stands (the player's horse still in
// the gate of a race that teaches the start; its words name the pad's
// control while the pad is in use) and the place to show (while
// the player rides, once the field has left the gate).
void CaptureHints(const Game& game, RaceFrame& frame);

// How to send the horse off, across the foot of the strip.
void DrawGateHint(Game& game, const RaceFrame& frame);

// Under "Pause": the key, or the pad's button, that goes on.
void DrawPauseHint(Game& game);

// The rider's place in the running order, in a box above the distance to go.
void DrawPlayerPlace(Game& game, const RaceFrame& frame);

}  // namespace qr
