/*
 * Tests the game's character codes: one code for each character of a text, one-byte and two-byte
 * characters alike. It also tests the lookups from a single character to its code and back.
 */
#include "world/CharacterCodes.h"

#include <gtest/gtest.h>

namespace qr {
namespace {

TEST(CharacterCodes, OneCodePerCharacterOfOneOrTwoBytes) {
    const struct {
        const char* text;
        std::vector<uint32_t> codes;
    } cases[] = {
        {"ハーツ", {0x836E, 0x815B, 0x8363}},
        {"ハツ", {0x836E, 0x8363}},
        {"A1 ", {0x41, 0x31, 0x20}},
        {"ｱＡ", {0xB1, 0x8260}},            // half-width katakana take one byte
        {"é騎", {0x10000 + 0xE9, 0x8B52}},  // no code: after every code
        {"", {}},
    };
    // A character without a code gets 0x10000 plus its Unicode value, so é (U+00E9) gives 0x100E9,
    // above every two-byte code.
    for (const auto& c : cases) EXPECT_EQ(CharacterCodes(c.text), c.codes) << c.text;
}

TEST(CharacterCodes, ACodeAndItsCharacterGoBothWays) {
    EXPECT_EQ(CharacterCode("ー"), 0x815Bu);
    EXPECT_EQ(CharacterOfCode(0x815B), "ー");
    EXPECT_EQ(CharacterCode("A"), 0x41u);
    EXPECT_EQ(CharacterOfCode(0x41), "A");
    // é has no code and "AB" is two characters, so both lookups come back empty.
    EXPECT_FALSE(CharacterCode("é"));
    EXPECT_FALSE(CharacterCode("AB")) << "one character only";
}

}  // namespace
}  // namespace qr
