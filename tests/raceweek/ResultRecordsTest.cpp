/*
 * Tests RecordRaceResult, which writes a finished race into the world. It appends a history record
 * to each runner and bumps horse and jockey counters. It also applies the prize, updates preferred
 * riders, recomputes class and the next planned race, and fills the week's winner row. The other
 * suites cover the helpers this relies on: UpdatePreferredRiders, the RacePrize table,
 * NextRunningRace and EarningsFromHistory, which replays the prize table over a stored history.
 */
#include "raceweek/ResultRecords.h"

#include <gtest/gtest.h>

#include <string>

#include "season/Calendar.h"
#include "season/Development.h"
#include "season/Planning.h"
#include "season/Rosters.h"
#include "support/NamedCase.h"

namespace qr {
namespace {

using test::PrintTo;

// Race 2 (index 1) of July, week 1 of the first year, with 12 runners:
// horses 40..51 in gates 0..11, ridden by jockeys 0..11 except gate 5, which
// the player rides. Popularity: gates 0, 1, 5, 2, 3, … The test sets the
// finishing order.
class RecordRaceResultTest : public ::testing::Test {
protected:
    // Race index 1 in month 7, week 1 has race code 7101: the month, the week, then a two-digit
    // race number.
    static constexpr int kRace = 1;
    static constexpr int kRunners = 12;
    static constexpr int kPlayerGate = 5;

    RecordRaceResultTest() {
        FillRosters(world);
        world.clock = {1, 7, 1};
        world.selectedRace = kRace;
        WeekRace& race = world.weekCard[kRace];
        // lastRunner holds the index of the last runner, which is 11 for 12 runners, on both the
        // card and the field.
        race.lastRunner = kRunners - 1;
        field.lastRunner = kRunners - 1;
        for (int gate = 0; gate < kRunners; ++gate) {
            const int h = 40 + gate;
            HorseRecord& horse = world.horses[h];
            horse = HorseRecord{};
            horse.name = "ケッカ" + std::to_string(gate);
            horse.age = 2;
            horse.sex = static_cast<uint8_t>(gate % 2);
            horse.peakGroup = 1;
            horse.baseSpeed = 5.0f;
            horse.distanceType = 2;
            horse.stable = static_cast<int16_t>(gate);
            horse.styleCode = static_cast<uint8_t>(gate);
            // RaceCode(7, 1, kRace) matches the 7101 that is read back from each history record.
            horse.plannedRace = RaceCode(7, 1, kRace);
            DevelopHorse(world, h, false);
            race.runners[gate] = h;
            Runner& r = field[gate];
            r.horseIndex = h;
            // Gate 5 goes to kPlayerJockey and every other gate to the jockey with the gate's
            // number, so each rider's counters can be checked per gate.
            r.jockey = static_cast<int16_t>(gate == kPlayerGate ? kPlayerJockey : gate);
        }
        // ratingOrder lists gates from the favourite down, so popularity is the position plus one.
        // Gate 5 at position 2 is third favourite, and gate 2 at position 3 is fourth.
        const int popularity[kRunners] = {0, 1, 5, 2, 3, 4, 6, 7, 8, 9, 10, 11};
        for (int k = 0; k < kRunners; ++k) field.ratingOrder[k] = popularity[k];
    }

    // Finishing order by gate; times of 72.5 s and a tenth more per place.
    void Finish(std::initializer_list<int> gates) {
        int k = 0;
        for (int gate : gates) {
            // finishOrder is indexed by position and finishPlace is one-based. finishTime is in
            // tenths of a second, so the k-th gate listed gets 725 + k.
            field.finishOrder[k] = gate;
            field[gate].finishPlace = k + 1;
            field[gate].finishTime = 725 + k;
            ++k;
        }
        field.finishedCount = k;
    }

    HorseRecord& HorseAt(int gate) { return world.horses[40 + gate]; }

    WorldState world;
    RaceField field;
    // Filled by RecordRaceResult with each race's winning horse and rider names.
    WeekWinners winners;
};

TEST_F(RecordRaceResultTest, ThePlayerWinsOnTheThirdFavourite) {
    Finish({5, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11});
    // The return equals the player's zero-based finishing position: 0 here, and 5 in the next
    // test, where gate 5 finishes sixth.
    EXPECT_EQ(RecordRaceResult(world, field, winners), 0);

    const HorseRecord& horse = HorseAt(kPlayerGate);
    // The record is fixed-width fields joined together: race code 07101, place 01, popularity 03,
    // the rider's code, 12 runners and time 0725.
    EXPECT_EQ(horse.history, "07101" "01" "03" "30" "12" "0725");
    EXPECT_EQ(horse.starts, 1);
    EXPECT_EQ(horse.wins, 1);
    EXPECT_EQ(horse.earnings, 500) << "1st of a 500万下 race";
    EXPECT_EQ(horse.preferredJockeys[0], kPlayerJockey);
    // Class and next planned race must equal what DerivedHorseClass and PlanNextRace compute for
    // the horse once the new record is in place.
    EXPECT_EQ(horse.horseClass, DerivedHorseClass(horse, 7));
    EXPECT_EQ(horse.plannedRace, PlanNextRace(world, 40 + kPlayerGate, -1));

    const JockeyRecord& player = world.jockeys[kPlayerJockey];
    // Per-style counters are indexed by RunningStyle of the horse's style code, not by the raw
    // code.
    const int style = RunningStyle(horse.styleCode);
    EXPECT_EQ(player.yearRides, 1);
    EXPECT_EQ(player.careerRides, 1);
    EXPECT_EQ(player.yearWins, 1);
    EXPECT_EQ(player.careerWins, 1);
    EXPECT_EQ(player.winsByStyle[style], 1);
    EXPECT_EQ(player.ridesByStyle[style], 1);

    EXPECT_EQ(winners[kRace].horse, horse.name);
    EXPECT_EQ(winners[kRace].rider, "ＹＯＵ");
    EXPECT_TRUE(winners[0].horse.empty());
}

TEST_F(RecordRaceResultTest, EveryRunnerGetsItsRecordAndEveryRiderItsRide) {
    Finish({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    EXPECT_EQ(RecordRaceResult(world, field, winners), 5);
    for (int gate = 0; gate < kRunners; ++gate) {
        const HorseRecord& horse = HorseAt(gate);
        ASSERT_EQ(horse.history.size(), kHistoryRecordLength) << gate;
        const auto record = ParseHistoryRecord(horse.history);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->raceCode, 7101);
        EXPECT_EQ(record->place, gate + 1);
        EXPECT_EQ(record->runners, 12);
        EXPECT_EQ(record->finishTime, 725 + gate);
        EXPECT_EQ(horse.starts, 1);
        EXPECT_EQ(horse.wins, gate == 0 ? 1 : 0);
        const int rider = gate == kPlayerGate ? kPlayerJockey : gate;
        EXPECT_EQ(record->jockey, rider);
        EXPECT_EQ(world.jockeys[rider].yearRides, 1);
    }
    EXPECT_EQ(ParseHistoryRecord(HorseAt(5).history)->popularity, 3);
    EXPECT_EQ(ParseHistoryRecord(HorseAt(2).history)->popularity, 4);
    // Only the runner-up's rider gains a second place. Jockey 2, whose horse came third, gets
    // none.
    EXPECT_EQ(world.jockeys[1].yearSeconds, 1);
    EXPECT_EQ(world.jockeys[1].careerSeconds, 1);
    EXPECT_EQ(world.jockeys[1].secondsByStyle[RunningStyle(HorseAt(1).styleCode)], 1);
    EXPECT_EQ(world.jockeys[2].yearSeconds, 0);
    EXPECT_EQ(HorseAt(1).earnings, 0) << "2nd of an ungraded race earns nothing";
    EXPECT_EQ(winners[kRace].rider, world.jockeys[0].name);
}

TEST_F(RecordRaceResultTest, RecordsAppendToTheHistory) {
    // One earlier record and one start are seeded first, so the new record must be appended and
    // starts must continue from 1.
    HorseAt(3).history = FormatHistoryRecord({.raceCode = 7002, .place = 4, .popularity = 2, .jockey = 3,
                                              .runners = 10, .finishTime = 800});
    HorseAt(3).starts = 1;
    Finish({3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11});
    RecordRaceResult(world, field, winners);
    EXPECT_EQ(HistoryCount(HorseAt(3).history), 2);
    EXPECT_EQ(LastHistory(HorseAt(3).history)->raceCode, 7101);
    EXPECT_EQ(HorseAt(3).starts, 2);
}

struct PreferenceCase {
    const char* what;
    std::array<int16_t, 3> before;
    int place;
    int popularity;
    int16_t rider;
    std::array<int16_t, 3> after;
};

class PreferredRidersTest : public ::testing::TestWithParam<PreferenceCase> {};

TEST_P(PreferredRidersTest, Update) {
    const PreferenceCase& c = GetParam();
    // Each list has three slots, with -1 for an empty one, and place and popularity are
    // zero-based. In these cases a rider who finishes three or more places below its popularity is
    // removed and the riders after it shift up. A top-three finish no worse than its popularity
    // inserts the rider at its place index and pushes the last slot out. On an empty list even a
    // third place lands in slot 0.
    EXPECT_EQ(UpdatePreferredRiders(c.before, c.place, c.popularity, c.rider), c.after) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferredRidersTest,
    ::testing::Values(
        PreferenceCase{"empty list, as good as its popularity", {-1, -1, -1}, 2, 2, 4, {4, -1, -1}},
        PreferenceCase{"empty list, better than its popularity", {-1, -1, -1}, 0, 5, 4, {4, -1, -1}},
        PreferenceCase{"empty list, worse than its popularity", {-1, -1, -1}, 3, 2, 4, {-1, -1, -1}},
        PreferenceCase{"third favourite 6th: the rider loses its place", {7, 8, 9}, 5, 2, 8, {7, 9, -1}},
        PreferenceCase{"third favourite 5th: kept", {7, 8, 9}, 4, 2, 8, {7, 8, 9}},
        PreferenceCase{"the first rider loses its place", {7, 8, 9}, 6, 1, 7, {8, 9, -1}},
        PreferenceCase{"the third rider loses its place", {7, 8, 9}, 6, 1, 9, {7, 8, -1}},
        PreferenceCase{"a rider not on the list loses nothing", {7, 8, 9}, 6, 1, 3, {7, 8, 9}},
        PreferenceCase{"a winner goes first", {7, 8, 9}, 0, 5, 4, {4, 7, 8}},
        PreferenceCase{"a second goes second", {7, 8, 9}, 1, 5, 4, {7, 4, 8}},
        PreferenceCase{"a third goes last", {7, 8, 9}, 2, 5, 4, {7, 8, 4}},
        PreferenceCase{"a rider may stand twice", {7, 8, 9}, 0, 0, 7, {7, 7, 8}},
        PreferenceCase{"the player too", {7, -1, -1}, 0, 3, kPlayerJockey, {kPlayerJockey, 7, -1}}));

struct PrizeCase {
    const char* what;
    int place;
    int lastRunner;
    int classCode;
    int grade;
    int32_t earnings;
    int32_t prize;
};

class PrizeTableTest : public ::testing::TestWithParam<PrizeCase> {};

TEST_P(PrizeTableTest, Row) {
    const PrizeCase& c = GetParam();
    // The place is zero-based, and lastRunner is the index of the last runner.
    EXPECT_EQ(RacePrize(c.place, c.lastRunner, c.classCode, c.grade, c.earnings), c.prize) << c.what;
}

// A graded win pays 6000, 4000 or 3000 by grade whatever the class, and an ungraded win pays by
// class code. Seconds pay only in graded races, and thirds pay nothing. A runner whose place
// equals lastRunner in a class-23 race loses up to 1000 of its earnings: 500 earned loses 500, and
// 5000 loses 1000. The fillies-only and 1600万下 class codes lose nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, PrizeTableTest,
    ::testing::Values(
        PrizeCase{"1st G1", 0, 15, 23, 1, 0, 6000}, PrizeCase{"1st G2", 0, 15, 12, 2, 0, 4000},
        PrizeCase{"1st G3", 0, 15, 4, 3, 0, 3000}, PrizeCase{"1st 2歳新馬", 0, 15, 1, 0, 0, 400},
        PrizeCase{"1st 2歳未勝利", 0, 15, 2, 0, 0, 400}, PrizeCase{"1st 2歳500万下", 0, 15, 3, 0, 0, 500},
        PrizeCase{"1st 2歳オープン", 0, 15, 4, 0, 0, 1000}, PrizeCase{"1st 3歳未勝利", 0, 15, 10, 0, 0, 400},
        PrizeCase{"1st 3歳500万下", 0, 15, 11, 0, 0, 500}, PrizeCase{"1st 3歳オープン", 0, 15, 12, 0, 0, 1000},
        PrizeCase{"1st 500万下", 0, 15, 20, 0, 0, 500}, PrizeCase{"1st 1000万下", 0, 15, 21, 0, 0, 600},
        PrizeCase{"1st 1600万下", 0, 15, 22, 0, 0, 900}, PrizeCase{"1st オープン", 0, 15, 23, 0, 0, 1000},
        PrizeCase{"1st fillies-only G1", 0, 15, 103, 1, 0, 6000},
        PrizeCase{"1st fillies-only G2", 0, 15, 92, 2, 0, 4000},
        PrizeCase{"1st fillies-only without grade matches no row", 0, 15, 84, 0, 0, 0},
        PrizeCase{"2nd G1", 1, 15, 23, 1, 0, 3000}, PrizeCase{"2nd G2", 1, 15, 23, 2, 0, 2000},
        PrizeCase{"2nd G3", 1, 15, 12, 3, 0, 1500}, PrizeCase{"2nd without grade", 1, 15, 23, 0, 0, 0},
        PrizeCase{"3rd G1", 2, 15, 23, 1, 0, 0},
        PrizeCase{"last of an open G1, earnings below 1000", 15, 15, 23, 1, 500, -500},
        PrizeCase{"last of an open G1, earnings of exactly 1000", 15, 15, 23, 1, 1000, -1000},
        PrizeCase{"last of an open race, rich horse", 9, 9, 23, 0, 5000, -1000},
        PrizeCase{"last of an open race, no earnings", 9, 9, 23, 0, 0, 0},
        PrizeCase{"last but one of an open race", 8, 9, 23, 0, 5000, 0},
        PrizeCase{"last of a fillies-only open G1 loses nothing", 15, 15, 103, 1, 5000, 0},
        PrizeCase{"last of a 1600万下 race loses nothing", 15, 15, 22, 0, 5000, 0}));

TEST(NextRunningRace, SkipsRacesThatDoNotRun) {
    WorldState world;
    // Every race is marked not run first, so only indexes 0, 3 and 11 run.
    for (WeekRace& race : world.weekCard) race.lastRunner = kRaceNotRun;
    world.weekCard[0].lastRunner = 7;
    world.weekCard[3].lastRunner = 5;
    world.weekCard[11].lastRunner = 15;
    EXPECT_EQ(NextRunningRace(world, -1), 0);
    EXPECT_EQ(NextRunningRace(world, 0), 3);
    EXPECT_EQ(NextRunningRace(world, 3), 11);
    // When no later race runs the result is 12, which the message treats as the week's end.
    EXPECT_EQ(NextRunningRace(world, 11), 12);
    world.weekCard[11].lastRunner = kRaceNotRun;
    EXPECT_EQ(NextRunningRace(world, 3), 12) << "race 11 is then the last: \"Week end\"";
}

TEST(EarningsFromHistory, ReplaysThePrizeTable) {
    std::string history;
    // A win in a 1000万下 race (600), a G1 2nd place (3000), a last place in an open race (-1000).
    AppendHistory(history, {.raceCode = 7108, .place = 1, .popularity = 1, .jockey = 0, .runners = 12, .finishTime = 900});
    AppendHistory(history, {.raceCode = 7211, .place = 2, .popularity = 3, .jockey = 0, .runners = 16, .finishTime = 1300});
    AppendHistory(history, {.raceCode = 9411, .place = 16, .popularity = 9, .jockey = 0, .runners = 16, .finishTime = 700});
    ASSERT_EQ(CalendarSlot(7, 1, 8).classCode, 21);
    ASSERT_EQ(CalendarSlot(7, 2, 11).grade, 1);
    ASSERT_EQ(CalendarSlot(9, 4, 11).classCode, 23);
    // Prizes add up as signed values, and an empty history sums to 0. A record that fails to parse
    // makes the whole result -1.
    EXPECT_EQ(EarningsFromHistory(history), 600 + 3000 - 1000);
    EXPECT_EQ(EarningsFromHistory(""), 0);
    EXPECT_EQ(EarningsFromHistory("0710101033012072x"), -1);
}

}  // namespace
}  // namespace qr
