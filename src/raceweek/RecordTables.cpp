#include "raceweek/RecordTables.h"

#include <algorithm>

#include "frame/Game.h"
#include "gfx/Colours.h"
#include "raceweek/Rankings.h"
#include "season/Names.h"
#include "util/Utf8.h"

namespace qr {

namespace {
constexpr int kPaletteDarkGrey = 8;
constexpr int kRankingLeft = 170;
constexpr int kRankingRight = 470;
constexpr int kRankingTop = 100;
constexpr int kValueColumn = 330;
constexpr int kCountCells = 7;
constexpr int kRankingRateDecimals = 5;
}  // namespace

std::string RankText(int rank) {
    static constexpr const char* kTens[] = {"　", "１", "２", "３"};
    const int number = rank + 1;
    return std::string(kTens[std::clamp(number / 10, 0, 3)]) + utf8::FullWidthDigits(number % 10) + "位";
}

std::string CountCells(int64_t count, int cells) {
    const std::string digits = std::to_string(count);
    std::string text;
    for (int blank = cells - static_cast<int>(digits.size()); blank > 0; --blank) text += "　";
    for (char d : digits) text += d == '-' ? "－" : utf8::FullWidthDigits(d - '0');
    return text;
}

std::string RateCells(int32_t rate, int decimals) {
    int32_t one = 1;
    for (int i = 0; i < decimals; ++i) one *= 10;
    const bool whole = rate >= one;
    std::string digits = whole ? std::string() : std::to_string(std::max(rate, 0));
    digits.insert(0, static_cast<size_t>(decimals) - digits.size(), '0');
    std::string text = whole ? "１．" : "０．";
    for (char d : digits) text += utf8::FullWidthDigits(d - '0');
    return text;
}

std::string SexName(int sex) { return sex == 0 ? "牡" : "牝"; }

std::string AgeDigit(int age) { return utf8::FullWidthDigits(age); }

std::string PaddedNumber(int value, size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string JockeyName(const WorldState& world, int jockey) {
    return ShownJockeyName(world, jockey);
}

void DrawPanelFrame(Game& game, int x1, int y1, int x2, int y2) {
    game.FillBox(x1, y1, x2, y2, kBlack);
    game.DrawBox(x1, y1, x2, y2, kWhite);
    game.DrawBox(x1 + 2, y1 + 2, x2 - 2, y2 - 2, kWhite);
}

void ShowBottomButton(Game& game, int index, const std::string& caption) {
    game.ShowButton(index, caption, 10, 440, 620, 33);
}

std::array<int, kJockeyCount> DrawJockeyRanking(Game& game, int kind, int rows) {
    rows = std::clamp(rows, 0, 15);
    const std::array<int, kJockeyCount> order = RankJockeys(game.world, kind);
    const int bottom = kRankingTop + kTableRowHeight * rows;
    game.FillBox(kRankingLeft, kRankingTop, kRankingRight, bottom, kBlack);
    for (int i = 0; i < rows; ++i) {
        const int top = kRankingTop + 1 + kTableRowHeight * i;
        const int y = top + 1;
        const int jockeyIndex = order[static_cast<size_t>(i)];
        game.FillBox(kRankingLeft + 1, top, kRankingRight - 1, top + 18,
                     jockeyIndex == kPlayerJockey ? kPlayerRowBand : RowBand(i));
        game.DrawLine(230, top, 230, top + 19, PaletteColour(kPaletteDarkGrey));
        const JockeyRecord& jockey = game.world.jockeys[static_cast<size_t>(jockeyIndex)];
        game.PrintSpaced(RankText(i), kBlack, 172, y);
        game.PrintSpaced(ShownJockeyColumnName(game.world, jockeyIndex), kBlack, 232, y);
        const int32_t value = RankingValue(jockey, kind);
        game.PrintSpaced(IsRateRanking(kind) ? RateCells(value, kRankingRateDecimals)
                                             : CountCells(RankingCount(kind, value), kCountCells),
                         kBlack, 332, y);
    }
    game.DrawLine(kValueColumn, kRankingTop, kValueColumn, bottom, kBlack);
    return order;
}

}  // namespace qr
