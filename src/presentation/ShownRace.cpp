#include "presentation/ShownRace.h"

#include "frame/Game.h"
#include "race/QuickRace.h"

namespace qr {

// Interim: the race is computed at once until the ridden race is built.
void StartRace(Game& game, bool /*afterParade*/) {
    BeginQuickRace(game.field);
    RunQuickRace(game.field, game.world, game.rng);
    if (game.afterRace) game.afterRace(game);
}

void RaceStep(Game& /*game*/) {}

}  // namespace qr
