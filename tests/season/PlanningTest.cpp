#include "season/Planning.h"

#include <gtest/gtest.h>

#include <map>

#include "season/Calendar.h"
#include "season/Development.h"

namespace qr {
namespace {

constexpr int kMale = 0;
constexpr int kFemale = 1;

// A world with one horse at index `kHorse`, at stable 0 whose policy the test sets.
class PlanningTest : public ::testing::Test {
protected:
    static constexpr int kHorse = 420;

    HorseRecord& Horse() { return world.horses[kHorse]; }

    // A horse of the given age and class whose suitable range the test chooses.
    HorseRecord& MakeHorse(int age, int horseClass, int sex, int32_t minDistance, int32_t maxDistance) {
        HorseRecord& horse = Horse();
        horse = HorseRecord{};
        horse.name = "プランテスト";
        horse.age = static_cast<uint8_t>(age);
        horse.sex = static_cast<uint8_t>(sex);
        horse.horseClass = static_cast<uint8_t>(horseClass);
        horse.minDistance = minDistance;
        horse.maxDistance = maxDistance;
        horse.stable = 0;
        horse.speed = 5.0f;
        return horse;
    }

    // Records a race the horse ran (place 5 of 10).
    void AddRace(int month, int week, int raceIndex) {
        HistoryRecord record;
        record.raceCode = RaceCode(month, week, raceIndex);
        record.place = 5;
        record.popularity = 3;
        record.jockey = 4;
        record.runners = 10;
        record.finishTime = 1234;
        AppendHistory(Horse().history, record);
        ++Horse().starts;
    }

    void SetClock(int month, int week) {
        world.clock.month = static_cast<uint8_t>(month);
        world.clock.week = static_cast<uint8_t>(week);
    }
    void SetPolicy(int policy) { world.stables[0].policy = static_cast<int16_t>(policy); }

    int32_t Plan(int mode = -1) { return PlanNextRace(world, kHorse, mode); }

    WorldState world;
};

int AbsoluteWeekOf(int32_t code) { return AbsoluteWeek(RaceCodeMonth(code), RaceCodeWeek(code)); }
const RaceSlot& SlotOf(int32_t code) {
    return CalendarSlot(RaceCodeMonth(code), RaceCodeWeek(code), RaceCodeIndex(code));
}

// ---------------------------------------------------------------- SearchRace

TEST(SearchRaceTest, ScansDownFromTheFirstRaceThenWeekByWeek) {
    // 1-1 holds 20/1400 (index 2) and 20/1600 (index 3); index 11 would be searched first.
    EXPECT_EQ(SearchRace(1, 1, {20}, -1, 1400, 1600, kMale, SearchLimit::Weeks(1), 0), 1103);
    EXPECT_EQ(SearchRace(1, 1, {20}, 2, 1400, 1600, kMale, SearchLimit::Weeks(1), 0), 1102);
    EXPECT_EQ(SearchRace(1, 1, {20}, 1, 1400, 1600, kMale, SearchLimit::Weeks(1), 0), 0);
    // Without a week count the scan goes on to 1-2, whose 20/1200 is too short and 20/1800 too long,
    // and finds the next 1400/1600 500万下 race in 1-4 (20/1600 at index 3).
    EXPECT_EQ(SearchRace(1, 1, {20}, 1, 1400, 1600, kMale, SearchLimit::Unlimited(), 0), 1403);
}

TEST(SearchRaceTest, WeekCountIncludesTheStartWeek) {
    // 22/3000: 1-1 index 9, then 4-2 index 9. Two weeks from 1-1 reach it, none from 1-2 for 12 weeks.
    EXPECT_EQ(SearchRace(1, 1, {22}, -1, 3000, 3000, kMale, SearchLimit::Weeks(1), 0), 1109);
    EXPECT_EQ(SearchRace(1, 2, {22}, -1, 3000, 3000, kMale, SearchLimit::Weeks(12), 0), 0);
    EXPECT_EQ(SearchRace(1, 2, {22}, -1, 3000, 3000, kMale, SearchLimit::Weeks(13), 0), 4209);
}

TEST(SearchRaceTest, DeadlineMonthIsNeverSearched) {
    EXPECT_EQ(SearchRace(4, 1, {22}, -1, 3000, 3000, kMale, SearchLimit::UntilMonth(5), 0), 4209);
    EXPECT_EQ(SearchRace(4, 1, {22}, -1, 3000, 3000, kMale, SearchLimit::UntilMonth(4), 0), 0);
    EXPECT_EQ(SearchRace(3, 4, {22}, -1, 3000, 3000, kMale, SearchLimit::UntilMonth(4), 0), 0);
}

TEST(SearchRaceTest, StopsAtTheLastWeekOfTheYear) {
    // The unnamed G3 of 12-4 is the year's last 22/1200; nothing follows it.
    EXPECT_EQ(SearchRace(12, 4, {22}, -1, 1200, 1200, kMale, SearchLimit::Unlimited(), 0), 12408);
    EXPECT_EQ(SearchRace(12, 4, {22}, 7, 1200, 1200, kMale, SearchLimit::Unlimited(), 0), 0);
    EXPECT_EQ(SearchRace(13, 1, {22}, -1, 0, 9999, kMale, SearchLimit::Unlimited(), 0), 0);
}

TEST(SearchRaceTest, MonthZeroRunsOnIntoJanuary) {
    // A start no rule has set: a few weeks find nothing, an open search reaches January.
    EXPECT_EQ(SearchRace(0, 0, {10}, -1, 1200, 1200, kMale, SearchLimit::Weeks(4), 0), 0);
    EXPECT_EQ(SearchRace(0, 0, {10}, -1, 1200, 1200, kMale, SearchLimit::Weeks(5), 0), 0);
    EXPECT_EQ(SearchRace(0, 0, {10}, -1, 1200, 1200, kMale, SearchLimit::Weeks(6), 0), 1100);
    EXPECT_EQ(SearchRace(0, 0, {10}, -1, 1200, 1200, kMale, SearchLimit::Unlimited(), 0), 1100);
}

TEST(SearchRaceTest, GradeLimit) {
    // 23 over 1200: 3-1 "特急杯" G3 (race 11), 3-4 "稲妻杯" G1 (race 12) ...
    EXPECT_EQ(SearchRace(3, 1, {23}, -1, 1200, 1200, kMale, SearchLimit::Unlimited(), 0), 3110);
    EXPECT_EQ(SearchRace(3, 1, {23}, -1, 1200, 1200, kMale, SearchLimit::Unlimited(), 3), 3110);
    EXPECT_EQ(SearchRace(3, 1, {23}, -1, 1200, 1200, kMale, SearchLimit::Unlimited(), 2), 3411);
    EXPECT_EQ(SearchRace(3, 1, {23}, -1, 1200, 1200, kMale, SearchLimit::Unlimited(), 1), 3411);
    // From April the summer sprints (G3) are passed over by G1/G2 searches: "秋旬S" (G2), then
    // "スプリントキングC" (G1).
    EXPECT_EQ(SearchRace(4, 1, {23}, -1, 1200, 1200, kMale, SearchLimit::Unlimited(), 3), 7111);
    EXPECT_EQ(SearchRace(4, 1, {23}, -1, 1200, 1200, kMale, SearchLimit::Unlimited(), 2), 9111);
    EXPECT_EQ(SearchRace(4, 1, {23}, -1, 1200, 1200, kMale, SearchLimit::Unlimited(), 1), 9411);
    // "大雪S" (1-2, no grade) is found only without a grade limit.
    EXPECT_EQ(SearchRace(1, 1, {23}, -1, 1200, 1200, kMale, SearchLimit::Weeks(2), 0), 1210);
    EXPECT_EQ(SearchRace(1, 1, {23}, -1, 1200, 1200, kMale, SearchLimit::Weeks(2), 3), 0);
}

TEST(SearchRaceTest, FillyTriesTheFilliesRacesOverTwiceTheWeeksFirst) {
    // "アメジスト賞" (92, 1600, 2-4) lies within 8 weeks of 2-1; no {12} 1600 race within 4.
    EXPECT_EQ(SearchRace(2, 1, {12}, -1, 1600, 1600, kFemale, SearchLimit::Weeks(4), 0), 2410);
    EXPECT_EQ(SearchRace(2, 1, {12}, -1, 1600, 1600, kMale, SearchLimit::Weeks(4), 0), 0);
    // From 1-1 the open "ギムレット記念" (12, 1600, 1-2) comes first for a colt; a filly's fillies
    // pass over 8 weeks (1-1..2-4) finds "アメジスト賞" before her open pass is made.
    EXPECT_EQ(SearchRace(1, 1, {12}, -1, 1600, 1600, kMale, SearchLimit::Weeks(4), 0), 1211);
    EXPECT_EQ(SearchRace(1, 1, {12}, -1, 1600, 1600, kFemale, SearchLimit::Weeks(4), 0), 2410);
    // Beyond 8 weeks the filly falls back to her open pass.
    EXPECT_EQ(SearchRace(1, 1, {12}, -1, 1600, 1600, kFemale, SearchLimit::Weeks(3), 0), 1211);
}

TEST(SearchRaceTest, FillyWithoutWeekCountSearchesBothAtOnce) {
    // Unlimited from 1-3: the first 1600 race of {12, 92} in scan order is "アメジスト賞" (2-4),
    // then the three-year-old stakes "3歳マイルC" (5-3); a colt only gets the latter.
    EXPECT_EQ(SearchRace(1, 3, {12}, -1, 1600, 1600, kFemale, SearchLimit::Unlimited(), 0), 2410);
    EXPECT_EQ(SearchRace(1, 3, {12}, -1, 1600, 1600, kMale, SearchLimit::Unlimited(), 0), 5311);
    EXPECT_EQ(SearchRace(1, 3, {12}, -1, 1600, 1600, kFemale, SearchLimit::UntilMonth(3), 0), 2410);
}

TEST(SearchRaceTest, ColtNeverEntersAFilliesRace) {
    for (int month = 1; month <= 12; ++month) {
        for (int week = 1; week <= 4; ++week) {
            for (SearchLimit limit : {SearchLimit::Unlimited(), SearchLimit::Weeks(3), SearchLimit::UntilMonth(12)}) {
                const int32_t race = SearchRace(month, week, {4, 12, 23}, -1, 0, 9999, kMale, limit, 0);
                if (race != 0) {
                    EXPECT_LT(SlotOf(race).classCode, kFilliesOffset) << race;
                }
            }
        }
    }
}

// ---------------------------------------------------------------- debut

TEST(DebutTest, EveryNewcomerIsPlannedIntoANewcomerRace) {
    std::map<int32_t, int> perRace;
    for (int position = 0; position < kCropSize; ++position) {
        const int32_t race = DebutRace(position);
        ASSERT_NE(race, 0) << position;
        EXPECT_EQ(SlotOf(race).classCode, kClassNewcomer2) << position;
        ++perRace[race];
    }
    for (const auto& [race, count] : perRace) {
        EXPECT_EQ(count, RaceCodeMonth(race) == 7 ? 6 : 8) << race;
    }
    EXPECT_EQ(perRace.size(), 12u + 8u + 8u);
    EXPECT_EQ(DebutRace(0), 7104);
    EXPECT_EQ(DebutRace(71), 7407);
    EXPECT_EQ(DebutRace(72), 8105);
    EXPECT_EQ(DebutRace(199), 9405);
    EXPECT_EQ(DebutRace(200), 0);
    EXPECT_EQ(DebutRace(-1), 0);
}

TEST_F(PlanningTest, NewcomerDroppedFromItsDebutKeepsTheSameCode) {
    SetClock(7, 2);
    MakeHorse(2, kHorseClassNewcomer, kMale, 1000, 1500);
    world.horses[17] = Horse();
    EXPECT_EQ(PlanNextRace(world, 17, -1), DebutRace(17));
    EXPECT_EQ(PlanNextRace(world, 17, 6), DebutRace(17));
}

// ---------------------------------------------------------------- rest weeks

struct RestCase {
    int policy;
    int32_t expected;
};

TEST_F(PlanningTest, RestWeeksCountFromTheLastRace) {
    // A four-year-old of 500万下 that ran in 5-1 and fits any distance takes the first 500万下
    // race of its start week: R = 0 and 1 give 5-3 (L + 2), R = 2 gives 5-4 (L + 3), R = 3 6-1.
    const RestCase cases[] = {{2, 5304}, {102, 5304}, {202, 5404}, {302, 6103}};
    for (const RestCase& c : cases) {
        SetPolicy(c.policy);
        SetClock(5, 1);
        MakeHorse(4, kHorseClass500, kMale, 1000, 3000);
        AddRace(5, 1, 3);
        EXPECT_EQ(Plan(), c.expected) << c.policy;
        EXPECT_GE(AbsoluteWeekOf(Plan()), AbsoluteWeek(5, 1) + RestWeeks(world.stables[0]) + 1);
    }
}

TEST_F(PlanningTest, LastRaceOfThePreviousYearCountsFromItsWeekOfTheMonth) {
    // At the year-end planning (January) a race in 12-4 gives L = 0: with R = 1 the start is
    // week 2 of the year (1-3). A race in 11-3 gives L = -1 and the same start.
    SetPolicy(102);
    SetClock(1, 1);
    MakeHorse(5, kHorseClass500, kMale, 1200, 1200);
    AddRace(12, 4, 4);
    EXPECT_EQ(Plan(), 1303);  // 20/1200 of 1-3
    MakeHorse(5, kHorseClass500, kMale, 1200, 1200);
    AddRace(11, 3, 4);
    // L < 0: the start stays before January; the 4-week search finds nothing, the open search the
    // first 1200 500万下 race of January.
    EXPECT_EQ(Plan(), 1203);  // 20/1200 of 1-2 (1-1 has none)
}

// ---------------------------------------------------------------- strictness

struct StrictnessCase {
    int policy;
    int32_t minDistance;
    int32_t maxDistance;
    int32_t expected;
};

TEST_F(PlanningTest, StableStrictnessWidensTheRange) {
    // A five-year-old of 1000万下 dropped from race index 0 of 1-1 looks from 1-2. No 1000 or 1100
    // metre 1000万下 race lies within 4 weeks; the open search widens the range by the stable's
    // margin: ±200 finds 21/1200 in 2-1, ±100 the 21/1000 of 3-4 (or 21/1200 of 2-1 for 1100), exact
    // the 21/1000 of 3-4 for 1000 and nothing at all for 1100.
    const StrictnessCase cases[] = {
        {0, 1000, 1000, 2107}, {1, 1000, 1000, 3406}, {2, 1000, 1000, 3406},
        {0, 1100, 1100, 2107}, {1, 1100, 1100, 2107}, {2, 1100, 1100, 0},
    };
    for (const StrictnessCase& c : cases) {
        SetPolicy(c.policy);
        SetClock(1, 1);
        MakeHorse(5, kHorseClass1000, kMale, c.minDistance, c.maxDistance);
        EXPECT_EQ(Plan(0), c.expected) << c.policy << " " << c.minDistance;
    }
}

// ---------------------------------------------------------------- modes

TEST_F(PlanningTest, DroppedHorseLooksBelowItsRaceOrFromNextWeek) {
    SetPolicy(2);
    SetClock(1, 1);
    MakeHorse(4, kHorseClass500, kMale, 1000, 3000);
    // 1-1: 500万下 at indices 2..5. Dropped from index 4: index 3 next; from index 2: none this
    // week, then 1-2 from index 11 (20/3000 at 6); from index 0 (mode 0): 1-2 likewise.
    EXPECT_EQ(Plan(5), 1104);
    EXPECT_EQ(Plan(4), 1103);
    EXPECT_EQ(Plan(3), 1102);
    EXPECT_EQ(Plan(2), 1206);
    EXPECT_EQ(Plan(0), 1206);
}

TEST_F(PlanningTest, NothingIsPlannedInTheLastWeekOfTheYear) {
    SetClock(12, 4);
    for (int mode : {-1, 0, 1, 5, 11}) {
        MakeHorse(5, kHorseClass500, kMale, 1000, 3000);
        EXPECT_EQ(Plan(mode), 0) << mode;
        MakeHorse(2, kHorseClassMaiden, kFemale, 1000, 3000);
        AddRace(12, 3, 1);
        EXPECT_EQ(Plan(mode), 0) << mode;
    }
    // One week earlier a dropped horse still finds the last week's races.
    SetClock(12, 3);
    MakeHorse(5, kHorseClass500, kMale, 1000, 3000);
    EXPECT_EQ(Plan(0), 12404);
}

TEST_F(PlanningTest, EmptySlotKeepsNoPlan) {
    Horse() = HorseRecord{};
    SetClock(3, 2);
    EXPECT_EQ(Plan(), kNoPlan);
}

// ---------------------------------------------------------------- class rules

TEST_F(PlanningTest, ThreeYearOldOf500FallsBackToTheOlderRulesAndWaitsForJuly) {
    // No 3歳500万下 or three-year-old stakes race over 1000 m exists; the older rules hold a
    // three-year-old back until 7-1 and the first 1000 m 500万下 race after that is 9-1, index 2.
    SetPolicy(2);  // S = 2: the range is never widened
    SetClock(1, 1);
    MakeHorse(3, kHorseClass500, kMale, 1000, 1000);
    Horse().wins = 1;
    AddRace(12, 2, 5);
    EXPECT_EQ(Plan(), 9102);
    EXPECT_EQ(Plan(0), 9102);
}

TEST_F(PlanningTest, ThreeYearOldMaidenMovesOnToTheOlderRacesFromAugust) {
    // A maiden after a race in 7-4: no 3歳未勝利 race is left in July's range, so the search
    // turns to 500万下 from 8-2.
    SetPolicy(100);
    SetClock(7, 4);
    MakeHorse(3, kHorseClassMaiden, kMale, 1400, 1400);
    AddRace(7, 4, 0);
    EXPECT_EQ(Plan(), 8204);  // relaxed 1200..1600: 20/1200 at index 4 of 8-2
}

TEST_F(PlanningTest, TwoYearOldOpenAimsAtAG1FirstAndFilliesAtTheirs) {
    // After a race in 11-2 a G1 is tried at L + 2 for two weeks (11-4, 12-1). A colt finds none
    // there and goes on from L + R' + 1 to "2歳チャンピオンC" (12-2); a filly finds "2歳女王杯" (12-1).
    SetPolicy(102);
    SetClock(11, 2);
    MakeHorse(2, kHorseClassOpen, kMale, 1300, 1900);
    AddRace(11, 2, 9);
    EXPECT_EQ(Plan(), 12211);
    MakeHorse(2, kHorseClassOpen, kFemale, 1300, 1900);
    AddRace(11, 2, 9);
    EXPECT_EQ(Plan(), 12111);
}

TEST_F(PlanningTest, TwoYearOldWinnerAimingAtStakes) {
    // 2歳500万下 after a race in 8-1 with R' = 1: start 8-3. A stakes-aiming stable looks at {4}
    // for 4 weeks first ("フレッシュC", 8-4, 1400), others take {4, 3} (also 8-4's race, as {3}
    // holds only named races in 8-2, 9-2 and later).
    SetClock(8, 1);
    for (int policy : {112, 102}) {
        SetPolicy(policy);
        MakeHorse(2, kHorseClass500, kMale, 1200, 1400);
        AddRace(8, 1, 0);
        EXPECT_EQ(Plan(), 8411) << policy;
    }
}

TEST_F(PlanningTest, FourYearOldOf1600AimingAtStakesRefusesAGradedRace) {
    // After a race in 1-4 (L = 3, R' = 1) the start is 2-2. {23} over 1200 within 2 weeks is
    // "ビロードS" (2-2, G3): refused. The 1600万下 search then finds 22/1200 of 2-3.
    SetPolicy(112);
    SetClock(1, 4);
    MakeHorse(4, kHorseClass1600, kMale, 1200, 1200);
    AddRace(1, 4, 9);
    EXPECT_EQ(Plan(), 2310);
    // Without the stakes aim the same 1600万下 race.
    SetPolicy(102);
    MakeHorse(4, kHorseClass1600, kMale, 1200, 1200);
    AddRace(1, 4, 9);
    EXPECT_EQ(Plan(), 2310);
}

TEST_F(PlanningTest, FourYearOldOf1600AimingAtStakesTakesAnOpenRace) {
    // After a race in 3-4 the start is 4-2; "春陽S" (23, 3200, no grade) is in 4-1 (too early),
    // "メトロポリタンS" (23, 2400, no grade) in 4-3 within two weeks: taken.
    SetPolicy(112);
    SetClock(3, 4);
    MakeHorse(5, kHorseClass1600, kMale, 2400, 2400);
    AddRace(3, 4, 9);
    EXPECT_EQ(Plan(), 4309);
}

struct OpenCase {
    const char* what;
    int32_t earnings;
    int distanceType;
    int32_t expected;
};

TEST_F(PlanningTest, OlderOpenHorseByEarnings) {
    // A five-year-old open horse planned at the year end without a race this year (start before
    // January), range 1600 exact, stable R = 0, S = 2.
    //  - E > 14999: not before March; 4 weeks of G1/G2 from 3-1: none at 1600; until month 7:
    //    "スプリングマイルS" (4-4 race 11, G2).
    //  - 10999 < E: G1/G2 from January: "寒梅記念" is G3, so 4-4 as well.
    //  - 6999 < E: any graded: "寒梅記念" (2-1 race 12, G3).
    //  - otherwise any open race: the same.
    const OpenCase cases[] = {
        {"champion", 20000, 2, 4410}, {"G2 horse", 12000, 2, 4410}, {"graded", 8000, 2, 2111}, {"plain", 100, 2, 2111},
    };
    for (const OpenCase& c : cases) {
        SetPolicy(2);
        SetClock(1, 1);
        MakeHorse(5, kHorseClassOpen, kMale, 1600, 1600);
        Horse().earnings = c.earnings;
        Horse().distanceType = static_cast<uint8_t>(c.distanceType);
        EXPECT_EQ(Plan(), c.expected) << c.what;
    }
}

TEST_F(PlanningTest, OlderChampionTakesASummerBreak) {
    // E > 14999 planned in June over 2000: no G1/G2 {23} 2000 race before July after 6-3; the
    // break lasts until 8-1 (distance type 0..1) or 9-1 (longer types).
    SetPolicy(2);
    SetClock(6, 3);
    MakeHorse(5, kHorseClassOpen, kMale, 2000, 2000);
    Horse().earnings = 20000;
    Horse().distanceType = 1;
    EXPECT_EQ(Plan(0), 8311);  // "北陸記念" (G2)
    Horse().distanceType = 3;
    EXPECT_EQ(Plan(0), 10411);  // September has no G1/G2 open race over 2000; "秋盾賞" (G1) in 10-4
}

TEST_F(PlanningTest, ThreeYearOldOpenInJanuaryAimsAtTheSpringGradedRaces) {
    // A rich three-year-old at the year-end planning: from 3-1, three-year-old stakes of any grade.
    SetPolicy(2);
    SetClock(1, 1);
    MakeHorse(3, kHorseClassOpen, kMale, 2000, 2000);
    Horse().earnings = 4500;
    Horse().wins = 2;
    AddRace(12, 2, 11);
    EXPECT_EQ(Plan(), 3211);  // "クラシックロードS" (12, 2000, G2)
}

// ---------------------------------------------------------------- FormRating

TEST_F(PlanningTest, FormRatingOfAnUnracedHorseIsThreeSpeedSquares) {
    MakeHorse(2, kHorseClassNewcomer, kMale, 1000, 1500).speed = 4.8f;
    EXPECT_DOUBLE_EQ(FormRating(world, kHorse, 0), 3.0 * 4.8f * 4.8f);
    EXPECT_EQ(FormRating(world, kHorse, 1), 0.0);
}

void AddResult(HorseRecord& horse, int32_t raceCode, int place, int runners) {
    HistoryRecord record;
    record.raceCode = raceCode;
    record.place = place;
    record.popularity = 1;
    record.runners = runners;
    record.finishTime = 1500;
    AppendHistory(horse.history, record);
    ++horse.starts;
}

TEST_F(PlanningTest, FormRatingPointsByClassAndPlace) {
    struct Case { int32_t race; int place; int runners; double points; };
    const Case cases[] = {
        {6211, 1, 16, 130 + 20.0},                      // "ダービー" G1 won
        {4311, 1, 16, 127 + 20.0},                      // "ダイアモンド賞" (92, G1): 3 less
        {11102, 5, 10, 20 / 3.0 + 6 / 10.0 * 20},       // 500万下, c = 3 (5 <= 10 / 2)
        {11102, 6, 10, 20 / 4.0 + 5 / 10.0 * 20},       // c = 4
        {1100, 2, 8, 10 / 2.0 + 7 / 8.0 * 20},          // 3歳未勝利
        {1106, 3, 12, 40 / 2.0 + 10 / 12.0 * 20},       // 3歳500万下
        {12408, 1, 14, 60 + 20.0},                      // the unnamed G3 counts as 1600万下
        {1210, 4, 9, 70 / 3.0 + 6 / 9.0 * 20},          // "大雪S", open without grade: c = 3 (4 <= 4.5)
        {1210, 5, 9, 70 / 4.0 + 5 / 9.0 * 20},          // c = 4
    };
    for (const Case& c : cases) {
        MakeHorse(5, kHorseClassOpen, kMale, 1000, 3000).speed = 0.0f;
        AddResult(Horse(), c.race, c.place, c.runners);
        EXPECT_NEAR(FormRating(world, kHorse, 0), c.points, 1e-9) << c.race;
    }
}

TEST_F(PlanningTest, FormRatingModeZeroTakesTheLastThreeRaces) {
    MakeHorse(5, kHorseClassOpen, kMale, 1000, 3000).speed = 5.0f;
    AddResult(Horse(), 6211, 1, 16);     // oldest: not counted once three newer exist
    AddResult(Horse(), 11102, 5, 10);
    AddResult(Horse(), 1100, 2, 8);
    EXPECT_NEAR(FormRating(world, kHorse, 0), 150 + (20 / 3.0 + 12) + (5 + 17.5), 1e-9);
    AddResult(Horse(), 1106, 3, 12);
    EXPECT_NEAR(FormRating(world, kHorse, 0), (20 / 3.0 + 12) + (5 + 17.5) + (20 + 10 / 12.0 * 20), 1e-9);
}

TEST_F(PlanningTest, FormRatingModeOneWeighsTheYearOfAG1Winner) {
    MakeHorse(4, kHorseClassOpen, kMale, 1000, 3000).speed = 5.0f;
    AddResult(Horse(), 11102, 5, 10);  // last year's November
    AddResult(Horse(), 6211, 1, 16);   // this year's Derby
    // The Derby, then November shows the change of year: added, and the walk stops.
    EXPECT_NEAR(FormRating(world, kHorse, 1), 150 + 20 / 3.0 + 12, 1e-9);

    MakeHorse(4, kHorseClassOpen, kMale, 1000, 3000).speed = 5.0f;
    AddResult(Horse(), 6211, 1, 16);
    AddResult(Horse(), 11102, 5, 10);
    // The whole history lies in the year: every race, then one unraced step.
    EXPECT_NEAR(FormRating(world, kHorse, 1), 150 + 20 / 3.0 + 12 + 25, 1e-9);

    MakeHorse(4, kHorseClassOpen, kMale, 1000, 3000).speed = 5.0f;
    AddResult(Horse(), 6211, 2, 16);  // second in the G1 only
    AddResult(Horse(), 11102, 1, 10);
    EXPECT_EQ(FormRating(world, kHorse, 1), 0.0);
}

}  // namespace
}  // namespace qr
