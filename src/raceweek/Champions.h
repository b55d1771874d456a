#pragma once
#include <array>
#include <cstdint>

#include "world/WorldState.h"

// The year's champion horses, chosen before the year-end step from the year
// just ended. The ceremony shows them; choosing them needs no screen. (The
// jockey rankings it shows are those of raceweek/Rankings.h.)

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

}  // namespace qr
