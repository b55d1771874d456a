/*
 * Pins the WorldState defaults and fixed table sizes, and the small codecs beside them: clearing a
 * horse, the age bands over the horse table, style-code and stable-policy digits, race codes and
 * absolute weeks, and the fixed-width history record together with the history string built from
 * such records.
 */
#include "world/WorldState.h"

#include <gtest/gtest.h>

namespace qr {
namespace {

TEST(WorldStateTest, NewStateHoldsNoGameAndTheNewGameSettings) {
    const WorldState world;
    EXPECT_EQ(world.clock.year, 1);
    EXPECT_EQ(world.clock.month, 7);
    EXPECT_EQ(world.clock.week, 1);
    EXPECT_EQ(world.settings.raceViewMode, 2);
    EXPECT_EQ(world.settings.musicOff, 0);
    EXPECT_EQ(world.settings.soundOff, 0);
    EXPECT_EQ(world.preparedRace, kNoPreparedRace);
    for (int16_t mount : world.playerMount) EXPECT_EQ(mount, kNoMount);
    for (const HorseRecord& horse : world.horses) {
        EXPECT_TRUE(IsEmpty(horse));
        EXPECT_EQ(horse.plannedRace, kNoPlan);
    }
    for (const WeekRace& race : world.weekCard) {
        EXPECT_EQ(race.distance, 0);
        EXPECT_EQ(race.classCode, kNoClassCode);
        EXPECT_EQ(race.lastRunner, kRaceNotRun);
        for (int16_t rider : race.riders) EXPECT_EQ(rider, kNoJockey);
    }
}

TEST(WorldStateTest, TablesHaveTheirFixedSizes) {
    const WorldState world;
    EXPECT_EQ(world.horses.size(), 1000u);
    EXPECT_EQ(world.jockeys.size(), 31u);
    EXPECT_EQ(world.stables.size(), 20u);
    EXPECT_EQ(world.weekCard.size(), 12u);
    EXPECT_EQ(world.spareTable.size(), 41u);
    EXPECT_EQ(world.spareTable[0].size(), 2u);
    EXPECT_EQ(world.patronOwners.size(), 5u);
}

TEST(WorldStateTest, ClearedHorseIsAnEmptySlotWithNothingLeftOver) {
    HorseRecord horse;
    horse.name = "アムアイアート";
    horse.age = 5;
    horse.plannedRace = 10206;
    horse.history = "07101010330120725";
    horse.preferredJockeys = {30, 2, 1};
    EXPECT_FALSE(IsEmpty(horse));
    ClearHorse(horse);
    EXPECT_TRUE(IsEmpty(horse));
    EXPECT_EQ(horse.name, "");
    EXPECT_EQ(horse.age, 0);
    EXPECT_EQ(horse.plannedRace, -1);
    EXPECT_EQ(horse.history, "");
    for (int16_t jockey : horse.preferredJockeys) EXPECT_EQ(jockey, -1);
}

TEST(WorldStateTest, AgeBandsCoverTheTableInOrder) {
    // The bands must run on from index 0 with no gaps, ages rising by one from 2, and together
    // cover every horse; the first band is exactly one crop.
    int next = 0;
    int age = 2;
    for (const AgeBand& band : kAgeBands) {
        EXPECT_EQ(band.first, next);
        EXPECT_EQ(band.age, age++);
        next += band.size;
    }
    EXPECT_EQ(next, kHorseCount);
    EXPECT_EQ(kAgeBands[0].size, kCropSize);
}

TEST(WorldStateTest, EveryIndexLiesInTheBandThatHoldsIt) {
    struct Case { int index, age; };
    // Boundary indices: 199 and 200 split ages 2 and 3, 759 and 760 ages 5 and 6, 959 and 960 ages
    // 7 and 8.
    for (const Case c : {Case{0, 2}, Case{199, 2}, Case{200, 3}, Case{759, 5}, Case{760, 6}, Case{959, 7},
                         Case{960, 8}, Case{kHorseCount - 1, 8}})
        EXPECT_EQ(AgeBandOf(c.index).age, c.age) << c.index;
}

TEST(WorldStateTest, StyleCodeGivesStyleAndTemperament) {
    struct Case {
        uint8_t code;
        int style;
        int temperament;
        std::string_view name;
    };
    // The cases fit style = code % 20 / 5 and temperament = code / 20. For example, 37 gives 17 /
    // 5 = 3 and temperament 1.
    const Case cases[] = {
        {0, 0, 0, "逃げ"},  {4, 0, 0, "逃げ"},  {5, 1, 0, "先行"},  {14, 2, 0, "差し"},
        {19, 3, 0, "追込"}, {20, 0, 1, "逃げ"}, {37, 3, 1, "追込"}, {59, 3, 2, "追込"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunningStyle(c.code), c.style) << int(c.code);
        EXPECT_EQ(Temperament(c.code), c.temperament) << int(c.code);
        EXPECT_EQ(RunningStyleName(RunningStyle(c.code)), c.name) << int(c.code);
    }
    // Style 4 has an empty name.
    EXPECT_EQ(RunningStyleName(4), "");
}

TEST(WorldStateTest, StablePolicyDigits) {
    struct Case {
        int16_t policy;
        int restWeeks;
        bool stakes;
        int margin;
    };
    // The cases fit these rules: the hundreds digit gives the rest weeks, with 0 read as 1; a tens
    // digit of 1 aims at stakes; a units digit u gives a margin of 200 - 100·u. For example, 111
    // gives 1 week, stakes and a margin of 100.
    const Case cases[] = {
        {102, 1, false, 0}, {111, 1, true, 100}, {202, 2, false, 0}, {10, 1, true, 200},
        {0, 1, false, 200}, {201, 2, false, 100}, {1, 1, false, 100},
    };
    for (const Case& c : cases) {
        const StableRecord stable{"", c.policy};
        EXPECT_EQ(RestWeeks(stable), c.restWeeks) << c.policy;
        EXPECT_EQ(AimsAtStakes(stable), c.stakes) << c.policy;
        EXPECT_EQ(DistanceMargin(stable), c.margin) << c.policy;
    }
}

TEST(WorldStateTest, RaceCodeNamesASlotOfTheCalendar) {
    // Codes read month·1000 + week·100 + index, so 10·1000 + 2·100 + 6 = 10206.
    static_assert(RaceCode(10, 2, 6) == 10206);
    static_assert(RaceCode(7, 1, 1) == 7101);
    for (int month = 1; month <= 12; ++month) {
        for (int week = 1; week <= 4; ++week) {
            for (int index = 0; index < kRacesPerWeek; ++index) {
                const int32_t code = RaceCode(month, week, index);
                EXPECT_EQ(RaceCodeMonth(code), month);
                EXPECT_EQ(RaceCodeWeek(code), week);
                EXPECT_EQ(RaceCodeIndex(code), index);
                EXPECT_TRUE(IsRaceCode(code));
            }
        }
    }
    EXPECT_FALSE(IsRaceCode(0));
    EXPECT_FALSE(IsRaceCode(-1));
}

TEST(WorldStateTest, AbsoluteWeekAndItsInverse) {
    EXPECT_EQ(AbsoluteWeek(1, 1), 0);
    EXPECT_EQ(AbsoluteWeek(12, 4), 47);
    // The year plays no part: GameClock{3, 7, 1} gives 7·4 + 1 - 5 = 24.
    EXPECT_EQ(AbsoluteWeek(GameClock{3, 7, 1}), 24);
    for (int month = 1; month <= 12; ++month) {
        for (int week = 1; week <= 4; ++week) {
            const int w = AbsoluteWeek(month, week);
            EXPECT_EQ(w, month * 4 + week - 5);
            EXPECT_EQ(MonthOfAbsoluteWeek(w), month);
            EXPECT_EQ(WeekOfAbsoluteWeek(w), week);
        }
    }
    // Beyond the year: month 13.
    EXPECT_EQ(MonthOfAbsoluteWeek(48), 13);
    // 49 = 13·4 + 2 - 5, so it reads as week 2.
    EXPECT_EQ(WeekOfAbsoluteWeek(49), 2);
}

TEST(WorldStateTest, HistoryRecordOfAWinRidenByThePlayer) {
    // Third favourite under the player, first of 12 in race index 1 of July week 1, 72.5 s.
    const HistoryRecord record{7101, 1, 3, 30, 12, 725};
    // The record is race code (5 digits), place, popularity, jockey and runners (2 digits each),
    // then time in tenths (4 digits), 17 characters in all.
    EXPECT_EQ(FormatHistoryRecord(record), "07101010330120725");
    const auto parsed = ParseHistoryRecord("07101010330120725");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->raceCode, 7101);
    EXPECT_EQ(parsed->place, 1);
    EXPECT_EQ(parsed->popularity, 3);
    EXPECT_EQ(parsed->jockey, 30);
    EXPECT_EQ(parsed->runners, 12);
    EXPECT_EQ(parsed->finishTime, 725);
}

TEST(WorldStateTest, HistoryRecordsRoundTrip) {
    const HistoryRecord records[] = {
        {12411, 16, 16, 0, 16, 2345}, {1100, 1, 1, 29, 6, 600}, {10206, 9, 12, 15, 14, 9999},
    };
    for (const HistoryRecord& record : records) {
        const std::string text = FormatHistoryRecord(record);
        ASSERT_EQ(text.size(), kHistoryRecordLength);
        const auto back = ParseHistoryRecord(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->raceCode, record.raceCode);
        EXPECT_EQ(back->place, record.place);
        EXPECT_EQ(back->popularity, record.popularity);
        EXPECT_EQ(back->jockey, record.jockey);
        EXPECT_EQ(back->runners, record.runners);
        EXPECT_EQ(back->finishTime, record.finishTime);
    }
}

TEST(WorldStateTest, HistoryFieldsTooWideKeepTheRecordLength) {
    // Fields too wide saturate to all nines and a negative one writes zeros: 123456 gives 99999,
    // 100 gives 99, -3 gives 00 and 12345 gives 9999.
    const std::string text = FormatHistoryRecord({123456, 100, -3, 31, 16, 12345});
    EXPECT_EQ(text, "99999990031169999");
}

TEST(WorldStateTest, MalformedHistoryRecordsAreRefused) {
    // A record must be exactly 17 characters, every one a digit.
    for (std::string_view text : {"", "0710101033012072", "071010103301207255", "07101010330120 25", "0710101033012072x"}) {
        EXPECT_FALSE(ParseHistoryRecord(text)) << text;
    }
}

TEST(WorldStateTest, HistoryIsReadRecordByRecord) {
    std::string history;
    EXPECT_EQ(HistoryCount(history), 0);
    EXPECT_FALSE(LastHistory(history));
    AppendHistory(history, {7101, 3, 2, 4, 10, 731});
    AppendHistory(history, {8206, 1, 1, 4, 12, 1102});
    ASSERT_EQ(HistoryCount(history), 2);
    EXPECT_EQ(HistoryRecordText(history, 0), "07101030204100731");
    EXPECT_EQ(HistoryAt(history, 1)->raceCode, 8206);
    EXPECT_EQ(LastHistory(history)->finishTime, 1102);
    // Indices out of range give an empty text and no record, whether minus one or equal to the
    // count.
    EXPECT_EQ(HistoryRecordText(history, 2), "");
    EXPECT_EQ(HistoryRecordText(history, -1), "");
    EXPECT_FALSE(HistoryAt(history, 2));
}

}  // namespace
}  // namespace qr
