#pragma once
#include <cstdint>
#include <string>

#include "frame/Paths.h"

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
// The level chosen: the first crop, the first week card and the week screen;
// "タイトルに戻る" (19) leaves the new game for the title.
void LevelClick(Game& game, int index);
// The level choice's step: under the buttons, one line on what the level
// under the pointer changes.
void LevelChoiceStep(Game& game);
// That line for level 0..3; "" for any other.
std::string LevelNote(int level);

// "各種設定": race viewing, music and sound effects.
void EnterSettings(Game& game);
void SettingsClick(Game& game, int index);

// The five save slots. The save list shows every slot ("No data" when empty),
// the load list only those holding a game; "戻る" leaves the save list for the
// system menu and the load list for the screen in ReturnScene.
// The slot list's text of a slot, "" when it holds nothing readable.
std::string DescribeSlot(const GamePaths& paths, int slot);
void ShowSaveScreen(Game& game);
// What a save into slot 0..4 tells the player: the slot and its file.
std::string SavedNotice(int slot);
void ShowLoadScreen(Game& game);
// The load list opened from the title (ReturnScene 2) or the system menu (7).
void OpenLoadScreen(Game& game, uint8_t returnScene);
// Saves into slot `index` (0..4) or goes back (19); a failed save says so.
void SaveGame(Game& game, int index);
// Loads slot `index` (0..4) into the week screen, or goes back (19); a slot
// that cannot be loaded says so, shows the list again and changes nothing.
void LoadGame(Game& game, int index);

}  // namespace qr
