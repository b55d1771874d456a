#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gfx/Surface.h"
#include "world/WorldState.h"

// The tables of the records screens (awards, data room, horse information):
// rows 20 pixels high on alternating white and light-grey bands, texts one
// character per 20-pixel cell, numbers in full-width digits.

namespace qr {

class Game;

inline constexpr Pixel kBandGrey = Rgb(221, 221, 221);
inline constexpr int kTableRowHeight = 20;

// The band of row i: light grey for even rows, white for odd ones.
inline Pixel RowBand(int row) { return row % 2 == 0 ? kBandGrey : kWhite; }

// "　１位" … "　９位", "１０位" … "３９位" for rank 0 .. 38 (0-based); in
// English "1st" … "39th".
std::string RankText(int rank);

// A count right-aligned in `cells` cells with zero suppression: leading
// zeros print nothing (a full-width space), the last cell always prints, so 0
// shows as "０". A number wider than its cells shows in full. In English the
// plain number, which PrintInCells right-aligns.
std::string CountCells(int64_t count, int cells);

// A rate given in units of 10^-decimals as "０．" and its digits, zero-padded
// ("０．２５０００" for a quarter with 5 decimals), or "１．" and zeros when
// it reaches one. In English "0.25000".
std::string RateCells(int32_t rate, int decimals);

// "牡" or "牝" by sex.
std::string SexName(int sex);
// The full-width digit of an age ("３"; two digits only past 9); ASCII in English.
std::string AgeDigit(int age);
// Sex and age as a card shows them: "牡４"; in English "4c" (colt), "4f"
// (filly), from five "5h" (horse) and "5m" (mare).
std::string SexAgeText(int sex, int age);
// A value in a column of `cells` 20-pixel cells from x: as the Japanese
// digits pad it in their cells, and right-aligned in English, a few pixels
// inside the column's end.
inline constexpr int kCellsRightGap = 4;
void PrintInCells(Game& game, const std::string& text, Pixel colour, int x, int cells, int y);
// A number right-aligned in `width` half-width characters: " 7", "12".
std::string PaddedNumber(int value, size_t width);
// A place or a popularity in a past race's line: " 3" (the line goes on
// "着" or "人気"), "3rd" in English.
std::string RankNumber(int rank);
// A past race's number of runners: " 6" (before "頭"), "6" in English.
std::string RunnersNumber(int runners);
// A past race's month, week and race: " 4月2週 5R"; "April wk2 R5" in English.
std::string RaceDateText(int month, int week, int raceIndex);

// A black panel in a double white frame, the inner line two pixels in.
void DrawPanelFrame(Game& game, int x1, int y1, int x2, int y2);

// The wide button along the bottom of a records screen.
void ShowBottomButton(Game& game, int index, const std::string& caption);

inline constexpr int kRankingValueColumn = 330;  // the rule before a ranking's values

// Draws the top `rows` (at most 15) of jockey ranking `kind` as a table from
// (170, 100): rank, name and value (a rate to 5 decimals, or the count in
// seven cells), with the value column ruled at kRankingValueColumn. Returns the jockeys
// in rank order. A name stands between x 232 and `nameRight`: a Latin name
// whole where it has room, else in its brief form.
std::array<int, kJockeyCount> DrawJockeyRanking(Game& game, int kind, int rows, int nameRight);

}  // namespace qr
