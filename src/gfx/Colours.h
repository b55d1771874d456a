#pragma once
#include "gfx/Surface.h"

namespace qr {

// The 16-colour numbering of text-mode displays (0 black .. 15 white); black
// for any other number.
Pixel PaletteColour(int number);
// The steady band of the player's own row in a table (a practice race's
// order, the jockey rankings).
inline constexpr Pixel kPlayerRowBand = Rgb(255, 232, 140);
// Frame colours of the starting brackets 0..7; black for any other index.
Pixel BracketColour(int bracket);
// Text colour printed on a bracket colour: black on white and yellow, else
// white (also for an index outside 0..7, whose frame is black).
Pixel BracketTextColour(int bracket);
// Racing silks and equipment colours 0..13; black for any other index.
Pixel SilksColour(int index);

}  // namespace qr
