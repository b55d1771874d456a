/*
 * Turns the mouse and the pad into one cursor sample per riding tick, then recentres the cursor,
 * so that each tick reads one stroke as an offset from the window's middle.
 */
#include "frame/RidingHands.h"

#include <algorithm>

#include "frame/Game.h"

namespace qr {

namespace {
constexpr int kCentreX = Game::kWidth / 2;
constexpr int kCentreY = Game::kHeight / 2;
}  // namespace

CursorSample ReadRidingHands(Game& game) {
    const Point mouse = game.platform.CursorPos();
    const Point pad = game.padRiding.TakeOffset();
    // Stores the raw mouse position, without the pad's offset, which PutBackRidingCursor later
    // moves.
    game.input.cursorPos = mouse;
    // The cursor stays on the window, as the mouse's own does.
    const int x = std::clamp(mouse.x + pad.x, 0, Game::kWidth - 1);
    const int y = std::clamp(mouse.y + pad.y, 0, Game::kHeight - 1);
    return CursorSample{x - kCentreX, y - kCentreY, game.input.ctrlHeld || game.padRiding.StopHeld()};
}

void PutBackRidingCursor(Game& game, bool column) {
    if (column) {
        game.input.cursorPos.x = kCentreX;
        game.padRiding.SteeringStopped();
    }
    game.platform.SetCursorPos(Point{game.input.cursorPos.x, kCentreY});
}

}  // namespace qr
