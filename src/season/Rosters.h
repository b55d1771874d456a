#pragma once
#include "world/WorldState.h"

namespace qr {

// The 30 computer jockeys with their riding parameters, the player's jockey
// (named "ＹＯＵ" until a new game names him) and the 20 stables with their
// policies. Run once at start-up; the rosters are not stored with a game.
// Leaves the jockeys' counters alone.
void FillRosters(WorldState& world);

// The player's jockey name before a game has named him.
inline constexpr const char* kDefaultPlayerName = "ＹＯＵ";

}  // namespace qr
