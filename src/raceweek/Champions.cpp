#include "raceweek/Champions.h"

#include "season/Planning.h"
#include "util/Rounding.h"

namespace qr {

namespace {

constexpr int kYearRatingMode = 1;

int32_t Rate(int32_t count, int32_t rides) {
    // Whole arithmetic: the floor of count / rides x 100000 without rounding errors.
    if (rides <= 0) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(count) * 100000 / rides);
}

void Consider(ChampionSelection& selection, int award, int32_t horse, int32_t rating) {
    // Strictly better only: on equal ratings the lower index keeps the award.
    if (selection.ratings[static_cast<size_t>(award)] < rating) {
        selection.winners[static_cast<size_t>(award)] = horse;
        selection.ratings[static_cast<size_t>(award)] = rating;
    }
}

}  // namespace

int AwardCategory(const HorseRecord& horse) {
    if (horse.sex == 0) {
        if (horse.age == 2) return kTwoYearOldColt;
        if (horse.age == 3) return kThreeYearOldColt;
        return kOlderColt;
    }
    if (horse.age == 2) return kTwoYearOldFilly;
    if (horse.age == 3) return kThreeYearOldFilly;
    return kOlderFilly;
}

ChampionSelection SelectChampions(const WorldState& world) {
    ChampionSelection selection;
    for (int b = 0; b < kHorseCount; ++b) {
        const HorseRecord& horse = world.horses[static_cast<size_t>(b)];
        if (horse.name.empty()) continue;
        const auto rating = static_cast<int32_t>(RoundEven(FormRating(world, b, kYearRatingMode)));
        if (rating <= 0) continue;  // no G1 win in the year
        Consider(selection, kHorseOfTheYear, b, rating);
        Consider(selection, AwardCategory(horse), b, rating);
    }
    return selection;
}

int32_t JockeyRankingValue(const JockeyRecord& jockey, JockeyRanking kind) {
    switch (kind) {
        case JockeyRanking::Wins: return jockey.yearWins * 1000 + jockey.yearSeconds;
        case JockeyRanking::WinRate: return Rate(jockey.yearWins, jockey.yearRides);
        case JockeyRanking::TopTwoRate: return Rate(jockey.yearWins + jockey.yearSeconds, jockey.yearRides);
    }
    return 0;
}

std::array<int, kJockeyCount> RankJockeys(const WorldState& world, JockeyRanking kind) {
    return RankJockeysBy(world, [kind](const JockeyRecord& jockey) { return JockeyRankingValue(jockey, kind); });
}

}  // namespace qr
