#pragma once

#include <cstdint>

// The race the player rides or watches, tick by tick in real time.

namespace qr {

class Game;

// Starts the race prepared in game.field (its sprites composed): lines the
// runners up, shows "Ready!" and enters the race scene. afterParade: the post
// parade has drawn the screen and brought the runners to the gate.
// When every runner has finished, game.afterRace runs.
void StartRace(Game& game, bool afterParade);

// The step of the race scene: one race tick every 110 ms.
void RaceStep(Game& game);

// A race that has ended goes on to what its starter chose (afterRace), or to
// the title when nobody chose.
void LeaveFinishedRace(Game& game);

// Waits for the next beat of a `ms` grid kept in game.lastTick, letting events run.
void WaitForRaceTick(Game& game, uint32_t ms = 110);

}  // namespace qr
