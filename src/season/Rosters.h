#pragma once
#include <optional>
#include <string_view>

#include "world/WorldState.h"

namespace qr {

// The 30 computer jockeys with their riding parameters, the player's jockey
// (named "ＹＯＵ" until a new game names him) and the 20 stables with their
// policies. Run once at start-up; the rosters are not stored with a game.
// Leaves the jockeys' counters alone.
void FillRosters(WorldState& world);

// The player's jockey name before a game has named him.
inline constexpr const char* kDefaultPlayerName = "ＹＯＵ";
// The rider of a practice race, as its replay stores him when ridden in Japanese.
inline constexpr const char* kPracticeRiderName = "あなた";

// The Latin form of a jockey name the rosters give: a computer jockey's, the
// highest level's rival's or the unnamed player's ("YOU"). Nothing for any
// other name, such as the one a player typed. `brief` asks for a form of at
// most 7 letters, for the three-character columns of the card and results.
std::optional<std::string_view> JockeyLatinName(std::string_view japanese, bool brief = false);

// The Latin form of stable s's name; "" for an index out of range.
std::string_view StableLatinName(int s);

}  // namespace qr
