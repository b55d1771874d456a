/*
 * Tests the horse lists, the jockey record rate and the screens behind the week screen's "データ"
 * button. BuildHorseList fills list.order with horse indexes up to list.last and -1 after them,
 * sorted by name or by earnings, with names breaking ties. The page helpers wrap page numbers
 * around those entries. The screen tests click buttons from the top page to the player's record,
 * the jockey rankings and the horse lists, and a horse's row opens horse info, which returns to
 * the same page.
 */
#include "raceweek/DataRoom.h"

#include <gtest/gtest.h>

#include "frame/Game.h"
#include "gfx/Colours.h"
#include "raceweek/RecordScreensFixture.h"
#include "raceweek/RecordTables.h"
#include "raceweek/WeekScreen.h"

namespace qr {
namespace {

using test::RecordScreens;

TEST(HorseLists, ByNameAndByEarningsWithEqualEarningsByName) {
    WorldState world;
    const struct {
        const char* name;
        int32_t earnings;
    } horses[] = {{"ベータ", 500}, {"アルファ", 500}, {"ガンマ", 1200}, {"アルファ", 0}, {"イプシロン", 500}};
    for (int i = 0; i < 5; ++i) {
        world.horses[i].name = horses[i].name;
        world.horses[i].age = 3;
        world.horses[i].earnings = horses[i].earnings;
    }
    world.horses[6].name = "ゼータ";  // after the first empty slot: not listed
    world.horses[6].age = 3;
    HorseList list;
    BuildHorseList(world, HorseListOrder::ByName, list);
    // list.last is the place in order of the last entry, 4 for five horses; slot 5 has no name, so
    // slot 6 is never reached.
    EXPECT_EQ(list.last, 4);
    const std::vector<int32_t> byName(list.order.begin(), list.order.begin() + 6);
    EXPECT_EQ(byName, (std::vector<int32_t>{1, 3, 4, 2, 0, -1})) << "equal names keep index order";
    BuildHorseList(world, HorseListOrder::ByEarnings, list);
    const std::vector<int32_t> byEarnings(list.order.begin(), list.order.begin() + 6);
    // By earnings, 1200 (horse 2) comes first, then the three 500s in name order (1, 4, 0), then 0
    // (horse 3), then the -1 end mark.
    EXPECT_EQ(byEarnings, (std::vector<int32_t>{2, 1, 4, 0, 3, -1}));
    // The final place of the order array also holds -1.
    EXPECT_EQ(list.order.back(), -1);
}

// Names sort by the save file's character codes: the long-vowel mark (815B)
// comes before ツ (8363), though its UTF-8 bytes come after.
TEST(HorseLists, NamesSortByTheSaveFilesCharacterCodes) {
    WorldState world;
    const char* names[] = {"ハツ", "ハーツ", "ハヤテ", "ハ", "Ａ"};
    for (int i = 0; i < 5; ++i) {
        world.horses[static_cast<size_t>(i)].name = names[i];
        world.horses[static_cast<size_t>(i)].age = 3;
    }
    HorseList list;
    BuildHorseList(world, HorseListOrder::ByName, list);
    const std::vector<int32_t> byName(list.order.begin(), list.order.begin() + 5);
    // Ａ (8260) before the katakana (83xx); a name before the longer ones it begins.
    EXPECT_EQ(byName, (std::vector<int32_t>{4, 3, 1, 0, 2}));
    BuildHorseList(world, HorseListOrder::ByEarnings, list);  // all earn nothing: by name
    EXPECT_EQ(std::vector<int32_t>(list.order.begin(), list.order.begin() + 5), byName);
}

TEST(HorseLists, PagesWrapBothWays) {
    WorldState world;
    for (int i = 0; i < 200; ++i) {
        world.horses[i].name = "馬" + std::to_string(i);
        world.horses[i].age = 2;
    }
    HorseList list;
    BuildHorseList(world, HorseListOrder::ByName, list);
    // Pages hold 15 rows. Since 13 × 15 = 195, the 200th horse sits on page 13, counting from 0,
    // which has five rows, as the horse-list screen test shows.
    EXPECT_EQ(LastHorseListPage(list), 13) << "200 horses on 14 pages";
    // Page 14, one past the last, wraps to 0 and -1 wraps to 13, while a page in range comes back
    // unchanged.
    EXPECT_EQ(WrapHorseListPage(list, 14), 0);
    EXPECT_EQ(WrapHorseListPage(list, -1), 13);
    EXPECT_EQ(WrapHorseListPage(list, 7), 7);
    HorseList empty;
    BuildHorseList(WorldState{}, HorseListOrder::ByEarnings, empty);
    // An empty world gives 0 as the last page and -1 at the head of the order.
    EXPECT_EQ(LastHorseListPage(empty), 0);
    EXPECT_EQ(empty.order[0], -1);
}

TEST(JockeyRecord, RatesInThousandthsWithoutRidesAsOne) {
    // The rate is the first count over the second in thousandths, truncated: 1 of 3 gives 333, 3
    // of 3 gives 1000, and no rides gives 0.
    EXPECT_EQ(RecordRate(0, 0), 0);
    EXPECT_EQ(RecordRate(1, 3), 333);
    EXPECT_EQ(RecordRate(3, 3), 1000);
}

class DataRoom : public RecordScreens {
protected:
    DataRoom() {
        // Button 13 on the week screen is "データ", so each test starts on the top page.
        ShowWeekScreen(*game);
        Click(13);  // "データ"
    }
};

TEST_F(DataRoom, FromTheWeekScreenToTheTopPageAndBack) {
    ASSERT_EQ(game->sceneCode, scene::kDataRoom);
    EXPECT_EQ(game->buttons.Get(0).caption, "ＹＯＵの詳細成績");
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(Shown(i));
    Click(19);  // "戻る"
    EXPECT_EQ(game->sceneCode, scene::kWeekScreen);
}

TEST_F(DataRoom, ThePlayersRecordWrapsToTheOtherJockeys) {
    Click(0);
    EXPECT_EQ(game->dataRoom.page, kJockeyRecordPage);
    // Button 0 on the top page opens the player's record. Button 18 leads back to the top, and 17,
    // the return to a ranking, is hidden because no ranking was open.
    EXPECT_EQ(game->dataRoom.index, kPlayerJockey);
    EXPECT_TRUE(Shown(18));
    EXPECT_FALSE(Shown(17));
    Click(1);  // ">"
    EXPECT_EQ(game->dataRoom.index, 0);
    Click(0);  // "<"
    Click(0);
    // ">" from the player gives jockey 0, and two "<" steps from 0 give 29, so the player sits
    // between 29 and 0 in the cycle.
    EXPECT_EQ(game->dataRoom.index, 29);
    Click(18);
    EXPECT_EQ(game->dataRoom.page, kDataRoomTop);
}

TEST_F(DataRoom, RankingsCycleAndAJockeysRecordLeadsBackToTheSameKind) {
    game->world.jockeys[5].careerWins = 9;
    Click(1);
    ASSERT_EQ(game->dataRoom.page, kLeadingJockeysPage);
    EXPECT_EQ(game->dataRoom.index, 0);
    for (int i = 0; i < 3; ++i) Click(17);  // "切り替え" to 通算勝利数
    // index holds the ranking kind: three switches from kind 0 reach kind 3, where jockey 5's 9
    // career wins lead.
    EXPECT_EQ(game->dataRoom.index, 3);
    EXPECT_EQ(game->dataRoom.rowIds[0], 5);
    Click(0);  // the leader's "?"
    EXPECT_EQ(game->dataRoom.page, kJockeyRecordPage);
    EXPECT_EQ(game->dataRoom.index, 5);
    EXPECT_TRUE(Shown(17));
    // Moving to another jockey keeps the ranking, so 17 still returns to kind 3.
    Click(1);
    Click(17);  // "ランキングに戻る"
    EXPECT_EQ(game->dataRoom.page, kLeadingJockeysPage);
    EXPECT_EQ(game->dataRoom.index, 3);
    // 3 + 15 = 18 switches bring the kind back to 0.
    for (int i = 0; i < 15; ++i) Click(17);
    EXPECT_EQ(game->dataRoom.index, 0) << "eighteen kinds in a cycle";
}

TEST_F(DataRoom, ThePlayersRowInTheRankingsHasASteadyBandOfItsOwn) {
    game->world.jockeys[kPlayerJockey].careerWins = 9;
    Click(1);
    for (int i = 0; i < 3; ++i) Click(17);  // 通算勝利数: the player leads
    // With 9 career wins the player heads kind 3, so row 0 at y 119 takes the player's band and
    // row 1 at y 139 the ordinary one.
    ASSERT_EQ(game->dataRoom.rowIds[0], kPlayerJockey);
    constexpr int kBandX = 469;  // the bands' right ends, at the foot of each row
    EXPECT_EQ(game->window.Get(kBandX, 119), kPlayerRowBand);
    EXPECT_EQ(game->window.Get(kBandX, 139), RowBand(1));
}

TEST_F(DataRoom, HorseListsPageAroundAndAHorseReturnsToItsPage) {
    Click(3);  // by earnings
    ASSERT_EQ(game->dataRoom.page, kHorsesByEarningsPage);
    EXPECT_EQ(game->dataRoom.horses.last, 199) << "the first crop only";
    Click(15);  // "<" from the first page: the last
    // "<" on page 0 wraps to page 13, the last page of the 200 horses.
    EXPECT_EQ(game->dataRoom.index, 13);
    for (int row = 0; row < 15; ++row) EXPECT_EQ(Shown(row), row < 5) << "200 horses: five on the last page";
    Click(16);  // ">" from the last page: the first
    EXPECT_EQ(game->dataRoom.index, 0);
    Click(16);
    const Surface secondPage = game->window;
    // Page 1 and the horse in its third row are kept to compare after the round trip through horse
    // info.
    const int32_t horse = game->dataRoom.rowIds[2];
    Click(2);
    ASSERT_EQ(game->sceneCode, scene::kHorseInfo);
    EXPECT_EQ(game->horseInfo.infoHorse, horse);
    Click(0);  // "戻る"
    EXPECT_EQ(game->sceneCode, scene::kDataRoom);
    // Returning restores the same page and redraws it pixel for pixel.
    EXPECT_EQ(game->dataRoom.index, 1);
    EXPECT_EQ(game->window, secondPage);
}

TEST_F(DataRoom, OtherButtonsDoNothing) {
    const Surface top = game->window;
    // Button 7 has no role on the top page, so pressing it changes neither the scene nor the
    // window.
    game->ButtonClick(7);
    EXPECT_EQ(game->sceneCode, scene::kDataRoom);
    EXPECT_EQ(game->window, top);
}

}  // namespace
}  // namespace qr
