/*
 * Checks the generated sprite sheets against each other and against the shape tables. Each
 * figure's mask has to line up with its image, flood fills have to stay inside their pieces, and
 * table pixels, caps, legs and equipment have to land on black mask pixels. Every test pulls its
 * sheets from Generated() and its shapes from GeneratedSpriteArt(). Positions on a sheet are built
 * from cell offsets: a column of kCellWidth per coat, jockey row or pose, and a row of kCellHeight
 * per pose.
 */
#include <gtest/gtest.h>

#include "GeneratedAssets.h"
#include "SpriteArt.h"
#include "presentation/SheetFiles.h"
#include "presentation/Sprites.h"

namespace qr {
namespace {

constexpr int kCellWidth = kSpriteCellWidth;
constexpr int kCellHeight = kSpriteCellHeight;
using test::Generated;

// A masked figure must be exact: where the mask is white the picture shows
// through, so the image must be black there; where the mask is black the
// image is the figure, and no figure pixel is pure black (it would vanish
// under OR).
void ExpectMaskMatchesImage(const Surface& image, int ix, int iy, const Surface& mask, int mx, int my, int w, int h,
                            const std::string& what) {
    // Every bad pixel is counted, but only the first three get a message (faults at 0, 1 and 2),
    // so one broken cell cannot flood the log. The final check still reports the full total.
    int faults = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Pixel m = mask.Get(mx + x, my + y), p = image.Get(ix + x, iy + y);
            // A mask pixel that is neither kWhite nor kBlack fails both halves of this test, so
            // the mask must be strictly two-coloured.
            const bool ok = (m == kWhite && p == kBlack) || (m == kBlack && p != kBlack);
            if (!ok && faults++ < 3) ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") mask " << std::hex << m << " image " << p;
        }
    EXPECT_EQ(faults, 0) << what;
}

// Shape pixels count as "on the figure" only where the mask is black.
bool MaskBlack(const Surface& mask, int x, int y) { return mask.Get(x, y) == kBlack; }

TEST(SpriteSheets, HorseMasksAreBlackExactlyOnTheHorse) {
    const Surface horses = Generated().Picture(sheetfiles::kHorseSheet);
    const Surface masks = Generated().Picture(sheetfiles::kHorseMaskSheet);
    // Each coat has its own column on the horse sheet and each pose its own row. The mask sheet
    // has one column, so coat 3 of pose 2 is checked against the mask at (0, 2 × kCellHeight).
    for (int pose = 0; pose < kHorsePoses; ++pose)
        for (int coat = 0; coat < kHorseCoats; ++coat)
            ExpectMaskMatchesImage(horses, kCellWidth * coat, kCellHeight * pose, masks, 0, kCellHeight * pose, kCellWidth,
                                   kCellHeight, "coat " + std::to_string(coat) + " pose " + std::to_string(pose));
}

// Each jockey row has its own column on one sheet. The image sits in the first cell row and its
// mask directly below it, at y = kCellHeight.
TEST(SpriteSheets, JockeyMasksAreBlackExactlyOnTheJockey) {
    const Surface jockeys = Generated().Picture(sheetfiles::kJockeySheet);
    for (int row = 0; row < kSpriteRows; ++row)
        ExpectMaskMatchesImage(jockeys, kCellWidth * row, 0, jockeys, kCellWidth * row, kCellHeight, kCellWidth, kCellHeight,
                               "jockey row " + std::to_string(row));
}

TEST(SpriteSheets, EquipmentMasksCoverTheirPieces) {
    const Surface basou = Generated().Picture(sheetfiles::kEquipmentSheet);
    // The equipment sheet keeps each mask above its image. The large 11×11 piece has its mask at
    // (0, 0) and its image at (0, 11). The small 5×5 piece has its mask at (11, 0) and its image
    // at (11, 5).
    ExpectMaskMatchesImage(basou, 0, 11, basou, 0, 0, 11, 11, "large piece");
    ExpectMaskMatchesImage(basou, 11, 5, basou, 11, 0, 5, 5, "small piece");
}

// The game floods each piece from a fixed point with its colour; the fill
// must stay inside the piece's image, or it would spoil the masks beside it.
TEST(SpriteSheets, EquipmentFloodFillsStayInsideTheirPieces) {
    const Surface basou = Generated().Picture(sheetfiles::kEquipmentSheet);
    struct Case {
        int fx, fy, x, y, size;
    };
    // Each case gives the fill's start (fx, fy) and the square holding that piece's image. (1, 12)
    // lies in the large image at (0, 11) and (13, 6) in the small one at (11, 5).
    for (const Case c : {Case{1, 12, 0, 11, 11}, Case{13, 6, 11, 5, 5}}) {
        ASSERT_NE(basou.Get(c.fx, c.fy), kBlack) << "the fill starts on the piece";
        // The fill runs on a copy, so the original sheet stays available to spot which pixels
        // changed.
        Surface filled = basou;
        FloodFill(filled, c.fx, c.fy, Rgb(1, 2, 3), kBlack);
        int changed = 0;
        for (int y = 0; y < basou.Height(); ++y)
            for (int x = 0; x < basou.Width(); ++x) {
                if (filled.Get(x, y) == basou.Get(x, y)) continue;
                ++changed;
                EXPECT_TRUE(x >= c.x && x < c.x + c.size && y >= c.y && y < c.y + c.size) << "fill leaked to " << x << "," << y;
            }
        // More than two changed pixels proves the fill really spread out, not just touched its
        // starting point.
        EXPECT_GT(changed, 2);
    }
}

TEST(SpriteSheets, ShapeTablePixelsLieOnTheJockeyOfTheirRow) {
    const Surface jockeys = Generated().Picture(sheetfiles::kJockeySheet);
    const auto& shapes = test::GeneratedSpriteArt().shapes;
    for (int row = 0; row < kSpriteRows; ++row) {
        const auto r = static_cast<size_t>(row);
        // Shape coordinates are relative to a cell. They are shifted into the row's column and
        // down by kCellHeight onto that jockey's mask.
        auto onFigure = [&](const PixelList& pixels, const std::string& what) {
            for (const auto& p : pixels)
                EXPECT_TRUE(MaskBlack(jockeys, kCellWidth * row + p.x, kCellHeight + p.y))
                    << what << " pixel (" << p.x << ", " << p.y << ") of row " << row << " is off the jockey";
        };
        onFigure(shapes.body[r], "body");
        onFigure(shapes.sleeve[r], "sleeve");
        for (size_t pattern = 0; pattern < kSilksPatterns; ++pattern) {
            onFigure(shapes.bodyPattern[pattern][r], "body pattern " + std::to_string(pattern));
            onFigure(shapes.sleevePattern[pattern][r], "sleeve pattern " + std::to_string(pattern));
        }
        // The cap is a 4×2 block at CapOffset(row), and all eight of its pixels must lie on the
        // mask.
        const auto cap = CapOffset(row);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_TRUE(MaskBlack(jockeys, kCellWidth * row + cap.x + x, kCellHeight + cap.y + y))
                    << "cap pixel off the jockey's head in row " << row;
    }
}

TEST(SpriteSheets, SilksShapesHaveTheirPartsInEveryRow) {
    const auto& shapes = test::GeneratedSpriteArt().shapes;
    for (size_t r = 0; r < kSpriteRows; ++r) {
        // Minimum sizes per row: 14 body pixels and 5 sleeve pixels. Any sleeve pixel found in the
        // body fails the overlap check.
        EXPECT_GE(shapes.body[r].size(), 14u) << "row " << r;
        EXPECT_GE(shapes.sleeve[r].size(), 5u) << "row " << r;
        for (const auto& p : shapes.sleeve[r])
            EXPECT_EQ(std::count(shapes.body[r].begin(), shapes.body[r].end(), p), 0) << "body and sleeve overlap";
        for (size_t pattern = 0; pattern < kSilksPatterns; ++pattern) {
            // Patterns 5 and 17 must have no body pixels in any row. Every other pattern needs
            // some in every row.
            const bool plainBody = pattern == 5 || pattern == 17;
            // A pattern shows in every frame, so it never flickers as the horse gallops.
            EXPECT_EQ(shapes.bodyPattern[pattern][r].empty(), plainBody) << "body pattern " << pattern << " row " << r;
            for (const auto& p : shapes.bodyPattern[pattern][r])
                EXPECT_EQ(std::count(shapes.body[r].begin(), shapes.body[r].end(), p), 1) << "pattern off the torso";
            // Only patterns 0 and 1 may have sleeve pixels, and those two must have them in every
            // row.
            const bool sleevePattern = pattern <= 1;
            EXPECT_EQ(!shapes.sleevePattern[pattern][r].empty(), sleevePattern) << "sleeve pattern " << pattern << " row " << r;
        }
    }
}

TEST(SpriteSheets, LegPixelsAndEquipmentLieOnTheHorse) {
    const Surface masks = Generated().Picture(sheetfiles::kHorseMaskSheet);
    const Surface basou = Generated().Picture(sheetfiles::kEquipmentSheet);
    const auto& shapes = test::GeneratedSpriteArt().shapes;
    for (int pose = 0; pose < kHorsePoses; ++pose) {
        const int top = kCellHeight * pose;
        EXPECT_GE(shapes.legs[static_cast<size_t>(pose)].size(), 12u);
        // Leg pixels are relative to the pose's cell in the single mask column, so x is used
        // unshifted.
        for (const auto& p : shapes.legs[static_cast<size_t>(pose)])
            EXPECT_TRUE(MaskBlack(masks, p.x, top + p.y)) << "leg pixel (" << p.x << ", " << p.y << ") off pose " << pose;
        struct Piece {
            CellPoint at;
            int maskX, size;
        };
        // Each piece is placed at its pose offset and tested through its own mask from the
        // equipment sheet's top rows: the large one at x 0, the small one at x 11.
        for (const Piece piece : {Piece{LargePieceOffset(pose), 0, 11}, Piece{SmallPieceOffset(pose), 11, 5}})
            for (int y = 0; y < piece.size; ++y)
                for (int x = 0; x < piece.size; ++x)
                    if (basou.Get(piece.maskX + x, y) == kBlack) {
                        EXPECT_TRUE(MaskBlack(masks, piece.at.x + x, top + piece.at.y + y))
                            << "equipment off the head in pose " << pose << " at " << x << "," << y;
                    }
    }
}

TEST(SpriteSheets, CoatsDifferAndEveryPoseDiffers) {
    const Surface horses = Generated().Picture(sheetfiles::kHorseSheet);
    // Copies one cell into its own surface so whole cells can be compared with ==.
    auto cell = [&](int coat, int pose) {
        Surface s(kCellWidth, kCellHeight);
        Blit(s, 0, 0, kCellWidth, kCellHeight, horses, kCellWidth * coat, kCellHeight * pose);
        return s;
    };
    for (int pose = 0; pose < kHorsePoses; ++pose)
        for (int a = 0; a < kHorseCoats; ++a)
            for (int b = a + 1; b < kHorseCoats; ++b) EXPECT_FALSE(cell(a, pose) == cell(b, pose));
    // Poses are compared for coat 0 only. Per pose, every pair of coats was already shown to
    // differ.
    for (int a = 0; a < kHorsePoses; ++a)
        for (int b = a + 1; b < kHorsePoses; ++b) EXPECT_FALSE(cell(0, a) == cell(0, b)) << a << " " << b;
}

}  // namespace
}  // namespace qr
