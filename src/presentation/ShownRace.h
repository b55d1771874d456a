#pragma once
#include <cstdint>
#include <functional>

// The race the player rides or watches, tick by tick in real time.

namespace qr {

class Game;
struct RaceFrame;

// Starts the race prepared in game.field (its sprites composed): lines the
// runners up, shows "Ready!" and enters the race scene. afterParade: the post
// parade has drawn the screen and brought the runners to the gate.
// When every runner has finished, game.afterRace runs.
void StartRace(Game& game, bool afterParade);

// The step of the race scene: one race tick every 110 ms, the picture drawn
// between them at the display's rate (or once per tick in the stepped look).
void RaceStep(Game& game);

// The race screen's picture of a frame: the strip with the followed runner
// framed and the end darkening, and the status panel with the course map.
void DrawRacePicture(Game& game, const RaceFrame& frame);

// The start screen's titles over its picture: the race's name, the followed
// runner's horse and its running style (the race and the post parade).
void DrawStartTitles(Game& game, int followed);
// The first two of them alone, where the race screen's picture already is.
void PrintRaceAndHorseNames(Game& game, int followed);

// The riding scenes (the post parade and the race) begin with the mouse
// cleared, the cursor in the middle, no pause, the view centred and their
// clocks from now.
void EnterRidingScene(Game& game, uint8_t sceneCode);

// Waits for the next tick of the 110 ms grid of the race and the post
// parade, letting events run meanwhile. The grid runs from game.lastTick;
// other paced sequences (the opening's frames) step it by their own waits.
void WaitForRaceTick(Game& game, uint32_t ms = 110);

// One of the four race tunes, drawn from game.rng.
void PlayRaceTune(Game& game);

// A race that has ended goes on to what its starter chose (afterRace), or to
// the title when nobody chose.
void LeaveFinishedRace(Game& game);

}  // namespace qr
