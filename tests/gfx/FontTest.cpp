/*
 * Tests for Font and the text helpers built on it. Font::PixelSize converts points to pixels, and
 * a Font opened from the default installed face measures and prints text in a single colour
 * without shading. The fixture opens that font once for the suite and skips each test when it is
 * absent. Most checks compare sets of inked pixel coordinates: Shape records a plain print, and
 * Shifted and Spread predict where outlined and spaced prints must land. WrapToWidth is tested
 * separately with a byte-counting measure.
 */
#include "gfx/Font.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <utility>

#include "gfx/Text.h"
#include "util/Files.h"
#include "util/Utf8.h"

namespace qr {
namespace {

constexpr Pixel kPaper = Rgb(10, 120, 200);  // never a text colour, so every change shows
constexpr Pixel kInk = Rgb(250, 20, 30);
// The middle rim colour that heavy outlines are expected to use.
constexpr Pixel kGrey = Rgb(85, 85, 85);

using Points = std::set<std::pair<int, int>>;

Points PixelsOf(const Surface& s, Pixel colour) {
    // Collects the coordinates of every pixel that exactly equals colour. Row(y) gives direct
    // access to the Width() pixels of row y.
    Points points;
    for (int y = 0; y < s.Height(); ++y) {
        const Pixel* row = s.Row(y);
        for (int x = 0; x < s.Width(); ++x)
            if (row[x] == colour) points.insert({x, y});
    }
    return points;
}

Points Shifted(const Points& points, int dx, int dy) {
    Points out;
    // Moves every point by (dx, dy).
    for (const auto& [x, y] : points) out.insert({x + dx, y + dy});
    return out;
}

// Union of the shape moved to every offset of a side x side block.
Points Spread(const Points& shape, int dx, int dy, int side) {
    Points out;
    // i % side steps across columns and i / side down rows. With side 3 and offset (10, 5) the
    // shape is placed at x 10 to 12 and y 5 to 7, giving a rim one pixel wide on each side of the
    // copy at (11, 6).
    for (int i = 0; i < side * side; ++i) out.merge(Shifted(shape, dx + i % side, dy + i / side));
    return out;
}

// The font is opened once for the whole suite and shared through font_. SetUp skips each test when
// it could not be opened, so font_ is never dereferenced while null.
class FontTest : public testing::Test {
protected:
    static void SetUpTestSuite() { font_ = Font::OpenDefault(); }
    static void TearDownTestSuite() { font_.reset(); }
    void SetUp() override {
        if (!font_) GTEST_SKIP() << "IPAGothic is not installed";
    }

    // The pixels a plain print of text sets, relative to the print position.
    static Points Shape(std::string_view text, double points) {
        // Printing at (100, 100) on a large surface keeps the whole print on the surface, so
        // nothing is clipped before the offset is removed.
        Surface s(1000, 300, kPaper);
        font_->Print(s, text, points, kInk, 100, 100);
        return Shifted(PixelsOf(s, kInk), -100, -100);
    }

    static std::unique_ptr<Font> font_;
};

std::unique_ptr<Font> FontTest::font_;

TEST(FontSizeTest, PointsBecomePixelsAtNinetySixDotsPerInch) {
    // Pixels are points * 96 / 72 rounded to nearest. For example, 16 pt is 21.33 and gives 21,
    // while 20 pt is 26.67 and gives 27.
    const std::pair<double, int> sizes[] = {{12, 16}, {14.25, 19}, {16, 21}, {20, 27}, {24, 32}, {72, 96}, {9, 12}};
    for (const auto& [points, pixels] : sizes) EXPECT_EQ(Font::PixelSize(points), pixels) << points;
}

TEST(FontSizeTest, SizesThatCannotBeDrawnAreZero) {
    // 0.3 pt is 0.4 pixels and rounds to 0. Huge, NaN and infinite sizes give 0 rather than an
    // overflowing conversion.
    for (double points : {0.0, -12.0, 0.3, 1e9, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()})
        EXPECT_EQ(Font::PixelSize(points), 0) << points;
}

TEST(FontFileTest, MissingOrDamagedFontFilesGiveNoFont) {
    EXPECT_EQ(Font::OpenFile("/nonexistent/folder/no-font.ttf"), nullptr);
    const std::filesystem::path junk = std::filesystem::path(testing::TempDir()) / "qr_not_a_font.ttf";
    ASSERT_TRUE(files::WriteAtomic(junk, "this is not a font at all"));
    EXPECT_EQ(Font::OpenFile(junk.string()), nullptr);
    std::filesystem::remove(junk);
}

TEST_F(FontTest, LineHeightIsThePixelSize) {
    for (double points : {12.0, 14.25, 16.0, 20.0, 24.0, 72.0})
        EXPECT_EQ(font_->LineHeight(points), Font::PixelSize(points)) << points;
}

// At 12 pt (16 px) each full-width kana is 16 wide and each ASCII letter 8. At 24 pt each
// full-width digit is 32.
TEST_F(FontTest, FullWidthCharactersAreOneEmAndHalfWidthHalfAnEm) {
    EXPECT_EQ(font_->TextWidth("あいう", 12), 48);
    EXPECT_EQ(font_->TextWidth("０１２３４５", 24), 6 * 32);
    EXPECT_EQ(font_->TextWidth("ABC", 12), 24);
    EXPECT_EQ(font_->TextWidth("", 12), 0);
}

TEST_F(FontTest, GlyphLandsInsideItsCellInTheColourGivenAndLeavesTheRestAlone) {
    struct Case {
        const char* text;
        double points;
    };
    const Case cases[] = {{"あ", 12}, {"馬", 14.25}, {"W", 16}, {"ｇ", 24}, {"漢", 72}, {"j", 12}};
    for (const Case& c : cases) {
        Surface s(200, 200, kPaper);
        const int x = 30, y = 40;
        font_->Print(s, c.text, c.points, kInk, x, y);
        // The cell runs from the print position across TextWidth and down LineHeight. Even
        // descenders such as "j" and "ｇ" must stay inside it.
        const int right = x + font_->TextWidth(c.text, c.points), bottom = y + font_->LineHeight(c.points);
        size_t inked = 0;
        for (int py = 0; py < s.Height(); ++py)
            for (int px = 0; px < s.Width(); ++px) {
                const Pixel p = s.Get(px, py);
                if (p == kPaper) continue;
                ++inked;
                // Any other colour would mean anti-aliased shading.
                EXPECT_EQ(p, kInk) << c.text << " is drawn in one colour, without shades";
                EXPECT_TRUE(px >= x && px < right && py >= y && py < bottom)
                    << c.text << " " << c.points << " pt: pixel " << px << "," << py << " outside the cell";
            }
        EXPECT_GT(inked, 0u) << c.text;
        // Transparent background: most of the cell keeps the paper.
        EXPECT_LT(inked, static_cast<size_t>((right - x) * (bottom - y)) / 2) << c.text;
    }
}

TEST_F(FontTest, PrintingMovesThePictureWithThePosition) {
    // Moving the print position must move the picture by exactly the same amount, with no change
    // of shape.
    const Points here = Shape("記録", 24);
    Surface s(200, 200, kPaper);
    font_->Print(s, "記録", 24, kInk, 57, 61);
    EXPECT_EQ(PixelsOf(s, kInk), Shifted(here, 57, 61));
}

TEST_F(FontTest, TextOffTheEdgesIsClipped) {
    // Positions at the int limits check that the glyph placement arithmetic does not overflow.
    // Every drawn pixel must be part of the unclipped shape.
    const std::pair<int, int> positions[] = {{-10, -7}, {190, 190}, {-500, 0}, {0, 500}, {INT_MIN, INT_MIN},
                                             {INT_MAX, INT_MAX}, {INT_MIN, 5}, {5, INT_MAX}};
    for (const auto& [x, y] : positions) {
        Surface s(200, 200, kPaper);
        font_->Print(s, "端の文字", 24, kInk, x, y);
        const Points all = Shape("端の文字", 24);
        for (const auto& [px, py] : PixelsOf(s, kInk)) {
            // Subtracting in long long keeps the test's own arithmetic from overflowing at INT_MIN
            // and INT_MAX.
            const long long ux = static_cast<long long>(px) - x, uy = static_cast<long long>(py) - y;
            EXPECT_TRUE(all.count({static_cast<int>(ux), static_cast<int>(uy)})) << x << "," << y;
        }
    }
}

TEST_F(FontTest, MalformedTextAndControlCharactersAreHarmless) {
    Surface s(100, 40, kPaper);
    // Invalid UTF-8 bytes must neither crash nor be read past the end.
    font_->Print(s, std::string("\xff\xfe\xc3", 3), 12, kInk, 0, 0);
    font_->Print(s, std::string("a\0b\n\tc", 6), 12, kInk, 0, 20);
    // NUL, newline and tab add no width, so the text measures as "abc".
    EXPECT_EQ(font_->TextWidth(std::string("a\0b\n\tc", 6), 12), font_->TextWidth("abc", 12));
}

TEST_F(FontTest, ZeroOrAbsurdSizesDrawNothing) {
    Surface s(50, 50, kPaper);
    for (double points : {0.0, -5.0, 1e7, std::numeric_limits<double>::quiet_NaN()}) {
        font_->Print(s, "あ", points, kInk, 0, 0);
        EXPECT_EQ(font_->TextWidth("あ", points), 0);
        EXPECT_EQ(font_->LineHeight(points), 0);
    }
    // None of the four sizes may have inked anything.
    EXPECT_EQ(PixelsOf(s, kInk).size(), 0u);
}

TEST_F(FontTest, OutlinedTextHasAWhiteCoreAtPlusOneRimmedInBlack) {
    for (const char* text : {"記録するファイル", "Pause", "Ready!"}) {
        const double points = 24;
        Surface s(400, 60, kPaper);
        PrintOutlined(*font_, s, text, points, 10, 5);
        // The white core is the plain shape moved by (+1, +1).
        const Points core = Shifted(Shape(text, points), 11, 6);
        // The black rim is the shape spread over a 3 x 3 block from the print position. White wins
        // where the two overlap.
        const Points rim = Spread(Shape(text, points), 10, 5, 3);
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                const Pixel expected = core.count({x, y}) ? kWhite : rim.count({x, y}) ? kBlack : kPaper;
                ASSERT_EQ(s.Get(x, y), expected) << text << " at " << x << "," << y;
            }
        // Every white pixel is surrounded on all eight sides by white or black.
        for (const auto& [x, y] : core)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) EXPECT_NE(s.Get(x + dx, y + dy), kPaper) << text;
    }
}

TEST_F(FontTest, HeavyOutlinedTextHasGreyAndBlackRims) {
    const char* text = "ビデオルーム";
    const double points = 20;
    Surface s(300, 50, kPaper);
    PrintHeavyOutlined(*font_, s, text, points, 18, 8);
    const Points shape = Shape(text, points);
    // Layers from the print position (18, 8): white shape at +2, grey spread over 3 x 3 from +1,
    // black spread over 5 x 5 from 0. Each colour wins over the ones below it in this order.
    const Points white = Shifted(shape, 20, 10);
    const Points grey = Spread(shape, 19, 9, 3);
    const Points black = Spread(shape, 18, 8, 5);
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const Pixel expected = white.count({x, y})  ? kWhite
                                   : grey.count({x, y}) ? kGrey
                                   : black.count({x, y}) ? kBlack
                                                         : kPaper;
            ASSERT_EQ(s.Get(x, y), expected) << x << "," << y;
        }
}

TEST_F(FontTest, SpacedTextPutsEachCharacterInItsOwnTwentyPixelCell) {
    for (const char* text : {"０１２３４５", "12R", "Ａ馬名1"}) {
        const int x = 13, y = 22;
        Surface s(200, 60, kPaper);
        // PrintSpaced prints each UTF-8 character at 12 pt at the start of its own 20-pixel cell,
        // whatever the character's own width.
        PrintSpaced(*font_, s, text, kInk, x, y);
        Surface expected(200, 60, kPaper);
        const std::vector<std::string> characters = utf8::Split(text);
        for (size_t n = 0; n < characters.size(); ++n)
            font_->Print(expected, characters[n], 12, kInk, x + 20 * static_cast<int>(n), y);
        EXPECT_EQ(s, expected) << text;
        for (const auto& [px, py] : PixelsOf(s, kInk)) {
            EXPECT_GE(py, y) << text;
            // 12 pt is 16 pixels, so ink must stay in the 16 rows below y.
            EXPECT_LT(py, y + 16) << text << ": printed at size 12";
        }
        // Each cell holds its own character and nothing of its neighbours.
        for (size_t n = 0; n < characters.size(); ++n) {
            const int cell = x + 20 * static_cast<int>(n);
            Points inCell;
            for (const auto& [px, py] : PixelsOf(s, kInk))
                if (px >= cell && px < cell + 20) inCell.insert({px - cell, py - y});
            EXPECT_EQ(inCell, Shape(characters[n], 12)) << text << " character " << n + 1;
        }
    }
}

// Running text keeps its full-width characters in cells but prints a run of
// half-width ones as a word.
TEST_F(FontTest, SpacedWordsPrintHalfWidthRunsAsWords) {
    const int x = 13, y = 22;
    Surface s(400, 60, kPaper);
    PrintSpacedWords(*font_, s, "「Race Start」を", kInk, x, y);
    const int word = font_->TextWidth("Race Start", 12);
    // The closing bracket starts right after the word's measured width, not at the next 20-pixel
    // boundary.
    const int after = x + 20 + word;
    Surface expected(400, 60, kPaper);
    font_->Print(expected, "「", 12, kInk, x, y);
    font_->Print(expected, "Race Start", 12, kInk, x + 20, y);
    font_->Print(expected, "」", 12, kInk, after, y);
    font_->Print(expected, "を", 12, kInk, after + 20, y);
    EXPECT_EQ(s, expected);
    // A cell per letter would be 200 pixels wide; printing the run as a word keeps it shorter.
    EXPECT_LT(word, 10 * 20) << "narrower than a cell a letter";
    // Text without half-width characters is spaced as ever.
    Surface cells(400, 60, kPaper), spaced(400, 60, kPaper);
    PrintSpacedWords(*font_, cells, "Ｆ１２キー", kInk, x, y);
    PrintSpaced(*font_, spaced, "Ｆ１２キー", kInk, x, y);
    // Without half-width characters both functions must give identical surfaces.
    EXPECT_EQ(cells, spaced);
}

TEST_F(FontTest, SpacedTextFarOffTheSurfaceIsHarmless) {
    Surface s(60, 20, kPaper);
    // Cells past INT_MAX or from INT_MIN must not wrap around onto the surface.
    PrintSpaced(*font_, s, "０１２３４５", kInk, INT_MAX - 30, 0);
    PrintSpaced(*font_, s, "０１２３４５", kInk, INT_MIN, 0);
    EXPECT_EQ(PixelsOf(s, kInk).size(), 0u);
    PrintSpaced(*font_, s, "０１２３４５", kInk, -100, 0);  // the sixth cell starts at 0
    // The fifth cell at -20 ends before x 0, so only the sixth character appears.
    EXPECT_EQ(PixelsOf(s, kInk), Shape("５", 12));
}

}  // namespace
}  // namespace qr

namespace qr {
namespace {

// Text width is its byte count here, so widths are easy to count. Lines break at spaces and at
// newlines, and a word longer than the width is cut. A run of spaces collapses to one, and empty
// text gives one empty line. "the horse" is exactly 9 and still fits width 9.
TEST(WrapToWidth, BreaksBetweenWordsAtLineBreaksAndCutsAWordTooLongForALine) {
    const TextMeasure letters = [](std::string_view text) { return static_cast<int>(text.size()); };
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the horse runs", 9, {"the horse", "runs"}},
        {"the horse runs", 14, {"the horse runs"}},
        {"one\ntwo three", 20, {"one", "two three"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"a  b", 3, {"a b"}},
        {"", 5, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapToWidth(c.text, c.width, letters), c.lines) << c.text;
}

}  // namespace
}  // namespace qr
