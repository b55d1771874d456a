#pragma once
#include <cstdint>

// The race seen side-on: a 480 x 200 strip composed in the BackBuffer, the
// status panel above it and the course map below it.

namespace qr {

class Game;

enum RaceViewMode : int { kViewRunning = 0, kViewParade = 1 };

// Composes the strip into game.backBuffer and returns ViewOffset, the left
// edge of the followed runner's sprite. The caller copies (0, 0, 480, 200)
// of the BackBuffer to the window at (80, 123).
int DrawRaceView(Game& game, int mode);

// The followed runner's steering icon, stamina bar, runner-ahead light and
// distance to go, drawn onto the window; also draws the course map and
// moves the course section on.
void DrawStatusPanel(Game& game, int runner, int steer);

// The course map alone, with its marker at position p of the race.
void DrawCourseMap(Game& game, int32_t position);

// The timer step of the horse-information screen: its walking horse.
void HorseInfoAnimation(Game& game);

}  // namespace qr
