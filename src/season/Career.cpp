/*
 * Drives a career week by week. A new game and a resumed save both end in BeginWeek, which draws
 * the card before naming the rival. AdvanceWeek runs the races, steps world.clock, and at a new
 * year calls beforeTurnover before TurnYear, then begins the next week.
 */
#include "season/Career.h"

#include <string>

#include "season/Generation.h"
#include "season/NewGame.h"
#include "season/WeekCard.h"

namespace qr {

void FoundWorld(WorldState& world, Rng& rng, uint8_t level, const SeasonHooks& hooks) {
    world.gameLevel = level;
    GenerateHorses(world, rng, GenerationMode::NewWorld, hooks);
    BeginWeek(world, rng, hooks);
}

void StartNewGame(WorldState& world, Rng& rng, uint8_t level, std::string_view playerName,
                  const SeasonHooks& hooks) {
    StartNewWorld(world, rng);
    // Set after StartNewWorld, so the fresh world values do not overwrite the name.
    world.jockeys[kPlayerJockey].name = std::string(playerName);
    FoundWorld(world, rng, level, hooks);
}

SlotResult ResumeCareer(std::string_view slotText, WorldState& world, Rng& rng, const SeasonHooks& hooks,
                        const HorseProgress& progress) {
    SlotResult result = ParseSlot(slotText, world, RestoreNameAndSilks, progress);
    // A failed parse draws no card.
    if (result.ok) BeginWeek(world, rng, hooks);
    return result;
}

bool StepClock(GameClock& clock) {
    // Example: month 12, week 4 becomes week 5, so week 1; month 13 becomes month 1 and the year
    // advances, returning true.
    if (++clock.week > kWeeksPerMonth) {
        clock.week = 1;
        ++clock.month;
    }
    if (clock.month <= kMonthsPerYear) return false;
    clock.month = 1;
    ++clock.year;
    return true;
}

void BeginWeek(WorldState& world, Rng& rng, const SeasonHooks& hooks) {
    BuildWeekCard(world, rng, hooks);
    NameRivalJockey(world);
}

void TurnYear(WorldState& world, Rng& rng, const SeasonHooks& hooks) {
    GenerateHorses(world, rng, GenerationMode::YearEnd, hooks);
}

void AdvanceWeek(WorldState& world, Rng& rng, const WeekHooks& hooks) {
    // An empty hook is skipped, so no race is run.
    if (hooks.runRaces) hooks.runRaces(world, rng);
    if (StepClock(world.clock)) {
        if (hooks.beforeTurnover) hooks.beforeTurnover(world);
        TurnYear(world, rng, hooks.season);
    }
    BeginWeek(world, rng, hooks.season);
}

}  // namespace qr
