#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "world/WorldState.h"

// The leading-jockey tables: eighteen ways of ranking the 31 jockeys, the
// player included, by their counters. The awards ceremony shows the first
// three (this year's); the data room shows them all.

namespace qr {

// Kinds come in threes: wins, win rate and top-two rate of this year (0..2),
// of the career (3..5) and of the career on horses of each running style
// (6..8 逃げ, 9..11 先行, 12..14 差し, 15..17 追込).
inline constexpr int kRankingKindCount = 18;
enum RankingKind : int {
    kYearWinsRanking = 0,
    kYearWinRateRanking = 1,
    kYearTopTwoRateRanking = 2,
    kCareerWinsRanking = 3,
};

// "本年度勝利数", "通算先行連対率" …; "" for a kind outside 0..17.
std::string RankingTitle(int kind);

// Rates are shown as decimals; counts as whole numbers.
inline bool IsRateRanking(int kind) { return kind % 3 != 0; }

// A rate in hundred-thousandths: the floor of count / rides x 100000, 0 without rides.
int32_t RateOf(int32_t count, int32_t rides);

// The value a jockey is ranked by. Rates in hundred-thousandths. This year's
// wins are ranked with ties broken by second places (wins x 1000 + seconds);
// every other count is the bare count, so equal counts keep index order.
int32_t RankingValue(const JockeyRecord& jockey, int kind);

// The count a table shows for a count kind's value: the wins for kind 0.
int32_t RankingCount(int kind, int32_t value);

// All 31 jockeys, best first; equal values keep the lower index in front.
std::array<int, kJockeyCount> RankJockeys(const WorldState& world, int kind);

}  // namespace qr
