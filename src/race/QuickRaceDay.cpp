/*
 * Runs every race on the week's card unseen, in order: prepare the field, run it as a quick race,
 * record the result, then notify the caller.
 */
#include "race/QuickRaceDay.h"

#include <utility>

#include "race/PrepareField.h"
#include "race/QuickRace.h"

namespace qr {

void RunRaceDayUnseen(WorldState& world, RaceField& field, Rng& rng, WeekWinners& winners,
                      const RaceFinished& raceFinished) {
    winners = WeekWinners{};
    for (int race = NextRunningRace(world, -1); race < kRacesPerWeek; race = NextRunningRace(world, race)) {
        world.selectedRace = static_cast<uint8_t>(race);
        PrepareField(world, field, rng);
        BeginQuickRace(field);
        // Without hooks nothing can suspend the race, so it always runs until every runner
        // finishes and the result is ignored.
        RunQuickRace(field, world, rng);
        RecordRaceResult(world, field, winners);
        if (raceFinished) raceFinished(world, field);
    }
}

WeekHooks UnseenRaceWeek(RaceField& field, WeekWinners& winners, RaceFinished raceFinished) {
    WeekHooks hooks;
    // The hook keeps references to field and winners, and owns the moved-in callback.
    hooks.runRaces = [&field, &winners, raceFinished = std::move(raceFinished)](WorldState& world, Rng& rng) {
        RunRaceDayUnseen(world, field, rng, winners, raceFinished);
    };
    return hooks;
}

}  // namespace qr
