#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "season/SeasonHooks.h"
#include "util/Rng.h"
#include "world/SlotFile.h"
#include "world/WorldState.h"

namespace qr {

// The course of a career, week by week, shared by the game, the season simulator and the tests:
//   new game: fresh world values, the player's name and level, the first crop, the first card;
//   each week: the card's races, the clock step, at the year end the ceremony and the yearly
//   turnover, then the next week's card.

// What a week needs from outside the season simulation.
struct WeekHooks {
    // Runs the races of the current WeekCard (results, records, re-planning of the runners).
    // Empty: no race is run and the planned horses simply wait for their next planning.
    std::function<void(WorldState&, Rng&)> runRaces;
    // Called at the year end after the clock has turned and before the turnover: the year's
    // awards read the world here, before the horses age and the new crop arrives.
    std::function<void(const WorldState&)> beforeTurnover;
    SeasonHooks season;
};

// After the level has been chosen: the level, the first crop and the first week's card.
void FoundWorld(WorldState& world, Rng& rng, uint8_t level, const SeasonHooks& hooks = {});

// A saved game taken up again: the stored world of a slot file, every horse's name and silks
// rebuilt from the content tables, then the saved week begun afresh (derived fields recomputed,
// a new card drawn). On failure the world is left as it was and the result says why.
SlotResult ResumeCareer(std::string_view slotText, WorldState& world, Rng& rng, const SeasonHooks& hooks = {},
                        const HorseProgress& progress = {});

// A whole new game without the screens: fresh world values, the player's name, FoundWorld.
void StartNewGame(WorldState& world, Rng& rng, uint8_t level, std::string_view playerName,
                  const SeasonHooks& hooks = {});

// One week on: week 4 is followed by week 1 of the next month, month 12 by month 1 of the next
// year. True when a new year has begun.
bool StepClock(GameClock& clock);

// What the week screen begins with: the week's card and the rival's name for the level.
void BeginWeek(WorldState& world, Rng& rng, const SeasonHooks& hooks = {});

// The year-end step: bands shifted, the new crop, every horse aged, developed and re-planned.
void TurnYear(WorldState& world, Rng& rng, const SeasonHooks& hooks = {});

// The races of the current week, then the clock step, the year end when it comes, and the next
// week's card.
void AdvanceWeek(WorldState& world, Rng& rng, const WeekHooks& hooks = {});

}  // namespace qr
