/*
 * Runs races unseen inside whole simulated weeks and checks every finished field against the week
 * card and its own order. BrokenFieldRule names the first rule a field breaks, or returns an empty
 * string. The three-year test calls it from the hook that UnseenRaceWeek invokes after each race
 * and keeps the first failure in a captured string. After each AdvanceWeek it asserts on that
 * string, the world invariants and each horse's earnings. A second test runs one race day and
 * checks which races the callback saw.
 */
#include "race/QuickRaceDay.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "season/Career.h"
#include "season/Invariants.h"
#include "season/Rosters.h"
#include "season/WeekCard.h"

namespace qr {
namespace {

// What every finished field keeps: distinct riders, every runner placed once,
// places and times in finishing order, whip stages and stamina in range.
std::string BrokenFieldRule(const WorldState& world, const RaceField& field) {
    const WeekRace& race = world.weekCard[world.selectedRace];
    if (field.lastRunner != race.lastRunner) return "field size";
    if (!field.AllFinished()) return "not finished";
    std::set<int> riders;
    std::set<int> placed;
    for (int k = 0; k <= field.lastRunner; ++k) {
        const Runner& r = field[k];
        if (r.horseIndex != race.runners[k]) return "runner not from the card";
        // insert reports false on a repeat, which catches a jockey riding twice in one field.
        if (!riders.insert(r.jockey).second) return "rider twice";
        if (r.jockey < 0 || r.jockey >= kComputerJockeyCount) return "no computer rider";
        if (r.whipLevel < 0 || r.whipLevel > 2 || r.stamina < 0) return "whip or stamina";
        if (r.oddsText.size() != 4) return "odds text";
        // finishOrder[k] is the gate that finished k-th and finishPlace counts from 1; equal times
        // are allowed, but a later finisher may never have a shorter time.
        const int at = field.finishOrder[k];
        if (!placed.insert(at).second) return "placed twice";
        if (field[at].finishPlace != k + 1) return "place and finishing order differ";
        if (k > 0 && field[at].finishTime < field[field.finishOrder[k - 1]].finishTime) return "times out of order";
    }
    return {};
}

class SeasonWithRacesTest : public ::testing::TestWithParam<uint8_t> {};

// Three seeded years of the whole world with every race run: the world's rules
// hold after every week, every field is sound, and every horse's earnings are
// what its history earned.
TEST_P(SeasonWithRacesTest, KeepsEveryRuleForThreeYears) {
    auto world = std::make_unique<WorldState>();
    auto field = std::make_unique<RaceField>();
    WeekWinners winners;
    // Each level gets its own seed, 2024 plus the level value, so the four instances run different
    // worlds.
    Rng rng(2024 + GetParam());
    FillRosters(*world);
    StartNewGame(*world, rng, GetParam(), "ＱＲ");

    long races = 0;
    std::string broken;
    // Only the first field rule broken is kept, so the message names the earliest race; the
    // week-winner check overwrites it whenever the recorded winner is not the horse at
    // finishOrder[0].
    const WeekHooks hooks = UnseenRaceWeek(*field, winners, [&](const WorldState& w, const RaceField& f) {
        ++races;
        if (broken.empty()) {
            const std::string rule = BrokenFieldRule(w, f);
            if (!rule.empty()) broken = "race " + std::to_string(RaceCode(w.clock.month, w.clock.week, w.selectedRace)) + ": " + rule;
        }
        if (winners[w.selectedRace].horse != w.horses[f[f.finishOrder[0]].horseIndex].name) broken = "week winner";
    });

    for (int week = 0; week < 3 * kWeeksPerYear; ++week) {
        AdvanceWeek(*world, rng, hooks);
        ASSERT_EQ(broken, "");
        const auto rule = FirstBrokenInvariant(*world);
        ASSERT_FALSE(rule.has_value()) << "week " << week << ": " << *rule;
        for (int h = 0; h < kHorseCount; ++h) {
            const HorseRecord& horse = world->horses[h];
            ASSERT_EQ(EarningsFromHistory(horse.history), horse.earnings) << "horse " << h << " in week " << week;
        }
    }
    // Three years of weeks from a new game end with the clock at year 4.
    EXPECT_EQ(world->clock.year, 4);
    EXPECT_GT(races, 1000);
    long rides = 0;
    for (const JockeyRecord& jockey : world->jockeys) rides += jockey.careerRides;
    // Career rides summed over all jockeys must come to more than six per race run.
    EXPECT_GT(rides, races * 6);
}

INSTANTIATE_TEST_SUITE_P(Levels, SeasonWithRacesTest,
                         ::testing::Values(kLevelEasy, kLevelNormal, kLevelHard, kLevelSerious));

TEST(RaceDayUnseen, RunsTheRacesThatRunInOrder) {
    auto world = std::make_unique<WorldState>();
    auto field = std::make_unique<RaceField>();
    WeekWinners winners;
    // A winner left from an earlier week must be cleared for every race that does not run this
    // day.
    winners[4].horse = "前の週";
    Rng rng(5);
    FillRosters(*world);
    StartNewGame(*world, rng, kLevelNormal, "ＱＲ");
    std::vector<int> run;
    RunRaceDayUnseen(*world, *field, rng, winners, [&](const WorldState& w, const RaceField&) { run.push_back(w.selectedRace); });
    std::vector<int> expected;
    for (int race = 0; race < kRacesPerWeek; ++race) {
        if (RaceRuns(world->weekCard[race])) {
            expected.push_back(race);
        } else {
            EXPECT_TRUE(winners[race].horse.empty()) << race;
        }
    }
    // The callback must see the races in card order, skipping those for which RaceRuns is false.
    EXPECT_EQ(run, expected);
    ASSERT_FALSE(run.empty()) << "the first week of a new game has newcomers' races";
}

}  // namespace
}  // namespace qr
