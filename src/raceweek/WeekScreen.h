#pragma once

namespace qr {

class Game;

// The week screen: this week's running races as buttons, "開始", "データ"
// and "システム", under the season's music.
void ShowWeekScreen(Game& game);
void WeekScreenClick(Game& game, int index);

// The timer's week advance: builds the week's card, then shows it.
void AdvanceToWeekScreen(Game& game);

}  // namespace qr
