/*
 * Tests placeholder filling, language code lookup, and the fallback to Japanese when a catalogue
 * cannot be loaded.
 */
#include "util/Language.h"

#include <gtest/gtest.h>

namespace qr {
namespace {

TEST(Fill, PutsEachValueAtItsPlaceInAnyOrder) {
    struct Case {
        std::string_view pattern;
        std::string expected;
    };
    const Case cases[] = {
        {"ファイル{1}に記録しました（{2}）", "ファイル３に記録しました（Data/File3.dat）"},
        {"Saved in {2} as file {1}", "Saved in Data/File3.dat as file ３"},
        {"{1}{1}", "３３"},
        {"{{1} stays", "{1} stays"},
        {"{3} has no value", "{3} has no value"},
        {"ends with {", "ends with {"},
    };
    // Placeholders are 1-based and can repeat or appear in any order. "{{" gives a literal "{",
    // and a placeholder with no value, or a trailing "{", stays as written.
    for (const Case& c : cases) EXPECT_EQ(Fill(c.pattern, {"３", "Data/File3.dat"}), c.expected) << c.pattern;
}

TEST(Language, CodesRoundTripAndUnknownCodesAreRefused) {
    EXPECT_EQ(LanguageByCode("ja"), Language::Japanese);
    EXPECT_EQ(LanguageByCode("en"), Language::English);
    // Code matching is case-sensitive, and an empty code is refused.
    EXPECT_EQ(LanguageByCode("EN"), std::nullopt);
    EXPECT_EQ(LanguageByCode(""), std::nullopt);
    EXPECT_EQ(LanguageCode(Language::English), "en");
}

TEST(Language, JapaneseTextsStandAsTheyAreAndAMissingCatalogueKeepsJapanese) {
    EXPECT_STREQ(Tr("戻る"), "戻る");
    // Loading from a folder with no catalogue fails, and Japanese stays the current language.
    EXPECT_FALSE(SetLanguage(Language::English, "/nonexistent"));
    EXPECT_EQ(CurrentLanguage(), Language::Japanese);
    EXPECT_STREQ(Tr("戻る"), "戻る");
}

}  // namespace
}  // namespace qr
