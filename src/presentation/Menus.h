#pragma once
#include <string>

namespace qr {

class Game;

// The menu screens around the game: title, system menu with its live clock,
// the two confirmations and the video room.
void EnterTitle(Game& game);
void EnterSystemMenu(Game& game);
// The system menu's step: redraws the clock panel whenever the second changes.
void SystemMenuClock(Game& game);
void EnterBackToTitle(Game& game);
void EnterQuit(Game& game);
void EnterVideoRoom(Game& game);

// Starts drawing a screen with a title: the scene busy, the window cleared,
// `picture` stretched over it, no buttons, the title outlined at (titleX, titleY)
// in size titlePoints, ending by titleRight (where a button beside it begins).
void BeginTitledScreen(Game& game, const std::string& picture, const std::string& title, int titleX = 0,
                       int titleY = 0, double titlePoints = 24, int titleRight = 640);

// "MM月DD日hh：mm．ss" in full-width digits from the ten digits MMDDhhmmss;
// in English "April 3, 09:05:07".
std::string ClockPanelText(const std::string& tenDigits);

}  // namespace qr
