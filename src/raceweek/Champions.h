#pragma once
#include <array>
#include <cstdint>

#include "world/WorldState.h"

// The year's honours: the jockey rankings and the champion horses, chosen
// before the year-end step from the year just ended. The ceremony shows them;
// choosing them needs no screen.

namespace qr {

// The seven horse awards, in the order the ceremony lists them.
enum Award : int {
    kHorseOfTheYear = 0,    // every horse
    kOlderColt = 1,         // males of age 4 or more
    kOlderFilly = 2,        // females of age 4 or more
    kThreeYearOldColt = 3,
    kThreeYearOldFilly = 4,
    kTwoYearOldColt = 5,
    kTwoYearOldFilly = 6,
};
inline constexpr int kAwardCount = 7;

struct ChampionSelection {
    std::array<int32_t, kAwardCount> winners{-1, -1, -1, -1, -1, -1, -1};  // HorseTable index, -1 none
    std::array<int32_t, kAwardCount> ratings{-1, -1, -1, -1, -1, -1, -1};  // the winner's year rating
};

// The award category of a horse besides horse of the year, by sex and age.
int AwardCategory(const HorseRecord& horse);

// Each award goes to the horse with the highest year rating; only a horse
// that won a G1 race in the year has one. Equal ratings leave the award with
// the lower HorseTable index.
ChampionSelection SelectChampions(const WorldState& world);

// The three jockey rankings of the year.
enum class JockeyRanking : uint8_t {
    Wins,      // wins, ties broken by second places
    WinRate,   // wins per ride
    TopTwoRate // wins and second places per ride
};

// The value a jockey is ranked by (rates in hundred-thousandths; 0 without rides).
int32_t JockeyRankingValue(const JockeyRecord& jockey, JockeyRanking kind);

// All 31 jockeys, best first; equal values keep the lower index in front.
std::array<int, kJockeyCount> RankJockeys(const WorldState& world, JockeyRanking kind);

}  // namespace qr
