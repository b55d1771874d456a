#pragma once
// Horse-and-rider sprites. Before a race every runner's horse, equipment,
// cap and silks are painted once into the sprite surface: 17 columns of 20
// rows of 42 x 32 cells, column 0 the shared mask of each row, column i + 1
// runner i. The race view and the other animations then only copy cells.
#include <array>
#include <compare>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/Surface.h"

namespace qr {

class Game;
struct HorseRecord;

inline constexpr int kSpriteCellWidth = 42;
inline constexpr int kSpriteCellHeight = 32;
inline constexpr int kSpriteRows = 20;     // animation frames, one sheet row each
inline constexpr int kSpriteColumns = 17;  // the mask column and 16 runners
inline constexpr int kSpriteSurfaceWidth = kSpriteCellWidth * kSpriteColumns;  // 714
inline constexpr int kSpriteSurfaceHeight = kSpriteCellHeight * kSpriteRows;   // 640
inline constexpr int kHorseCoats = 6;
inline constexpr int kHorsePoses = 7;      // 0..3 gallop, 4..6 stand and walk
inline constexpr int kSilksPatterns = 18;
inline constexpr int kFirstNoPieceColour = 14;  // overlay colours from here on mean "no piece"

// Horse pose of each sprite row: digit r of this string. Rows 0..16 ride the
// gallop (poses 0..3), rows 17..19 stand and walk (poses 4..6).
inline constexpr std::string_view kPoseOfRow = "01230100123230123456";
int PoseOfRow(int row);

struct CellPoint {
    int x = 0;
    int y = 0;
    auto operator<=>(const CellPoint&) const = default;
};
using PixelList = std::vector<CellPoint>;

// Where the rider's cap (4 x 2) sits in each sprite row, and where the large
// (11 x 11) and small (5 x 5) equipment pieces sit in each horse pose.
CellPoint CapOffset(int row);
CellPoint LargePieceOffset(int pose);
CellPoint SmallPieceOffset(int pose);

// Pixel lists painted over the jockey and the horse, inside the 42 x 32 cell.
struct ShapeTables {
    std::array<PixelList, kSpriteRows> body;    // torso in the body colour, by sprite row
    std::array<PixelList, kSpriteRows> sleeve;  // sleeves in the sleeve colour, by sprite row
    std::array<std::array<PixelList, kSpriteRows>, kSilksPatterns> bodyPattern;    // [pattern][row]
    std::array<std::array<PixelList, kSpriteRows>, kSilksPatterns> sleevePattern;  // [pattern][row]
    std::array<PixelList, kHorsePoses> legs;    // bandage pixels, by horse pose

    bool operator==(const ShapeTables&) const = default;
};

// A shape entry as stored: four digits per pixel, two for x and two for y,
// e.g. "16071707".
std::string FormatShape(const PixelList& pixels);
// The inverse. Nothing (and the reason in *error) for text that is not whole
// groups of four digits or names a pixel outside the cell.
std::optional<PixelList> ParseShape(std::string_view text, std::string* error = nullptr);
// One table file: one entry per line, an empty line an entry without pixels.
// A damaged line leaves its entry empty; missing lines leave theirs empty and
// extra lines are ignored. Returns one message per fault, naming `name`.
std::vector<std::string> ParseShapeTable(std::string_view text, std::span<PixelList> entries, std::string_view name);

struct ShapeTableLoad {
    ShapeTables tables;
    std::vector<std::string> problems;  // empty when every file read cleanly
};
// Reads the five shape-table files of the Data folder. A missing or damaged
// file leaves the entries it could not give empty: the rider is then drawn
// without those silks pixels, never from stray data.
ShapeTableLoad LoadShapeTables(const std::filesystem::path& dataDir);

// The sheets the composer reads (see presentation/SheetFiles.h for layouts).
struct SpriteSheets {
    const Surface& horses;      // picUMA
    const Surface& horseMasks;  // picUMAM
    const Surface& jockeys;     // picKISYU
    const Surface& equipment;   // picBASOU
};

// What a runner wears: coat 0..5; equipment colours 0..13 (14 or more: no
// such piece); silks = body colour, body pattern, its colour, sleeve colour,
// sleeve pattern, its colour.
struct SpriteLook {
    int coat = 0;
    int overlay1 = kFirstNoPieceColour;  // large piece (hood)
    int overlay2 = kFirstNoPieceColour;  // small piece (noseband)
    int overlay3 = kFirstNoPieceColour;  // leg pixels (bandages)
    std::array<int, 6> silks{};
};
SpriteLook LookOf(const HorseRecord& horse);

// Bracket of runner i: digit i of the bracket text, 0 when there is none.
int BracketOfRunner(std::string_view bracketText, int runner);

// Paints looks[i] into column i + 1 of target (at most 16 runners) and the
// mask column. Columns of further runners keep what they held.
void ComposeSpriteSurface(Surface& target, const SpriteSheets& sheets, const ShapeTables& shapes,
                          std::span<const SpriteLook> looks, std::string_view bracketText);

// Composes runners 0..lastRunner of game.field into game.spriteSurface and
// keeps the field's bracket text as the race's (empty for a lone runner 0,
// who then wears bracket 0's white cap).
void ComposeSprites(Game& game, int lastRunner);

// Draws the composed sprite of runner in row at (x, y): the row's mask ANDed,
// then the runner's cell ORed.
void DrawComposedSprite(Surface& target, const Surface& sprites, int runner, int row, int x, int y);

}  // namespace qr
