/*
 * Shows a finished race's outcome and moves the race day on. EnterResult writes the field into the
 * world only while selectedRace still equals preparedRace, then advances selectedRace with
 * NextRunningRace; for a shown race it draws the finish-order table and remembers the player's
 * row. ResultTick blinks that row, or for an unseen race presses "Next race" or "Week end" itself.
 * ResultClick checks selectedRace against kRacesPerWeek so that each of those buttons acts only at
 * its own stage. EnterWeekResults lists each race's winner from game.weekWinners.
 */
#include "raceweek/RaceResult.h"

#include "frame/Game.h"
#include "gfx/Colours.h"
#include "presentation/Menus.h"
#include "raceweek/RaceCard.h"
#include "raceweek/RecordTables.h"
#include "raceweek/ResultRecords.h"
#include "season/Calendar.h"
#include "season/Names.h"
#include "season/WeekCard.h"
#include "gfx/Text.h"
#include "util/Language.h"
#include "util/Numerals.h"
#include "util/Utf8.h"

namespace qr {

namespace {

// Button indices as ResultClick dispatches them; the week results screen reuses index 0 for its
// only button.
constexpr int kNextRaceButton = 0;
constexpr int kWeekEndButton = 1;
constexpr int kResultOddsButton = 2;
constexpr int kNextWeekButton = 0;

constexpr int kResultTableLeft = 50;
constexpr int kResultTableRight = 590;
constexpr int kResultTableTop = 60;
constexpr int kResultRowHeight = 20;
constexpr int kResultPopularityX = 492;
// The player's row outline changes colour only once more than 80 ms have passed since lastTick.
constexpr uint32_t kBlinkMs = 80;

int ResultRowTop(int k) { return kResultTableTop + kResultRowHeight * k; }
int ResultRowTextY(int k) { return ResultRowTop(k) + 2; }

// "１着" in its column; "1st" in English.
void PrintPlace(Game& game, int place, int y) {
    // English places are right-aligned against the column line that DrawResultRow draws at x 110.
    if (InEnglish()) {
        game.PrintSpacedRight(EnglishOrdinal(place), kBlack, 110 - kCellsRightGap, y);
        return;
    }
    // One digit starts at x 72 and two digits one 20-pixel cell earlier at x 52, so place 12 still
    // ends before "着" at x 92.
    PrintRowNumber(game, place, kBlack, 72, 52, y);
    game.PrintSpaced("着", kBlack, 92, y);
}

// The row of place k: the place on white, then the runner's texts on its bracket's colour.
void DrawResultRow(Game& game, int k) {
    const RaceField& field = game.field;
    const int r = field.finishOrder[static_cast<size_t>(k)];
    const Runner& runner = field[r];
    const int bracket = RunnerBracket(field, r);
    const Pixel text = BracketTextColour(bracket);
    const int top = ResultRowTop(k);
    const int y = ResultRowTextY(k);
    game.FillBox(kResultTableLeft + 1, top + 1, 110, top + kResultRowHeight - 1, kWhite);
    game.FillBox(111, top + 1, kResultTableRight - 1, top + kResultRowHeight - 1, BracketColour(bracket));
    PrintPlace(game, k + 1, y);
    // These lines separate place, horse, rider, time and popularity.
    for (const int x : {110, 310, 370, 490}) game.DrawLine(x, top, x, top + kResultRowHeight, kBlack);
    game.PrintSpaced(ShownHorseName(runner.horse), text, 112, y, 310);
    PrintRiderName(game, ShownJockeyColumnName(game.world, runner.jockey), text, 312, y);
    game.PrintSpaced(RaceTimeText(runner.finishTime), text, 372, y);
    // PrintPopularity, not ShowPopularity, because the row was just filled; r is the runner, so
    // the rank shown is that runner's.
    PrintPopularity(game, kResultPopularityX, y, r);
}

// The place of the player's runner, -1 when he did not ride.
int PlayerRow(const RaceField& field) {
    // Walks the finish order, so the value returned is the table row that ResultTick outlines.
    for (int k = 0; k <= field.lastRunner; ++k)
        if (field[field.finishOrder[static_cast<size_t>(k)]].jockey == kPlayerJockey) return k;
    return -1;
}

// "　７Ｒ", "１２Ｒ"; "R7" in English.
std::string RaceNumberText(int race) {
    const int number = race + 1;
    if (InEnglish()) return Fill(Tr("{1}Ｒ"), {std::to_string(number)});
    return (number < 10 ? "　" : "") + utf8::FullWidthDigits(number) + "Ｒ";
}

// A race's name in the week's results: six characters of the Japanese; in
// English the whole name where the column holds it, else its brief form.
std::string WeekResultRaceName(Game& game, const std::string& stored) {
    constexpr int kColumnWidth = 116;
    const std::string whole = ShownRaceName(stored);
    // If fitting the whole name into 6 characters and 116 pixels would change it, the brief form
    // is fitted instead.
    if (game.NameForColumn(whole, 6, kColumnWidth) == whole) return whole;
    return game.NameForColumn(ShownRaceName(stored, 6), 6, kColumnWidth);
}

void DrawWeekResultRow(Game& game, int i) {
    // Rows start under the header band (60 to 80), so the twelfth row ends at 80 + 20 * 12 = 320,
    // the table's bottom.
    const int top = 80 + 20 * i;
    const int y = top + 2;
    game.FillBox(81, top + 1, 559, top + 19, RowBand(i + 1));  // white first, the other way from the records'
    for (const int x : {140, 260, 500, 560}) game.DrawLine(x, top, x, top + 20, kBlack);
    const WorldState& world = game.world;
    // A race that does not run keeps its band and lines but shows no texts.
    if (!RaceRuns(world.weekCard[static_cast<size_t>(i)])) return;
    game.PrintSpaced(RaceNumberText(i), kBlack, 82, y, 140);
    const RaceProgramEntry race = LookupRace(world.clock.month, world.clock.week, i, NamingMode::Card);
    game.PrintText(WeekResultRaceName(game, race.name), 12, kBlack, 142, y, 260);
    const WeekWinner& winner = game.weekWinners[static_cast<size_t>(i)];
    game.PrintSpaced(game.NameForColumn(ShownHorseName(winner.horse), 12, 236), kBlack, 262, y, 500);
    game.PrintSpaced(game.NameForColumn(ShownJockeyColumnName(winner.rider), 3, 56), kBlack, 502, y, 560);
}

}  // namespace

void EnterResult(Game& game) {
    game.sceneCode = scene::kBusy;
    game.HideButtons();
    WorldState& world = game.world;
    const RaceField& field = game.field;
    const bool shown = !IsUnseenRace(world, field);
    // The race day moves on from the prepared race once its result is
    // written, so a race is never written twice.
    const bool recordedBefore = world.selectedRace != world.preparedRace;
    // The race number comes from preparedRace because selectedRace may already point at the next
    // race.
    const int race = world.preparedRace % kRacesPerWeek;
    if (!recordedBefore) {
        RecordRaceResult(world, field, game.weekWinners);
        // A result of kRacesPerWeek or more is what the buttons below read as the week being over.
        world.selectedRace = static_cast<uint8_t>(NextRunningRace(world, world.selectedRace));
    }

    // Stays -1 for an unseen race or one the player did not ride, so ResultTick never blinks a
    // row.
    game.resultPlayerRow = -1;
    if (shown) {
        BeginTitledScreen(game, "Data/Back_03.dat", Fill(Tr("{1}結果"), {RaceTitle(race, ShownRaceName(field.raceName))}),
                          0, 0, 20);
        game.FillBox(kResultTableLeft, kResultTableTop, kResultTableRight, ResultRowTop(field.lastRunner + 1), kBlack);
        // Rows past finishedCount are left black from the FillBox above.
        for (int k = 0; k <= field.lastRunner && k < field.finishedCount; ++k) DrawResultRow(game, k);
        game.resultPlayerRow = PlayerRow(field);
    }
    game.platform.SetPointerKind(PointerKind::Normal);
    game.DoEvents();
    if (shown) {
        // After the advance, a selectedRace of kRacesPerWeek or more means the last race has been
        // run.
        if (world.selectedRace >= kRacesPerWeek) game.ShowButton(kWeekEndButton, "Week end", 10, 440, 620, 33);
        else game.ShowButton(kNextRaceButton, "Next race", 10, 440, 620, 33);
        // The odds button sits under the table's last row, at the popularity column's x.
        game.ShowButton(kResultOddsButton, Tr("オッズ"), 490, ResultRowTop(field.lastRunner + 1) + 1, 100, 30);
        game.Refresh();
    }
    game.DoEvents();
    game.sceneCode = scene::kResult;
    game.RestartScreenClock();
}

void ResultTick(Game& game) {
    if (IsUnseenRace(game.world, game.field)) {
        // Unseen races chain without input: result, next card, and on to the week results.
        ResultClick(game, game.world.selectedRace >= kRacesPerWeek ? kWeekEndButton : kNextRaceButton);
        return;
    }
    if (game.resultPlayerRow < 0) return;
    const uint32_t now = game.Now();
    if (now - game.lastTick <= kBlinkMs) return;
    game.lastTick = now;
    const int row = game.resultPlayerRow;
    // The outline is drawn in palette colour 0 or 15 by the current phase, and the phase then
    // flips, so the row alternates on each step.
    game.DrawBox(kResultTableLeft, ResultRowTop(row), kResultTableRight, ResultRowTop(row + 1),
                 PaletteColour(15 * (game.animPhase % 2)));
    game.animPhase = (game.animPhase + 1) % 2;
    game.Refresh();
}

void ResultClick(Game& game, int index) {
    // Each button checks weekOver, so a card is never entered after the last race and the week
    // results never before it.
    const bool weekOver = game.world.selectedRace >= kRacesPerWeek;
    switch (index) {
        case kNextRaceButton:
            if (!weekOver) EnterRaceCard(game);
            break;
        case kWeekEndButton:
            if (weekOver) EnterWeekResults(game);
            break;
        // ByFinish makes each row's cell follow finishOrder, matching the runner that
        // DrawResultRow put in that row.
        case kResultOddsButton: ToggleOddsView(game, kResultOddsButton, kResultPopularityX, OddsRows::ByFinish); break;
        default: break;
    }
}

void EnterWeekResults(Game& game) {
    BeginTitledScreen(game, "Data/Back_02.dat", Tr("今週のレース結果"), 10, 10, 20);
    // Black table for the header and twelve rows; the header band is palette colour 1.
    game.FillBox(80, 60, 560, 320, kBlack);
    game.FillBox(80, 60, 560, 80, PaletteColour(1));
    game.PrintText(Tr("レース"), 12, kWhite, 82, 62, 260);
    game.PrintText(Tr("勝ち馬"), 12, kWhite, 262, 62, 500);
    game.PrintText(Tr("騎乗者"), 12, kWhite, 502, 62, 560);
    for (const int x : {260, 500}) game.DrawLine(x, 60, x, 80, kBlack);
    // Every race index gets a row; DrawWeekResultRow leaves the texts out for races that do not
    // run.
    for (int i = 0; i < kRacesPerWeek; ++i) DrawWeekResultRow(game, i);
    game.DoEvents();
    game.ShowButton(kNextWeekButton, "Next week", 10, 440, 620, 33);
    game.Refresh();
    game.sceneCode = scene::kWeekResults;
}

}  // namespace qr
