/*
 * Tests whole-number division rounded to the nearest integer, with exact halves going to the even
 * neighbour.
 */
#include "util/Rounding.h"

#include <gtest/gtest.h>

namespace qr {
namespace {

TEST(Rounding, WholeQuotientsRoundHalvesToEven) {
    struct Case { long long n, d, rounded; };
    const Case cases[] = {
        {0, 10, 0}, {4, 10, 0}, {5, 10, 0}, {6, 10, 1}, {15, 10, 2}, {25, 10, 2},
        {35, 10, 4}, {1234, 10, 123}, {1235, 10, 124}, {1245, 10, 124}, {7, 1, 7},
    };
    // 5/10 and 25/10 are halves that go down to 0 and 2; 15/10 and 35/10 go up to 2 and 4.
    for (const Case& c : cases) EXPECT_EQ(RoundEvenQuotient(c.n, c.d), c.rounded) << c.n << " / " << c.d;
}

TEST(Rounding, WholeQuotientsAgreeWithRoundingTheDivision) {
    // Division in double is correctly rounded, so an exact half such as 15/10 = 1.5 reaches
    // RoundEven exactly and both sides see the same tie.
    for (long long d = 1; d <= 16; ++d)
        for (long long n = 0; n <= 2000; ++n)
            ASSERT_EQ(RoundEvenQuotient(n, d), RoundEven(static_cast<double>(n) / static_cast<double>(d)))
                << n << " / " << d;
}

}  // namespace
}  // namespace qr
