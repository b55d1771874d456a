/*
 * Runs the data room's pages. DataRoomClick sends each button either to the top page, to a full
 * redraw of the current page, or through Act, which picks the page's action from room.page. That
 * action updates the shared DataRoomState (page, index, fromRanking, savedKind) and says how to
 * redraw, and DrawPage then picks the page's drawing function from the same field. Each page is
 * framed by BeginPage and EndPage. Drawing fills room.rowIds with the jockey or horse behind each
 * row's "?", and the next click reads them back, so a page must be drawn before its rows are
 * clicked.
 */
#include "raceweek/DataRoom.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "frame/Game.h"
#include "gfx/Colours.h"
#include "presentation/Menus.h"
#include "raceweek/HorseInfo.h"
#include "raceweek/Rankings.h"
#include "raceweek/RecordTables.h"
#include "raceweek/WeekScreen.h"
#include "season/Names.h"
#include "util/Utf8.h"
#include "world/CharacterCodes.h"
#include "util/Language.h"
#include "util/Numerals.h"

namespace qr {

namespace {

constexpr const char* kDataRoomBackground = "Data/Back_01.dat";
constexpr double kTitlePoints = 20;
constexpr int kPaletteBlue = 1;
constexpr int kPaletteDarkRed = 4;
constexpr Pixel kRuleGrey = Rgb(136, 136, 136);

// Buttons of the pages besides the top and redraw buttons.
constexpr int kSwitchButton = 17;          // "切り替え" on the ranking
// Shares 17 with kSwitchButton; the two never meet because Act picks the page before it looks at
// the button.
constexpr int kBackToRankingButton = 17;   // "ランキングに戻る" on the record
constexpr int kPreviousJockeyButton = 0;   // "<" on the record
constexpr int kNextJockeyButton = 1;       // ">" on the record
// 15 and 16 sit just past the horse list's row buttons 0..14 (kRowsPerPage is 15), so paging never
// collides with a row's "?".
constexpr int kPreviousPageButton = 15;    // "<" on the horse lists
constexpr int kNextPageButton = 16;        // ">" on the horse lists
constexpr int kDataRoomRankingRows = 10;
constexpr int kCountCells = 7;
constexpr int kRecordRateDecimals = 3;
constexpr int kRecordRateCells = 5;  // "０．２５０"

// How a click leaves the page: drawn afresh, drawn again over itself, or
// not drawn here (nothing happened, or another screen took over).
enum class Redraw { Full, InPlace, None };

// A page drawn in place keeps its background and buttons; its title is printed again.
void BeginPage(Game& game, const std::string& title, Redraw redraw) {
    // Full and None both rebuild the screen; only InPlace keeps the background and buttons already
    // shown.
    if (redraw != Redraw::InPlace) {
        BeginTitledScreen(game, kDataRoomBackground, title, 10, 10, kTitlePoints);
        return;
    }
    game.sceneCode = scene::kBusy;
    game.PrintOutlined(title, kTitlePoints, 10, 10);
}

// The scene code returns to the data room only after events are pumped and the window refreshed,
// so the page is complete when the scene reads as the data room again.
void EndPage(Game& game) {
    game.DoEvents();
    game.Refresh();
    game.sceneCode = scene::kDataRoom;
}

// ---- pages

void DrawTopPage(Game& game) {
    // Buttons 0..3 match TopPageAction's cases 0..3. The "戻る" is the redraw button, which on the
    // top page reaches DrawPage's default and leaves for the week screen.
    BeginPage(game, Tr("データルーム"), Redraw::Full);
    game.ShowButton(0, Fill(Tr("{1}の詳細成績"), {ShownJockeyName(game.world, kPlayerJockey)}), 110, 100, 420, 33);
    game.ShowButton(1, Tr("リーディングジョッキー情報"), 110, 133, 420, 33);
    game.ShowButton(2, Tr("現役馬情報（馬名順）"), 110, 166, 420, 33);
    game.ShowButton(3, Tr("現役馬情報（本賞金順）"), 110, 199, 420, 33);
    ShowBottomButton(game, kDataRoomRedrawButton, Tr("戻る"));
    EndPage(game);
}

// The ranking's title in a sunken blue box.
void DrawKindBox(Game& game, int kind) {
    game.FillBox(18, 58, 162, 82, PaletteColour(kPaletteBlue));
    // Black along the top and left, white along the bottom and right: the lines make the blue box
    // look sunken.
    game.DrawLine(19, 59, 161, 59, kBlack);
    game.DrawLine(19, 59, 19, 81, kBlack);
    game.DrawLine(19, 81, 161, 81, kWhite);
    game.DrawLine(161, 59, 161, 81, kWhite);
    game.PrintSpaced(RankingTitle(kind), kWhite, 22, 62, 162);
}

void DrawRankingPage(Game& game, Redraw redraw) {
    DataRoomState& room = game.dataRoom;
    BeginPage(game, Tr("各種リーディング"), redraw);
    DrawKindBox(game, room.index);
    game.ShowButton(kSwitchButton, Tr("切り替え"), 165, 54, 120, 33);
    constexpr int kQueryLeft = 292;  // each row's "?" stands over the name column's end
    const auto order = DrawJockeyRanking(game, room.index, kDataRoomRankingRows, kQueryLeft - 2);
    // rowIds holds 15 entries but a ranking shows 10, so entries 10..14 stay -1; RankingAction
    // reads only 0..9.
    room.rowIds.fill(-1);
    for (int i = 0; i < kDataRoomRankingRows; ++i) {
        room.rowIds[static_cast<size_t>(i)] = order[static_cast<size_t>(i)];
        game.ShowButton(i, "?", kQueryLeft, 102 + kTableRowHeight * i, 36, 18);
    }
    ShowBottomButton(game, kDataRoomTopButton, Tr("データルームのトップに戻る"));
    EndPage(game);
}

struct RecordBlock {
    std::string title;
    std::string prefix;
    int32_t rides, wins, seconds;
};

RecordBlock RecordBlockOf(const JockeyRecord& jockey, int block) {
    // Block 0 is the year, block 1 the career, and blocks 2..5 the running styles 0..3, so block 4
    // reads style 2.
    if (block == 0) return {"今年度成績", "　　", jockey.yearRides, jockey.yearWins, jockey.yearSeconds};
    if (block == 1) return {"通算成績", "通算", jockey.careerRides, jockey.careerWins, jockey.careerSeconds};
    const auto style = static_cast<size_t>(block - 2);
    return {std::string(RunningStyleName(block - 2)) + "成績", "通算", jockey.ridesByStyle[style],
            jockey.winsByStyle[style], jockey.secondsByStyle[style]};
}

void DrawRecordBlock(Game& game, const RecordBlock& block, int b) {
    // Blocks are 60 pixels tall, so block 0 spans 60..120 and block 5 ends at 420, the bottom of
    // the black frame drawn by DrawJockeyRecordPage.
    const int y0 = 60 + 60 * b;
    game.FillBox(71, y0 + 1, 549, y0 + 59, RowBand(b));
    game.DrawLine(71, y0 + 20, 549, y0 + 20, kRuleGrey);
    game.DrawLine(71, y0 + 40, 549, y0 + 40, kRuleGrey);
    game.DrawLine(330, y0 + 20, 330, y0 + 60, kRuleGrey);
    // The Japanese labels repeat the block's "通算"; the English block title says it once.
    const auto label = [&block](const char* japanese) { return InEnglish() ? Tr(japanese) : block.prefix + japanese; };
    game.PrintSpaced(Tr(block.title), PaletteColour(kPaletteDarkRed), 72, y0 + 2, 292);
    game.PrintSpaced(label("騎乗回数"), kBlack, 292, y0 + 2, 412);
    game.PrintSpaced(label("１着回数"), kBlack, 72, y0 + 22, 192);
    game.PrintSpaced(label("勝率"), kBlack, 332, y0 + 22, 452);
    game.PrintSpaced(label("２着回数"), kBlack, 72, y0 + 42, 192);
    game.PrintSpaced(label("連対率"), kBlack, 332, y0 + 42, 452);
    PrintInCells(game, CountCells(block.rides, kCountCells), kBlack, 412, kCountCells, y0 + 2);
    PrintInCells(game, CountCells(block.wins, kCountCells), kBlack, 192, kCountCells, y0 + 22);
    PrintInCells(game, CountCells(block.seconds, kCountCells), kBlack, 192, kCountCells, y0 + 42);
    // Rates are thousandths shown with three decimals: 3 wins in 12 rides gives 3*1000/12 = 250,
    // printed as 0.250. The place rate below counts wins plus seconds.
    PrintInCells(game, RateCells(RecordRate(block.wins, block.rides), kRecordRateDecimals), kBlack, 452,
                 kRecordRateCells, y0 + 22);
    PrintInCells(game, RateCells(RecordRate(block.wins + block.seconds, block.rides), kRecordRateDecimals), kBlack,
                 452, kRecordRateCells, y0 + 42);
}

void DrawJockeyRecordPage(Game& game, Redraw redraw) {
    const DataRoomState& room = game.dataRoom;
    // The clamp only guards the table lookup; room.index itself is left as it is for the "<" and
    // ">" arithmetic.
    const int j = std::clamp(room.index, 0, kJockeyCount - 1);
    const JockeyRecord& jockey = game.world.jockeys[static_cast<size_t>(j)];
    BeginPage(game, Tr("騎手詳細成績"), redraw);
    game.FillBox(70, 40, 550, 420, kBlack);
    game.FillBox(71, 41, 549, 59, PaletteColour(kPaletteBlue));
    for (int x : {110, 250, 510}) game.DrawLine(x, 40, x, 60, kBlack);
    std::string number = Digits(j + 1);
    // In Japanese a jockey number below 10 gets a leading "０", so every number shows two digits.
    if (j + 1 < 10 && !InEnglish()) number.insert(0, "０");
    game.PrintSpaced(Fill(Tr("騎手番号：{1}"), {number}), kWhite, 112, 42, 250);
    game.PrintSpaced(ShownJockeyName(game.world, j), kWhite, 252, 42, 510);
    game.ShowButton(kPreviousJockeyButton, "<", 72, 41, 36, 18);
    game.ShowButton(kNextJockeyButton, ">", 512, 41, 36, 18);
    for (int b = 0; b < 6; ++b) DrawRecordBlock(game, RecordBlockOf(jockey, b), b);
    // The return button follows how the record was opened: 17 back to the saved ranking, or 18 to
    // the top page.
    if (room.fromRanking) ShowBottomButton(game, kBackToRankingButton, Tr("ランキングに戻る"));
    else ShowBottomButton(game, kDataRoomTopButton, Tr("データルームのトップに戻る"));
    EndPage(game);
}

void DrawHorseRow(Game& game, const HorseRecord& horse, int y) {
    game.PrintSpaced(game.NameForColumn(ShownHorseName(horse), std::string::npos, 196), kBlack, 12, y, 210);
    game.PrintSpaced(SexAgeText(horse.sex, horse.age), kBlack, 212, y, 250);
    // English prints counts as a phrase and right-aligns earnings, then returns before the
    // Japanese cell layout below.
    if (InEnglish()) {
        game.PrintSpaced(Fill(Tr("{1}戦{2}勝"), {std::to_string(horse.starts), std::to_string(horse.wins)}), kBlack,
                         252, y, 410);
        game.PrintSpacedRight(Fill(Tr("{1}万円"), {MoneyText(horse.earnings)}), kBlack, 590 - kCellsRightGap, y);
        return;
    }
    // In Japanese the counts go in fixed cells with their unit after them, so digits line up down
    // the column whatever their length.
    game.PrintSpaced(CountCells(horse.starts, 3), kBlack, 252, y);
    game.PrintSpaced("戦", kBlack, 312, y);
    game.PrintSpaced(CountCells(horse.wins, 3), kBlack, 332, y);
    game.PrintSpaced("勝", kBlack, 392, y);
    game.PrintSpaced(CountCells(horse.earnings, kCountCells), kBlack, 412, y);
    game.PrintSpaced("万円", kBlack, 552, y);
}

void DrawHorseListPage(Game& game, Redraw redraw) {
    DataRoomState& room = game.dataRoom;
    const HorseList& list = room.horses;
    // Paging only steps room.index, and the wrap happens here. The result is stored back, so with
    // 40 horses (last page 2) a ">" on page 2 gives 3, and that becomes page 0.
    room.index = WrapHorseListPage(list, room.index);
    BeginPage(game, room.page == kHorsesByNamePage ? Tr("現役馬情報（馬名順）") : Tr("現役馬情報（本賞金順）"), redraw);
    game.FillBox(490, 70, 590, 90, kBlack);
    game.FillBox(491, 71, 589, 89, kWhite);
    if (InEnglish()) {
        const std::string page = Fill(Tr("{1}／{2}"), {std::to_string(room.index + 1),
                                                       std::to_string(LastHorseListPage(list) + 1)});
        // Centres the "n／m" text on 540, the middle of the white box 491..589.
        game.PrintSpaced(page, kBlack, 540 - game.SpacedWidth(page) / 2, 72, 589);
    } else {
        game.PrintSpaced(CountCells(room.index + 1, 2), kBlack, 492, 72);
        game.PrintSpaced("／", kBlack, 532, 72);
        game.PrintSpaced(CountCells(LastHorseListPage(list) + 1, 2), kBlack, 552, 72);
    }
    game.ShowButton(kPreviousPageButton, "<", 454, 71, 36, 18);
    game.ShowButton(kNextPageButton, ">", 590, 71, 36, 18);
    game.FillBox(10, 100, 630, 420, kBlack);
    game.FillBox(11, 101, 629, 119, PaletteColour(kPaletteBlue));
    game.PrintSpaced(Tr("名前"), kWhite, 12, 102, 210);
    game.PrintSpaced(Tr("性齢"), kWhite, 212, 102, 250);
    game.PrintSpaced(Tr("戦績"), kWhite, 252, 102, 410);
    game.PrintSpaced(Tr("本賞金"), kWhite, 412, 102, 590);
    for (int i = 0; i < HorseList::kRowsPerPage; ++i) {
        const int top = 121 + kTableRowHeight * i;
        game.FillBox(11, top, 629, top + 18, RowBand(i));
        const auto k = static_cast<size_t>(i + HorseList::kRowsPerPage * room.index);
        // Positions beyond the array, and those past the last horse (filled with -1 by
        // BuildHorseList), give an empty row.
        const int32_t h = k < list.order.size() ? list.order[k] : -1;
        room.rowIds[static_cast<size_t>(i)] = h;
        if (h >= 0) DrawHorseRow(game, game.world.horses[static_cast<size_t>(h)], top + 1);
    }
    // The column lines are drawn after the row bands so that the bands do not cover them.
    for (int x : {210, 250, 410, 590}) game.DrawLine(x, 100, x, 420, kBlack);
    // Each "?" is shown or hidden again, so a short last page drops the buttons left over from a
    // full page.
    for (int i = 0; i < HorseList::kRowsPerPage; ++i) {
        if (room.rowIds[static_cast<size_t>(i)] >= 0) game.ShowButton(i, "?", 592, 121 + kTableRowHeight * i, 36, 18);
        else game.HideButton(i);
    }
    ShowBottomButton(game, kDataRoomTopButton, Tr("データルームのトップに戻る"));
    EndPage(game);
}

void DrawPage(Game& game, Redraw redraw) {
    switch (game.dataRoom.page) {
    case kLeadingJockeysPage: DrawRankingPage(game, redraw); break;
    case kJockeyRecordPage: DrawJockeyRecordPage(game, redraw); break;
    case kHorsesByNamePage:
    case kHorsesByEarningsPage: DrawHorseListPage(game, redraw); break;
    default: ShowWeekScreen(game); break;  // the top page's "戻る" leaves the data room
    }
}

// ---- actions

void OpenPage(DataRoomState& room, uint8_t page, int32_t index) {
    room.page = page;
    room.index = index;
}

Redraw TopPageAction(Game& game, int index) {
    DataRoomState& room = game.dataRoom;
    switch (index) {
    case 0: OpenPage(room, kJockeyRecordPage, kPlayerJockey); return Redraw::Full;
    case 1: OpenPage(room, kLeadingJockeysPage, 0); return Redraw::Full;
    case 2:
        // The list is built only here, on entry from the top page; paging and the return from a
        // horse's information reuse room.horses as it was built.
        BuildHorseList(game.world, HorseListOrder::ByName, room.horses);
        OpenPage(room, kHorsesByNamePage, 0);
        return Redraw::Full;
    case 3:
        BuildHorseList(game.world, HorseListOrder::ByEarnings, room.horses);
        OpenPage(room, kHorsesByEarningsPage, 0);
        return Redraw::Full;
    default: return Redraw::None;
    }
}

Redraw RankingAction(DataRoomState& room, int index) {
    if (index >= 0 && index < kDataRoomRankingRows) {
        room.fromRanking = true;
        // The ranking kind is saved before room.index is overwritten with the jockey, so the
        // return button can restore it.
        room.savedKind = room.index;
        OpenPage(room, kJockeyRecordPage, room.rowIds[static_cast<size_t>(index)]);
        return Redraw::Full;
    }
    if (index == kSwitchButton) {
        // Steps through the ranking kinds; the last kind wraps back to 0.
        room.index = (room.index + 1) % kRankingKindCount;
        return Redraw::InPlace;
    }
    return Redraw::None;
}

Redraw JockeyRecordAction(DataRoomState& room, int index) {
    switch (index) {
    // Adding kJockeyCount - 1 rather than subtracting 1 keeps the left operand non-negative, so
    // jockey 0 steps back to the last jockey instead of a negative remainder.
    case kPreviousJockeyButton: room.index = (room.index + kJockeyCount - 1) % kJockeyCount; return Redraw::InPlace;
    case kNextJockeyButton: room.index = (room.index + 1) % kJockeyCount; return Redraw::InPlace;
    case kBackToRankingButton:
        // Button 17 is shown only when the record came from a ranking; otherwise the click is
        // ignored.
        if (!room.fromRanking) return Redraw::None;
        OpenPage(room, kLeadingJockeysPage, room.savedKind);
        return Redraw::Full;
    default: return Redraw::None;
    }
}

Redraw HorseListAction(Game& game, int index) {
    DataRoomState& room = game.dataRoom;
    if (index >= 0 && index < HorseList::kRowsPerPage) {
        const int32_t horse = room.rowIds[static_cast<size_t>(index)];
        if (horse >= 0)
            EnterHorseInfo(game, horse, scene::kDataRoom, [](Game& g) { DataRoomClick(g, kDataRoomRedrawButton); });
        return Redraw::None;
    }
    if (index == kPreviousPageButton) --room.index;
    else if (index == kNextPageButton) ++room.index;
    else return Redraw::None;
    return Redraw::InPlace;  // the page wraps when it is drawn
}

Redraw Act(Game& game, int index) {
    DataRoomState& room = game.dataRoom;
    switch (room.page) {
    case kDataRoomTop: return TopPageAction(game, index);
    case kLeadingJockeysPage: return RankingAction(room, index);
    case kJockeyRecordPage: return JockeyRecordAction(room, index);
    case kHorsesByNamePage:
    case kHorsesByEarningsPage: return HorseListAction(game, index);
    default: return Redraw::None;
    }
}

void EnterTopPage(Game& game) {
    DataRoomState& room = game.dataRoom;
    // Entering the top page also clears the ranking return, so a record opened later from the top
    // page shows the top button.
    OpenPage(room, kDataRoomTop, 0);
    room.fromRanking = false;
    room.savedKind = 0;
    DrawTopPage(game);
}

}  // namespace

void BuildHorseList(const WorldState& world, HorseListOrder by, HorseList& list) {
    // Every slot is reset to -1 first, so positions after the last horse read as empty rows.
    list.order.fill(-1);
    int count = 0;
    while (count < kHorseCount && !world.horses[static_cast<size_t>(count)].name.empty()) ++count;
    list.last = count - 1;
    std::iota(list.order.begin(), list.order.begin() + count, 0);
    const auto& horses = world.horses;
    // Names compare by their characters' codes, those of the save file, not
    // by their UTF-8 bytes: the two orders differ (the long-vowel mark, for one).
    std::vector<std::vector<uint32_t>> codes(static_cast<size_t>(count));
    for (int h = 0; h < count; ++h) codes[static_cast<size_t>(h)] = CharacterCodes(horses[static_cast<size_t>(h)].name);
    // Compares the code vectors lexicographically, so a name that is a prefix of another sorts
    // first.
    auto byName = [&](int32_t a, int32_t b) { return codes[static_cast<size_t>(a)] < codes[static_cast<size_t>(b)]; };
    auto byEarnings = [&](int32_t a, int32_t b) {
        const int32_t ea = horses[static_cast<size_t>(a)].earnings, eb = horses[static_cast<size_t>(b)].earnings;
        // Higher earnings come first; equal earnings fall back to name order, and equal names keep
        // index order through the stable sort.
        return ea != eb ? ea > eb : byName(a, b);
    };
    // A stable sort keeps equal keys in index order, as the list's insertion does.
    if (by == HorseListOrder::ByName) std::stable_sort(list.order.begin(), list.order.begin() + count, byName);
    else std::stable_sort(list.order.begin(), list.order.begin() + count, byEarnings);
}

// max keeps an empty list (last -1) on page 0. With 15 rows a page, last 14 gives page 0 and last
// 15 (16 horses) gives page 1.
int LastHorseListPage(const HorseList& list) { return std::max(list.last, 0) / HorseList::kRowsPerPage; }

int WrapHorseListPage(const HorseList& list, int page) {
    const int last = LastHorseListPage(list);
    // Any page past the last goes to 0 and any negative page to the last, not only a single step
    // over either end.
    if (page > last) return 0;
    if (page < 0) return last;
    return page;
}

int32_t RecordRate(int32_t count, int32_t rides) {
    // The 64-bit product keeps count*1000 from overflowing, and the divisor of at least 1 avoids
    // division by zero, so no rides with a zero count gives 0.
    return static_cast<int32_t>(static_cast<int64_t>(count) * 1000 / std::max(rides, 1));
}

void DataRoomClick(Game& game, int index) {
    // The top button skips Act and rebuilds the top page with the ranking return cleared.
    if (index == kDataRoomTopButton) {
        EnterTopPage(game);
        return;
    }
    Redraw redraw = Redraw::Full;
    // The redraw button takes no action and always redraws in full; any other button acts first,
    // and nothing is drawn when the action returns None.
    if (index != kDataRoomRedrawButton) redraw = Act(game, index);
    if (redraw != Redraw::None) DrawPage(game, redraw);
}

}  // namespace qr
