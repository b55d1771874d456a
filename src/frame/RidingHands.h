#pragma once
#include "race/PlayerRiding.h"

namespace qr {

class Game;

// The hands the riding scenes read once per tick, whatever rides: the
// mouse's cursor moved by the pad's sticks, as an offset from the window's
// middle, and Ctrl or a pad shoulder held.
CursorSample ReadRidingHands(Game& game);

// After the tick: the mouse's cursor back to the middle row, so that the next
// tick measures the next stroke; with `column` (the steering was stopped)
// back to the middle column too, and the pad's stick must pass through its
// middle before it steers again.
void PutBackRidingCursor(Game& game, bool column);

}  // namespace qr
