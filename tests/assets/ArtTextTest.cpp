/*
 * Checks the art text parser. It reads comments, settings, palettes and grids, and each parse
 * fault reports its source name and line as "test:N".
 */
#include <gtest/gtest.h>

#include "ArtText.h"

namespace qr {
namespace {

TEST(ArtText, ReadsPalettesGridsAndSettings) {
    // In this text "." is declared clear, hex digits may be upper or lower case, a colour's
    // trailing name may be left out, and "at 4 5" sets the grid position.
    const auto book = assetgen::ParseArt(
        "# a comment\n"
        "set speed 3 fast\n"
        "palette warm Sunny day\n"
        ". none\n"
        "r #ff0000 red\n"
        "# inside a palette too\n"
        "g #00FF00\n"
        "end\n"
        "grid two at 4 5\n"
        "r.g\n"
        "g#r\n"
        "end\n",
        "test");
    const auto& palette = book.FindPalette("warm");
    EXPECT_EQ(palette.title, "Sunny day");
    EXPECT_TRUE(palette.IsClear('.'));
    EXPECT_EQ(palette.Colour('r'), Rgb(255, 0, 0));
    EXPECT_EQ(palette.Colour('g'), Rgb(0, 255, 0));
    const auto& grid = book.FindGrid("two");
    EXPECT_EQ(grid.Width(), 3);
    EXPECT_EQ(grid.Height(), 2);
    EXPECT_EQ(grid.x, 4);
    EXPECT_EQ(grid.At(1, 1), '#');
    // Reading outside the grid's three columns gives '.'.
    EXPECT_EQ(grid.At(5, 0), '.');
    EXPECT_EQ(book.IntSetting("speed"), 3);

    Surface s(3, 2, kBlack);
    // '#' appears in the grid but has no entry in the palette, so painting throws.
    EXPECT_THROW(assetgen::PaintGrid(s, grid, palette, 0, 0), std::runtime_error) << "'#' has no colour";
}

TEST(ArtText, FaultsNameTheirLine) {
    struct Case {
        const char* text;
        const char* where;
    };
    // The faults are a ragged grid row, a five-digit hex colour, a palette key used twice, a grid
    // with no "end" (reported at the last line read), and an unknown directive.
    const Case cases[] = {
        {"grid g\nabc\nab\nend\n", "test:3"},
        {"palette p\nx #12345\nend\n", "test:2"},
        {"palette p\nx #123456\nx #654321\nend\n", "test:3"},
        {"grid g\nabc\n", "test:2"},
        {"colour x\n", "test:1"},
    };
    for (const auto& c : cases) {
        try {
            assetgen::ParseArt(c.text, "test");
            // Reaching this line means invalid text was accepted.
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qr
