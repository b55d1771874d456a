#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "gfx/Surface.h"

namespace qr {

// The game's one typeface, IPAGothic, drawn crisp (one bit per pixel) with a
// transparent background. Sizes are in points at 96 DPI: size n is n x 4 / 3
// pixels, so 12 pt is 16 px and the buttons' 14.25 pt is 19 px. Rendered
// glyphs are cached per pixel size and character, so a line printed again
// costs only the copying of its pixels.
class Font {
public:
    virtual ~Font() = default;

    // IPAGothic located through fontconfig (a Japanese font it offers instead
    // is accepted too), else at its usual Debian path; nullptr when no usable
    // font exists (the game then draws no text rather than failing).
    static std::unique_ptr<Font> OpenDefault();
    // Any scalable font file with Unicode character codes; nullptr otherwise.
    static std::unique_ptr<Font> OpenFile(const std::string& path);

    // Pixel size of a point size, rounded to the nearest pixel; 0 for sizes
    // that cannot be drawn (negative, absurdly large).
    static int PixelSize(double points);

    // Prints one line with the top-left corner of its text cell at (x, y).
    virtual void Print(Surface& dst, std::string_view text, double points, Pixel colour, int x, int y) = 0;
    // Advance width of the line in pixels.
    virtual int TextWidth(std::string_view text, double points) = 0;
    // Height of a line (ascent + descent) in pixels.
    virtual int LineHeight(double points) = 0;
};

}  // namespace qr
