#include "season/Career.h"

#include <gtest/gtest.h>

#include <memory>

#include "season/CrudeRaces.h"
#include "season/Invariants.h"
#include "season/Rosters.h"
#include "season/WeekCard.h"

namespace qr {
namespace {

std::unique_ptr<WorldState> NewWorld(uint8_t level, uint64_t seed, Rng& rng) {
    auto world = std::make_unique<WorldState>();
    rng.Seed(seed);
    FillRosters(*world);
    StartNewGame(*world, rng, level, "テスト");
    return world;
}

TEST(CareerTest, StepClockTurnsMonthsAndYears) {
    struct Case { GameClock before; GameClock after; bool newYear; };
    const Case cases[] = {
        {{1, 7, 1}, {1, 7, 2}, false},
        {{1, 7, 4}, {1, 8, 1}, false},
        {{3, 11, 4}, {3, 12, 1}, false},
        {{3, 12, 3}, {3, 12, 4}, false},
        {{3, 12, 4}, {4, 1, 1}, true},
    };
    for (const Case& c : cases) {
        GameClock clock = c.before;
        EXPECT_EQ(StepClock(clock), c.newYear);
        EXPECT_EQ(clock.year, c.after.year);
        EXPECT_EQ(clock.month, c.after.month);
        EXPECT_EQ(clock.week, c.after.week);
    }
}

TEST(CareerTest, NewGameStartsInJulyOfYearOneWithTheFirstCropAndCard) {
    Rng rng;
    auto world = NewWorld(kLevelNormal, 11, rng);
    EXPECT_EQ(world->clock.year, 1);
    EXPECT_EQ(world->clock.month, 7);
    EXPECT_EQ(world->clock.week, 1);
    EXPECT_EQ(world->gameLevel, kLevelNormal);
    EXPECT_EQ(world->jockeys[kPlayerJockey].name, "テスト");
    EXPECT_EQ(world->jockeys[29].name, "輪田");
    for (int h = 0; h < kHorseCount; ++h) EXPECT_EQ(world->horses[h].name.empty(), h >= kCropSize) << h;
    // July, week 1: the three newcomer races run with their six planned debutants each.
    for (int index : {4, 5, 6}) EXPECT_EQ(world->weekCard[index].lastRunner, 5) << index;
    EXPECT_EQ(FirstBrokenInvariant(*world), std::nullopt);
}

TEST(CareerTest, HighestLevelRenamesTheRival) {
    Rng rng;
    auto world = NewWorld(kLevelSerious, 3, rng);
    EXPECT_EQ(world->jockeys[29].name, "デトリ");
}

TEST(CareerTest, AdvanceWeekRunsTheRacesAndTheYearEndInOrder) {
    Rng rng;
    auto world = NewWorld(kLevelEasy, 5, rng);
    world->clock = {1, 12, 3};
    std::vector<std::string> calls;
    WeekHooks hooks;
    hooks.runRaces = [&](WorldState& w, Rng&) {
        calls.push_back("races " + std::to_string(w.clock.month) + "-" + std::to_string(w.clock.week));
    };
    hooks.beforeTurnover = [&](const WorldState& w) {
        calls.push_back("awards " + std::to_string(w.clock.year) + " " + std::to_string(w.horses[0].age));
    };
    AdvanceWeek(*world, rng, hooks);
    AdvanceWeek(*world, rng, hooks);
    // The ceremony sees the new year on the clock and the horses still of last year's age.
    EXPECT_EQ(calls, (std::vector<std::string>{"races 12-3", "races 12-4", "awards 2 2"}));
    EXPECT_EQ(world->clock.year, 2);
    EXPECT_EQ(world->horses[200].age, 3);  // the first crop moved up a band
    EXPECT_EQ(world->horses[0].age, 2);    // and a new one arrived
}

// A seeded world raced week by week keeps every rule of the world, and every plan made after a race
// lies in a later week.
class SeasonRunTest : public ::testing::TestWithParam<uint8_t> {};

TEST_P(SeasonRunTest, WorldKeepsItsRulesWeekByWeek) {
    Rng rng;
    auto world = NewWorld(GetParam(), 100 + GetParam(), rng);
    test::CrudeRaces races;
    WeekHooks hooks;
    hooks.runRaces = std::ref(races);
    int racesRun = 0;
    const int weeks = 3 * kWeeksPerYear;  // from July of year 1 into the fourth season
    for (int week = 0; week < weeks; ++week) {
        for (const WeekRace& race : world->weekCard) racesRun += RaceRuns(race) ? 1 : 0;
        AdvanceWeek(*world, rng, hooks);
        const auto broken = FirstBrokenInvariant(*world);
        ASSERT_EQ(broken, std::nullopt) << "after week " << week;
    }
    EXPECT_TRUE(races.pastPlans.empty()) << races.pastPlans.front();
    EXPECT_EQ(world->clock.year, 4);
    int raced = 0;
    for (const HorseRecord& horse : world->horses) raced += horse.starts > 0 ? 1 : 0;
    EXPECT_GT(racesRun, 900);  // the calendar fills as the bands do
    EXPECT_EQ(raced, 560);     // every horse of the three older bands has raced
}

INSTANTIATE_TEST_SUITE_P(Levels, SeasonRunTest, ::testing::Values(kLevelEasy, kLevelSerious));

}  // namespace
}  // namespace qr
