#pragma once
#include <functional>

#include "race/RaceField.h"
#include "util/Rng.h"
#include "world/WorldState.h"

// A race computed without being shown: the race days the player does not
// ride, and the season simulator. It runs the same tick as a shown race, with
// no contact and nobody riding by hand, back to back; the game draws a
// progress bar while it runs.

namespace qr {

// The game's side of a quick race.
struct QuickRaceHooks {
    // The progress bar grew to this width: draw it and let pending events run.
    std::function<void(int width)> progressChanged;
    // Asked after every tick: true leaves the race, to be continued by the next
    // call (the game is minimised).
    std::function<bool()> suspended;
};

// Marks the prepared field as a quick race: no drawing, no steering, no contact.
void BeginQuickRace(RaceField& field);

// Runs the ticks of a field begun by BeginQuickRace back to back. True once
// every runner has finished; false when the hooks asked to leave first.
bool RunQuickRace(RaceField& field, const WorldState& world, Rng& rng, const QuickRaceHooks& hooks = {});

// Width of the quick race's progress bar: how far the last runner has got, out
// of 200 pixels.
int QuickRaceProgressWidth(const RaceField& field);

}  // namespace qr
