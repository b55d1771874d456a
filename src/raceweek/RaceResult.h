#pragma once

// The end of every race of the race day, ridden, watched, skipped or unseen:
// the result "結果" (places, riders, times, popularity or odds) with the
// race written into the world once, then the next race's card or, after the
// last race, the week results "今週のレース結果".

namespace qr {

class Game;

// Writes the finished race into the world (once) and moves the race day on
// to the next race that runs; shows the result unless the race was unseen.
void EnterResult(Game& game);
// The player's row blinks; an unseen race goes on without input.
void ResultTick(Game& game);
// 0 "Next race", 1 "Week end", 2 the odds / popularity toggle.
void ResultClick(Game& game, int index);

// Each race's winner and rider; "Next week" runs NextWeek.
void EnterWeekResults(Game& game);

}  // namespace qr
