/*
 * Checks PrepareField, which copies the selected week-card race and its horses into a RaceField:
 * runners, requested and drawn riders, stamina and settle points, popularity order, odds text,
 * venue, course section and crowd sound. The fixture fills the rosters, sets the week and selects
 * race index 2. Enter then overwrites roster horses from index 100 onward with identical unraced
 * horses, so one changed speed, style or range decides each outcome. preparedRace must hold
 * kNoPreparedRace for a call to do anything, so the looping tests reset it. StaminaPoint,
 * OddsText, CrowdSoundSetFor, VenueOf and StartSection are checked directly from tables.
 */
#include "race/PrepareField.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "season/Planning.h"
#include "season/Rosters.h"

namespace qr {
namespace {

// A week whose race 3 (index 2) the test fills with unraced horses; their form
// rating is 3 x speed squared, so a horse's speed decides its popularity.
class PrepareFieldTest : public ::testing::Test {
protected:
    static constexpr int kRace = 2;

    PrepareFieldTest() {
        FillRosters(world);
        // The week falls in October, as the venue test notes, which matches the RaceCode(10, 1,
        // kRace) that each entered horse plans for.
        world.clock = {2, 10, 1};
        world.settings.raceViewMode = 2;
        world.selectedRace = kRace;
        world.preparedRace = kNoPreparedRace;
    }

    WeekRace& Race() { return world.weekCard[kRace]; }

    // Runners 0..n-1 are horses 100 + gate, speed 5, a 1600..2000 m range.
    void Enter(int runners, int16_t distance = 1800) {
        WeekRace& race = Race();
        race.name = "テスト特別";
        race.distance = distance;
        race.classCode = 21;
        race.grade = 0;
        race.lastRunner = static_cast<int16_t>(runners - 1);
        for (int gate = 0; gate < runners; ++gate) {
            HorseRecord& horse = world.horses[100 + gate];
            // Resetting the whole record drops whatever FillRosters gave the horse, so no earlier
            // form changes its rating.
            horse = HorseRecord{};
            horse.name = "ゲート" + std::to_string(gate);
            horse.age = 4;
            horse.speed = 5.0f;
            horse.styleCode = 5;
            horse.minDistance = 1600;
            horse.maxDistance = 2000;
            horse.plannedRace = RaceCode(10, 1, kRace);
            race.runners[gate] = 100 + gate;
            // kNoJockey leaves the rider to be drawn by lot unless a test requests one.
            race.riders[gate] = kNoJockey;
        }
    }

    HorseRecord& HorseAt(int gate) { return world.horses[Race().runners[gate]]; }

    void Prepare(uint64_t seed = 1) {
        Rng rng(seed);
        PrepareField(world, field, rng);
    }

    WorldState world;
    RaceField field;
};

TEST_F(PrepareFieldTest, CopiesTheRaceAndItsRunners) {
    Enter(8, 2400);
    HorseAt(3).styleCode = 47;  // lazy deep closer
    HorseAt(4).styleCode = 33;  // eager stalker
    Prepare();
    EXPECT_EQ(field.lastRunner, 7);
    EXPECT_EQ(field.raceName, "テスト特別");
    EXPECT_EQ(field.raceDistance, 2400);
    EXPECT_EQ(world.preparedRace, kRace);
    for (int i = 0; i <= 7; ++i) {
        EXPECT_EQ(field[i].horse.name, HorseAt(i).name);
        EXPECT_EQ(field[i].horseIndex, Race().runners[i]);
        EXPECT_EQ(field[i].position, 0);
        // Runners start ten lanes apart by gate, at position 0, with full stamina and the speed
        // from their record.
        EXPECT_EQ(field[i].lane, 10 * i);
        EXPECT_EQ(field[i].stamina, 100.0);
        EXPECT_EQ(field[i].finishPlace, 0);
        EXPECT_EQ(field[i].runSpeed, 5.0f);
    }
    EXPECT_EQ(field[3].styleValue, 7);
    EXPECT_EQ(field[3].temperament, 27);
    EXPECT_EQ(field[4].styleValue, 13);
    EXPECT_EQ(field[4].temperament, 13);
    EXPECT_EQ(field[0].temperament, -1);
    EXPECT_EQ(field[3].settlePoint, 280);
}

TEST_F(PrepareFieldTest, NothingHappensForTheRacePreparedAlready) {
    Enter(6);
    Prepare();
    // A value changed between the calls survives, so a second call for the same race leaves the
    // field untouched, even with another seed.
    field[0].position = 77;
    Prepare(2);
    EXPECT_EQ(field[0].position, 77);
}

TEST_F(PrepareFieldTest, NoFractionOfAMetreCarriesOver) {
    Enter(6);
    // A leftover fraction in a runner slot must be reset to zero.
    field[2].progress = 0.9;
    Prepare();
    EXPECT_EQ(field[2].progress, 0.0);
}

TEST(StaminaPoint, FromTheRaceAndTheHorsesRange) {
    struct Case {
        int32_t distance, minDistance, maxDistance;
        int style;
        int32_t expected;
    };
    // Worked example for the shorter case: 2 × 1200 − 1500 = 900, and taking 140 off for style 5
    // gives 760. Above the range, the upper end takes the place of the distance; style 19 takes
    // nothing off.
    for (const Case c : {
             Case{2000, 1700, 2300, 5, 2000 - 140},   // inside the range
             Case{2000, 2000, 2000, 19, 2000},        // a deep closer at its exact distance
             Case{2400, 1600, 2000, 5, 2000 - 140},   // longer than the range: its upper end
             Case{1200, 1500, 2000, 5, 900 - 140},    // shorter: 2d - a
             Case{1000, 1500, 2400, 19, 760},         // never before the settle point
             Case{1000, 1000, 1500, 0, 810},
         }) {
        // In the fifth row, 2 × 1000 − 1500 = 500 would come before the settle point, so it is
        // raised to 760.
        EXPECT_EQ(StaminaPoint(c.distance, c.minDistance, c.maxDistance, c.style), c.expected)
            << c.distance << " m, range " << c.minDistance << ".." << c.maxDistance << ", style " << c.style;
    }
}

TEST_F(PrepareFieldTest, StaminaPointInAndOutOfRange) {
    Enter(6, 2400);
    HorseAt(1).minDistance = 2000;
    HorseAt(1).maxDistance = 2600;
    HorseAt(2).styleCode = 19;
    HorseAt(2).minDistance = 2800;
    HorseAt(2).maxDistance = 3200;
    Prepare();
    // At 2400 m, gate 0 is above its range (2000 less 140), gate 1's range holds the distance
    // (2400 less 140), and gate 2's range starts at 2800, giving 2 × 2400 − 2800 = 2000 with
    // nothing off for style 19.
    EXPECT_EQ(field[0].staminaPoint, 2000 - 140);
    EXPECT_EQ(field[1].staminaPoint, 2400 - 140);
    EXPECT_EQ(field[2].staminaPoint, 2000);
    EXPECT_EQ(field[2].settlePoint, 760);
}

TEST_F(PrepareFieldTest, RequestedRidersGoToTheFasterRunner) {
    Enter(8);
    // Gates 2 and 5 both ask for jockey 3; gate 5 is faster at 5.1, so it gets the jockey.
    Race().riders[2] = 3;
    Race().riders[5] = 3;
    Race().riders[6] = 17;
    HorseAt(5).speed = 5.1f;
    Prepare();
    EXPECT_EQ(field[5].jockey, 3);
    EXPECT_EQ(field[6].jockey, 17);
    EXPECT_NE(field[2].jockey, 3) << "the slower one gets a jockey by lot";
    // All eight riders being distinct shows that a drawn rider never repeats a requested or
    // another drawn one.
    std::set<int> riders;
    for (int i = 0; i <= field.lastRunner; ++i) {
        EXPECT_GE(field[i].jockey, 0);
        EXPECT_LT(field[i].jockey, kComputerJockeyCount);
        riders.insert(field[i].jockey);
    }
    EXPECT_EQ(riders.size(), 8u) << "every rider once";
}

TEST_F(PrepareFieldTest, EqualSpeedsGoToTheLowerGate) {
    Enter(8);
    Race().riders[4] = 12;
    // Both gates ask for jockey 12 at the same speed 5, so the lower gate wins.
    Race().riders[1] = 12;
    Prepare();
    EXPECT_EQ(field[1].jockey, 12);
    EXPECT_NE(field[4].jockey, 12);
}

TEST_F(PrepareFieldTest, ThePlayersRunnerIsNeverGivenAway) {
    // Riders drawn by lot vary with the seed, so twenty seeds are tried to show that none of them
    // is ever the player.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        world.preparedRace = kNoPreparedRace;
        Enter(16);
        Race().riders[7] = 9;   // asked for jockey 9 …
        Race().riders[8] = kPlayerJockey;
        Race().riders[9] = kPlayerJockey;
        // playerMount overrides the request for jockey 9 at gate 7, and gates 8 and 9, which asked
        // for kPlayerJockey, get computer riders.
        world.playerMount[kRace] = 7;  // … but the player rides it
        Prepare(seed);
        EXPECT_EQ(field.playerRunner, 7);
        EXPECT_EQ(field[7].jockey, kPlayerJockey);
        for (int i = 0; i <= field.lastRunner; ++i) {
            if (i == 7) continue;
            EXPECT_NE(field[i].jockey, kPlayerJockey) << "seed " << seed << " gate " << i;
            EXPECT_GE(field[i].jockey, 0);
        }
        EXPECT_EQ(field.FollowedRunner(), 7);
    }
}

TEST_F(PrepareFieldTest, RatingOrderBestFirstWithTiesInGateOrder) {
    Enter(7);
    HorseAt(4).speed = 5.3f;
    HorseAt(2).speed = 5.2f;
    HorseAt(6).speed = 5.2f;
    HorseAt(0).speed = 4.8f;
    Prepare();
    // The 5.3 horse leads, the two 5.2 horses keep gate order, the 5.0 horses follow in gate order
    // and the 4.8 horse is last; PopularityRank is the zero-based position in this order, so gate
    // 6 has rank 2.
    const int expected[] = {4, 2, 6, 1, 3, 5, 0};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(field.ratingOrder[k], expected[k]) << "rank " << k;
    EXPECT_EQ(PopularityRank(field, 6), 2);
    EXPECT_EQ(field.FollowedRunner(), 4) << "without the player the view follows the favourite";
    EXPECT_DOUBLE_EQ(field[4].rating, FormRating(world, Race().runners[4], 0));
}

TEST_F(PrepareFieldTest, OddsOfAnEvenField) {
    Enter(6);
    Prepare();
    // Ratings 75 each: F 450, w = nearest(75 x 16.67^2 / 100) = 208, T 1248, odds Int(60) x 0.75 = 45.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(field[i].oddsText, "__45");
}

TEST_F(PrepareFieldTest, LongShotsAreCappedAt9999) {
    Enter(6);
    // Speed 1 against five horses at speed 10 pushes gate 0's odds to the 9999 cap.
    HorseAt(0).speed = 1.0f;
    for (int gate = 1; gate < 6; ++gate) HorseAt(gate).speed = 10.0f;
    Prepare();
    EXPECT_EQ(field[0].oddsText, "9999");
    // 300 each of 1503: w 1195, T 5976: Int(50.008...) x 0.75 = 37.5, to the even 38.
    EXPECT_EQ(field[1].oddsText, "__38");
}

TEST(OddsText, RightAlignedAndPadded) {
    // The value is right-aligned in four characters with underscore padding, and anything wider
    // becomes 9999.
    EXPECT_EQ(OddsText(45), "__45");
    EXPECT_EQ(OddsText(8), "___8");
    EXPECT_EQ(OddsText(1234), "1234");
    EXPECT_EQ(OddsText(12345), "9999");
}

TEST(CrowdSound, BySetOfClassesGradeAndName) {
    struct Case {
        int classCode, grade;
        const char* name;
        int set;
    };
    for (const Case c : {
             // Classes split between sets 0 and 1; grade and name lift some races to set 2 or 3,
             // but class 21 stays at 0 even with the grade-1 name that gives set 3 in classes 12
             // and 103.
             Case{1, 0, "2歳新馬", 0}, Case{2, 0, "", 0}, Case{10, 0, "", 0}, Case{20, 0, "", 0},
             Case{21, 0, "", 0}, Case{81, 0, "", 0}, Case{82, 0, "", 0}, Case{90, 0, "", 0},
             Case{100, 0, "", 0}, Case{101, 0, "", 0}, Case{3, 0, "", 1}, Case{11, 0, "", 1},
             Case{22, 0, "", 1}, Case{83, 0, "", 1}, Case{91, 0, "", 1}, Case{102, 0, "", 1},
             Case{23, 0, "オープン", 1}, Case{23, 2, "何とか記念", 1}, Case{23, 1, "何とか記念", 2},
             Case{12, 1, "ダービー", 3}, Case{23, 1, "ターフグランプリ", 3}, Case{103, 1, "ダービー", 3},
             Case{21, 1, "ダービー", 0},
         }) {
        EXPECT_EQ(CrowdSoundSetFor(c.classCode, c.grade, c.name), c.set) << c.classCode << " " << c.grade << " " << c.name;
    }
}

TEST(VenueAndSection, ByMonthAndDistance) {
    for (int month : {1, 4, 7, 8, 12}) EXPECT_EQ(VenueOf(month), 1) << month;
    for (int month : {2, 3, 5, 6, 9, 10, 11}) EXPECT_EQ(VenueOf(month), 0) << month;

    struct Case {
        int venue;
        int32_t distance;
        int section;
    };
    // Each venue maps distance bands to start sections, with inclusive upper edges (1800 m is
    // section 0 at venue 1, 1801 m is section 3). The third argument comes back where no band
    // applies, as for 3201 m at venue 0 or 0 m at venue 1.
    for (const Case c : {
             Case{1, 1000, 0}, Case{1, 1800, 0}, Case{1, 1801, 3}, Case{1, 2000, 3}, Case{1, 2001, 4},
             Case{1, 2500, 4}, Case{1, 2501, 7}, Case{1, 3200, 7}, Case{0, 1, 0}, Case{0, 1300, 0},
             Case{0, 1301, 3}, Case{0, 1600, 3}, Case{0, 1601, 5}, Case{0, 2000, 5}, Case{0, 2001, 7},
             Case{0, 2400, 7}, Case{0, 2401, 9}, Case{0, 3200, 9}, Case{0, 3201, 42}, Case{1, 0, 42},
         }) {
        EXPECT_EQ(StartSection(c.venue, c.distance, 42), c.section) << "venue " << c.venue << " " << c.distance << " m";
    }
}

TEST_F(PrepareFieldTest, VenueSectionAndCrowdFromTheWeek) {
    Enter(6, 2200);
    Prepare();
    EXPECT_EQ(field.venue, 0) << "October";
    // 2200 m at venue 0 falls in the 2001..2400 band, which is section 7; class 21 at grade 0 is
    // crowd set 0.
    EXPECT_EQ(field.courseSection, 7);
    EXPECT_EQ(field.crowdSoundSet, 0);
    EXPECT_EQ(field.finishedCount, 0);
    EXPECT_EQ(field.leader, 0);
    EXPECT_EQ(field.tickCount, 0);
}

TEST_F(PrepareFieldTest, RidersWhoMarkPickTheFastestOfTheirClass) {
    Enter(8);
    Race().riders[0] = 5;   // marks rivals
    Race().riders[1] = 22;  // marks rivals
    Race().riders[2] = 4;   // does not
    // Styles 10, 12 and 14 count as one class here: gate 0 picks gate 5, the fastest at 5.3, over
    // gate 3 at 5.2 and gate 2 at 5.0.
    HorseAt(0).styleCode = 12;
    HorseAt(3).styleCode = 14;
    HorseAt(3).speed = 5.2f;
    HorseAt(5).styleCode = 10;
    HorseAt(5).speed = 5.3f;
    HorseAt(1).styleCode = 0;
    HorseAt(1).speed = 5.4f;  // the fastest front-runner itself
    HorseAt(2).styleCode = 12;
    Prepare();
    EXPECT_EQ(field[0].markedRival, 5);
    // Gate 1 is itself the fastest with its style, so it marks nobody.
    EXPECT_EQ(field[1].markedRival, -1);
    EXPECT_EQ(field[2].markedRival, -1);
}

TEST_F(PrepareFieldTest, OneRunnerInTenFavoursTheInside) {
    int inside = 0;
    // Across 200 seeds of 16 runners, 3200 runners in all, the share with insideFirst set must
    // fall between 0.08 and 0.12.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        world.preparedRace = kNoPreparedRace;
        Enter(16);
        Prepare(seed);
        for (int i = 0; i < 16; ++i) inside += field[i].insideFirst;
    }
    EXPECT_NEAR(inside / 3200.0, 0.1, 0.02);
}

TEST_F(PrepareFieldTest, TheFieldIsShownWhenThePlayerRidesOrWatches) {
    Enter(6);
    Prepare();
    // With view mode 2 and no player mount the field is hidden. Mode 1 shows it, and back at mode
    // 2, mounting the player on gate 0 shows it again after a fresh preparation.
    EXPECT_FALSE(FieldIsShown(world, field));
    world.settings.raceViewMode = 1;
    EXPECT_TRUE(FieldIsShown(world, field));
    world.settings.raceViewMode = 2;
    world.preparedRace = kNoPreparedRace;
    world.playerMount[kRace] = 0;
    Prepare();
    EXPECT_TRUE(FieldIsShown(world, field));
}

}  // namespace
}  // namespace qr
