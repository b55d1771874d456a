#pragma once
// A stand-in for the game's sprite composer, used by the contact sheet: it
// paints a field of runners into a SpriteSurface-shaped picture (17 columns
// of 20 rows of 42 x 32 cells, column 0 the shared masks) by the same steps
// the game takes. Swap ComposeField for the game's own composer once it
// exists; nothing else here depends on how it works.
#include <array>
#include <vector>

#include "SpriteArt.h"
#include "gfx/Surface.h"

namespace qr::assetgen {

struct RunnerLook {
    int coat = 0;
    int overlay1 = 14;  // hood colour, 14 = none
    int overlay2 = 14;  // noseband colour
    int overlay3 = 14;  // bandage colour
    std::array<int, 6> silks{};  // body colour, body pattern, its colour, sleeve colour, sleeve pattern, its colour
    int bracket = 0;
};

Surface ComposeField(const SpriteArt& art, const std::vector<RunnerLook>& runners);

// Draws composed sprite (runner, row) at (x, y): mask ANDed, image ORed.
void DrawComposedSprite(Surface& dst, const Surface& field, int runner, int row, int x, int y);

}  // namespace qr::assetgen
