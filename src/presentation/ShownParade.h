#pragma once

// The post parade before a big race, shown and ridden in real time: the
// fanfare, the runners led out and cantered, the gauges of the player's
// horse, and the walk into the gate that hands over to the race.

namespace qr {

class Game;

// Starts the post parade of the race prepared in game.field (its sprites
// composed, the player riding): the title screen with the fanfare, then the
// parade scene. When every runner is in the gate it starts the race
// (StartRace after the parade), which leads to game.afterRace as usual.
void StartParade(Game& game);

// The step of the parade scene: one parade tick every 110 ms.
void ParadeStep(Game& game);

}  // namespace qr
