#pragma once
#include <optional>
#include <string>

#include "frame/Buttons.h"
#include "world/WorldState.h"

// Choosing the player's mounts for the week: the race panel on the week
// screen, the mount choice screen "騎乗馬を選んでください。" and its horse
// panel. A runner whose rider is the player is a ride offered to him; he
// chooses at most one of them per race (`playerMount`).

namespace qr {

class Game;

// Runner i of the race is offered to the player: its connections asked him to ride.
inline bool IsOfferedRide(const WeekRace& race, int runner) {
    return runner >= 0 && runner < kMaxRunners && race.riders[static_cast<size_t>(runner)] == kPlayerJockey;
}

// The mark of the week screen's button of a race, in the colours of the
// race panel's names: yellow for the race whose mount is chosen, light green
// for a race with an offered ride, none otherwise.
std::optional<ButtonBar::Mark> RaceButtonMark(const WorldState& world, int race);

// The panel beside the week screen's race buttons: the race, its class and
// distance, and its runners (the chosen mount yellow, the other offered rides
// light green). Selects the race; offers "騎乗馬選択" when it has a ride.
void ShowRacePanel(Game& game, int race);

// The mount choice of the selected race: every runner as a button, only the
// offered rides enabled (marked light green, the chosen one yellow on a
// tinted face), and the panel of the current choice.
void EnterMountChoice(Game& game);
void MountChoiceClick(Game& game, int index);
// Chooses runner i of the selected race at once and shows its horse panel.
void ShowMountPanel(Game& game, int runner);

// The panel's summary: "ハヤテ　１２戦　　３勝　先行"; a horse of more than 99
// starts shows them all: "ハヤテ　１２６戦　１７勝　差し".
std::string MountSummaryLine(const HorseRecord& horse);
// One past race, racesAgo 0 the latest:
// "１走前[ 7月1週 2R　2歳新馬]　 1200ｍ　 1着／12頭　 3人気　安堂騎乗".
std::string PastRaceLine(const WorldState& world, const HistoryRecord& record, int racesAgo);
// The reported final solo workout of an unraced horse over five furlongs,
// derived from its speed and distance type: "単走、5F付け[67.0-54.2-41.1-27.7-14.0]".
std::string FinalWorkoutText(const HorseRecord& horse);

}  // namespace qr
