/*
 * Runs the year-end awards ceremony as a chain of pages driven by button clicks. awards.page holds
 * the next page: each Next click draws it, the three ranking pages advance it, and the selection
 * page computes the champions and jumps to the winners page, which then stays current. From there
 * a champion's "?" opens its record and returns by redrawing the winners, and only the end button
 * on that page turns the year.
 */
#include "raceweek/Awards.h"

#include "frame/Game.h"
#include "presentation/Menus.h"
#include "raceweek/HorseInfo.h"
#include "raceweek/Rankings.h"
#include "raceweek/RecordTables.h"
#include "season/Career.h"
#include "season/Names.h"
#include "util/Language.h"

namespace qr {

namespace {

constexpr int kNextButton = 0;
constexpr int kRankingRows = 15;
constexpr const char* kBackground = "Data/Back_02.dat";

void BeginPage(Game& game, const std::string& title) { BeginTitledScreen(game, kBackground, title, 10, 10); }

// Pages 0..2: this year's wins, win rate and top-two rate.
void DrawRankingPage(Game& game) {
    AwardsState& awards = game.awards;
    const int kind = awards.page;  // the ceremony's pages are the first three ranking kinds
    BeginPage(game, RankingTitle(kind));
    DrawJockeyRanking(game, kind, kRankingRows, kRankingValueColumn);
    ShowBottomButton(game, kNextButton, "Next");
    game.Refresh();
    // Incremented after drawing, so the click after page 2 reaches the selection page.
    ++awards.page;
}

void DrawSelectionPage(Game& game) {
    BeginPage(game, Tr("本年度表彰馬、選考中…"));
    game.Refresh();  // the title stays up while the selection runs
    game.awards.champions = SelectChampions(game.world);
    ShowBottomButton(game, kNextButton, Tr("発表"));
    game.Refresh();
    game.awards.page = kAwardsWinnersPage;
}

// The winners; the page stays the last one, so a champion's record returns here.
void DrawWinnersPage(Game& game) {
    BeginPage(game, Tr("本年度表彰馬"));
    game.Refresh();
    for (int i = 0; i < kAwardCount; ++i) {
        // Each award row is a black frame with a banded fill, split at x 310 into title and horse
        // name, with its "?" button to the right.
        const int top = 100 + kTableRowHeight * i;
        game.FillBox(170, top, 550, top + 20, kBlack);
        // The bands run the other way round from the rankings'.
        game.FillBox(171, top + 1, 549, top + 19, RowBand(i + 1));
        game.DrawLine(310, top, 310, top + 20, kBlack);
        const int32_t winner = game.awards.champions.winners[static_cast<size_t>(i)];
        // An award without a valid winner keeps its empty framed row but gets no title, name or
        // button.
        if (winner < 0 || winner >= kHorseCount) {
            game.HideButton(kFirstChampionButton + i);
            continue;
        }
        game.PrintSpaced(AwardTitle(i), kBlack, 172, top + 2, 310);
        game.PrintSpaced(ShownHorseName(game.world.horses[static_cast<size_t>(winner)]), kBlack, 312, top + 2, 510);
        game.ShowButton(kFirstChampionButton + i, "?", 512, top + 1, 36, 18);
    }
    ShowBottomButton(game, kAwardsEndButton, Tr("表彰式終了"));
    game.Refresh();
}

void DrawAwardsPage(Game& game) {
    if (game.awards.page < kAwardsRankingPages) DrawRankingPage(game);
    else if (game.awards.page == kAwardsSelectionPage) DrawSelectionPage(game);
    else DrawWinnersPage(game);
}

void EndCeremony(Game& game) {
    // The scene stays kBusy while pending events run and the year turns, and only then passes to
    // the week advance.
    game.sceneCode = scene::kBusy;
    game.DoEvents();
    TurnYear(game.world, game.rng, game.SeasonHooksForWindow());
    game.sceneCode = scene::kWeekAdvance;
}

void ShowChampion(Game& game, int award) {
    // Button 10..16 maps to award 0..6; an award with no winner opens nothing.
    if (award < 0 || award >= kAwardCount) return;
    const int32_t winner = game.awards.champions.winners[static_cast<size_t>(award)];
    if (winner < 0) return;
    // The record returns by clicking Next, which redraws the winners page because page stays at
    // kAwardsWinnersPage.
    EnterHorseInfo(game, winner, scene::kAwards, [](Game& g) { AwardsClick(g, kNextButton); });
}

}  // namespace

std::string AwardTitle(int award) {
    static constexpr const char* kTitles[kAwardCount] = {"　年度代表馬",   "最優秀古馬牡馬", "最優秀古馬牝馬",
                                                         "最優秀３歳牡馬", "最優秀３歳牝馬", "最優秀２歳牡馬",
                                                         "最優秀２歳牝馬"};
    // An out-of-range award gives an empty title rather than reading past the table.
    return award >= 0 && award < kAwardCount ? Tr(kTitles[award]) : "";
}

void BeginAwardsCeremony(Game& game) {
    game.awards.page = 0;
    AwardsClick(game, kNextButton);
}

void AwardsClick(Game& game, int index) {
    if (index == kNextButton) {
        // kBusy covers the draw and the events it lets run; kAwards is restored afterwards.
        game.sceneCode = scene::kBusy;
        DrawAwardsPage(game);
        game.DoEvents();
        game.sceneCode = scene::kAwards;
    } else if (index == kAwardsEndButton) {
        // Only the winners page offers the end: the year never turns half-way.
        if (game.awards.page == kAwardsWinnersPage) EndCeremony(game);
    } else {
        ShowChampion(game, index - kFirstChampionButton);
    }
}

}  // namespace qr
