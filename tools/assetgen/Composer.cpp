/*
 * Builds a composed sprite field: runner i's look is painted into column i + 1, one cell per
 * sprite row. Each cell is laid in order: coat pose from the horse sheet, hood and noseband
 * pieces, bandages, jockey mask and image, cap in bracket colour, then body, sleeve and their
 * patterns. Column 0 holds the shared masks, the horse mask ANDed with the jockey mask.
 * DrawComposedSprite uses that mask column with a runner's column to lay one sprite.
 */
#include "Composer.h"

#include "gfx/Colours.h"

namespace qr::assetgen {

namespace {

void PaintPixels(Surface& dst, const PixelList& pixels, int x, int y, Pixel colour) {
    // Pixel offsets are relative to the cell origin (x, y).
    for (const auto& p : pixels) dst.SetPixel(x + p.x, y + p.y, colour);
}

// One equipment piece: flood the stored sheet from a point inside the piece,
// then lay its mask and image on the cell.
void LayPiece(Surface& cell, const Surface& equipment, int colourIndex, int fillX, int fillY, int maskX, int maskY,
              int imageX, int imageY, int size, CellPoint at, int x, int y) {
    // A colour index of 14 or more means the runner wears no such piece.
    if (colourIndex >= 14) return;
    // The flood works on a copy, so the shared equipment sheet stays uncoloured for the next piece
    // and runner.
    Surface sheet = equipment;
    FloodFill(sheet, fillX, fillY, SilksColour(colourIndex), kBlack);
    // The piece's mask square is ANDed first and its image square ORed over it, at the pose's
    // offset inside the cell.
    Blit(cell, x + at.x, y + at.y, size, size, sheet, maskX, maskY, RasterOp::And);
    Blit(cell, x + at.x, y + at.y, size, size, sheet, imageX, imageY, RasterOp::Or);
}

void ComposeRunner(Surface& field, const SpriteArt& art, const RunnerLook& look, int column) {
    const ShapeTables& shapes = art.shapes;
    for (int row = 0; row < kSpriteRows; ++row) {
        const int pose = PoseOfRow(row);
        const int x = kCellWidth * column, y = kCellHeight * row;
        const auto r = static_cast<size_t>(row);
        // The coat picks the column of the horse sheet, and PoseOfRow picks its row, so several
        // sprite rows can share one horse pose.
        Blit(field, x, y, kCellWidth, kCellHeight, art.horses, kCellWidth * look.coat, kCellHeight * pose);
        // The large piece is an 11 x 11 square with its mask at (0,0) and image at (0,11). The
        // flood starts at (1,12), inside the image.
        LayPiece(field, art.equipment, look.overlay1, 1, 12, 0, 0, 0, 11, 11, LargePieceOffset(pose), x, y);
        // The small piece is 5 x 5, with its mask at (11,0) and image at (11,5), flooded from
        // (13,6).
        LayPiece(field, art.equipment, look.overlay2, 13, 6, 11, 0, 11, 5, 5, SmallPieceOffset(pose), x, y);
        if (look.overlay3 < 14)
            PaintPixels(field, shapes.legs[static_cast<size_t>(pose)], x, y, SilksColour(look.overlay3));
        // The jockey sheet has one column per sprite row: its mask sits in the second cell row and
        // its image in the first.
        Blit(field, x, y, kCellWidth, kCellHeight, art.jockeys, kCellWidth * row, kCellHeight, RasterOp::And);
        Blit(field, x, y, kCellWidth, kCellHeight, art.jockeys, kCellWidth * row, 0, RasterOp::Or);
        const CellPoint cap = CapOffset(row);
        FillRect(field, x + cap.x, y + cap.y, 4, 2, BracketColour(look.bracket));
        PaintPixels(field, shapes.body[r], x, y, SilksColour(look.silks[0]));
        PaintPixels(field, shapes.sleeve[r], x, y, SilksColour(look.silks[3]));
        // Pattern indexes outside 0..kPatterns-1 draw no pattern. The colour comes from the
        // element after the pattern.
        if (look.silks[1] >= 0 && look.silks[1] < kPatterns)
            PaintPixels(field, shapes.bodyPattern[static_cast<size_t>(look.silks[1])][r], x, y, SilksColour(look.silks[2]));
        if (look.silks[4] >= 0 && look.silks[4] < kPatterns)
            PaintPixels(field, shapes.sleevePattern[static_cast<size_t>(look.silks[4])][r], x, y,
                        SilksColour(look.silks[5]));
    }
}

}  // namespace

Surface ComposeField(const SpriteArt& art, const std::vector<RunnerLook>& runners) {
    Surface field(kCellWidth * 17, kCellHeight * kSpriteRows, kBlack);
    // Only the first 16 runners are composed. Columns of absent runners stay black.
    for (size_t i = 0; i < runners.size() && i < 16; ++i) ComposeRunner(field, art, runners[i], static_cast<int>(i) + 1);
    for (int row = 0; row < kSpriteRows; ++row) {
        const int y = kCellHeight * row;
        // The horse mask is copied in first and the jockey mask ANDed onto it, so the column masks
        // both horse and rider.
        Blit(field, 0, y, kCellWidth, kCellHeight, art.horseMasks, 0, kCellHeight * PoseOfRow(row));
        Blit(field, 0, y, kCellWidth, kCellHeight, art.jockeys, kCellWidth * row, kCellHeight, RasterOp::And);
    }
    return field;
}

void DrawComposedSprite(Surface& dst, const Surface& field, int runner, int row, int x, int y) {
    Blit(dst, x, y, kCellWidth, kCellHeight, field, 0, kCellHeight * row, RasterOp::And);
    // Runner 0 lives in column 1, one past the mask column.
    Blit(dst, x, y, kCellWidth, kCellHeight, field, kCellWidth * (runner + 1), kCellHeight * row, RasterOp::Or);
}

}  // namespace qr::assetgen
