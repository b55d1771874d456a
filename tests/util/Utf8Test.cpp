/*
 * Tests the UTF-8 helpers used for text entry and display. It covers appending typed text under a
 * character limit and erasing the last character. It also covers turning full-width ASCII into
 * plain ASCII and finding Japanese script anywhere in a text.
 */
#include "util/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace qr {
namespace {

TEST(Utf8TextBox, TypedCharactersAreAddedUpToTheLimitWithoutControlCharacters) {
    struct Case { const char* before; const char* typed; size_t limit; const char* after; };
    const Case cases[] = {
        {"", "abc", 3, "abc"},
        {"ab", "cde", 3, "abc"},                // stops at the limit
        {"abc", "d", 3, "abc"},                 // already full
        {"", "a\tb\x7F" "c\n", 10, "abc"},      // tabs, deletes and line breaks are left out
        {"ＹＯ", "ＵＸ", 3, "ＹＯＵ"},           // the limit counts characters, not bytes
        {"ア", "イ\x1B" "ウエ", 3, "アイウ"},    // a left-out character takes no room
    };
    for (const Case& c : cases) {
        std::string text = c.before;
        // The limit also counts the characters already in the text: "ab" plus "cde" at limit 3
        // keeps only "c". Tab, DEL, line break and ESC are dropped without using any room.
        utf8::AppendTyped(text, c.typed, c.limit);
        EXPECT_EQ(text, c.after) << c.before << " + " << c.typed;
    }
}

TEST(Utf8HalfWidth, FullWidthAsciiAndTheBlankBecomeHalfWidthAndTheRestStays) {
    const struct {
        std::string_view text, half;
    } cases[] = {
        {"Ｓａｍ", "Sam"},          {"ＡＺａｚ０９", "AZaz09"}, {"！？＆．＋＃～", "!?&.+#~"},
        {"Ａ　Ｂ", "A B"},          {"Ｒ2Ｄ", "R2D"},           {"ケン・ヒロ", "ケン・ヒロ"},
        {"ターフ☆", "ターフ☆"},    {"武々", "武々"},           {"", ""},
    };
    // Only full-width ASCII forms and the ideographic space change. Katakana, the middle dot, ☆,
    // kanji and an already half-width 2 pass through unchanged.
    for (const auto& c : cases) EXPECT_EQ(utf8::HalfWidthForms(c.text), c.half) << c.text;
}

TEST(Utf8TextBox, EraseLastRemovesOneWholeCharacter) {
    struct Case { const char* before; const char* after; };
    const Case cases[] = {{"ＹＯＵ", "ＹＯ"}, {"aア", "a"}, {"a", ""}, {"", ""}};
    for (const Case& c : cases) {
        std::string text = c.before;
        // A multibyte character is removed in one step, never leaving some of its bytes behind. An
        // empty text stays empty.
        utf8::EraseLast(text);
        EXPECT_EQ(text, c.after) << c.before;
    }
}

TEST(Utf8HalfWidth, JapaneseScriptIsFoundAnywhereInAText) {
    struct Case { const char* text; bool japanese; };
    const Case cases[] = {
        {"Race Start", false}, {"↑ ¥1,000 é", false}, {"Sam", false}, {"", false},
        {"Ｓａｍ", true}, {"2歳", true}, {"ダリアS", true}, {"a　b", true}, {"１", true}, {"。", true},
    };
    // Full-width letters and digits, kanji, katakana, the ideographic space and "。" count as
    // Japanese. The arrow, the yen sign and é do not.
    for (const Case& c : cases) EXPECT_EQ(utf8::HoldsJapanese(c.text), c.japanese) << c.text;
}

}  // namespace
}  // namespace qr
