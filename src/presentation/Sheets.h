#pragma once

namespace qr {

class Game;

// Creates the off-screen surfaces of the race view, black: the sprite
// surface, the back buffer, the course surface and the fade surface.
void CreateOffscreenSurfaces(Game& game);

// Loads the sprite and course sheets, the fade mask, the pointer and the
// sprite shape tables into the game. Missing files leave their surfaces blank
// and their tables empty. The course sheet and the fade mask are copied into
// the off-screen surfaces created before.
void LoadSheets(Game& game);

}  // namespace qr
