#pragma once

namespace qr {

class Game;

// Loads the sprite and course sheets, the fade mask, the pointer and the
// sprite shape tables into the game. Missing files leave their surfaces blank
// and their tables empty.
void LoadSheets(Game& game);

}  // namespace qr
