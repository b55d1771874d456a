/*
 * Checks how jockeys are ranked for each ranking kind and how record tables print ranks, rates and
 * counts. RankJockeys orders all jockeys by RankingValue, and ties fall back to index order.
 * RankingCount turns a year-wins value back into the win count that is shown.
 */
#include "raceweek/Rankings.h"

#include <gtest/gtest.h>

#include "raceweek/RecordTables.h"

namespace qr {
namespace {

TEST(JockeyRankings, WinsThenSecondPlaces) {
    WorldState world;
    world.jockeys[4].yearWins = 12;
    world.jockeys[4].yearSeconds = 5;
    world.jockeys[9].yearWins = 12;
    world.jockeys[9].yearSeconds = 7;
    world.jockeys[2].yearWins = 3;
    // Jockeys 9 and 4 tie on 12 wins, so 9's 7 seconds beat 4's 5. Jockey 2 follows with 3 wins,
    // then the jockeys still at zero in index order, so order[30] is 30.
    const auto order = RankJockeys(world, kYearWinsRanking);
    EXPECT_EQ(order[0], 9);
    EXPECT_EQ(order[1], 4);
    EXPECT_EQ(order[2], 2);
    EXPECT_EQ(order[3], 0) << "the rest in index order";
    EXPECT_EQ(order[30], 30);
    // Both show their 12 wins only.
    EXPECT_EQ(RankingCount(kYearWinsRanking, RankingValue(world.jockeys[9], kYearWinsRanking)), 12);
    EXPECT_EQ(RankingCount(kYearWinsRanking, RankingValue(world.jockeys[4], kYearWinsRanking)), 12);
}

TEST(JockeyRankings, RatesWithoutRidesRankLast) {
    WorldState world;
    world.jockeys[6].yearRides = 3;
    world.jockeys[6].yearWins = 3;
    world.jockeys[7].yearRides = 4;
    world.jockeys[7].yearWins = 1;
    world.jockeys[7].yearSeconds = 2;
    // Rates are scaled by 100000: 3 wins from 3 rides is 100000, and 1 win plus 2 seconds from 4
    // rides gives 25000 to win and 75000 in the top two. A jockey with no rides rates 0, so
    // jockeys 0 and 1 follow by index.
    EXPECT_EQ(RankingValue(world.jockeys[6], kYearWinRateRanking), 100000);
    EXPECT_EQ(RankingValue(world.jockeys[7], kYearWinRateRanking), 25000);
    EXPECT_EQ(RankingValue(world.jockeys[7], kYearTopTwoRateRanking), 75000);
    EXPECT_EQ(RankingValue(world.jockeys[0], kYearWinRateRanking), 0);
    const auto order = RankJockeys(world, kYearTopTwoRateRanking);
    EXPECT_EQ(order[0], 6);
    EXPECT_EQ(order[1], 7);
    EXPECT_EQ(order[2], 0);
    EXPECT_EQ(order[3], 1);
}

TEST(JockeyRankings, CareerCountsTieByIndexNotBySecondPlaces) {
    WorldState world;
    world.jockeys[3].careerWins = 40;
    world.jockeys[3].careerSeconds = 1;
    world.jockeys[8].careerWins = 40;
    world.jockeys[8].careerSeconds = 30;
    // Career wins carry no second-place part, so jockey 8's 30 seconds do not lift it above jockey
    // 3.
    const auto order = RankJockeys(world, kCareerWinsRanking);
    EXPECT_EQ(order[0], 3);
    EXPECT_EQ(order[1], 8);
    EXPECT_EQ(RankingCount(kCareerWinsRanking, RankingValue(world.jockeys[8], kCareerWinsRanking)), 40);
}

TEST(JockeyRankings, EveryKindReadsItsOwnCounters) {
    JockeyRecord j;
    j.yearRides = 10, j.yearWins = 2, j.yearSeconds = 3;
    j.careerRides = 300, j.careerWins = 45, j.careerSeconds = 30;
    j.ridesByStyle = {7, 9, 0, 3};
    j.winsByStyle = {1, 3, 0, 3};
    j.secondsByStyle = {2, 0, 0, 0};
    struct Case {
        int kind;
        const char* title;
        int32_t value;
    };
    // Traced from the counters above: kind 0 gives 2003 from 2 wins and 3 seconds. Kind 7 is 1 win
    // in 7 style-0 rides, truncated to 14285. Kind 13 has no style-2 rides and gives 0. Kinds
    // divisible by 3 are counts and the rest are rates.
    for (const Case c : {Case{0, "本年度勝利数", 2003}, Case{1, "本年度勝率", 20000}, Case{2, "本年度連対率", 50000},
                         Case{3, "通算勝利数", 45}, Case{4, "通算勝率", 15000}, Case{5, "通算連対率", 25000},
                         Case{6, "通算逃げ勝利数", 1}, Case{7, "通算逃げ勝率", 14285}, Case{8, "通算逃げ連対率", 42857},
                         Case{10, "通算先行勝率", 33333}, Case{13, "通算差し勝率", 0}, Case{15, "通算追込勝利数", 3},
                         Case{16, "通算追込勝率", 100000}, Case{17, "通算追込連対率", 100000}}) {
        EXPECT_EQ(RankingTitle(c.kind), c.title) << c.kind;
        EXPECT_EQ(RankingValue(j, c.kind), c.value) << c.kind;
        EXPECT_EQ(IsRateRanking(c.kind), c.kind % 3 != 0) << c.kind;
    }
    // Out-of-range kinds give an empty title and a value of 0.
    EXPECT_EQ(RankingTitle(18), "");
    EXPECT_EQ(RankingValue(j, -1), 0);
}

TEST(RecordTableTexts, RanksRatesAndCounts) {
    // Ranks are zero-based, and one-digit ranks are padded on the left to two full-width cells.
    EXPECT_EQ(RankText(0), "　１位");
    EXPECT_EQ(RankText(8), "　９位");
    EXPECT_EQ(RankText(9), "１０位");
    EXPECT_EQ(RankText(14), "１５位");

    // The rate is scaled by 10 to the power of the digit count, and anything above full scale,
    // such as 250000, prints as 1.
    EXPECT_EQ(RateCells(100000, 5), "１．０００００");
    EXPECT_EQ(RateCells(250000, 5), "１．０００００");
    EXPECT_EQ(RateCells(25000, 5), "０．２５０００");
    EXPECT_EQ(RateCells(7, 5), "０．００００７");
    EXPECT_EQ(RateCells(0, 5), "０．０００００");
    EXPECT_EQ(RateCells(1000, 3), "１．０００");
    EXPECT_EQ(RateCells(333, 3), "０．３３３");

    // Counts are right-aligned in the given number of full-width cells, and wider numbers are not
    // cut.
    EXPECT_EQ(CountCells(0, 7), "　　　　　　０");
    EXPECT_EQ(CountCells(1203, 7), "　　　１２０３");
    EXPECT_EQ(CountCells(5, 2), "　５");
    EXPECT_EQ(CountCells(14, 2), "１４");
    EXPECT_EQ(CountCells(123, 2), "１２３") << "a wider number shows in full";
}

}  // namespace
}  // namespace qr
