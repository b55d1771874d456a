#pragma once
#include <string>

#include "gfx/Surface.h"
#include "race/RaceField.h"
#include "world/WorldState.h"

// The race card: before each race of the race day its field with brackets,
// gates, horses, sex and age, style, rider and popularity (or odds), a column
// of walking horses, and the ways to run the race: ridden ("Race Start"),
// watched ("Race Look") or skipped as a quick race ("Race Skip"). A race the
// player neither rides nor watches (setting "見ない") is run unseen at once.

namespace qr {

class Game;

// Under "見ない" every race the player does not ride is computed and recorded
// without a screen: no card, no progress bar, no result, no button to press.
bool IsUnseenRace(const WorldState& world, const RaceField& field);

// The card of the selected race, its field prepared (once per race).
void EnterRaceCard(Game& game);
// Walking horses and the player's blinking row; an unseen race is run at once.
void RaceCardTick(Game& game);
void RaceCardClick(Game& game, int index);

// The screen goes on by itself without waiting for the player: an unseen
// race's card or result, or a quick race under way.
bool RaceDayRunsOn(const Game& game);

// "[7R]" and the race's name: how the race day's screens name a race (0..11).
std::string RaceTitle(int race, const std::string& name);

// --- the table cells shared by the card and the result -------------------------

// Bracket 0..7 of runner i of the field.
int RunnerBracket(const RaceField& field, int runner);
// The popularity cell of runner i: its rank ("１番人気") at x + 20, or from x
// for ranks of two digits, and "番人気" at x + 40, after the cell is repainted.
void ShowPopularity(Game& game, int x, int y, int runner);
// The same texts over the row as it stands.
void PrintPopularity(Game& game, int x, int y, int runner);
// The odds cell of runner i: "４．５", "１２３．４", after the cell is repainted.
void ShowOdds(Game& game, int x, int y, int runner);
// Which runner each table row shows: the card's rows go by gate, the result's by place.
enum class OddsRows { ByGate, ByFinish };
// Switches the table's popularity column (at x) to odds and back; the button's
// caption names the view that its next press shows (ScreenPage 0 popularity, 1 odds).
void ToggleOddsView(Game& game, int button, int x, OddsRows rows);
// A rider's name centred in three 20-pixel cells from x.
void PrintRiderName(Game& game, const std::string& name, Pixel colour, int x, int y);
// A 1-based number below 100 in full-width digits: one digit at singleX, two
// digits from doubleX.
void PrintRowNumber(Game& game, int number, Pixel colour, int singleX, int doubleX, int y);

}  // namespace qr
