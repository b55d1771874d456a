/*
 * Exercises the Surface drawing routines: raster-op block copies, nearest-pixel stretching,
 * rectangle fills, boxes, lines, flood fill, Reset and Halved. Most block tests run one table of
 * cases through both the real routine and a slow reference, or a plain loop, that does every
 * coordinate test in 64 bits, and compare the two as pictures. Pictures are written and read as
 * rows of characters through FromRows and ToRows, so each character's code is the pixel value.
 * Background and Sprite are rebuilt for each case, so every case starts from the same pixels.
 */
#include "gfx/Surface.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <set>
#include <utility>

#include "gfx/PixelGrid.h"

namespace qr {
namespace {

using test::FromRows;
using test::ToRows;
using Rows = std::vector<std::string>;

// INT_MIN and INT_MAX make sums such as dx + w, or differences such as x - dx, overflow 32-bit
// int, which the routines under test must survive.
constexpr int kMin = INT_MIN;
constexpr int kMax = INT_MAX;

// Applies one raster op to one pixel for the reference. The final return covers a value outside
// the three enumerators, which the switch does not list.
Pixel Combine(Pixel old, Pixel in, RasterOp op) {
    switch (op) {
    case RasterOp::Copy: return in;
    case RasterOp::And: return old & in;
    case RasterOp::Or: return old | in;
    }
    return old;
}

// Pixel by pixel over the target, with every test in 64 bits: slow and plain.
void ReferenceBlit(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy, RasterOp op) {
    // Taking a copy first means every read sees the source as it was before any write, even if dst
    // and src were the same object.
    const Surface source = src;
    for (int y = 0; y < dst.Height(); ++y)
        for (int x = 0; x < dst.Width(); ++x) {
            // i and j are the offset into the block, computed in 64 bits: with dx = INT_MIN and x
            // = 0, i is 2147483648, which exceeds w = 4, so the pixel is skipped instead of
            // wrapping.
            const long long i = static_cast<long long>(x) - dx, j = static_cast<long long>(y) - dy;
            const long long u = sx + i, v = sy + j;
            // A zero or negative w or h fails this test for every pixel, so nothing is drawn.
            if (i < 0 || j < 0 || i >= w || j >= h) continue;
            // Block pixels whose source lies off the source surface leave the target untouched
            // rather than being clamped to an edge.
            if (u < 0 || v < 0 || u >= source.Width() || v >= source.Height()) continue;
            dst.SetPixel(x, y, Combine(dst.Get(x, y), source.Get(static_cast<int>(u), static_cast<int>(v)), op));
        }
}

// 7x5 with every character distinct, so any wrong pixel shows up by position in the ToRows
// difference.
Surface Background() {
    return FromRows({
        "abcdefg",
        "hijklmn",
        "opqrstu",
        "vwxyzAB",
        "CDEFGHI",
    });
}

// 4x3 of digits and punctuation, none of which appear in Background, so copied pixels are easy to
// tell from untouched ones.
Surface Sprite() {
    return FromRows({
        "0123",
        "4567",
        "89:;",
    });
}

// ---------------------------------------------------------------- masks

TEST(SurfaceTest, ACopyEqualsItsSourceWhateverTheTargetHeldBefore) {
    const Surface source = Background();
    // Targets that are empty, smaller, larger and the same 7x5 size as the source; assignment must
    // replace both the size and the pixels each time.
    const Surface before[] = {Surface(), Sprite(), Surface(20, 20, kWhite), Surface(7, 5, kWhite)};
    for (const Surface& held : before) {
        Surface target = held;
        target = source;
        EXPECT_EQ(target, source) << held.Width() << "x" << held.Height();
    }
    const Surface copied(source);
    EXPECT_EQ(copied, source);
    Surface same = source;
    const Surface& alias = same;
    // Assigning a surface to itself through a reference must leave its pixels as they were.
    same = alias;
    EXPECT_EQ(same, source);
    Surface emptied = source;
    emptied = Surface();
    EXPECT_TRUE(emptied.Empty());
    // The source must not have been changed by any of the copies taken from it.
    EXPECT_EQ(source, Background());
}

TEST(SurfaceTest, MaskAndThenSpriteOrDrawsTheFigureOverTheBackground) {
    // The classic two-pass sprite: the mask is white where the background
    // shows and black under the figure; the figure is black around its shape.
    constexpr Pixel kBackA = Rgb(12, 200, 77), kBackB = Rgb(250, 3, 128);
    // Two checkerboard colours in the background mean that a pixel copied from the wrong place
    // would show.
    constexpr Pixel kFigure = Rgb(180, 90, 45), kEye = Rgb(1, 2, 3);
    Surface background(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) background.SetPixel(x, y, (x + y) % 2 ? kBackA : kBackB);
    const std::vector<std::string_view> shape = {
        "..##",
        ".#E#",
        "..#.",
    };
    // The mask starts white and the sprite black everywhere; only the shape's cells are changed
    // below.
    Surface mask(4, 3, kWhite), sprite(4, 3, kBlack);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            if (shape[y][x] != '.') {
                mask.SetPixel(x, y, kBlack);
                sprite.SetPixel(x, y, shape[y][x] == 'E' ? kEye : kFigure);
            }

    Surface screen = background;
    // The test expects And with white to keep the background pixel and And with black to clear it,
    // then Or with black to keep the cleared or kept pixel and Or with the figure to paint it.
    Blit(screen, 1, 1, mask, RasterOp::And);
    Blit(screen, 1, 1, sprite, RasterOp::Or);

    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            // The sprite is drawn at (1,1) and is 4x3, so it covers x from 1 to 4 and y from 1 to
            // 3.
            const bool onSprite = x >= 1 && x < 5 && y >= 1 && y < 4;
            const char cell = onSprite ? shape[y - 1][x - 1] : '.';
            const Pixel expected = cell == '.' ? background.Get(x, y) : cell == 'E' ? kEye : kFigure;
            EXPECT_EQ(screen.Get(x, y), expected) << "at " << x << "," << y;
        }
}

// ---------------------------------------------------------------- block copies

struct BlitCase {
    const char* name;
    // Target corner, block size and source corner, in the order Blit and ReferenceBlit take them.
    int dx, dy, w, h, sx, sy;
};

// Each case is applied to the 7x5 Background with the 4x3 Sprite. For "past left edge", dx = -2,
// so target columns 0 and 1 receive sprite columns 2 and 3. For "extreme size", -5 + INT_MAX
// overflows int.
const BlitCase kBlitCases[] = {
    {"inside", 1, 1, 3, 2, 0, 0},
    {"whole source", 2, 1, 4, 3, 0, 0},
    {"past left edge", -2, 1, 4, 3, 0, 0},
    {"past top edge", 1, -2, 4, 3, 0, 0},
    {"past right edge", 5, 1, 4, 3, 0, 0},
    {"past bottom edge", 1, 4, 4, 3, 0, 0},
    {"past every edge", -1, -1, 100, 100, 0, 0},
    {"block larger than both", -3, -2, 50, 40, -3, -2},
    {"source left of its surface", 0, 0, 4, 3, -2, 0},
    {"source above its surface", 0, 0, 4, 3, 0, -1},
    {"source past its right edge", 0, 0, 4, 3, 2, 0},
    {"source past its bottom edge", 0, 0, 4, 3, 0, 2},
    {"source and target both negative", -1, -1, 4, 3, -1, -2},
    {"wholly left", -4, 0, 4, 3, 0, 0},
    {"wholly right", 7, 0, 4, 3, 0, 0},
    {"wholly above", 0, -3, 4, 3, 0, 0},
    {"wholly below", 0, 5, 4, 3, 0, 0},
    {"source wholly outside", 0, 0, 4, 3, 4, 0},
    {"zero width", 1, 1, 0, 3, 0, 0},
    {"negative height", 1, 1, 3, -2, 0, 0},
    {"extreme negative target", kMin, kMin, 4, 3, 0, 0},
    {"extreme positive target", kMax, kMax, 4, 3, 0, 0},
    {"extreme source", 0, 0, 4, 3, kMin, kMax},
    {"extreme size", -5, -5, kMax, kMax, 0, 0},
    {"extreme everything", kMin, kMin, kMax, kMax, kMin, kMin},
};

// Parameterised on the raster op, so each table case runs once for Copy, And and Or.
class BlitClipTest : public testing::TestWithParam<RasterOp> {};

TEST_P(BlitClipTest, MatchesPixelByPixelReferenceAtEveryEdge) {
    for (const BlitCase& c : kBlitCases) {
        Surface actual = Background(), expected = Background();
        Blit(actual, c.dx, c.dy, c.w, c.h, Sprite(), c.sx, c.sy, GetParam());
        ReferenceBlit(expected, c.dx, c.dy, c.w, c.h, Sprite(), c.sx, c.sy, GetParam());
        EXPECT_EQ(ToRows(actual), ToRows(expected)) << c.name;
    }
}

TEST_P(BlitClipTest, WithinOneSurfaceReadsThePixelsAsTheyWereBefore) {
    for (const BlitCase& c : kBlitCases) {
        Surface actual = Background(), expected = Background();
        // The surface is both target and source; the reference reads from a fresh Background, so
        // Blit must act as if it read every source pixel before writing any.
        Blit(actual, c.dx, c.dy, c.w, c.h, actual, c.sx, c.sy, GetParam());
        ReferenceBlit(expected, c.dx, c.dy, c.w, c.h, Background(), c.sx, c.sy, GetParam());
        EXPECT_EQ(ToRows(actual), ToRows(expected)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(AllOps, BlitClipTest, testing::Values(RasterOp::Copy, RasterOp::And, RasterOp::Or));

TEST(SurfaceTest, OverlappingCopyWithinOneSurfaceShiftsWithoutSmearing) {
    Surface s = FromRows({"abcdef"});
    // The overload without an op is expected to copy. Copying one pixel right within a row, a
    // left-to-right copy would spread 'a' over the whole row, so "aabcde" shows the old pixels
    // were read.
    Blit(s, 1, 0, 5, 1, s, 0, 0);
    EXPECT_EQ(ToRows(s), Rows{"aabcde"});
    s = FromRows({"abcdef"});
    Blit(s, 0, 0, 5, 1, s, 1, 0);
    EXPECT_EQ(ToRows(s), Rows{"bcdeff"});
}

TEST(SurfaceTest, WholeSurfaceBlitUsesTheSourceSize) {
    Surface s = Background();
    // With no size given, the block is the sprite's 4x3; only its first three columns and two rows
    // fit at (4,3) on the 7x5 surface.
    Blit(s, 4, 3, Sprite());
    EXPECT_EQ(ToRows(s), (Rows{
                             "abcdefg",
                             "hijklmn",
                             "opqrstu",
                             "vwxy012",
                             "CDEF456",
                         }));
}

// ---------------------------------------------------------------- stretching

struct StretchCase {
    const char* name;
    std::vector<std::string_view> source;
    // Each expectation agrees with sampling source index floor((t + 0.5) * sourceSize /
    // targetSize) for target index t.
    int width, height;  // target size, drawn at (0, 0) from the whole source
    Rows expected;
};

// For example, "uneven reduction" from 5 to 3: t = 0, 1, 2 give 0.83, 2.5 and 4.17, so columns 0,
// 2 and 4, that is "ace". "halved" picks columns and rows 1 and 3.
const StretchCase kStretchCases[] = {
    {"same size", {"ab", "cd"}, 2, 2, {"ab", "cd"}},
    {"doubled", {"ab", "cd"}, 4, 4, {"aabb", "aabb", "ccdd", "ccdd"}},
    {"tripled across", {"abc"}, 9, 1, {"aaabbbccc"}},
    {"uneven enlargement", {"ab"}, 5, 1, {"aabbb"}},
    {"halved takes the centre pixels", {"abcd", "efgh", "ijkl", "mnop"}, 2, 2, {"fh", "np"}},
    {"thirded", {"abcdef"}, 2, 1, {"be"}},
    {"uneven reduction", {"abcde"}, 3, 1, {"ace"}},
    {"to one pixel", {"abc", "def", "ghi"}, 1, 1, {"e"}},
    {"widened and flattened", {"ab", "cd", "ef", "gh"}, 4, 2, {"ccdd", "gghh"}},
};

TEST(StretchBlitTest, NearestPixelUpAndDown) {
    for (const StretchCase& c : kStretchCases) {
        const Surface src = FromRows(c.source);
        // The target starts as '.', so any pixel left unwritten shows.
        Surface dst(c.width, c.height, '.');
        StretchBlit(dst, 0, 0, c.width, c.height, src, 0, 0, src.Width(), src.Height());
        EXPECT_EQ(ToRows(dst), c.expected) << c.name;
    }
}

TEST(StretchBlitTest, AndAndOrCombineWithTheTarget) {
    const Surface src = FromRows({"\x0f\xf0"});
    // 0x0f & 0x3C is 0x0C and 0xf0 & 0x3C is 0x30; Or gives 0x3F and 0xFC. Each source pixel
    // covers two target pixels.
    Surface anded(4, 1, 0x3C), ored(4, 1, 0x3C);
    StretchBlit(anded, 0, 0, 4, 1, src, 0, 0, 2, 1, RasterOp::And);
    StretchBlit(ored, 0, 0, 4, 1, src, 0, 0, 2, 1, RasterOp::Or);
    EXPECT_EQ(anded.Pixels(), (std::vector<Pixel>{0x0C, 0x0C, 0x30, 0x30}));
    EXPECT_EQ(ored.Pixels(), (std::vector<Pixel>{0x3F, 0x3F, 0xFC, 0xFC}));
}

TEST(StretchBlitTest, ClippedTargetKeepsTheUnclippedSampling) {
    // Only the visible part of the doubled picture is drawn, pixel for pixel
    // as if the target surface had been large enough.
    const Surface src = FromRows({"ab", "cd"});
    Surface small(3, 3, '.');
    // The block spans -1 to 2 with each source pixel doubled; visible column 0 is block column 1,
    // still 'a', and columns 1 and 2 are block columns 2 and 3, 'b'.
    StretchBlit(small, -1, -1, 4, 4, src, 0, 0, 2, 2);
    EXPECT_EQ(ToRows(small), (Rows{"abb", "cdd", "cdd"}));
    Surface corner(3, 3, '.');
    StretchBlit(corner, 1, 1, 4, 4, src, 0, 0, 2, 2);
    // Only block columns and rows 0 and 1 fit, both of which sample the source's 'a'.
    EXPECT_EQ(ToRows(corner), (Rows{"...", ".aa", ".aa"}));
}

TEST(StretchBlitTest, SourcePixelsOffTheSourceDrawNothing) {
    const Surface src = FromRows({"ab", "cd"});
    Surface dst(4, 4, '.');
    // The source block starts one pixel left of and above the picture.
    StretchBlit(dst, 0, 0, 4, 4, src, -1, -1, 2, 2);
    // Source columns -1 and 0, doubled: target columns 0 and 1 sample -1, off the picture, and
    // stay '.', while 2 and 3 sample 'a'. Rows behave the same.
    EXPECT_EQ(ToRows(dst), (Rows{"....", "....", "..aa", "..aa"}));
    dst.Reset(4, 4, '.');
    StretchBlit(dst, 0, 0, 4, 4, src, 1, 1, 2, 2);
    // Source columns 1 and 2: column 2 lies off the picture, so only the left half of the target
    // is drawn.
    EXPECT_EQ(ToRows(dst), (Rows{"dd..", "dd..", "....", "...."}));
}

TEST(StretchBlitTest, EmptyOrNegativeSizesDrawNothing) {
    const Surface src = FromRows({"ab", "cd"});
    // Each entry is target width, target height, source width and source height; any zero or
    // negative one must draw nothing.
    const std::vector<std::array<int, 4>> sizes = {{0, 2, 2, 2}, {2, 0, 2, 2}, {2, 2, 0, 2},
                                                   {2, 2, 2, 0}, {-2, 2, 2, 2}, {2, 2, -2, -2}};
    for (const auto& [dw, dh, sw, sh] : sizes) {
        Surface dst(3, 3, '.');
        StretchBlit(dst, 0, 0, dw, dh, src, 0, 0, sw, sh);
        EXPECT_EQ(ToRows(dst), (Rows{"...", "...", "..."})) << dw << " " << dh << " " << sw << " " << sh;
    }
}

TEST(StretchBlitTest, ExtremeArgumentsAreClippedSafely) {
    const Surface src = FromRows({"ab", "cd"});
    Surface dst(3, 3, '.');
    // These four calls only need to return; the last call below covers all nine pixels anyway.
    StretchBlit(dst, kMin, kMin, kMax, kMax, src, 0, 0, 2, 2);
    StretchBlit(dst, kMax, kMax, kMax, kMax, src, 0, 0, 2, 2);
    StretchBlit(dst, 0, 0, 3, 3, src, kMin, kMin, kMax, kMax);
    StretchBlit(dst, 0, 0, 3, 3, src, kMax, kMax, kMax, kMax);
    // A huge block around the surface shows the part of the picture under it.
    StretchBlit(dst, -1, -1, kMax, kMax, src, 0, 0, 2, 2);
    EXPECT_EQ(ToRows(dst), (Rows{"aaa", "aaa", "aaa"}));
}

TEST(StretchBlitTest, DoublingAQuarterWithinOneSurfaceUsesTheOldPixels) {
    // A zoom onto the top-left quarter of the same picture.
    Surface s = FromRows({
        "abcd",
        "efgh",
        "ijkl",
        "mnop",
    });
    // Had each pixel been read after the writes before it, row 0 would become "aaaa": target
    // column 2 samples source column 1, already overwritten with 'a'.
    StretchBlit(s, 0, 0, 4, 4, s, 0, 0, 2, 2);
    EXPECT_EQ(ToRows(s), (Rows{"aabb", "aabb", "eeff", "eeff"}));
    Surface t = FromRows({"abcd", "efgh"});
    StretchBlit(t, 0, 0, 4, 2, t, -1, 0, 2, 2);  // half of the source lies off the picture
    // Target columns 0 and 1 sample source column -1 and keep "ab"; columns 2 and 3 sample old
    // column 0.
    EXPECT_EQ(ToRows(t), (Rows{"abaa", "efee"}));
}

// ---------------------------------------------------------------- fills, boxes, lines

TEST(FillRectTest, MatchesReferenceAtEveryEdge) {
    for (const BlitCase& c : kBlitCases) {
        Surface actual = Background(), expected = Background();
        // FillRect is checked against the same case table, with the loop below as its 64-bit
        // reference.
        FillRect(actual, c.dx, c.dy, c.w, c.h, '*');
        for (int y = 0; y < expected.Height(); ++y)
            for (int x = 0; x < expected.Width(); ++x) {
                const long long i = static_cast<long long>(x) - c.dx, j = static_cast<long long>(y) - c.dy;
                if (i >= 0 && j >= 0 && i < c.w && j < c.h) expected.SetPixel(x, y, '*');
            }
        EXPECT_EQ(ToRows(actual), ToRows(expected)) << c.name;
    }
}

TEST(FillRectTest, FillBlackPaintsBlack) {
    Surface s(3, 2, kWhite);
    // The 5x5 block from (1,0) is clipped to columns 1 and 2 of the 3x2 surface.
    FillBlack(s, 1, 0, 5, 5);
    EXPECT_EQ(s.Pixels(), (std::vector<Pixel>{kWhite, kBlack, kBlack, kWhite, kBlack, kBlack}));
}

TEST(BoxTest, CornersAreIncludedWhicheverWayTheyAreGiven) {
    const Rows outline = {
        "......",
        ".####.",
        ".#..#.",
        ".#..#.",
        ".####.",
        "......",
    };
    const Rows filled = {
        "......",
        ".####.",
        ".####.",
        ".####.",
        ".####.",
        "......",
    };
    // The same two corners in all four orders; both corners are inclusive, so the box spans 4
    // pixels each way.
    const std::vector<std::array<int, 4>> corners = {{1, 1, 4, 4}, {4, 4, 1, 1}, {1, 4, 4, 1}, {4, 1, 1, 4}};
    for (const auto& [x1, y1, x2, y2] : corners) {
        Surface box(6, 6, '.'), fill(6, 6, '.');
        DrawBox(box, x1, y1, x2, y2, '#');
        FillBox(fill, x1, y1, x2, y2, '#');
        EXPECT_EQ(ToRows(box), outline) << x1 << "," << y1 << " " << x2 << "," << y2;
        EXPECT_EQ(ToRows(fill), filled) << x1 << "," << y1 << " " << x2 << "," << y2;
    }
}

TEST(BoxTest, DegenerateBoxesAreLinesAndPoints) {
    Surface s(4, 3, '.');
    // A box with equal corners is one pixel; one with equal y values is a single row.
    DrawBox(s, 2, 1, 2, 1, '#');
    DrawBox(s, 0, 0, 3, 0, '=');
    FillBox(s, 0, 2, 0, 2, '*');
    EXPECT_EQ(ToRows(s), (Rows{"====", "..#.", "*..."}));
}

TEST(BoxTest, BoxesPartlyOrWhollyOffTheSurfaceAreClipped) {
    Surface s(4, 4, '.');
    DrawBox(s, -2, -2, 2, 2, '#');
    // Of the box from (-2,-2) to (2,2), only its right edge at x = 2 and its bottom edge at y = 2
    // lie on the surface.
    EXPECT_EQ(ToRows(s), (Rows{"..#.", "..#.", "###.", "...."}));
    s.Reset(4, 4, '.');
    // All four edges lie outside while the box encloses the surface, so the outline touches
    // nothing inside.
    DrawBox(s, kMin, kMin, kMax, kMax, '#');  // every edge outside
    FillBox(s, 10, 10, 20, 20, '#');
    EXPECT_EQ(ToRows(s), (Rows{"....", "....", "....", "...."}));
    // Reversed extreme corners still enclose the whole surface, so the fill covers it.
    FillBox(s, kMax, kMax, kMin, kMin, '*');
    EXPECT_EQ(ToRows(s), (Rows{"****", "****", "****", "****"}));
}

struct LineCase {
    int x1, y1, x2, y2;
};

// On an 8x6 surface: a point, horizontal, vertical, shallow and steep lines, each also given from
// the other end.
const LineCase kLines[] = {
    {0, 0, 0, 0}, {0, 0, 7, 0}, {0, 0, 0, 5}, {0, 0, 7, 5}, {7, 5, 0, 0}, {0, 5, 7, 0},
    {1, 1, 6, 2}, {6, 2, 1, 1}, {2, 0, 3, 5}, {3, 5, 2, 0}, {0, 0, 5, 5}, {5, 0, 0, 5},
};

// Collects the kWhite pixels; these tests expect a newly made Surface(8, 6) to hold no kWhite
// pixel.
std::set<std::pair<int, int>> SetPixels(const Surface& s) {
    std::set<std::pair<int, int>> points;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Get(x, y) == kWhite) points.insert({x, y});
    return points;
}

TEST(DrawLineTest, BothEndsAreDrawnWithOnePixelPerStep) {
    for (const LineCase& l : kLines) {
        Surface s(8, 6);
        DrawLine(s, l.x1, l.y1, l.x2, l.y2, kWhite);
        const auto points = SetPixels(s);
        // One pixel per step along the longer axis, both ends included: (0,0) to (7,5) gives 8
        // pixels.
        const size_t steps = static_cast<size_t>(std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1))) + 1;
        EXPECT_TRUE(points.count({l.x1, l.y1})) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
        EXPECT_TRUE(points.count({l.x2, l.y2})) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
        EXPECT_EQ(points.size(), steps) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
    }
}

TEST(DrawLineTest, LooksTheSameFromEitherEnd) {
    for (const LineCase& l : kLines) {
        Surface forward(8, 6), backward(8, 6);
        DrawLine(forward, l.x1, l.y1, l.x2, l.y2, kWhite);
        DrawLine(backward, l.x2, l.y2, l.x1, l.y1, kWhite);
        EXPECT_EQ(forward, backward) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
    }
}

TEST(DrawLineTest, StepsToThePixelNearestTheTrueLine) {
    Surface s(6, 3, '.');
    // The true line is y = 0.4x: at x = 1, 2, 3 and 4 it is 0.4, 0.8, 1.2 and 1.6, which round to
    // 0, 1, 1 and 2, giving pairs of pixels per row.
    DrawLine(s, 0, 0, 5, 2, '#');
    EXPECT_EQ(ToRows(s), (Rows{"##....", "..##..", "....##"}));
    Surface steep(3, 6, '.');
    DrawLine(steep, 2, 5, 0, 0, '#');
    EXPECT_EQ(ToRows(steep), (Rows{"#..", "#..", ".#.", ".#.", "..#", "..#"}));
}

TEST(DrawLineTest, ClippedLineDrawsWhatTheUnclippedLineWouldShow) {
    // The same line on a large surface and, shifted, on a small window into it.
    const std::vector<LineCase> lines = {{-30, -7, 40, 20}, {35, -3, -12, 9}, {5, -50, 9, 60}, {-3, 4, 3, 4}};
    for (const LineCase& l : lines) {
        constexpr int kShift = 100;
        // The line drawn 100 pixels further on, with both ends on a large surface, is the
        // unclipped picture; copying its window back gives what the small surface must show.
        Surface big(300, 300);
        DrawLine(big, l.x1 + kShift, l.y1 + kShift, l.x2 + kShift, l.y2 + kShift, kWhite);
        Surface window(8, 6);
        DrawLine(window, l.x1, l.y1, l.x2, l.y2, kWhite);
        Surface expected(8, 6);
        Blit(expected, 0, 0, 8, 6, big, kShift, kShift);
        EXPECT_EQ(window, expected) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
    }
}

TEST(DrawLineTest, ExtremeCoordinatesDoNotOverflow) {
    Surface s(4, 4, '.');
    // Differences such as kMax - kMin do not fit in int. The diagonal has slope exactly 1 and
    // passes through (k,k); the later horizontal and vertical lines draw over it at (0,0) and
    // (1,1).
    DrawLine(s, kMin, kMin, kMax, kMax, '#');
    DrawLine(s, kMax, 0, kMin, 0, '=');
    DrawLine(s, 1, kMin, 1, kMax, '|');
    EXPECT_EQ(ToRows(s), (Rows{"=|==", ".|..", ".|#.", ".|.#"}));
}

// ---------------------------------------------------------------- flood fill

TEST(FloodFillTest, FillsUpToTheBorderAndNoFurther) {
    Surface s = FromRows({
        "........",
        ".######.",
        ".#..a.#.",
        ".#.##.#.",
        ".#....#.",
        ".######.",
        "........",
    });
    // The last argument is the border colour; the 'a' inside is filled over like the '.' cells.
    FloodFill(s, 2, 2, '*', '#');
    EXPECT_EQ(ToRows(s), (Rows{
                             "........",
                             ".######.",
                             ".#****#.",
                             ".#*##*#.",
                             ".#****#.",
                             ".######.",
                             "........",
                         }));
}

TEST(FloodFillTest, DoesNotLeakThroughDiagonalGaps) {
    Surface s = FromRows({
        "..#...",
        ".#.#..",
        "#...#.",
        ".#.#..",
        "..#...",
    });
    // The gaps between the '#' cells are diagonal, so a fill that also stepped diagonally would
    // escape; only sideways and up-down neighbours count.
    FloodFill(s, 2, 2, '*', '#');
    EXPECT_EQ(ToRows(s), (Rows{
                             "..#...",
                             ".#*#..",
                             "#***#.",
                             ".#*#..",
                             "..#...",
                         }));
}

TEST(FloodFillTest, OnlyTheBorderColourStopsIt) {
    // Other colours, the fill colour among them, are filled over.
    Surface s = FromRows({
        "#####",
        "#a*b#",
        "#*#c#",
        "#####",
    });
    // 'b' and 'c' can be reached only through (2,1), which already holds the fill colour, so the
    // fill must carry on through it.
    FloodFill(s, 1, 1, '*', '#');
    EXPECT_EQ(ToRows(s), (Rows{"#####", "#***#", "#*#*#", "#####"}));
}

TEST(FloodFillTest, StartOnTheBorderOrOutsideDoesNothing) {
    const Surface original = FromRows({"..#..", "..#.."});
    // On the border, past each edge of the surface, and at extreme coordinates.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 0}, {-1, 0}, {5, 0}, {0, 2}, {kMin, kMax}}) {
        Surface s = original;
        FloodFill(s, x, y, '*', '#');
        EXPECT_EQ(s, original) << x << "," << y;
    }
}

TEST(FloodFillTest, FillColourEqualToTheBorderStillEnds) {
    Surface s = FromRows({"..#..", "..#.."});
    // With the fill colour equal to the border colour, the fill must still stop after filling the
    // left region.
    FloodFill(s, 0, 0, '#', '#');
    EXPECT_EQ(ToRows(s), (Rows{"###..", "###.."}));
}

TEST(FloodFillTest, UnboundedAreaFillsTheWholeSurfaceWithoutRecursion) {
    Surface s(640, 480, Rgb(1, 2, 3));
    // A maze of walls makes the fill turn often.
    for (int x = 4; x < 640; x += 8) {
        // Each wall is 478 pixels tall on a 480-pixel surface, leaving a two-row gap at the top or
        // the bottom. For x = 4, x / 8 is 0, so top = 2 and the gap is at the top.
        const int top = (x / 8) % 2 ? 0 : 2;  // gaps alternate between the bottom and the top
        DrawLine(s, x, top, x, top + 477, kWhite);
    }
    // The region to fill winds through all 80 walls, over about 300,000 pixels.
    FloodFill(s, 0, 0, Rgb(9, 9, 9), kWhite);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_NE(s.Get(x, y), Rgb(1, 2, 3)) << x << "," << y;
}

// ---------------------------------------------------------------- surface basics

TEST(SurfaceTest, NonPositiveSizesGiveAnEmptySurface) {
    // A zero or negative width or height gives a 0x0 surface, and each drawing call on it must
    // just return.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 5}, {5, 0}, {-3, 4}, {4, -3}}) {
        Surface s(w, h);
        EXPECT_TRUE(s.Empty());
        EXPECT_EQ(s.Width(), 0);
        EXPECT_EQ(s.Height(), 0);
        FillRect(s, 0, 0, 10, 10, kWhite);
        DrawLine(s, 0, 0, 10, 10, kWhite);
        FloodFill(s, 0, 0, kWhite, kBlack);
        Blit(s, 0, 0, Sprite());
        StretchBlit(s, 0, 0, 5, 5, Sprite(), 0, 0, 4, 3);
    }
}

TEST(SurfaceTest, ResetResizesAndFills) {
    Surface s(2, 2, kWhite);
    s.Reset(3, 1, Rgb(1, 2, 3));
    EXPECT_EQ(s.Width(), 3);
    EXPECT_EQ(s.Height(), 1);
    EXPECT_EQ(s.Pixels(), (std::vector<Pixel>(3, Rgb(1, 2, 3))));
}

TEST(SurfaceTest, HalvedAveragesEachTwoByTwoBlockRoundingToNearest) {
    // The 5x3 source halves to 2x1, so column 4 and row 2 are not read.
    Surface src(5, 3, kBlack);  // the odd last column and row are left out
    src.SetPixel(0, 0, Rgb(255, 0, 10));
    src.SetPixel(1, 0, Rgb(255, 0, 11));
    src.SetPixel(0, 1, Rgb(255, 2, 10));
    src.SetPixel(1, 1, Rgb(255, 0, 10));
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) src.SetPixel(x, y, kWhite);
    // This white pixel lies in the column left out, so it must not affect either output pixel.
    src.SetPixel(4, 0, kWhite);
    const Surface half = Halved(src);
    ASSERT_EQ(half.Width(), 2);
    ASSERT_EQ(half.Height(), 1);
    EXPECT_EQ(half.Get(0, 0), Rgb(255, 1, 10));  // 2 / 4 rounds up to 1; 41 / 4 down to 10
    EXPECT_EQ(half.Get(1, 0), kWhite);
}

}  // namespace
}  // namespace qr
