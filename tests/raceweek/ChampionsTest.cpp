/*
 * Checks SelectChampions and AwardCategory on a world filled with rosters and then with hand-built
 * horses. The fixture's Horse helper wipes a roster slot and gives it a name, sex, age, speed 5
 * and the listed history records, with starts set to the record count. Only horses with a G1 win
 * are expected to count, each rated by its year's records plus speed squared. Each sex-and-age
 * award goes to the highest rating in its class and Horse of the Year to the highest overall. An
 * award no horse qualifies for keeps -1 in both winner and rating.
 */
#include "raceweek/Champions.h"

#include <gtest/gtest.h>

#include <string>

#include "season/Calendar.h"
#include "season/Rosters.h"

namespace qr {
namespace {

// G1 races of the calendar: the open "ターフ記念" (June, week 3) and the
// three-year-old "ダービー" (June, week 2); a 1000万下 race in May.
constexpr int32_t kJuneOpenG1 = 6311;
constexpr int32_t kDerby = 6211;
constexpr int32_t kMay1000 = 5106;

class ChampionsTest : public ::testing::Test {
protected:
    ChampionsTest() {
        FillRosters(world);
        world.clock = {3, 1, 1};
    }

    // A horse whose year holds the given records, oldest first. Its year rating
// adds its speed squared (25) once the records run out.
    HorseRecord& Horse(int index, int sex, int age, std::initializer_list<HistoryRecord> records) {
        HorseRecord& horse = world.horses[index];
        // The slot is reset first so that roster values, such as earnings or an old history,
        // cannot enter the rating.
        horse = HorseRecord{};
        horse.name = "チャンピオン" + std::to_string(index);
        horse.sex = static_cast<uint8_t>(sex);
        horse.age = static_cast<uint8_t>(age);
        horse.speed = 5.0f;
        for (const HistoryRecord& record : records) AppendHistory(horse.history, record);
        horse.starts = static_cast<uint8_t>(records.size());
        return horse;
    }

    static HistoryRecord Ran(int32_t code, int place, int runners = 16) {
        return {.raceCode = code, .place = place, .popularity = 1, .jockey = 0, .runners = runners, .finishTime = 1400};
    }

    WorldState world;
};

// Race codes read as month, week and race index, so 6311 is month 6, week 3, index 11, and these
// lookups pin down the grades and classes the later tests rely on.
TEST_F(ChampionsTest, TheCalendarHoldsTheRacesTheTestUses) {
    EXPECT_EQ(CalendarSlot(6, 3, 11).grade, 1);
    EXPECT_EQ(CalendarSlot(6, 3, 11).classCode, 23);
    EXPECT_EQ(CalendarSlot(6, 2, 11).grade, 1);
    EXPECT_EQ(CalendarSlot(5, 1, 6).classCode, 21);
}

TEST_F(ChampionsTest, OnlyG1WinnersAndTheHighestYearRatingWins) {
    // Horse 500 rates 175, below horse 610's 212.5, so it loses both Horse of the Year and the
    // older colt award.
    Horse(500, 0, 4, {Ran(kJuneOpenG1, 1)});                       // 150 + 25
    Horse(610, 0, 5, {Ran(kMay1000, 3), Ran(kJuneOpenG1, 1)});     // 150 + 40 / 2 + 14 / 16 x 20 + 25 = 212.5
    Horse(620, 1, 5, {Ran(kJuneOpenG1, 2), Ran(kJuneOpenG1, 3)});      // placed only: no award
    Horse(230, 1, 3, {Ran(kDerby, 1, 10)});                    // 150 + 25
    const ChampionSelection champions = SelectChampions(world);
    EXPECT_EQ(champions.winners[kHorseOfTheYear], 610);
    EXPECT_EQ(champions.ratings[kHorseOfTheYear], 212) << "212.5 to the even 212";
    EXPECT_EQ(champions.winners[kOlderColt], 610);
    // The only older filly won nothing, so both her award's winner and its rating stay -1.
    EXPECT_EQ(champions.winners[kOlderFilly], -1);
    EXPECT_EQ(champions.ratings[kOlderFilly], -1);
    EXPECT_EQ(champions.winners[kThreeYearOldFilly], 230);
    // A ten-runner G1 win rates 150 + 25 = 175, the same as horse 500's win against sixteen
    // runners.
    EXPECT_EQ(champions.ratings[kThreeYearOldFilly], 175);
    EXPECT_EQ(champions.winners[kThreeYearOldColt], -1);
    EXPECT_EQ(champions.winners[kTwoYearOldColt], -1);
    EXPECT_EQ(champions.winners[kTwoYearOldFilly], -1);
}

TEST_F(ChampionsTest, EqualRatingsLeaveTheAwardWithTheLowerIndex) {
    Horse(700, 0, 6, {Ran(kJuneOpenG1, 1)});
    // Both horses rate 175. Horse 700 is set up first, yet the award goes to the lower index, 450.
    Horse(450, 0, 4, {Ran(kJuneOpenG1, 1)});
    const ChampionSelection champions = SelectChampions(world);
    EXPECT_EQ(champions.winners[kHorseOfTheYear], 450);
    EXPECT_EQ(champions.winners[kOlderColt], 450);
}

TEST_F(ChampionsTest, AFillyCanBeHorseOfTheYearToo) {
    // The filly adds a May win to her Derby win, so she outrates horse 500's single G1 and takes
    // Horse of the Year, while 500 still wins the older colts.
    Horse(231, 1, 3, {Ran(kMay1000, 1), Ran(kDerby, 1)});
    Horse(500, 0, 4, {Ran(kJuneOpenG1, 1)});
    const ChampionSelection champions = SelectChampions(world);
    EXPECT_EQ(champions.winners[kHorseOfTheYear], 231);
    EXPECT_EQ(champions.winners[kThreeYearOldFilly], 231);
    EXPECT_EQ(champions.winners[kOlderColt], 500);
}

TEST_F(ChampionsTest, AYearWithoutG1WinnersLeavesEveryAwardEmpty) {
    // A two-year-old that won only the May race has no G1 win, so even the two-year-old award
    // stays empty.
    Horse(10, 0, 2, {Ran(kMay1000, 1)});
    const ChampionSelection champions = SelectChampions(world);
    for (int award = 0; award < kAwardCount; ++award) {
        EXPECT_EQ(champions.winners[award], -1);
        EXPECT_EQ(champions.ratings[award], -1);
    }
}

TEST(AwardCategory, BySexAndAge) {
    HorseRecord horse;
    struct Case {
        int sex, age, award;
    };
    // Sex 0 is a colt and sex 1 a filly. Ages 2 and 3 have awards of their own, and ages 4, 7 and
    // 8 fall in the older awards.
    for (const Case c : {Case{0, 2, kTwoYearOldColt}, Case{0, 3, kThreeYearOldColt}, Case{0, 4, kOlderColt},
                         Case{0, 8, kOlderColt}, Case{1, 2, kTwoYearOldFilly}, Case{1, 3, kThreeYearOldFilly},
                         Case{1, 7, kOlderFilly}}) {
        horse.sex = static_cast<uint8_t>(c.sex);
        horse.age = static_cast<uint8_t>(c.age);
        EXPECT_EQ(AwardCategory(horse), c.award) << c.sex << " " << c.age;
    }
}

}  // namespace
}  // namespace qr
