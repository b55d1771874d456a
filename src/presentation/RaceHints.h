#pragma once

// What the race screen tells the rider beyond the view and the status panel:
// how to break from the gate, how to go on after a pause, and where he lies.
// Each is drawn onto the window over what the race view has just shown.

namespace qr {

class Game;

// Whether the race about to start shows how to break from the gate: after a
// post parade (which teaches holding still), and in the rider's first three
// starts of a career (a practice race is always the first of a new career).
bool TeachesTheStart(const Game& game, bool afterParade);

// While the player's horse still stands in the gate of a race that teaches
// the start: how to send it off, across the foot of the strip.
void DrawGateHint(Game& game);

// Under "Pause": the key that goes on.
void DrawPauseHint(Game& game);

// While the player rides: his place in the running order, once the field
// has left the gate, in a box above the distance to go.
void DrawPlayerPlace(Game& game);

}  // namespace qr
