/*
 * Builds the sprite sheets from four art books: horse poses in every coat with their masks, jockey
 * rows above their masks, and the two equipment pieces. Alongside the pictures it records pixel
 * lists per pose or row: legs, torso and sleeve, and for every silks pattern the torso and sleeve
 * pixels that pattern colours. Patterns are projected onto each row's torso along its own long
 * axis, found from the pixels' spread, and onto the sleeve by step count from the shoulder.
 * ComposedSurface and ShapeTableFiles only read a finished SpriteArt.
 */
#include "SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>

#include "ArtText.h"
#include "Drawing.h"
#include "presentation/SheetFiles.h"

namespace qr::assetgen {

namespace {

// Sheets place cells at fixed strides, so a grid of any other size is refused rather than painted
// over its neighbours.
void RequireSize(const Grid& grid, int width, int height) {
    if (grid.Width() != width || grid.Height() != height)
        throw std::runtime_error("grid " + grid.name + " must be " + std::to_string(width) + " x " +
                                 std::to_string(height));
}

// Collects every pixel whose grid character is one of chars.
PixelList PixelsOf(const Grid& grid, std::string_view chars) {
    PixelList pixels;
    for (int x = 0; x < grid.Width(); ++x)  // column by column, as the game's tables are written
        for (int y = 0; y < grid.Height(); ++y)
            if (chars.find(grid.At(x, y)) != std::string_view::npos) pixels.push_back({x, y});
    return pixels;
}

// The setting is a set of grid characters written as one word, so a value split by blanks is
// refused.
std::string Chars(const ArtBook& book, std::string_view key) {
    const auto& words = book.Setting(key);
    if (words.size() != 1) throw std::runtime_error("setting " + std::string(key) + " takes one word");
    return words.front();
}

// --- Silks patterns -------------------------------------------------------
//
// A pattern is drawn once, on a small grid laid over the jockey's torso:
// columns run from the hip to the shoulder, rows from the back to the chest.
// Every torso pixel of every sprite row is placed on that grid by the
// torso's own long axis, so one drawing serves the crouched and the upright
// rider alike.

struct Frame {
    double cx = 0, cy = 0;  // centre of the torso
    double ux = 1, uy = 0;  // unit vector hip -> shoulder
};

// The centroid, then the axis of greatest spread from the second moments: angle = ½·atan2(2·sxy,
// sxx − syy). Pixels along a horizontal line give sxy = 0, syy = 0, so the angle is 0 and u = (1,
// 0). Callers pass a non-empty body; an empty one would divide by zero.
Frame TorsoFrame(const PixelList& body, CellPoint cap) {
    Frame f;
    for (const auto& p : body) {
        f.cx += p.x;
        f.cy += p.y;
    }
    f.cx /= static_cast<double>(body.size());
    f.cy /= static_cast<double>(body.size());
    double sxx = 0, syy = 0, sxy = 0;
    for (const auto& p : body) {
        const double dx = p.x - f.cx, dy = p.y - f.cy;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    const double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
    f.ux = std::cos(angle);
    f.uy = std::sin(angle);
    // The shoulder is the end nearer the head, which wears the cap.
    const double headX = cap.x + 2.0 - f.cx, headY = cap.y + 1.0 - f.cy;
    // The axis from the moments has no direction, so it is flipped when it points away from the
    // head.
    if (headX * f.ux + headY * f.uy < 0) {
        f.ux = -f.ux;
        f.uy = -f.uy;
    }
    return f;
}

// Maps value in [low, high] onto cells 0..cells−1: 5 in 0..10 with 4 cells gives floor(2) = 2;
// high itself would give cells, which the clamp pulls back, and a zero-width range puts everything
// in cell 0.
int Cell(double value, double low, double high, int cells) {
    if (high - low < 1e-9) return 0;
    const int cell = static_cast<int>(std::floor((value - low) / (high - low) * cells));
    return std::clamp(cell, 0, cells - 1);
}

// Each torso pixel gets u along the axis and v along the normal; the column comes from u across
// the torso's length, the row from the distance below the largest v, and pixels under an 'x' of
// the pattern are kept.
PixelList BodyPatternPixels(const PixelList& body, CellPoint cap, const Grid& pattern) {
    if (body.empty()) return {};
    const Frame f = TorsoFrame(body, cap);
    // Normal pointing to the rider's back: the long axis turned a quarter.
    const double nx = f.uy, ny = -f.ux;
    double uLow = 1e9, uHigh = -1e9, vLow = 1e9, vHigh = -1e9;
    for (const auto& p : body) {
        const double u = (p.x - f.cx) * f.ux + (p.y - f.cy) * f.uy;
        const double v = (p.x - f.cx) * nx + (p.y - f.cy) * ny;
        uLow = std::min(uLow, u), uHigh = std::max(uHigh, u);
        vLow = std::min(vLow, v), vHigh = std::max(vHigh, v);
    }
    PixelList out;
    for (const auto& p : body) {
        const double u = (p.x - f.cx) * f.ux + (p.y - f.cy) * f.uy;
        const double v = (p.x - f.cx) * nx + (p.y - f.cy) * ny;
        const int column = Cell(u, uLow, uHigh, pattern.Width());
        const int row = Cell(vHigh - v, 0, vHigh - vLow, pattern.Height());  // row 0 = the back
        if (pattern.At(column, row) == 'x') out.push_back(p);
    }
    return out;
}

// Sleeve pixels ordered by their distance along the arm from the shoulder.
PixelList SleevePatternPixels(const PixelList& sleeve, const PixelList& body, CellPoint cap, const Grid& pattern) {
    // The shoulder is the body pixel furthest along u; a breadth-first walk over 8-connected
    // sleeve pixels from the nearest sleeve pixel gives each its step count, scanning every pixel
    // per step. Only row 0 of the pattern is read.
    if (sleeve.empty() || body.empty()) return {};
    const Frame f = TorsoFrame(body, cap);
    // The arm starts at the sleeve pixel nearest the shoulder end of the torso.
    double shoulderX = f.cx, shoulderY = f.cy, best = -1e9;
    for (const auto& p : body) {
        const double u = (p.x - f.cx) * f.ux + (p.y - f.cy) * f.uy;
        if (u > best) best = u, shoulderX = p.x, shoulderY = p.y;
    }
    size_t start = 0;
    double nearest = 1e9;
    for (size_t i = 0; i < sleeve.size(); ++i) {
        const double d = std::hypot(sleeve[i].x - shoulderX, sleeve[i].y - shoulderY);
        if (d < nearest) nearest = d, start = i;
    }
    std::vector<int> steps(sleeve.size(), -1);
    std::deque<size_t> queue{start};
    steps[start] = 0;
    while (!queue.empty()) {
        const size_t i = queue.front();
        queue.pop_front();
        for (size_t j = 0; j < sleeve.size(); ++j)
            if (steps[j] < 0 && std::abs(sleeve[j].x - sleeve[i].x) <= 1 && std::abs(sleeve[j].y - sleeve[i].y) <= 1) {
                steps[j] = steps[i] + 1;
                queue.push_back(j);
            }
    }
    const int longest = *std::max_element(steps.begin(), steps.end());
    PixelList out;
    for (size_t i = 0; i < sleeve.size(); ++i) {
        if (steps[i] < 0) continue;  // a stray sleeve pixel takes no pattern
        // With steps 0..3 and a pattern 2 wide, steps 0 and 1 land in column 0 and steps 2 and 3
        // in column 1, since (s + 0.5) / 4 · 2 gives 0.25, 0.75, 1.25, 1.75.
        const int column = Cell(steps[i] + 0.5, 0, longest + 1, pattern.Width());
        if (pattern.At(column, 0) == 'x') out.push_back(sleeve[i]);
    }
    return out;
}

void BuildHorses(const ArtBook& art, SpriteArt& out) {
    // Coats run across and poses down; the mask sheet is a single column of poses, since every
    // coat shares one mask, painted from coat0's palette.
    out.horses.Reset(kSpriteCellWidth * kHorseCoats, kSpriteCellHeight * kHorsePoses, kBlack);
    out.horseMasks.Reset(kSpriteCellWidth, kSpriteCellHeight * kHorsePoses, kWhite);
    const std::string legChars = Chars(art, "leg_chars");
    for (int pose = 0; pose < kHorsePoses; ++pose) {
        const Grid& grid = art.FindGrid("pose" + std::to_string(pose));
        RequireSize(grid, kSpriteCellWidth, kSpriteCellHeight);
        for (int coat = 0; coat < kHorseCoats; ++coat)
            PaintGrid(out.horses, grid, art.FindPalette("coat" + std::to_string(coat)), kSpriteCellWidth * coat,
                      kSpriteCellHeight * pose);
        const Palette& anyCoat = art.FindPalette("coat0");
        PaintFigureMask(out.horseMasks, grid, anyCoat, 0, kSpriteCellHeight * pose);
        out.shapes.legs[static_cast<size_t>(pose)] = PixelsOf(grid, legChars);
    }
}

void BuildJockeys(const ArtBook& art, const ArtBook& silks, SpriteArt& out) {
    // One column per row, two cells high: the picture on top, its mask below.
    out.jockeys.Reset(kSpriteCellWidth * kSpriteRows, kSpriteCellHeight * 2, kBlack);
    const Palette& palette = art.FindPalette("rider");
    const std::string bodyChars = Chars(art, "body_chars");
    const std::string sleeveChars = Chars(art, "sleeve_chars");
    for (int row = 0; row < kSpriteRows; ++row) {
        const Grid& grid = art.FindGrid("row" + std::to_string(row));
        RequireSize(grid, kSpriteCellWidth, kSpriteCellHeight);
        PaintGrid(out.jockeys, grid, palette, kSpriteCellWidth * row, 0);
        PaintFigureMask(out.jockeys, grid, palette, kSpriteCellWidth * row, kSpriteCellHeight);
        const auto r = static_cast<size_t>(row);
        out.shapes.body[r] = PixelsOf(grid, bodyChars);
        out.shapes.sleeve[r] = PixelsOf(grid, sleeveChars);
    }
    // Runs after the first loop because every pattern is projected onto the body and sleeve lists
    // it fills.
    for (int pattern = 0; pattern < kSilksPatterns; ++pattern) {
        const Grid& bodyGrid = silks.FindGrid("body" + std::to_string(pattern));
        const Grid& sleeveGrid = silks.FindGrid("sleeve" + std::to_string(pattern));
        for (int row = 0; row < kSpriteRows; ++row) {
            const auto p = static_cast<size_t>(pattern), r = static_cast<size_t>(row);
            out.shapes.bodyPattern[p][r] = BodyPatternPixels(out.shapes.body[r], CapOffset(row), bodyGrid);
            out.shapes.sleevePattern[p][r] =
                SleevePatternPixels(out.shapes.sleeve[r], out.shapes.body[r], CapOffset(row), sleeveGrid);
        }
    }
}

void BuildEquipment(const ArtBook& art, SpriteArt& out) {
    // Large piece: mask (0, 0), image (0, 11); small piece: mask (11, 0),
    // image (11, 5). Everything else stays black, so the game's flood fill
    // from inside a piece can never run out of it.
    out.equipment.Reset(16, 22, kBlack);
    const Palette& palette = art.FindPalette("piece");
    const Grid& large = art.FindGrid("hood");
    const Grid& small = art.FindGrid("roll");
    RequireSize(large, 11, 11);
    RequireSize(small, 5, 5);
    PaintFigureMask(out.equipment, large, palette, 0, 0);
    PaintGrid(out.equipment, large, palette, 0, 11);
    PaintFigureMask(out.equipment, small, palette, 11, 0);
    PaintGrid(out.equipment, small, palette, 11, 5);
}

}  // namespace

// All four books load before anything is built, so a missing or unreadable file throws first.
SpriteArt BuildSpriteArt(const std::filesystem::path& artDir) {
    SpriteArt out;
    const ArtBook horse = LoadArt(artDir / "horse.txt");
    const ArtBook jockey = LoadArt(artDir / "jockey.txt");
    const ArtBook silks = LoadArt(artDir / "silks.txt");
    const ArtBook equipment = LoadArt(artDir / "equipment.txt");
    BuildHorses(horse, out);
    BuildJockeys(jockey, silks, out);
    BuildEquipment(equipment, out);
    return out;
}

SpriteSheets SheetsOf(const SpriteArt& art) { return {art.horses, art.horseMasks, art.jockeys, art.equipment}; }

// Starts from a black surface of the sprite surface's size and composes the looks from the sheets
// and shape tables.
Surface ComposedSurface(const SpriteArt& art, std::span<const SpriteLook> looks, std::string_view bracketText) {
    Surface surface(kSpriteSurfaceWidth, kSpriteSurfaceHeight, kBlack);
    ComposeSpriteSurface(surface, SheetsOf(art), art.shapes, looks, bracketText);
    return surface;
}

// Pairs each shape file's name with its text, one FormatShape line per row or pose; the pattern
// tables are written pattern by pattern, each pattern's rows in turn.
std::vector<std::pair<std::string, std::string>> ShapeTableFiles(const ShapeTables& shapes) {
    auto lines = [](auto first, auto last) {
        std::string text;
        for (auto it = first; it != last; ++it) text += FormatShape(*it) + "\n";
        return text;
    };
    auto nested = [&](const auto& table) {
        std::string text;
        for (const auto& perPattern : table) text += lines(perPattern.begin(), perPattern.end());
        return text;
    };
    return {
        {sheetfiles::kBodyShapes, lines(shapes.body.begin(), shapes.body.end())},
        {sheetfiles::kSleeveShapes, lines(shapes.sleeve.begin(), shapes.sleeve.end())},
        {sheetfiles::kBodyPatternShapes, nested(shapes.bodyPattern)},
        {sheetfiles::kSleevePatternShapes, nested(shapes.sleevePattern)},
        {sheetfiles::kLegShapes, lines(shapes.legs.begin(), shapes.legs.end())},
    };
}

}  // namespace qr::assetgen
