#pragma once

// The post parade before a big race, shown and ridden in real time: the
// fanfare, the runners led out and cantered, the gauges of the player's
// horse, and the walk into the gate that hands over to the race.

#include "race/Parade.h"

namespace qr {

class Game;

// The gauge panel of the player's horse, in the strip's top-left corner
// (composed in the BackBuffer): the willingness and pace bars and the marker
// of the wanted pace, as much of them as `look` shows.
void DrawGaugePanel(Game& game, const GaugePanelLook& look);

// "本馬場入場" over the race view while the field comes out.
void DrawParadeCaption(Game& game);

// Starts the post parade of the race prepared in game.field (its sprites
// composed, the player riding): the title screen with the fanfare, then the
// parade scene. When every runner is in the gate it starts the race
// (StartRace after the parade), which leads to game.afterRace as usual.
void StartParade(Game& game);

// The step of the parade scene: one parade tick every 110 ms.
void ParadeStep(Game& game);

}  // namespace qr
