#pragma once
#include <cstdint>

#include "presentation/RaceFrame.h"
#include "presentation/RaceViewGeometry.h"

// The race seen side-on: a 480 x 200 strip composed in the BackBuffer, the
// status panel above it and the course map below it.

namespace qr {

class Game;

// Composes the strip of a frame into game.backBuffer and returns ViewOffset,
// the left edge of the followed runner's sprite. The caller copies (0, 0,
// 480, 200) of the BackBuffer to the window at (80, 123). Drawing changes
// nothing but the pictures.
int DrawRaceView(Game& game, const RaceFrame& frame);
// The same for the race as it stands, seen with the game's view offset.
int DrawRaceView(Game& game, int mode);

// That copy: the composed strip onto the window.
void ShowRaceView(Game& game);

// The followed runner's steering icon, stamina bar, runner-ahead light and
// distance to go, drawn onto the window, and the course map. Before and
// outside the race (not `racing`) the box shows the race's distance and the
// map the start. The course section moves on in the tick, not here.
void DrawStatusPanel(Game& game, const RaceFrame& frame);
void DrawStatusPanel(Game& game, int runner, int steer, bool racing);
// The same, racing in the race scene and the tutorial.
void DrawStatusPanel(Game& game, int runner, int steer);

// The course map alone, with its marker at position p of the race in the
// course section the race stands in.
void DrawCourseMap(Game& game, int32_t position);
void DrawCourseMap(Game& game, int venue, int section, int32_t raceDistance, double position);

// The running horse of the horse-information screen: the composed sprite of
// runner game.horseInfo.spriteColumn, doubled, in the screen's top-left corner over
// its background picture (picTEMP).
inline constexpr int kInfoHorseX = 12;
inline constexpr int kInfoHorseY = 102;
inline constexpr int kInfoHorseScale = 2;
inline constexpr uint32_t kInfoHorseStepMs = 81;

// The timer step of the horse-information screen: every 81 ms its horse
// takes the next stride.
void HorseInfoAnimation(Game& game);

}  // namespace qr
