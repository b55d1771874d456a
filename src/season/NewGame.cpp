/*
 * Seeds a new world: distinct patron owners, drawn again whenever one repeats, then the opening
 * clock, the settings and the spare table's start value.
 */
#include "season/NewGame.h"

namespace qr {

void StartNewWorld(WorldState& world, Rng& rng) {
    for (int i = 0; i < kActivePatronOwners; ++i) {
        bool repeated = true;
        while (repeated) {
            // The draw repeats until it matches no earlier pick, so it only finishes when
            // kOwnerCount is at least kActivePatronOwners.
            world.patronOwners[static_cast<size_t>(i)] = static_cast<uint8_t>(rng.Below(kOwnerCount));
            repeated = false;
            for (int k = 0; k < i; ++k)
                repeated = repeated || world.patronOwners[static_cast<size_t>(k)] == world.patronOwners[static_cast<size_t>(i)];
        }
    }
    world.clock = GameClock{1, 7, 1};
    world.settings = GameSettings{2, 0, 0};
    for (auto& row : world.spareTable) row.fill(kSpareNewGameValue);
}

}  // namespace qr
