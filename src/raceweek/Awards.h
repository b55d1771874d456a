#pragma once
#include <cstdint>
#include <string>

#include "raceweek/Champions.h"

// The annual awards ceremony (SceneCode 24), between the last week of the
// year and the first of the next: this year's leading jockeys by wins, win
// rate and top-two rate, the selection of the champion horses and their
// announcement, from which each champion's record can be opened. Its end
// runs the yearly turnover and lets the week advance start the new year.

namespace qr {

class Game;

// What the ceremony keeps between its pages (Game::awards).
struct AwardsState {
    int32_t page = 0;              // AwardsPage: the next page to draw, 0..4
    ChampionSelection champions;   // AwardWinners and AwardRatings of the selection
};

inline constexpr int kAwardsRankingPages = 3;  // pages 0..2, one per ranking
inline constexpr int kAwardsSelectionPage = 3;
inline constexpr int kAwardsWinnersPage = 4;
inline constexpr int kAwardsEndButton = 1;
inline constexpr int kFirstChampionButton = 10;  // "?" of award i is button 10 + i

// NextWeek at the year end: the ceremony from its first page.
void BeginAwardsCeremony(Game& game);

// 0 draws the next page ("Next" / "発表", and the return from a champion's
// record), 1 "表彰式終了", 10..16 the champions' "?".
void AwardsClick(Game& game, int index);

// The printed title of award 0..6 ("　年度代表馬" …).
std::string AwardTitle(int award);

}  // namespace qr
