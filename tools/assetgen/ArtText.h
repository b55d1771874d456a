#pragma once
// The text form of the game's pixel art. A file holds palettes and grids:
//
//   # a comment
//   palette coat0 Bay            name, then free words
//   o #3a2210 outline            one character, its colour, free words
//   . none                       a character that paints nothing
//   end
//   grid pose0 [at X Y]          rows of characters, all of one width
//   ..ooBB..
//   end
//   set key words...             a named setting for the generator
//
// A grid has no colours of its own: the generator paints it with the palette
// that fits (one horse grid, six coat palettes).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/Surface.h"

namespace qr::assetgen {

struct Palette {
    std::string name;
    std::string title;
    std::map<char, Pixel> colours;
    std::string clear = ".";  // characters that paint nothing

    bool IsClear(char c) const { return clear.find(c) != std::string::npos; }
    // The colour of c; throws for a character the palette does not know.
    Pixel Colour(char c) const;
};

struct Grid {
    std::string name;
    int x = 0;  // placement given by "at X Y"
    int y = 0;
    std::vector<std::string> rows;

    int Width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
    int Height() const { return static_cast<int>(rows.size()); }
    // '.' outside the grid, so shapes can be probed past their edges.
    char At(int px, int py) const;
};

class ArtBook {
public:
    std::vector<Palette> palettes;
    std::vector<Grid> grids;
    std::map<std::string, std::vector<std::string>> settings;

    const Palette& FindPalette(std::string_view name) const;
    const Grid& FindGrid(std::string_view name) const;
    const std::vector<std::string>& Setting(std::string_view key) const;
    int IntSetting(std::string_view key, size_t index = 0) const;
    Pixel ColourSetting(std::string_view key, size_t index = 0) const;
};

// Throws std::runtime_error naming the source and line of the first fault.
ArtBook ParseArt(std::string_view text, const std::string& source);
ArtBook LoadArt(const std::filesystem::path& path);

// "#rrggbb" to a pixel; throws on anything else.
Pixel ParseColour(std::string_view text);

// Paints every non-clear character of grid with its palette colour, the
// grid's top-left corner at (x, y).
void PaintGrid(Surface& dst, const Grid& grid, const Palette& palette, int x, int y);

}  // namespace qr::assetgen
