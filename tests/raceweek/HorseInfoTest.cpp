/*
 * Tests the horse-info screen: the text lines it builds from a horse record and the scene that
 * shows them. The text helpers turn sex, age, style, counts, class, stable, planned race and past
 * runs into fixed-width lines. Race codes read as month, week and race index, and times are in
 * tenths of a second. EnterHorseInfo takes a horse index (a runner index when coming from the race
 * card), the scene to return to, and a callback that leaves. The fixture's callback counts its
 * calls and switches to the data room.
 */
#include "raceweek/HorseInfo.h"

#include <gtest/gtest.h>

#include "frame/Game.h"
#include "presentation/Sprites.h"
#include "raceweek/RecordScreensFixture.h"
#include "season/Calendar.h"
#include "season/WeekCard.h"
#include "util/Numerals.h"

namespace qr {
namespace {

using test::RecordScreens;

HistoryRecord PastRun(int32_t code, int place = 3, int jockey = 4) {
    // Each past run is 3rd of 16, second favourite, ridden by jockey 4 in 725 tenths, 72.5
    // seconds.
    return {.raceCode = code, .place = place, .popularity = 2, .jockey = jockey, .runners = 16, .finishTime = 725};
}

TEST(HorseInfoTexts, Profile) {
    WorldState world;
    world.stables[3].name = "藤沢";
    HorseRecord horse;
    horse.sex = 0;
    horse.age = 3;
    horse.styleCode = 5;  // 先行
    horse.starts = 12;
    horse.wins = 3;
    horse.earnings = 1500;
    horse.horseClass = kHorseClass500;
    horse.stable = 3;
    // Style code 5 prints as 先行, and earnings print as stored, followed by 万円.
    EXPECT_EQ(ProfileLine(horse), "牡３歳　先行　12戦　3勝　収得本賞金1500万円");
    EXPECT_EQ(ClassAndStableLine(horse, world), "現在のクラス[500万下]　所属厩舎[藤沢厩舎]");
    horse.sex = 1;
    horse.age = 8;
    horse.styleCode = 20 + 15;  // a temperament does not change the style: 追込
    horse.earnings = 0;
    EXPECT_EQ(ProfileLine(horse), "牝８歳　追込　12戦　3勝　収得本賞金0万円");
    for (int c = 0; c < 6; ++c) EXPECT_FALSE(HorseClassName(c).empty());
    // Class 0 is the first and class 5 the last of the six names the loop checks.
    EXPECT_EQ(HorseClassName(0), "新馬");
    EXPECT_EQ(HorseClassName(5), "オープン");
}

TEST(HorseInfoTexts, NextRace) {
    HorseRecord horse;
    // Both 0 and -1 mean no planned race.
    for (int32_t none : {0, -1}) {
        horse.plannedRace = none;
        EXPECT_EQ(NextRaceLine(horse), "次走予定[未定]");
    }
    horse.plannedRace = 10206;
    // 10206 is month 10, week 2, index 6, printed as 7R because race numbers count from 1.
    EXPECT_EQ(NextRaceLine(horse), "次走予定[10月2週7R　" + LookupRace(10, 2, 6, NamingMode::Card).name + "]");
    horse.plannedRace = 6311;
    EXPECT_EQ(NextRaceLine(horse), "次走予定[6月3週12R　ターフ記念]");
}

TEST(HorseInfoTexts, RaceRecordLines) {
    // An unnamed race shows its class label only; a named one its name before it.
    ASSERT_TRUE(CalendarSlot(7101).name.empty());
    // The run count is padded to three places and the month to two, so past runs 1 and 12 line up.
    EXPECT_EQ(RaceLine(PastRun(7101), 1), "  1走前[ 7月1週 2R　(" + ClassLabel(CalendarSlot(7101).classCode, 0) + ")]");
    EXPECT_EQ(RaceLine(PastRun(6311), 12), " 12走前[ 6月3週12R　ターフ記念(G1)]");
    WorldState world;
    world.jockeys[4].name = "霧島";
    // The run line gives the distance from the calendar, place over runners, popularity, the time
    // and the jockey's name.
    EXPECT_EQ(RunLine(PastRun(6311), world), " " + std::to_string(CalendarSlot(6311).distance) +
                                             "ｍ　 3着／16頭　 2人気　1:12.5　霧島騎乗");
    // Times are in tenths of a second: 725 is 72.5 s, shown as 1:12.5; 1203 is 2:00.3; and 599
    // stays under a minute as 0:59.9.
    EXPECT_EQ(FinishTimeText(725), "1:12.5");
    EXPECT_EQ(FinishTimeText(1203), "2:00.3");
    EXPECT_EQ(FinishTimeText(599), "0:59.9");
}

class HorseInfoScreen : public RecordScreens {
protected:
    int backs = 0;
    // Back gives EnterHorseInfo a leave callback that counts its calls and switches to the data
    // room, so tests can see when the screen leaves on its own.
    std::function<void(Game&)> Back() {
        return [this](Game& g) {
            ++backs;
            g.sceneCode = scene::kDataRoom;
        };
    }
};

TEST_F(HorseInfoScreen, SevenRecordsScrollOneRaceAtATime) {
    HorseRecord& horse = Horse(12);
    horse.history.clear();
    // Seven records cycle through four race codes, 7101 to 7401 and round again.
    for (int i = 0; i < 7; ++i) AppendHistory(horse.history, PastRun(7101 + 100 * (i % 4)));
    EnterHorseInfo(*game, 12, scene::kDataRoom, Back());
    ASSERT_EQ(game->sceneCode, scene::kHorseInfo);
    EXPECT_EQ(game->screenPage, 0);
    // Button 1 scrolls toward newer races and button 2 toward older ones, so at page 0 only the
    // older direction is open.
    EXPECT_FALSE(Enabled(1));
    EXPECT_TRUE(Enabled(2));
    const Surface first = game->window;
    Click(2);
    EXPECT_EQ(game->screenPage, 1);
    EXPECT_TRUE(Enabled(1));
    EXPECT_NE(game->window, first);
    Click(2);
    EXPECT_EQ(game->screenPage, 2) << "races 3..7 back";
    EXPECT_FALSE(Enabled(2)) << "the oldest race is shown";
    // A direct handler call on the disabled arrow does not scroll past the last page.
    game->ButtonClick(2);
    EXPECT_EQ(game->screenPage, 2);
    Click(1);
    Click(1);
    EXPECT_EQ(game->screenPage, 0);
    EXPECT_EQ(game->window, first);
    EXPECT_FALSE(Enabled(1));
    // Button 0 leaves through the callback, exactly once.
    Click(0);
    EXPECT_EQ(backs, 1);
}

TEST_F(HorseInfoScreen, AHorseWithoutRacesHasBothArrowsDisabled) {
    Horse(3).history.clear();
    EnterHorseInfo(*game, 3, scene::kAwards, Back());
    EXPECT_FALSE(Enabled(1));
    EXPECT_FALSE(Enabled(2));
    EXPECT_TRUE(Enabled(0));
    // "出走歴なし" stands in the list instead of an empty black box.
    int written = 0;
    for (int y = 200; y <= 400; ++y)
        for (int x = 20; x < 580; ++x) written += game->window.Get(x, y) != kBlack ? 1 : 0;
    EXPECT_GT(written, 100);
}

TEST_F(HorseInfoScreen, OutsideTheRaceCardTheHorseIsComposedAsRunnerZero) {
    game->field[0].horse = Horse(40);
    // From the mount choice the horse is copied into runner 0 of the field, replacing horse 40,
    // and is drawn in sprite column 0.
    EnterHorseInfo(*game, 7, scene::kMountChoice, Back());
    EXPECT_EQ(game->horseInfo.spriteColumn, 0);
    EXPECT_EQ(game->field[0].horse.name, Horse(7).name);
    EXPECT_EQ(game->field[0].horseIndex, 7);
    // Column 1 holds exactly the horse's own look.
    Surface expected(kSpriteSurfaceWidth, kSpriteSurfaceHeight);
    const SpriteLook look = LookOf(Horse(7));
    ComposeSpriteSurface(expected, {game->picUMA, game->picUMAM, game->picKISYU, game->picBASOU}, game->shapes,
                         std::span(&look, 1), "");
    for (int y = 0; y < kSpriteSurfaceHeight; ++y)
        for (int x = 0; x < 2 * kSpriteCellWidth; ++x)
            ASSERT_EQ(game->spriteSurface.Get(x, y), expected.Get(x, y)) << x << "," << y;
}

TEST_F(HorseInfoScreen, FromTheRaceCardTheRunnerKeepsItsColumnAndThereIsNoNextRace) {
    int race = 0;
    while (!RaceRuns(game->world.weekCard[race])) ++race;
    game->world.preparedRace = static_cast<uint8_t>(race);
    const int32_t horse = game->world.weekCard[race].runners[4];
    Horse(horse).plannedRace = 0;
    const Surface spritesBefore = game->spriteSurface;
    // From the race card the second argument is the runner's place in the field, 4, not a horse
    // index, and the field's sprites are reused at column 4.
    EnterHorseInfo(*game, 4, scene::kRaceCard, Back());
    ASSERT_EQ(game->sceneCode, scene::kHorseInfo);
    EXPECT_EQ(game->horseInfo.spriteColumn, 4);
    EXPECT_EQ(game->spriteSurface, spritesBefore) << "the field's sprites stay";
    // Only two profile lines: the third line's place keeps the background.
    const Surface withTwoLines = game->window;
    // The same horse opened from the data room prints its next-race line where the race-card view
    // left background.
    EnterHorseInfo(*game, horse, scene::kDataRoom, Back());
    bool thirdLineDrawn = false;
    for (int y = 172; y < 192 && !thirdLineDrawn; ++y)
        for (int x = 109; x < 400 && !thirdLineDrawn; ++x)
            thirdLineDrawn = game->window.Get(x, y) != withTwoLines.Get(x, y);
    EXPECT_TRUE(thirdLineDrawn);
}

TEST_F(HorseInfoScreen, NoSuchHorseGoesStraightBack) {
    // kHorseCount is one past the last horse, so the callback runs at once.
    EnterHorseInfo(*game, kHorseCount, scene::kDataRoom, Back());
    EXPECT_EQ(backs, 1);
    game->world.preparedRace = kNoPreparedRace;
    // From the race card with no prepared race there is no runner to show, so the screen leaves as
    // well.
    EnterHorseInfo(*game, 0, scene::kRaceCard, Back());
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(game->sceneCode, scene::kDataRoom);
}

}  // namespace
}  // namespace qr
