/*
 * Builds the sprite surface that races and other animations copy from, and reads the shape tables
 * it paints with. ComposeSprites collects a SpriteLook for each runner of game.field, sizes
 * game.spriteSurface and hands both to ComposeSpriteSurface. That function runs ComposeRunner once
 * per runner column and ComposeMasks for column 0. LoadShapeTables fills the pixel lists through
 * LoadTable, ParseShapeTable and ParseShape, and FormatShape writes that same four-digit text back
 * out. ComposeSprites paints from whatever game.shapes holds when it is called.
 */
#include "presentation/Sprites.h"

#include <algorithm>
#include <vector>

#include "frame/Game.h"
#include "gfx/Colours.h"
#include "presentation/SheetFiles.h"
#include "season/Calendar.h"
#include "util/Files.h"
#include "world/WorldState.h"

namespace qr {

namespace {

// CapOffset looks this up by sprite row. Each entry is the top-left corner of the 4 x 2 cap inside
// the 42 x 32 cell.
constexpr std::array<CellPoint, kSpriteRows> kCapOffsets = {{
    {24, 4}, {24, 3}, {24, 2}, {24, 1}, {24, 5}, {24, 4}, {26, 5}, {24, 5}, {24, 4}, {24, 2},
    {24, 1}, {24, 2}, {24, 1}, {23, 3}, {23, 3}, {23, 2}, {23, 1}, {20, 1}, {20, 1}, {20, 2},
}};
// LargePieceOffset looks this up by horse pose, not by sprite row. Several sprite rows share one
// pose, so they share one offset.
constexpr std::array<CellPoint, kHorsePoses> kLargePieceOffsets = {
    {{30, 7}, {30, 5}, {29, 3}, {28, 1}, {28, 4}, {28, 4}, {28, 5}}};
// SmallPieceOffset looks this up by horse pose, the same way as the large piece.
constexpr std::array<CellPoint, kHorsePoses> kSmallPieceOffsets = {
    {{36, 12}, {36, 10}, {35, 8}, {34, 6}, {34, 9}, {34, 9}, {34, 10}}};

// The two equipment pieces of the equipment sheet: where a flood fill
// inside the piece's image starts, and where its mask and image lie.
struct PieceLayout {
    // This point is in equipment-sheet coordinates and lies inside the piece's image. It is the
    // seed of the flood fill that recolours the piece.
    int fillX, fillY;
    int maskX, maskY;
    int imageX, imageY;
    // This is the side of the square piece. It is used as both the width and the height of the
    // masked blit.
    int size;
};
// Traced: the large piece's image covers sheet x 0..10, y 11..21, so its fill seed at (1, 12)
// falls inside it. The small piece's image covers x 11..15, y 5..9, and its seed (13, 6) falls
// inside that.
constexpr PieceLayout kLargePiece{1, 12, 0, 0, 0, 11, 11};
constexpr PieceLayout kSmallPiece{13, 6, 11, 0, 11, 5, 5};

constexpr int kCapWidth = 4;
constexpr int kCapHeight = 2;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// This expects both characters to be digits, which ParseShape checks first. For "1607" at 0 it
// gives 16, and at 2 it gives 7.
int TwoDigits(std::string_view text, size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

// Equipment colours 0..13 draw a piece; anything else means none.
bool WearsPiece(int colour) { return colour >= 0 && colour < kFirstNoPieceColour; }

const PixelList* PatternPixels(const std::array<std::array<PixelList, kSpriteRows>, kSilksPatterns>& table,
                               int pattern, int row) {
    // A pattern number outside 0..17 draws no pattern at all. The row is not checked, and callers
    // pass 0..19.
    if (pattern < 0 || pattern >= kSilksPatterns) return nullptr;
    return &table[static_cast<size_t>(pattern)][static_cast<size_t>(row)];
}

void PaintPixels(Surface& target, const PixelList& pixels, int x, int y, Pixel colour) {
    for (const auto& p : pixels) target.SetPixel(x + p.x, y + p.y, colour);
}

// The equipment sheet with one piece flooded in its colour, or an empty
// surface when the runner wears no such piece. The fill stops at black, which
// borders every piece of the sheet.
Surface ColouredPiece(const Surface& equipment, const PieceLayout& piece, int colour) {
    if (!WearsPiece(colour)) return {};
    // The whole sheet is copied for each piece and runner. Only the piece's mask and image areas
    // are read from the copy afterwards.
    Surface sheet = equipment;
    FloodFill(sheet, piece.fillX, piece.fillY, SilksColour(colour), kBlack);
    return sheet;
}

void LayPiece(Surface& target, const Surface& coloured, const PieceLayout& piece, CellPoint at, int x, int y) {
    if (coloured.Empty()) return;
    MaskedBlit(target, x + at.x, y + at.y, piece.size, piece.size, coloured, piece.imageX, piece.imageY, piece.maskX,
               piece.maskY);
}

void ComposeRunner(Surface& target, const SpriteSheets& sheets, const ShapeTables& shapes, const SpriteLook& look,
                   int bracket, int column) {
    // A coat outside the sheet would copy nothing and leave the last field's
    // horse in the cell; such a horse is drawn in the first coat instead.
    const int coat = look.coat >= 0 && look.coat < kHorseCoats ? look.coat : 0;
    // Each piece is coloured once per runner and then reused for all 20 rows.
    const Surface largePiece = ColouredPiece(sheets.equipment, kLargePiece, look.overlay1);
    const Surface smallPiece = ColouredPiece(sheets.equipment, kSmallPiece, look.overlay2);
    const Pixel capColour = BracketColour(bracket);
    // Silks bytes 0, 2, 3 and 5 are colours. Bytes 1 and 4 are pattern numbers, which are passed
    // to PatternPixels instead.
    const auto silks = [&](size_t byte) { return SilksColour(look.silks[byte]); };
    // Runner columns start at 1, because column 0 holds the masks.
    const int x = kSpriteCellWidth * column;
    for (int row = 0; row < kSpriteRows; ++row) {
        const int pose = PoseOfRow(row);
        const int y = kSpriteCellHeight * row;
        const auto r = static_cast<size_t>(row);
        // The plain blit replaces the whole cell with the horse of this coat and pose. Everything
        // after it is layered on top: pieces, bandages, rider, cap, then silks and patterns.
        Blit(target, x, y, kSpriteCellWidth, kSpriteCellHeight, sheets.horses, kSpriteCellWidth * coat,
             kSpriteCellHeight * pose);
        LayPiece(target, largePiece, kLargePiece, LargePieceOffset(pose), x, y);
        LayPiece(target, smallPiece, kSmallPiece, SmallPieceOffset(pose), x, y);
        if (WearsPiece(look.overlay3))
            PaintPixels(target, shapes.legs[static_cast<size_t>(pose)], x, y, SilksColour(look.overlay3));
        // The jockey sheet keeps one column per sprite row. The rider's image is in its top cell
        // and the rider's mask is in the cell below it.
        MaskedBlit(target, x, y, kSpriteCellWidth, kSpriteCellHeight, sheets.jockeys, kSpriteCellWidth * row, 0,
                   kSpriteCellWidth * row, kSpriteCellHeight);
        const CellPoint cap = CapOffset(row);
        FillRect(target, x + cap.x, y + cap.y, kCapWidth, kCapHeight, capColour);
        PaintPixels(target, shapes.body[r], x, y, silks(0));
        PaintPixels(target, shapes.sleeve[r], x, y, silks(3));
        // Patterns are painted after the base body and sleeve colours, so their pixels win
        // wherever the two overlap.
        if (const PixelList* pattern = PatternPixels(shapes.bodyPattern, look.silks[1], row))
            PaintPixels(target, *pattern, x, y, silks(2));
        if (const PixelList* pattern = PatternPixels(shapes.sleevePattern, look.silks[4], row))
            PaintPixels(target, *pattern, x, y, silks(5));
    }
}

// Column 0: what the background keeps in each row, the horse's mask of the
// row's pose and the jockey's mask together.
void ComposeMasks(Surface& target, const SpriteSheets& sheets) {
    for (int row = 0; row < kSpriteRows; ++row) {
        const int y = kSpriteCellHeight * row;
        // The horse mask of the row's pose is copied, then ANDed with the jockey mask. The result
        // keeps background only where both masks keep it.
        Blit(target, 0, y, kSpriteCellWidth, kSpriteCellHeight, sheets.horseMasks, 0, kSpriteCellHeight * PoseOfRow(row));
        Blit(target, 0, y, kSpriteCellWidth, kSpriteCellHeight, sheets.jockeys, kSpriteCellWidth * row,
             kSpriteCellHeight, RasterOp::And);
    }
}

// The lines of a text file; a final line break ends the last line rather
// than starting an empty one, and Windows line ends are accepted.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Traced: "a\r\n\nb\n" gives "a", "" and "b". Empty text gives no lines.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Reads one table file into entries; a missing file is one problem.
void LoadTable(const std::filesystem::path& dataDir, const char* name, std::span<PixelList> entries,
               std::vector<std::string>& problems) {
    const auto text = files::ReadAll(dataDir / name);
    // Nothing is passed on to the parser here, so the entries keep the values they held before the
    // call.
    if (!text) {
        problems.push_back(std::string(name) + ": missing");
        return;
    }
    auto found = ParseShapeTable(*text, entries, name);
    problems.insert(problems.end(), found.begin(), found.end());
}

// A pattern table file holds pattern p, row r on line 20 p + r.
void LoadPatternTable(const std::filesystem::path& dataDir, const char* name,
                      std::array<std::array<PixelList, kSpriteRows>, kSilksPatterns>& table,
                      std::vector<std::string>& problems) {
    // This gives 360 entries in file order. Pattern 2, row 3 is index 2 * 20 + 3 = 43.
    std::vector<PixelList> lines(kSilksPatterns * kSpriteRows);
    LoadTable(dataDir, name, lines, problems);
    for (size_t p = 0; p < kSilksPatterns; ++p)
        for (size_t r = 0; r < kSpriteRows; ++r) table[p][r] = std::move(lines[p * kSpriteRows + r]);
}

}  // namespace

// This subtracts '0' from the row's digit. The row is not range-checked.
int PoseOfRow(int row) { return kPoseOfRow[static_cast<size_t>(row)] - '0'; }
CellPoint CapOffset(int row) { return kCapOffsets[static_cast<size_t>(row)]; }
CellPoint LargePieceOffset(int pose) { return kLargePieceOffsets[static_cast<size_t>(pose)]; }
CellPoint SmallPieceOffset(int pose) { return kSmallPieceOffsets[static_cast<size_t>(pose)]; }

std::string FormatShape(const PixelList& pixels) {
    std::string text;
    text.reserve(pixels.size() * 4);
    for (const auto& p : pixels) {
        // Each coordinate is written as two digits, which holds for parsed pixels because x < 42
        // and y < 32. For example, (16, 7) becomes "1607".
        text += static_cast<char>('0' + p.x / 10);
        text += static_cast<char>('0' + p.x % 10);
        text += static_cast<char>('0' + p.y / 10);
        text += static_cast<char>('0' + p.y % 10);
    }
    return text;
}

std::optional<PixelList> ParseShape(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<PixelList> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Empty text passes this check and yields an empty list, which is an entry without pixels.
    if (text.size() % 4 != 0) return fail("not whole groups of four digits");
    PixelList pixels;
    pixels.reserve(text.size() / 4);
    for (size_t i = 0; i < text.size(); i += 4) {
        if (!std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.begin() + static_cast<std::ptrdiff_t>(i + 4),
                         IsDigit))
            return fail("non-digit in \"" + std::string(text.substr(i, 4)) + "\"");
        const CellPoint p{TwoDigits(text, i), TwoDigits(text, i + 2)};
        // Coordinates cannot be negative here, since they come from two digits. "4200" fails
        // because x 42 is not below 42.
        if (p.x >= kSpriteCellWidth || p.y >= kSpriteCellHeight)
            return fail("pixel " + std::string(text.substr(i, 4)) + " lies outside the 42 x 32 cell");
        pixels.push_back(p);
    }
    return pixels;
}

std::vector<std::string> ParseShapeTable(std::string_view text, std::span<PixelList> entries, std::string_view name) {
    std::vector<std::string> problems;
    const auto lines = Lines(text);
    // A wrong line count is reported once, and the lines that are present are still parsed.
    if (lines.size() != entries.size())
        problems.push_back(std::string(name) + ": " + std::to_string(lines.size()) + " lines, expected " +
                           std::to_string(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        // Every entry is cleared first, so a missing or damaged line leaves it empty rather than
        // holding earlier pixels.
        entries[i].clear();
        if (i >= lines.size()) continue;
        std::string error;
        if (auto pixels = ParseShape(lines[i], &error))
            entries[i] = std::move(*pixels);
        else
            problems.push_back(std::string(name) + " line " + std::to_string(i + 1) + ": " + error);
    }
    return problems;
}

ShapeTableLoad LoadShapeTables(const std::filesystem::path& dataDir) {
    using namespace sheetfiles;
    ShapeTableLoad load;
    ShapeTables& t = load.tables;
    LoadTable(dataDir, kBodyShapes, t.body, load.problems);
    LoadTable(dataDir, kSleeveShapes, t.sleeve, load.problems);
    LoadPatternTable(dataDir, kBodyPatternShapes, t.bodyPattern, load.problems);
    LoadPatternTable(dataDir, kSleevePatternShapes, t.sleevePattern, load.problems);
    LoadTable(dataDir, kLegShapes, t.legs, load.problems);
    return load;
}

SpriteLook LookOf(const HorseRecord& horse) {
    SpriteLook look;
    look.coat = horse.coat;
    look.overlay1 = horse.overlay1;
    look.overlay2 = horse.overlay2;
    look.overlay3 = horse.overlay3;
    std::copy(horse.silks.begin(), horse.silks.end(), look.silks.begin());
    return look;
}

int BracketOfRunner(std::string_view bracketText, int runner) {
    // An index past the text, a negative index or a non-digit character all give bracket 0.
    if (runner < 0 || static_cast<size_t>(runner) >= bracketText.size()) return 0;
    const char digit = bracketText[static_cast<size_t>(runner)];
    return IsDigit(digit) ? digit - '0' : 0;
}

void ComposeSpriteSurface(Surface& target, const SpriteSheets& sheets, const ShapeTables& shapes,
                          std::span<const SpriteLook> looks, std::string_view bracketText) {
    // At most 16 looks are used, for columns 1..16. Any further looks are ignored.
    const int runners = static_cast<int>(std::min<size_t>(looks.size(), kSpriteColumns - 1));
    for (int i = 0; i < runners; ++i)
        ComposeRunner(target, sheets, shapes, looks[static_cast<size_t>(i)], BracketOfRunner(bracketText, i), i + 1);
    // The masks depend only on the sheets, not on the runners.
    ComposeMasks(target, sheets);
}

void ComposeSprites(Game& game, int lastRunner) {
    // lastRunner is inclusive, so lastRunner + 1 looks are collected, from field entries 0 through
    // lastRunner.
    lastRunner = std::clamp(lastRunner, 0, kMaxRunners - 1);
    // A lone runner (the horse information) has no bracket: the text stays
    // empty and the cap is bracket 0's.
    game.raceBracketText = lastRunner == 0 ? std::string() : BracketPattern(lastRunner);
    std::vector<SpriteLook> looks;
    for (int i = 0; i <= lastRunner; ++i) looks.push_back(LookOf(game.field[i].horse));
    // The surface is reset only when its size differs. Otherwise it is reused, and the columns
    // past lastRunner keep their earlier cells.
    if (game.spriteSurface.Width() != kSpriteSurfaceWidth || game.spriteSurface.Height() != kSpriteSurfaceHeight)
        game.spriteSurface.Reset(kSpriteSurfaceWidth, kSpriteSurfaceHeight);
    // The four sheets bind in the order of SpriteSheets' fields: horses, horse masks, jockeys,
    // equipment.
    const SpriteSheets sheets{game.picUMA, game.picUMAM, game.picKISYU, game.picBASOU};
    ComposeSpriteSurface(game.spriteSurface, sheets, game.shapes, looks, game.raceBracketText);
}

void DrawComposedSprite(Surface& target, const Surface& sprites, int runner, int row, int x, int y) {
    // The source cell is in column runner + 1, and its mask is column 0 of the same row.
    MaskedBlit(target, x, y, kSpriteCellWidth, kSpriteCellHeight, sprites, kSpriteCellWidth * (runner + 1),
               kSpriteCellHeight * row, 0, kSpriteCellHeight * row);
}

}  // namespace qr
