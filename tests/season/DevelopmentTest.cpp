/*
 * Checks the development rules against fixed tables: distance ranges by distance type and stage,
 * speed by peak group and age, class by age, month, wins, starts and earnings, and the two forms
 * of DevelopHorse. The per-horse form takes an explicit month. The world form takes a slot index
 * and a flag, and reads the month from the clock unless the flag makes it January. Each
 * expectation streams its case key, so a failing row names itself.
 */
#include "season/Development.h"

#include <gtest/gtest.h>

namespace qr {
namespace {

// Fills only the fields these tests vary. Wins, starts, earnings and class stay as the default
// record has them unless a case sets them after the call.
HorseRecord MakeHorse(int age, int peakGroup, float baseSpeed, int distanceType = 0) {
    HorseRecord horse;
    horse.name = "テストホース";
    horse.age = static_cast<uint8_t>(age);
    horse.peakGroup = static_cast<uint8_t>(peakGroup);
    horse.baseSpeed = baseSpeed;
    horse.distanceType = static_cast<uint8_t>(distanceType);
    return horse;
}

// Rows are {type, stage, lower, upper}. Types 0 to 6 with stages 0 to 2 have ranges, for example
// type 3 widening from 1500–2000 at stage 0 to 2100–3100 at stage 2. A type of 7 or -1, or a stage
// of 3 or -1, gives 0 at both ends.
TEST(DevelopmentTest, DistanceRangesByTypeAndStage) {
    struct Case { int type; int stage; int lower; int upper; };
    const Case cases[] = {
        {0, 0, 1000, 1500}, {0, 2, 1000, 1500}, {1, 0, 1100, 1700}, {1, 1, 1300, 1800}, {1, 2, 1300, 1900},
        {2, 0, 1300, 1900}, {2, 1, 1500, 2300}, {2, 2, 1700, 2300}, {3, 0, 1500, 2000}, {3, 1, 1700, 2900},
        {3, 2, 2100, 3100}, {4, 0, 1700, 2000}, {4, 1, 2000, 3600}, {4, 2, 2300, 3600}, {5, 0, 1300, 1900},
        {5, 1, 1400, 2900}, {5, 2, 1300, 2400}, {6, 0, 1100, 1600}, {6, 1, 1100, 1600}, {6, 2, 1100, 1600},
        {7, 0, 0, 0}, {-1, 1, 0, 0}, {3, 3, 0, 0}, {3, -1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DistanceRange(c.type, c.stage, RangeEnd::Lower), c.lower) << c.type << "/" << c.stage;
        EXPECT_EQ(DistanceRange(c.type, c.stage, RangeEnd::Upper), c.upper) << c.type << "/" << c.stage;
    }
}

// With base 5.0 the full speed comes back at age group+2: group 4 at six, group 2 at four, group 3
// at five. Other ages lose a little, for example group 4 at two gives 5.0 - 0.2 - 0.1. Group 5,
// age 1, age 9 and some late ages (group 0 or 3 at eight) give 0.
TEST(DevelopmentTest, AgeSpeedPeaksAtGroupPlusTwo) {
    struct Case { int group; int age; double expected; };
    const Case cases[] = {
        {4, 2, 5.0 - 0.2 - 0.1}, {4, 6, 5.0}, {4, 8, 5.0 - 0.08}, {0, 2, 5.0 - 0.1}, {0, 3, 5.0 - 0.04 - 0.05},
        {0, 7, 5.0 - 0.2}, {1, 3, 5.0 - 0.05}, {2, 4, 5.0}, {3, 5, 5.0}, {3, 2, 5.0 - 0.12 - 0.1},
        {2, 7, 5.0 - 0.12}, {0, 8, 0.0}, {3, 8, 0.0}, {5, 4, 0.0}, {2, 1, 0.0}, {2, 9, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(AgeSpeed(c.group, c.age, 5.0f), static_cast<float>(c.expected)) << c.group << "/" << c.age;
    }
    // Pins the group-4 two-year-old as a float literal, independently of the double arithmetic in
    // the table.
    EXPECT_FLOAT_EQ(AgeSpeed(4, 2, 5.0f), 4.7f);
}

// `what` labels the row in failure output. `month` is what DevelopHorse receives, and 1 is also
// the value the yearly call stands for.
struct ClassCase {
    const char* what;
    int age;
    int wins;
    int starts;
    int earnings;
    int month;
    int expected;
};

// Traced from the rows: an unraced two-year-old is a newcomer, one raced without a win is a
// maiden, and a winner is 500 below earnings 500 and open from 500. Three-year-old maidens stay
// maidens through July and join 500 from August. Three-year-old winners are open through June.
// From July earnings sort them: 400 to 500, 700 to 1000, 1200 to 1600, 1600 to open. For
// four-year-olds, earnings of 1200 give 1600 in June and at the yearly call, but 1000 from July.
TEST(DevelopmentTest, HorseClassByAgeMonthAndEarnings) {
    const ClassCase cases[] = {
        {"unraced two-year-old", 2, 0, 0, 0, 9, kHorseClassNewcomer},
        {"two-year-old maiden", 2, 0, 3, 120, 10, kHorseClassMaiden},
        {"two-year-old winner", 2, 1, 2, 499, 10, kHorseClass500},
        {"rich two-year-old", 2, 1, 2, 500, 10, kHorseClassOpen},
        {"three-year-old maiden in July", 3, 0, 5, 300, 7, kHorseClassMaiden},
        {"three-year-old maiden in August", 3, 0, 5, 0, 8, kHorseClass500},
        {"three-year-old maiden at the yearly call", 3, 0, 5, 300, 1, kHorseClassMaiden},
        {"three-year-old winner E 1200 in June", 3, 1, 3, 1200, 6, kHorseClassOpen},
        {"three-year-old winner E 1200 in July", 3, 1, 3, 1200, 7, kHorseClass1600},
        {"three-year-old winner E 700 in July", 3, 1, 3, 700, 7, kHorseClass1000},
        {"three-year-old winner E 700 in June", 3, 1, 3, 700, 6, kHorseClassOpen},
        {"three-year-old winner E 1600 in September", 3, 2, 6, 1600, 9, kHorseClassOpen},
        {"three-year-old winner E 400 in September", 3, 1, 6, 400, 9, kHorseClass500},
        {"four-year-old E 1200 in June", 4, 2, 9, 1200, 6, kHorseClass1600},
        {"four-year-old E 1200 in July", 4, 2, 9, 1200, 7, kHorseClass1000},
        {"four-year-old E 1200 at the yearly call", 4, 2, 9, 1200, 1, kHorseClass1600},
        {"four-year-old E 400 in June", 4, 0, 9, 400, 6, kHorseClass500},
        {"four-year-old E 1600 in June", 4, 3, 9, 1600, 6, kHorseClassOpen},
        {"five-year-old E 1999 in January", 5, 3, 20, 1999, 1, kHorseClass1000},
        {"five-year-old E 3199", 5, 3, 20, 3199, 3, kHorseClass1600},
        {"seven-year-old E 3200", 7, 6, 30, 3200, 11, kHorseClassOpen},
        {"seven-year-old E 999", 7, 0, 30, 999, 11, kHorseClass500},
    };
    for (const ClassCase& c : cases) {
        // Peak group 4 and base speed 5.0 are held fixed, so only age, record and month decide the
        // class.
        HorseRecord horse = MakeHorse(c.age, 4, 5.0f);
        horse.wins = static_cast<uint8_t>(c.wins);
        horse.starts = static_cast<uint8_t>(c.starts);
        horse.earnings = c.earnings;
        DevelopHorse(horse, c.month);
        EXPECT_EQ(horse.horseClass, c.expected) << c.what;
    }
}

// At seven, earnings of 2500 give 1600. At eight the class stays put, although 9000 would reach
// open by the seven-year-old rows.
TEST(DevelopmentTest, EightYearOldKeepsItsClass) {
    HorseRecord horse = MakeHorse(7, 4, 5.0f);
    horse.earnings = 2500;
    DevelopHorse(horse, 11);
    ASSERT_EQ(horse.horseClass, kHorseClass1600);
    horse.age = 8;
    horse.earnings = 9000;  // a rich season at eight does not change it
    DevelopHorse(horse, 1);
    EXPECT_EQ(horse.horseClass, kHorseClass1600);
}

// The keep-at-eight rule does not apply when the stored class is newcomer. The horse then takes
// what 2500 gives, which is 1600.
TEST(DevelopmentTest, EightYearOldWithoutAClassTakesTheOneItsEarningsGive) {
    HorseRecord horse = MakeHorse(8, 4, 5.0f);
    horse.earnings = 2500;
    horse.horseClass = kHorseClassNewcomer;  // as read back from a saved game
    DevelopHorse(horse, 5);
    EXPECT_EQ(horse.horseClass, kHorseClass1600);
}

// A distance-type-3 horse moves from stage 0 at two, to stage 1 at three, to stage 2 from four on.
// Eight still uses stage 2. Speed is whatever AgeSpeed gives for the same group, age and base.
TEST(DevelopmentTest, DevelopSetsRangeAndSpeedByStage) {
    struct Case { int age; int lower; int upper; };
    const Case cases[] = {{2, 1500, 2000}, {3, 1700, 2900}, {4, 2100, 3100}, {8, 2100, 3100}};
    for (const Case& c : cases) {
        HorseRecord horse = MakeHorse(c.age, 4, 5.2f, 3);
        DevelopHorse(horse, 5);
        EXPECT_EQ(horse.minDistance, c.lower) << c.age;
        EXPECT_EQ(horse.maxDistance, c.upper) << c.age;
        EXPECT_FLOAT_EQ(horse.speed, AgeSpeed(4, c.age, 5.2f)) << c.age;
    }
}

// A default record is an empty slot. The nonzero speed and class are planted so that any write by
// DevelopHorse would show.
TEST(DevelopmentTest, EmptySlotIsLeftAlone) {
    HorseRecord empty;
    empty.speed = 1.5f;
    empty.horseClass = 3;
    DevelopHorse(empty, 5);
    EXPECT_EQ(empty.speed, 1.5f);
    EXPECT_EQ(empty.horseClass, 3);
    EXPECT_EQ(empty.minDistance, 0);
}

// Slot 250 with month 8 and flag false uses the August rule, so the maiden is promoted. Flag true
// is read as January, so it drops back to maiden.
TEST(DevelopmentTest, WorldCallUsesTheClockMonthOrJanuary) {
    WorldState world;
    world.clock.month = 8;
    HorseRecord& maiden = world.horses[250];
    maiden = MakeHorse(3, 1, 5.0f);
    maiden.starts = 4;
    DevelopHorse(world, 250, false);
    EXPECT_EQ(maiden.horseClass, kHorseClass500);  // August: the maidens join 500万下
    DevelopHorse(world, 250, true);
    EXPECT_EQ(maiden.horseClass, kHorseClassMaiden);  // the yearly call counts as January
}

}  // namespace
}  // namespace qr
