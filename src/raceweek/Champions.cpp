/*
 * Picks the year's champion horses: every named horse with a positive year form rating competes
 * for horse of the year and for the award of its sex and age category, and the highest rating wins
 * each.
 */
#include "raceweek/Champions.h"

#include "season/Planning.h"
#include "util/Rounding.h"

namespace qr {

namespace {

constexpr int kYearRatingMode = 1;

void Consider(ChampionSelection& selection, int award, int32_t horse, int32_t rating) {
    // Strictly better only: on equal ratings the lower index keeps the award.
    if (selection.ratings[static_cast<size_t>(award)] < rating) {
        selection.winners[static_cast<size_t>(award)] = horse;
        selection.ratings[static_cast<size_t>(award)] = rating;
    }
}

}  // namespace

int AwardCategory(const HorseRecord& horse) {
    // Sex 0 goes to the colt awards and any other value to the filly ones; any age but 2 or 3
    // counts as older, e.g. sex 1 at age 5 is kOlderFilly.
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

}  // namespace qr
