#pragma once
// The horse, jockey and equipment sheets and the shape tables that go with
// them, all drawn from art/horse.txt, art/jockey.txt, art/equipment.txt and
// art/silks.txt.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/Surface.h"

namespace qr::assetgen {

constexpr int kCellWidth = 42;
constexpr int kCellHeight = 32;
constexpr int kCoats = 6;
constexpr int kPoses = 7;
constexpr int kSpriteRows = 20;
constexpr int kPatterns = 18;

// Horse pose of each sprite row: rows 0..16 ride the gallop (poses 0..3),
// rows 17..19 stand and walk (poses 4..6).
int PoseOfRow(int row);

struct CellPoint {
    int x = 0;
    int y = 0;
    auto operator<=>(const CellPoint&) const = default;
};
using PixelList = std::vector<CellPoint>;

// Where the composer paints the rider's cap (4 x 2) in each sprite row, and
// where it puts the two equipment pieces in each pose.
CellPoint CapOffset(int row);
CellPoint LargePieceOffset(int pose);
CellPoint SmallPieceOffset(int pose);

struct ShapeTables {
    std::array<PixelList, kSpriteRows> body;
    std::array<PixelList, kSpriteRows> sleeve;
    std::array<std::array<PixelList, kSpriteRows>, kPatterns> bodyPattern;
    std::array<std::array<PixelList, kSpriteRows>, kPatterns> sleevePattern;
    std::array<PixelList, kPoses> legs;
};

// A shape entry as the game stores it: four digits per pixel, two for x and
// two for y, e.g. "16071707".
std::string FormatShape(const PixelList& pixels);
// The inverse; throws on text that is not groups of four digits.
PixelList ParseShape(const std::string& text);

struct SpriteArt {
    Surface horses;      // 252 x 224: column = coat, row = pose, black around the figure
    Surface horseMasks;  // 42 x 224: black on the figure of each pose, white elsewhere
    Surface jockeys;     // 840 x 64: drawing of sprite row r at (42 r, 0), its mask at (42 r, 32)
    Surface equipment;   // 16 x 22: the two pieces with their masks
    ShapeTables shapes;
    // Figure of each pose and each sprite row as drawn in the art (true = figure),
    // kept for the checks of the tests.
    std::array<std::vector<bool>, kPoses> horseFigure;
    std::array<std::vector<bool>, kSpriteRows> jockeyFigure;
};

SpriteArt BuildSpriteArt(const std::filesystem::path& artDir);

// The shape tables written as the game's text files: one entry per line,
// empty lines for entries without pixels (name -> contents).
std::vector<std::pair<std::string, std::string>> ShapeTableFiles(const ShapeTables& shapes);

}  // namespace qr::assetgen
