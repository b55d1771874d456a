#pragma once
// Lettering for the title and the emblem: glyphs drawn as round-ended pen
// strokes (lines, polylines and elliptic arcs) on a 24-unit em, rendered
// smooth at any size. The glyphs live in art/lettering.txt:
//
//   glyph Q 20           the character and its advance in units
//   arc 10 9 8.5 9 0 360 centre x y, radii x y, from and to degrees (0 = right, 90 = down)
//   line 11 13 19 21     a straight stroke
//   path 2 8 2 15 4 18   a polyline
//   end
//   set stroke 3.4       pen width in units; set slant 0.18 leans the letters
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gfx/Surface.h"

namespace qr::assetgen {

struct Stroke {
    double x1, y1, x2, y2;
};

struct Glyph {
    double advance = 0;
    std::vector<Stroke> strokes;
};

struct LetteringFont {
    std::map<char, Glyph> glyphs;
    double stroke = 3.4;
    double slant = 0;
    double spacing = 1.5;
};

LetteringFont LoadLettering(const std::filesystem::path& path);

struct LetteringStyle {
    double unit = 4;  // pixels per unit
    Pixel fillTop = kWhite;
    Pixel fillBottom = kWhite;
    Pixel outline = kBlack;
    double outlineWidth = 2;  // pixels around the strokes
    int shadowOffset = 0;     // pixels right and down; 0 = no shadow
    double shadowStrength = 0.6;
};

// Width in pixels of text set in this font and size.
int LetteringWidth(const LetteringFont& font, const std::string& text, double unit);

// Draws text with its em's top-left corner at (x, y), blending smoothly into
// what is already there.
void DrawLettering(Surface& dst, const LetteringFont& font, const std::string& text, int x, int y,
                   const LetteringStyle& style);

}  // namespace qr::assetgen
