#include "season/WeekCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "season/Calendar.h"
#include "season/Development.h"
#include "season/Planning.h"

namespace qr {
namespace {

// An otherwise empty world in which the test enters horses for one race of the week.
class WeekCardTest : public ::testing::Test {
protected:
    static constexpr int kRace = 6;  // race 7 of the week

    WeekCardTest() {
        world.clock = {2, 5, 2};  // year 2, May, week 2: 7R is 21/2200
        world.gameLevel = kLevelSerious;  // no spare rides unless a test asks for them
        world.patronOwners = {150, 151, 149, 0, 0};
    }

    int32_t Code() const { return RaceCode(world.clock.month, world.clock.week, kRace); }

    // A five-year-old of 1000万下 entered for the test race.
    HorseRecord& Enter(int index, int32_t earnings = 1500, int age = 5) {
        HorseRecord& horse = world.horses[index];
        horse = HorseRecord{};
        horse.name = "ウマ" + std::to_string(index);
        horse.owner = 5;
        horse.age = static_cast<uint8_t>(age);
        horse.peakGroup = 4;
        horse.baseSpeed = 5.0f;
        horse.distanceType = 3;
        horse.earnings = earnings;
        horse.plannedRace = Code();
        return horse;
    }

    // What a horse would be planned to after being dropped from the test race.
    int32_t ReplanOf(int index) {
        WorldState copy = world;
        DevelopHorse(copy, index, false);
        return PlanNextRace(copy, index, kRace);
    }

    const WeekRace& Race() const { return world.weekCard[kRace]; }

    std::set<int> Runners() const {
        std::set<int> runners;
        for (int gate = 0; gate <= Race().lastRunner; ++gate) runners.insert(Race().runners[gate]);
        return runners;
    }

    int GateOf(int horse) const {
        for (int gate = 0; gate <= Race().lastRunner; ++gate) {
            if (Race().runners[gate] == horse) return gate;
        }
        return -1;
    }

    void Build(uint64_t seed = 1, const SeasonHooks& hooks = {}) {
        Rng rng(seed);
        BuildWeekCard(world, rng, hooks);
    }

    WorldState world;
};

TEST_F(WeekCardTest, CardTakesEveryRaceFromTheCalendar) {
    Build();
    for (int index = 0; index < kRacesPerWeek; ++index) {
        const RaceProgramEntry entry = LookupRace(5, 2, index, NamingMode::Card);
        const WeekRace& race = world.weekCard[index];
        EXPECT_EQ(race.name, entry.name);
        EXPECT_EQ(race.distance, entry.distance);
        EXPECT_EQ(race.classCode, entry.classCode);
        EXPECT_EQ(race.grade, entry.grade);
        EXPECT_EQ(race.lastRunner, kRaceNotRun);
        EXPECT_FALSE(RaceRuns(race));
    }
    EXPECT_EQ(world.weekCard[11].name, "春盾賞");
    EXPECT_EQ(world.weekCard[0].name, "3歳未勝利");
    EXPECT_EQ(world.preparedRace, kNoPreparedRace);
}

TEST_F(WeekCardTest, FiveCandidatesDoNotRunAndAreReplanned) {
    std::vector<int32_t> expected;
    for (int h = 400; h < 405; ++h) {
        Enter(h);
        expected.push_back(ReplanOf(h));
    }
    Build();
    EXPECT_EQ(Race().lastRunner, kRaceNotRun);
    for (int h = 400; h < 405; ++h) {
        EXPECT_NE(world.horses[h].plannedRace, Code());
        EXPECT_EQ(world.horses[h].plannedRace, expected[h - 400]);
    }
}

TEST_F(WeekCardTest, SixCandidatesRun) {
    for (int h = 400; h < 406; ++h) Enter(h);
    Build();
    ASSERT_EQ(Race().lastRunner, 5);
    EXPECT_TRUE(RaceRuns(Race()));
    EXPECT_EQ(Runners(), (std::set<int>{400, 401, 402, 403, 404, 405}));
    for (int h = 400; h < 406; ++h) EXPECT_EQ(world.horses[h].plannedRace, Code());
}

TEST_F(WeekCardTest, GateOrderIsDrawn) {
    for (int h = 400; h < 416; ++h) Enter(h);
    std::set<std::vector<int>> orders;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        Build(seed);
        ASSERT_EQ(Race().lastRunner, 15);
        orders.insert(std::vector<int>(Race().runners.begin(), Race().runners.end()));
        EXPECT_EQ(Runners().size(), 16u);
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(WeekCardTest, SeventeenCandidatesKeepSixteenAndReplanTheDroppedOne) {
    // Earnings fall with the index: the 16th horse stands last when the 17th arrives, which
    // outranks none of the first 15 and takes its place.
    for (int h = 0; h < 17; ++h) Enter(400 + h, 3000 - 10 * h);
    const int32_t replanned = ReplanOf(415);
    Build();
    ASSERT_EQ(Race().lastRunner, 15);
    std::set<int> expected;
    for (int h = 400; h < 415; ++h) expected.insert(h);
    expected.insert(416);
    EXPECT_EQ(Runners(), expected);
    EXPECT_EQ(world.horses[415].plannedRace, replanned);
    EXPECT_NE(replanned, Code());
}

TEST_F(WeekCardTest, TheLowestRankedIsDroppedWhenEachNewcomerOutranksTheField) {
    for (int h = 0; h < 17; ++h) Enter(400 + h, 1000 + 10 * h);
    Build();
    ASSERT_EQ(Race().lastRunner, 15);
    EXPECT_EQ(Runners().count(400), 0u);
    EXPECT_NE(world.horses[400].plannedRace, Code());
}

TEST_F(WeekCardTest, YoungHorsesEarningsCountDouble) {
    // A four-year-old with 600 counts as 1200 before July and outranks sixteen older horses with
    // 1000; from July it counts 600 and is the one dropped.
    for (int month : {5, 8}) {
        world.clock.month = static_cast<uint8_t>(month);
        Enter(400, 600, 4);
        for (int h = 401; h < 417; ++h) Enter(h, 1000);
        Build();
        ASSERT_EQ(Race().lastRunner, 15);
        EXPECT_EQ(Runners().count(400), month < 7 ? 1u : 0u) << month;
    }
}

TEST_F(WeekCardTest, DroppedInTheLastWeekOfTheYearWaitsWithNoPlan) {
    world.clock = {3, 12, 4};
    for (int h = 400; h < 405; ++h) Enter(h);
    Build();
    EXPECT_EQ(Race().lastRunner, kRaceNotRun);
    for (int h = 400; h < 405; ++h) EXPECT_EQ(world.horses[h].plannedRace, kNoRaceFound);
}

TEST_F(WeekCardTest, DroppedHorsesMayRunALowerRaceOfTheSameWeek) {
    // Five entries for 8R (21/1400) do not run. Re-planned from the race below, they find 7R
    // (21/2200, which suits them), built after 8R, where a sixth horse is entered: 7R runs.
    for (int h = 400; h < 405; ++h) Enter(h).plannedRace = RaceCode(5, 2, kRace + 1);
    Enter(405);
    Build();
    EXPECT_EQ(world.weekCard[kRace + 1].lastRunner, kRaceNotRun);
    ASSERT_EQ(Race().lastRunner, 5);
    EXPECT_EQ(Runners(), (std::set<int>{400, 401, 402, 403, 404, 405}));
}

TEST_F(WeekCardTest, PatronOwnersAskThePlayer) {
    for (int h = 400; h < 406; ++h) Enter(h);
    world.horses[402].owner = 151;
    world.horses[404].owner = 149;
    world.patronOwners[3] = 5;  // positions 3 and 4 are never asked
    world.patronOwners[4] = 5;
    Build();
    ASSERT_EQ(Race().lastRunner, 5);
    EXPECT_EQ(Race().riders[GateOf(402)], kPlayerJockey);
    EXPECT_EQ(Race().riders[GateOf(404)], kPlayerJockey);
}

TEST_F(WeekCardTest, FeaturedHorseAsksThePlayerWhileDeleteIsHeld) {
    for (int h = 400; h < 406; ++h) Enter(h);
    world.horses[403].owner = kFeaturedOwner;
    int asked = 0;
    SeasonHooks hooks;
    hooks.deleteHeld = [&] {
        ++asked;
        return true;
    };
    Build(3, hooks);
    EXPECT_EQ(Race().riders[GateOf(403)], kPlayerJockey);
    EXPECT_EQ(asked, 1);  // only featured horses look at the key
}

TEST_F(WeekCardTest, PreferredJockeysAndTheFasterHorseFirst) {
    for (int h = 400; h < 406; ++h) Enter(h);
    // 400 and 401 both want jockey 5; 401 is slower and asks jockey 7 next. 402 wants the player.
    // 403 and 404 want jockey 9 and are equally fast: both keep him.
    world.horses[400].preferredJockeys = {5, -1, -1};
    world.horses[401].preferredJockeys = {5, 7, -1};
    world.horses[401].baseSpeed = 4.9f;
    world.horses[402].preferredJockeys = {kPlayerJockey, -1, -1};
    world.horses[403].preferredJockeys = {9, -1, -1};
    world.horses[404].preferredJockeys = {-1, 9, -1};
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Build(seed);
        ASSERT_EQ(Race().lastRunner, 5);
        const auto riderOf = [&](int horse) { return Race().riders[GateOf(horse)]; };
        EXPECT_EQ(riderOf(400), 5);
        // The slower horse keeps jockey 5 only when it stands at an earlier gate than the faster one.
        EXPECT_EQ(riderOf(401), GateOf(401) < GateOf(400) ? 5 : 7) << seed;
        EXPECT_EQ(riderOf(402), kPlayerJockey);
        EXPECT_EQ(riderOf(403), 9);
        EXPECT_EQ(riderOf(404), 9);
        for (int gate = 0; gate <= Race().lastRunner; ++gate) {
            EXPECT_GE(Race().riders[gate], 0);
            EXPECT_LT(Race().riders[gate], kJockeyCount);
        }
    }
}

TEST(JockeyRankingTest, ByYearWinsFromMarchAndCareerWinsBefore) {
    WorldState world;
    for (int j = 0; j < kJockeyCount; ++j) {
        world.jockeys[j].yearWins = j % 5;  // 4, 9, 14 … lead; equal wins keep the lower index first
        world.jockeys[j].careerWins = j == 30 ? 100 : 0;
    }
    world.clock.month = 3;
    const auto ranking = JockeysByWins(world);
    EXPECT_EQ(std::vector<int>(ranking.begin(), ranking.begin() + 8), (std::vector<int>{4, 9, 14, 19, 24, 29, 3, 8}));
    EXPECT_EQ(ranking[30], 30);
    world.clock.month = 2;
    EXPECT_EQ(JockeysByWins(world)[0], 30);
    EXPECT_EQ(JockeysByWins(world)[1], 0);
}

// Share of rides given by lot, counted over many cards of 16 runners without requests.
class RiderLotTest : public WeekCardTest {
protected:
    std::vector<int> CountRiders(int cards) {
        for (int h = 400; h < 416; ++h) Enter(h);
        std::vector<int> counts(kJockeyCount, 0);
        for (int card = 0; card < cards; ++card) {
            for (int h = 400; h < 416; ++h) world.horses[h].plannedRace = Code();
            Build(1000 + card);
            for (int gate = 0; gate <= Race().lastRunner; ++gate) ++counts[Race().riders[gate]];
        }
        return counts;
    }
    static double Share(const std::vector<int>& counts, int jockey) {
        int total = 0;
        for (int count : counts) total += count;
        return static_cast<double>(counts[jockey]) / total;
    }
};

TEST_F(RiderLotTest, SpareRidesForThePlayerByLevel) {
    struct Case { uint8_t level; double share; };
    // Spare chance, plus the player's 1/31 of the lots drawn among all jockeys (year 1, before
    // October, every lot is drawn among all 31).
    const Case cases[] = {
        {kLevelEasy, 0.2 + 0.8 / 31}, {kLevelNormal, 0.1 + 0.9 / 31}, {kLevelHard, 0.1 + 0.9 / 31}, {kLevelSerious, 1.0 / 31},
    };
    world.clock = {1, 7, 1};
    for (const Case& c : cases) {
        world.gameLevel = c.level;
        const auto counts = CountRiders(400);
        EXPECT_NEAR(Share(counts, kPlayerJockey), c.share, 0.015) << int(c.level);
    }
}

TEST_F(RiderLotTest, RankedJockeysGetMoreRidesOnceRecordsExist) {
    world.gameLevel = kLevelSerious;
    for (int j = 0; j < kJockeyCount; ++j) world.jockeys[j].yearWins = j == 12 ? 50 : j == 20 ? 40 : 0;
    // From October of the first year: ranks 0 (jockey 12) and 1 (jockey 20) get 4 % and 3 % of the
    // lots on top of their 1/31 of the other 80 %.
    world.clock = {1, 10, 1};
    auto counts = CountRiders(400);
    EXPECT_NEAR(Share(counts, 12), 0.04 + 0.8 / 31, 0.01);
    EXPECT_NEAR(Share(counts, 20), 0.03 + 0.8 / 31, 0.01);
    // Before October of the first year every lot is drawn among all 31.
    world.clock = {1, 9, 1};
    counts = CountRiders(400);
    EXPECT_NEAR(Share(counts, 12), 1.0 / 31, 0.01);
}

TEST(WeekScreenTextTest, TitleMusicAndButtons) {
    EXPECT_EQ(WeekTitle(GameClock{3, 10, 2}), "3年目10月2週");
    EXPECT_EQ(WeekMusicFile(1), "Bgm_10.dat");
    EXPECT_EQ(WeekMusicFile(3), "Bgm_10.dat");
    EXPECT_EQ(WeekMusicFile(4), "Bgm_11.dat");
    EXPECT_EQ(WeekMusicFile(9), "Bgm_12.dat");
    EXPECT_EQ(WeekMusicFile(12), "Bgm_13.dat");
    WeekRace race;
    race.name = "サマーステイヤーズS";
    EXPECT_EQ(RaceButtonText(race, 10), "[11R]サマーステイヤー");
    race.name = "3歳未勝利";
    EXPECT_EQ(RaceButtonText(race, 0), "[1R]3歳未勝利");
}

TEST(WeekScreenTextTest, RivalJockeyNameByLevel) {
    WorldState world;
    world.gameLevel = kLevelSerious;
    NameRivalJockey(world);
    EXPECT_EQ(world.jockeys[29].name, "デトリ");
    world.gameLevel = kLevelHard;
    NameRivalJockey(world);
    EXPECT_EQ(world.jockeys[29].name, "輪田");
}

}  // namespace
}  // namespace qr
