#pragma once

namespace qr {

class Game;

// The week screen: this week's running races as buttons, "開始", "データ"
// and "システム", under the season's music.
void ShowWeekScreen(Game& game);
// A race button shows its panel, "騎乗馬選択" the mount choice, "開始" starts
// the race day with the first race that runs.
void WeekScreenClick(Game& game, int index);

// The timer's week advance: builds the week's card, then shows it.
void AdvanceToWeekScreen(Game& game);

}  // namespace qr
