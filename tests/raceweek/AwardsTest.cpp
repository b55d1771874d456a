/*
 * Drives the year-end awards ceremony through its buttons and checks what each step leaves in the
 * game. The fixture sets the clock to the last week of year 1, seeds G1 wins into horse histories,
 * and presses "Next week" on the week results, which opens the awards scene at page 1. Three
 * "Next" clicks walk the rankings to the winners page. There "発表" shows one button per champion,
 * and the end button turns the year: a new crop fills slot 0 onwards and the champion moves 200
 * slots up.
 */
#include "raceweek/Awards.h"

#include <gtest/gtest.h>

#include <set>

#include "frame/Game.h"
#include "frame/Screens.h"
#include "gfx/Colours.h"
#include "raceweek/RecordScreensFixture.h"
#include "raceweek/RecordTables.h"

namespace qr {
namespace {

using test::RecordScreens;

constexpr int32_t kOpenG1 = 6311;  // "ターフ記念", open G1 in June

class AwardsCeremony : public RecordScreens {
protected:
    // Year 1, month 12, week 4 is the week whose "Next week" crosses into a new year, as the first
    // test's year 2, month 1, week 1 shows.
    AwardsCeremony() { game->world.clock = {1, 12, 4}; }

    // A G1 win this year, worth a year rating.
    void WinG1(int horse) {
        AppendHistory(Horse(horse).history, {.raceCode = kOpenG1, .place = 1, .popularity = 1, .jockey = 3,
                                             .runners = 16, .finishTime = 1440});
        Horse(horse).starts += 1;
        Horse(horse).wins += 1;
    }

    // "Next week" on the week results.
    void NextWeekAtTheYearEnd() {
        game->sceneCode = scene::kWeekResults;
        // Button 0 is put up with its caption and place before the click, so the week-results
        // scene has a "Next week" to press.
        game->ShowButton(0, "Next week", 10, 440, 620, 33);
        Click(0);
    }

    // The page title's pixels: the band the ceremony prints its title in.
    Surface TitleBand() const {
        Surface band(640, 40);
        // Only the top 40 rows of the 640-wide window are copied, so the set in the first test
        // compares page titles and not the ranking rows below them.
        Blit(band, 0, 0, 640, 40, game->window, 0, 0);
        return band;
    }
};

TEST_F(AwardsCeremony, ThePagesComeInOrderAndTheEndStartsTheNewYear) {
    WinG1(150);  // a two-year-old of the first crop
    const std::string champion = Horse(150).name;
    const std::string oldFirst = Horse(0).name;
    // Jockey 2 gets this year's rides and wins so the turnover has a year counter to clear,
    // checked at the end.
    game->world.jockeys[2].yearRides = 4;
    game->world.jockeys[2].yearWins = 4;

    NextWeekAtTheYearEnd();
    EXPECT_EQ(game->world.clock.year, 2);
    EXPECT_EQ(game->world.clock.month, 1);
    EXPECT_EQ(game->world.clock.week, 1);
    ASSERT_EQ(game->sceneCode, scene::kAwards);
    std::set<std::vector<Pixel>> titles;
    // Pages count from 1, and each of the three ranking pages offers button 0 but not button 1.
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(game->awards.page, page + 1);
        EXPECT_TRUE(Shown(0));
        EXPECT_FALSE(Shown(1));
        titles.insert(TitleBand().Pixels());
        Click(0);  // "Next"
    }
    EXPECT_EQ(titles.size(), 3u) << "three different rankings";
    // The third "Next" lands on the winners page with the selection already made and button 0
    // relabelled "発表".
    EXPECT_EQ(game->awards.page, kAwardsWinnersPage) << "the selection is made";
    EXPECT_EQ(game->buttons.Get(0).caption, "発表");
    EXPECT_EQ(game->awards.champions.winners[kHorseOfTheYear], 150);
    // Horse 150 is the only G1 winner, so it takes its sex-and-age award as well as Horse of the
    // Year.
    EXPECT_EQ(game->awards.champions.winners[AwardCategory(Horse(150))], 150);
    Click(0);  // "発表"
    EXPECT_EQ(game->sceneCode, scene::kAwards);
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(Shown(kFirstChampionButton + kHorseOfTheYear));
    // Champion buttons follow kFirstChampionButton in award order, and an award without a winner
    // shows no button.
    EXPECT_FALSE(Shown(kFirstChampionButton + kOlderColt));
    const Surface winners = game->window;

    // A champion's record and back to the same page; the selection stands.
    Click(kFirstChampionButton + kHorseOfTheYear);
    ASSERT_EQ(game->sceneCode, scene::kHorseInfo);
    EXPECT_EQ(game->returnScene, scene::kAwards);
    EXPECT_EQ(game->horseInfo.infoHorse, 150);
    // Two G1 wins for horse 151 while the record is open would outrate horse 150 if the selection
    // were made again on return; the unchanged window and winner show it is kept.
    WinG1(151);
    WinG1(151);
    Click(0);  // "戻る"
    EXPECT_EQ(game->sceneCode, scene::kAwards);
    EXPECT_EQ(game->window, winners);
    EXPECT_EQ(game->awards.champions.winners[kHorseOfTheYear], 150);

    Click(kAwardsEndButton);  // "表彰式終了"
    EXPECT_EQ(game->sceneCode, scene::kWeekAdvance);
    // The new crop takes slot 0 at age 2, and the champion moves from 150 to 350, 200 slots or one
    // age band, turning 3.
    EXPECT_NE(Horse(0).name, oldFirst) << "the new crop has arrived";
    EXPECT_EQ(Horse(0).age, 2);
    EXPECT_EQ(Horse(350).name, champion) << "the champion is three now";
    EXPECT_EQ(Horse(350).age, 3);
    EXPECT_EQ(game->world.jockeys[2].yearWins, 0) << "the year's counters start again";
    // The end button leaves the scene at kWeekAdvance, and one tick reaches the week screen, still
    // in year 2.
    game->Tick();
    EXPECT_EQ(game->sceneCode, scene::kWeekScreen);
    EXPECT_EQ(game->world.clock.year, 2);
}

TEST_F(AwardsCeremony, ThePlayersRowInTheRankingsHasASteadyBandOfItsOwn) {
    game->world.jockeys[kPlayerJockey].yearRides = 5;
    game->world.jockeys[kPlayerJockey].yearWins = 3;
    game->world.jockeys[4].yearRides = 5;
    game->world.jockeys[4].yearWins = 5;
    NextWeekAtTheYearEnd();
    // Jockey 4 wins 5 of 5 and the player 3 of 5, so on page 1 jockey 4 heads the list and the
    // player is row 1.
    ASSERT_EQ(game->awards.page, 1);  // this year's wins: the player second
    // The bands' right ends, at the foot of each row, where no text reaches.
    constexpr int kBandX = 469;
    // Rows lie 20 pixels apart (119, 139, 159): rows 0 and 2 keep their alternating bands, while
    // row 1 takes the player's colour.
    EXPECT_EQ(game->window.Get(kBandX, 119), RowBand(0));
    EXPECT_EQ(game->window.Get(kBandX, 139), kPlayerRowBand);
    EXPECT_EQ(game->window.Get(kBandX, 159), RowBand(2));
}

TEST_F(AwardsCeremony, AYearWithoutAG1WinnerShowsSevenEmptyRows) {
    // Clearing every history removes every G1 win, so no award can be given.
    for (int h = 0; h < kHorseCount; ++h) Horse(h).history.clear();
    NextWeekAtTheYearEnd();
    // Three "Next" clicks and "発表" reach the winners page, where button 0 is then hidden.
    for (int page = 0; page < 4; ++page) Click(0);
    ASSERT_EQ(game->awards.page, kAwardsWinnersPage);
    for (int award = 0; award < kAwardCount; ++award) {
        EXPECT_EQ(game->awards.champions.winners[award], -1);
        EXPECT_FALSE(Shown(kFirstChampionButton + award));
    }
    EXPECT_TRUE(Shown(kAwardsEndButton));
    EXPECT_FALSE(Shown(0));
    game->ButtonClick(kFirstChampionButton);  // no champion: nothing to open
    EXPECT_EQ(game->sceneCode, scene::kAwards);
}

TEST_F(AwardsCeremony, TheYearTurnsOnlyFromTheWinnersPage) {
    NextWeekAtTheYearEnd();
    // The end button pressed on page 1 is ignored: the scene stays, and slot 200, empty before any
    // turnover, still has no name.
    game->ButtonClick(kAwardsEndButton);
    EXPECT_EQ(game->sceneCode, scene::kAwards);
    EXPECT_EQ(Horse(200).name, "") << "no turnover yet";
}

TEST_F(AwardsCeremony, ACareerGoesOnThroughSeveralYearEnds) {
    for (int year = 1; year <= 3; ++year) {
        NextWeekAtTheYearEnd();
        ASSERT_EQ(game->sceneCode, scene::kAwards) << year;
        // Each year takes three "Next" clicks and "発表", then the end button and one tick to reach
        // the week screen.
        for (int page = 0; page < 4; ++page) Click(0);
        Click(kAwardsEndButton);
        game->Tick();
        ASSERT_EQ(game->sceneCode, scene::kWeekScreen) << year;
        EXPECT_EQ(game->world.clock.year, year + 1);
        // After year n, the band starting at 200 × n holds a name: 200, 400 and 600 in turn.
        EXPECT_FALSE(Horse(200 * year).name.empty()) << "band " << year << " filled";
        // The clock is set back to the last week of the new year so the next pass ends a year
        // again.
        game->world.clock = {year + 1, 12, 4};
    }
}

TEST(AwardTitles, AsPrinted) {
    // Titles come back exactly as printed, including the leading full-width space of Horse of the
    // Year, and index 7 gives an empty string.
    EXPECT_EQ(AwardTitle(kHorseOfTheYear), "　年度代表馬");
    EXPECT_EQ(AwardTitle(kThreeYearOldFilly), "最優秀３歳牝馬");
    EXPECT_EQ(AwardTitle(7), "");
}

}  // namespace
}  // namespace qr
