/*
 * Tests for the fixed colour tables: PaletteColour covers 16 entries, BracketColour 8 with a
 * matching BracketTextColour, and SilksColour 14. Each lookup takes a plain int index, so the
 * tests also probe negative, too-large and extreme indices. An index outside a table gives black,
 * while bracket text outside the table gives white, to stay readable on that black frame.
 */
#include "gfx/Colours.h"

#include <gtest/gtest.h>

#include <climits>

namespace qr {
namespace {

TEST(ColoursTest, PaletteHasTheClassicSixteenColours) {
    // Index bits pick channels: 1 blue, 2 green, 4 red. Indices 1 to 6 are these at 128, and 9 to
    // 14 are the same at 255. Index 7 is light grey (192) and 8 dark grey (128).
    const Pixel expected[16] = {
        Rgb(0, 0, 0),       Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
        Rgb(128, 0, 0),     Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
        Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
        Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255),
    };
    for (int number = 0; number < 16; ++number) EXPECT_EQ(PaletteColour(number), expected[number]) << number;
}

TEST(ColoursTest, BracketFramesAndTheirTextColours) {
    struct Row {
        Pixel frame, text;
    };
    const Pixel black = Rgb(0, 0, 0), white = Rgb(255, 255, 255);
    // Light frames (white, yellow) get black text. Every other frame gets white.
    const Row expected[8] = {
        {Rgb(255, 255, 255), black}, {Rgb(0, 0, 0), white},     {Rgb(255, 0, 0), white},    {Rgb(0, 0, 255), white},
        {Rgb(255, 255, 0), black},   {Rgb(0, 128, 0), white},   {Rgb(255, 165, 0), white},  {Rgb(255, 20, 147), white},
    };
    for (int bracket = 0; bracket < 8; ++bracket) {
        EXPECT_EQ(BracketColour(bracket), expected[bracket].frame) << bracket;
        EXPECT_EQ(BracketTextColour(bracket), expected[bracket].text) << bracket;
    }
}

TEST(ColoursTest, SilksColours) {
    const Pixel expected[14] = {
        Rgb(255, 255, 255), Rgb(0, 0, 0),     Rgb(255, 0, 0),     Rgb(0, 0, 255),     Rgb(255, 255, 0),
        Rgb(0, 160, 0),     Rgb(128, 0, 192), Rgb(255, 128, 255), Rgb(0, 255, 255),   Rgb(128, 96, 0),
        Rgb(160, 0, 0),     Rgb(192, 128, 255), Rgb(160, 160, 160), Rgb(255, 160, 0),
    };
    for (int index = 0; index < 14; ++index) EXPECT_EQ(SilksColour(index), expected[index]) << index;
}

TEST(ColoursTest, IndicesOutsideTheTablesGiveBlack) {
    // INT_MIN and INT_MAX check that the bounds test on both ends holds without any overflow in
    // the index arithmetic.
    for (int index : {-1, INT_MIN, 16, 100, INT_MAX}) EXPECT_EQ(PaletteColour(index), kBlack) << index;
    for (int index : {8, -1, 9, INT_MIN, INT_MAX}) EXPECT_EQ(BracketColour(index), kBlack) << index;
    for (int index : {14, -1, 15, INT_MIN, INT_MAX}) EXPECT_EQ(SilksColour(index), kBlack) << index;
}

TEST(ColoursTest, TextOnABracketOutsideTheTableIsWhiteToReadOnItsBlackFrame) {
    for (int bracket : {8, -1, 99, INT_MIN, INT_MAX}) EXPECT_EQ(BracketTextColour(bracket), kWhite) << bracket;
}

}  // namespace
}  // namespace qr
