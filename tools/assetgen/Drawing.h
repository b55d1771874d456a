#pragma once
// Small drawing helpers shared by the generator's pictures.
#include <cstdint>

#include "ArtText.h"
#include "gfx/Surface.h"

namespace qr::assetgen {

// a + (b - a) t per channel, t in 0..1.
Pixel Mix(Pixel a, Pixel b, double t);

// A well-spread 32-bit hash of two numbers: the generator's only "noise",
// so every picture comes out the same on every build.
uint32_t Hash(uint32_t a, uint32_t b);

// A figure for the AND/OR transfers: the grid in its colours on black.
void PaintImage(Surface& dst, const Grid& grid, const Palette& palette, int x, int y);
// Its mask: black on the figure, white around it.
void PaintFigureMask(Surface& dst, const Grid& grid, const Palette& palette, int x, int y);

}  // namespace qr::assetgen
