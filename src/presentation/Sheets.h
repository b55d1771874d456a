#pragma once

namespace qr {

class Game;

// Loads the sprite and course sheets, the fade mask and the pointer into the
// game's surfaces. Missing files leave their surfaces blank.
void LoadSheets(Game& game);

}  // namespace qr
