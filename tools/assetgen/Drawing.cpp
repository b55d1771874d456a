/*
 * Pixel helpers for the generator: a per-channel blend, a deterministic two-number hash, and
 * painters that put a grid's figure on black and its mask, white where the palette marks a cell
 * clear.
 */
#include "Drawing.h"

#include <cmath>

namespace qr::assetgen {

Pixel Mix(Pixel a, Pixel b, double t) {
    // Each channel is rounded to nearest: red 200 mixed toward 0 at t = 0.25 gives 150.
    auto channel = [t](int from, int to) { return static_cast<int>(std::lround(from + (to - from) * t)); };
    return Rgb(channel(RedOf(a), RedOf(b)), channel(GreenOf(a), GreenOf(b)), channel(BlueOf(a), BlueOf(b)));
}

uint32_t Hash(uint32_t a, uint32_t b) {
    // Rounds of multiply and xor-shift mix both inputs so neighbouring positions give unrelated
    // values; callers reduce it modulo small numbers for patterns.
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

void PaintImage(Surface& dst, const Grid& grid, const Palette& palette, int x, int y) {
    for (int gy = 0; gy < grid.Height(); ++gy)
        for (int gx = 0; gx < grid.Width(); ++gx) {
            const char c = grid.At(gx, gy);
            dst.SetPixel(x + gx, y + gy, palette.IsClear(c) ? kBlack : palette.Colour(c));
        }
}

void PaintFigureMask(Surface& dst, const Grid& grid, const Palette& palette, int x, int y) {
    for (int gy = 0; gy < grid.Height(); ++gy)
        for (int gx = 0; gx < grid.Width(); ++gx)
            dst.SetPixel(x + gx, y + gy, palette.IsClear(grid.At(gx, gy)) ? kWhite : kBlack);
}

}  // namespace qr::assetgen
