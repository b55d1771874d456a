/*
 * Text and drawing helpers shared by the race-day tables: ranks, counts and rates laid out in
 * full-width cells for Japanese or as plain ASCII in English, plus sex and age, race dates, panel
 * frames and the bottom button. DrawJockeyRanking orders the jockeys with RankJockeys, draws up to
 * fifteen rows of rank, name and value, and returns the full order.
 */
#include "raceweek/RecordTables.h"

#include <algorithm>

#include "frame/Game.h"
#include "gfx/Colours.h"
#include "raceweek/Rankings.h"
#include "gfx/Text.h"
#include "season/Names.h"
#include "util/Language.h"
#include "util/Numerals.h"
#include "util/Utf8.h"

namespace qr {

namespace {
constexpr int kPaletteDarkGrey = 8;
constexpr int kRankingLeft = 170;
constexpr int kRankingRight = 470;
constexpr int kRankingTop = 100;
constexpr int kRecordCountCells = 7;
constexpr int kRankingRateDecimals = 5;
}  // namespace

std::string RankText(int rank) {
    // Tens digit for the ranks 1 to 39, blank for 0: rank index 11 gives number 12, then "１" + "２"
    // + "位". The clamp keeps the index inside kTens.
    static constexpr const char* kTens[] = {"　", "１", "２", "３"};
    const int number = rank + 1;
    if (InEnglish()) return EnglishOrdinal(number);
    return std::string(kTens[std::clamp(number / 10, 0, 3)]) + utf8::FullWidthDigits(number % 10) + "位";
}

std::string CountCells(int64_t count, int cells) {
    const std::string digits = std::to_string(count);
    if (InEnglish()) return digits;
    std::string text;
    for (int blank = cells - static_cast<int>(digits.size()); blank > 0; --blank) text += "　";
    for (char d : digits) text += d == '-' ? "－" : utf8::FullWidthDigits(d - '0');
    return text;
}

std::string RateCells(int32_t rate, int decimals) {
    int32_t one = 1;
    // one is 10 to the power decimals; any rate from one upward is shown as "1." followed by
    // zeros.
    for (int i = 0; i < decimals; ++i) one *= 10;
    const bool whole = rate >= one;
    std::string digits = whole ? std::string() : std::to_string(std::max(rate, 0));
    // Zero-pads to decimals digits: rate 1234 with 5 decimals gives "01234", shown as "０．０１２３４". A
    // negative rate shows as zero.
    digits.insert(0, static_cast<size_t>(decimals) - digits.size(), '0');
    if (InEnglish()) return (whole ? "1." : "0.") + digits;
    std::string text = whole ? "１．" : "０．";
    for (char d : digits) text += utf8::FullWidthDigits(d - '0');
    return text;
}

std::string SexName(int sex) { return sex == 0 ? "牡" : "牝"; }

std::string AgeDigit(int age) { return Digits(age); }

std::string SexAgeText(int sex, int age) {
    if (!InEnglish()) return SexName(sex) + AgeDigit(age);
    // A colt or filly grows into a horse or mare at five.
    const char* const kLetters[2][2] = {{"c", "h"}, {"f", "m"}};
    // For example, age 4 colt gives "4c", age 5 filly gives "5m".
    return std::to_string(age) + kLetters[sex == 0 ? 0 : 1][age >= 5 ? 1 : 0];
}

void PrintInCells(Game& game, const std::string& text, Pixel colour, int x, int cells, int y) {
    // In English the text is right-aligned at the end of the cells-wide span; Japanese text comes
    // pre-padded to its cells, so it starts at x.
    if (InEnglish()) game.PrintSpacedRight(text, colour, x + kSpacedCellWidth * cells - kCellsRightGap, y);
    else game.PrintSpaced(text, colour, x, y);
}

std::string PaddedNumber(int value, size_t width) {
    std::string text = std::to_string(value);
    // Pads with ASCII spaces: 7 at width 2 gives " 7".
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string RankNumber(int rank) { return InEnglish() ? EnglishOrdinal(rank) : PaddedNumber(rank, 2); }
std::string RunnersNumber(int runners) { return InEnglish() ? std::to_string(runners) : PaddedNumber(runners, 2); }

std::string RaceDateText(int month, int week, int raceIndex) {
    if (InEnglish())
        return Fill(Tr("{1}月{2}週{3}R"), {ShortMonthWord(month), std::to_string(week), std::to_string(raceIndex + 1)});
    return Fill(Tr("{1}月{2}週{3}R"), {PaddedNumber(month, 2), std::to_string(week), PaddedNumber(raceIndex + 1, 2)});
}

void DrawPanelFrame(Game& game, int x1, int y1, int x2, int y2) {
    game.FillBox(x1, y1, x2, y2, kBlack);
    game.DrawBox(x1, y1, x2, y2, kWhite);
    game.DrawBox(x1 + 2, y1 + 2, x2 - 2, y2 - 2, kWhite);
}

void ShowBottomButton(Game& game, int index, const std::string& caption) {
    game.ShowButton(index, caption, 10, 440, 620, 33);
}

std::array<int, kJockeyCount> DrawJockeyRanking(Game& game, int kind, int rows, int nameRight) {
    // At most fifteen rows; a negative count draws no rows.
    rows = std::clamp(rows, 0, 15);
    const std::array<int, kJockeyCount> order = RankJockeys(game.world, kind);
    const int bottom = kRankingTop + kTableRowHeight * rows;
    game.FillBox(kRankingLeft, kRankingTop, kRankingRight, bottom, kBlack);
    for (int i = 0; i < rows; ++i) {
        // Bands start one pixel under the table top and are 18 pixels high, leaving black lines
        // between the rows.
        const int top = kRankingTop + 1 + kTableRowHeight * i;
        const int y = top + 1;
        const int jockeyIndex = order[static_cast<size_t>(i)];
        game.FillBox(kRankingLeft + 1, top, kRankingRight - 1, top + 18,
                     jockeyIndex == kPlayerJockey ? kPlayerRowBand : RowBand(i));
        game.DrawLine(230, top, 230, top + 19, PaletteColour(kPaletteDarkGrey));
        const JockeyRecord& jockey = game.world.jockeys[static_cast<size_t>(jockeyIndex)];
        game.PrintSpaced(RankText(i), kBlack, 172, y, 230);
        const std::string whole = ShownJockeyName(game.world, jockeyIndex);
        // The whole name is used when it fits between x 232 and nameRight, else the column's short
        // form.
        game.PrintSpaced(game.SpacedWidth(whole) <= nameRight - 232 ? whole
                                                                     : ShownJockeyColumnName(game.world, jockeyIndex),
                         kBlack, 232, y, nameRight);
        const int32_t value = RankingValue(jockey, kind);
        PrintInCells(game,
                     IsRateRanking(kind) ? RateCells(value, kRankingRateDecimals)
                                         : CountCells(RankingCount(kind, value), kRecordCountCells),
                     kBlack, 332, kRecordCountCells, y);
    }
    // Drawn after the rows so that their bands do not cover the value column's line.
    game.DrawLine(kRankingValueColumn, kRankingTop, kRankingValueColumn, bottom, kBlack);
    return order;
}

}  // namespace qr
