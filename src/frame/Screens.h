#pragma once

namespace qr {

class Game;

// The frame's own screens and the small routines that only route one
// screen's buttons to other screens.

// "はじめに": shown until the player has acknowledged it once.
void EnterFirstRun(Game& game);
void FirstRunClick(Game& game, int index);

// Starts the opening demonstration with the main theme.
void StartOpening(Game& game);

void TitleClick(Game& game, int index);
void SystemMenuClick(Game& game, int index);
void BackToTitleClick(Game& game, int index);
void QuitClick(Game& game, int index);

// "Next week" on the week results: moves the clock on; after the last week
// of the year the awards ceremony comes first.
void NextWeek(Game& game, int index);

// "初めから": fresh world values, the player's name, then the level choice.
void NewGame(Game& game);
// The level chosen: the first crop, the first week card and the week screen.
void LevelClick(Game& game, int index);

// "各種設定": race viewing, music and sound effects.
void EnterSettings(Game& game);
void SettingsClick(Game& game, int index);

}  // namespace qr
