#pragma once
#include <memory>

#include "race/QuickRaceDay.h"
#include "season/Career.h"
#include "season/Rosters.h"

namespace qr {

// A world of the ninth season, every band full, raced week by week with
// every race for eight years, standing in January's first week with its card.
inline std::unique_ptr<WorldState> RacedWorld(uint8_t level) {
    auto world = std::make_unique<WorldState>();
    auto field = std::make_unique<RaceField>();
    WeekWinners winners;
    Rng rng(9);
    FillRosters(*world);
    StartNewGame(*world, rng, level, "ＹＯＵ");
    const WeekHooks hooks = UnseenRaceWeek(*field, winners);
    while (world->clock.year < 9) AdvanceWeek(*world, rng, hooks);
    return world;
}

}  // namespace qr
