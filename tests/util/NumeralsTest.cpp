/*
 * Tests number words: English ordinal suffixes, and under the Japanese default the full-width
 * digits, plain month and money words, and race times.
 */
#include "util/Numerals.h"

#include <gtest/gtest.h>

#include "util/Language.h"

namespace qr {
namespace {

TEST(Numerals, EnglishOrdinalsTakeTheirSuffixFromTheLastTwoDigits) {
    const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                 {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                 {22, "22nd"}, {111, "111th"}, {101, "101st"}};
    // 11, 12 and 13 take "th" whatever their last digit, and so does 111. 101 ends in 01 and takes
    // "st".
    for (const auto& [place, text] : cases) EXPECT_EQ(EnglishOrdinal(place), text);
}

// Japanese is the default: the texts the screens always showed.
TEST(Numerals, JapaneseKeepsFullWidthDigitsAndItsTimes) {
    ASSERT_FALSE(InEnglish());
    EXPECT_EQ(Digits(305), "３０５");
    EXPECT_EQ(Digits(-5), "-５");
    EXPECT_EQ(Digits(-305), "-３０５");
    // The smallest long long has no positive counterpart, yet all its digits come out.
    EXPECT_EQ(Digits(-9223372036854775807LL - 1), "-９２２３３７２０３６８５４７７５８０８");
    EXPECT_EQ(MonthWord(4), "4");
    EXPECT_EQ(ShortMonthWord(11), "11");
    EXPECT_EQ(MoneyText(1234), "1234");
    // 952 tenths of a second are 95.2 s, which is 1 minute 35.2. A negative time shows as zero.
    EXPECT_EQ(RaceTimeText(952), "１：３５．２");
    EXPECT_EQ(RaceTimeText(-5), "０：００．０");
}

}  // namespace
}  // namespace qr
