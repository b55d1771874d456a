/*
 * Checks three text builders against exact strings: the final-workout line made from a horse's
 * speed and distance type, the mount summary of starts, wins and running style, and the line for
 * one past race. Horse() gives each test a record with only name, speed and distance type set. The
 * past-race tests fill the rosters first so that jockey names resolve.
 */
#include <gtest/gtest.h>

#include "raceweek/RideSelection.h"
#include "season/Rosters.h"
#include "support/InLanguage.h"

namespace qr {
namespace {

// Every other field keeps its default, so each test sets only what the line under test reads.
HorseRecord Horse(float speed, uint8_t distanceType) {
    HorseRecord horse;
    horse.name = "ハヤテ";
    horse.speed = speed;
    horse.distanceType = distanceType;
    return horse;
}

TEST(FinalWorkoutText, ReportsFiveFurlongsFromTheSpeedAndTheDistanceType) {
    struct Case {
        float speed;
        uint8_t distanceType;
        const char* text;
    };
    // Differences between neighbouring figures give the furlong splits. Type 0 gives
    // 67.0→54.2→41.1→27.7→14.0, which is 12.8, 13.1, 13.4, 13.7 and 14.0. Type 4 runs the same
    // splits in reverse. Type 2 gives 13.4, 13.1, 12.8, 13.1 and 13.4, and type 6 repeats it
    // exactly.
    const Case cases[] = {
        {5.0f, 0, "単走、5F付け[67.0-54.2-41.1-27.7-14.0]"},  // furlongs of 12.8 s, a sprinter quickest early
        {5.0f, 4, "単走、5F付け[67.0-53.0-39.3-25.9-12.8]"},  // a stayer quickest late
        {5.0f, 1, "単走、5F付け[66.1-53.0-40.2-27.1-13.7]"},
        {5.0f, 3, "単走、5F付け[66.1-52.4-39.0-25.9-13.1]"},
        {5.0f, 2, "単走、5F付け[65.8-52.4-39.3-26.5-13.4]"},  // even paced
        {5.0f, 6, "単走、5F付け[65.8-52.4-39.3-26.5-13.4]"},
        // 4.9 is stored as slightly more than 4.9: furlongs of 12.9 s, not 13.0.
        {4.9f, 0, "単走、5F付け[67.5-54.6-41.4-27.9-14.1]"},
        {5.4f, 0, "単走、5F付け[62.5-50.6-38.4-25.9-13.1]"},  // just above 5.4: 11.9 s
    };
    // The distance type is widened to int in the failure message; streamed as a uint8_t it would
    // print as a character.
    for (const Case& c : cases)
        EXPECT_EQ(FinalWorkoutText(Horse(c.speed, c.distanceType)), c.text) << c.speed << " " << int(c.distanceType);
}

TEST(FinalWorkoutText, IsTheSameEveryTimeItIsShown) {
    const HorseRecord horse = Horse(4.83f, 5);
    // Two calls on one record must agree, so no per-call random draw may reach the text.
    EXPECT_EQ(FinalWorkoutText(horse), FinalWorkoutText(horse));
}

TEST(MountSummaryLine, CountsInTwoFullWidthCharacters) {
    HorseRecord horse = Horse(5.0f, 0);
    horse.starts = 12;
    horse.wins = 3;
    horse.styleCode = 7;  // a stalker
    EXPECT_EQ(MountSummaryLine(horse), "ハヤテ　１２戦　　３勝　先行");
    horse.starts = 10;
    horse.wins = 0;
    horse.styleCode = 20 + 16;  // temperament aside, a closer
    EXPECT_EQ(MountSummaryLine(horse), "ハヤテ　１０戦　　０勝　追込");
    horse.starts = 7;
    EXPECT_EQ(MountSummaryLine(horse), "ハヤテ　　７戦　　０勝　追込");
}

// An eight-year-old can have run more than 99 times: its true count shows.
TEST(MountSummaryLine, CountsAbove99TakeAThirdCharacter) {
    HorseRecord horse = Horse(5.0f, 0);
    horse.styleCode = 7;
    const struct {
        int starts, wins;
        const char* line;
    } cases[] = {
        {99, 9, "ハヤテ　９９戦　　９勝　先行"},
        {100, 10, "ハヤテ　１００戦　１０勝　先行"},
        {126, 17, "ハヤテ　１２６戦　１７勝　先行"},
        {255, 120, "ハヤテ　２５５戦　１２０勝　先行"},
    };
    for (const auto& c : cases) {
        // 255, the last case, is the largest uint8_t value. From 100 up a count takes three
        // digits, and a three-digit win count takes up the padding space before 勝.
        horse.starts = static_cast<uint8_t>(c.starts);
        horse.wins = static_cast<uint8_t>(c.wins);
        EXPECT_EQ(MountSummaryLine(horse), c.line) << c.starts;
    }
}

TEST(PastRaceLine, NamesTheRaceThePlaceAndTheRider) {
    WorldState world;
    FillRosters(world);
    const HistoryRecord record{.raceCode = RaceCode(7, 1, 4), .place = 1, .popularity = 3, .jockey = 1, .runners = 12,
                               .finishTime = 725};
    // Race index 4 prints as 5R, so the race number is the index plus one. The third argument 0
    // prints as １走前.
    EXPECT_EQ(PastRaceLine(world, record, 0), "１走前[ 7月1週 5R　2歳新馬]　 1200ｍ　 1着／12頭　 3人気　安堂騎乗");
    const HistoryRecord later{.raceCode = RaceCode(11, 4, 11), .place = 14, .popularity = 10,
                              .jockey = kPlayerJockey, .runners = 16, .finishTime = 1500};
    // The name is set after the record is built, so the line must read it from the world at call
    // time.
    world.jockeys[kPlayerJockey].name = "ゆう";
    const std::string line = PastRaceLine(world, later, 2);
    // rfind from position 0 can only match at the start, so this is a prefix check. Argument 2
    // gives ３走前 and index 11 gives 12R.
    EXPECT_EQ(line.rfind("３走前[11月4週12R　", 0), 0u) << line;
    EXPECT_NE(line.find("14着／16頭　10人気　ゆう騎乗"), std::string::npos) << line;
}

#ifdef QR_BUILD_DIR
TEST(PastRaceLine, InEnglishALongRaceNameIsBriefAndTheFieldIsNotPadded) {
    test::InLanguage english(Language::English);
    WorldState world;
    FillRosters(world);
    const HistoryRecord record{.raceCode = RaceCode(12, 1, 10), .place = 2, .popularity = 1, .jockey = 1, .runners = 8,
                               .finishTime = 1330};
    EXPECT_EQ(PastRaceLine(world, record, 0), "1 back [Dec wk1 R11 Kabutoumi] 2200m 2nd/8 1st fav Ando");
}
#endif

}  // namespace
}  // namespace qr
