#pragma once
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "season/Development.h"
#include "season/Planning.h"
#include "season/WeekCard.h"
#include "util/Rng.h"
#include "world/WorldState.h"

namespace qr::test {

// Stands in for the race engine where a season test needs horses that race: every race of the card
// that runs gets a drawn finishing order, and each runner the records a result writes (history,
// starts, wins, earnings, rider counters), a development step and a new plan. Plans made after a
// race that do not lie in a later week are collected in `pastPlans`.
struct CrudeRaces {
    std::vector<std::string> pastPlans;

    void operator()(WorldState& world, Rng& rng) {
        const int thisWeek = AbsoluteWeek(world.clock);
        for (int raceIndex = 0; raceIndex < kRacesPerWeek; ++raceIndex) {
            const WeekRace& race = world.weekCard[raceIndex];
            if (!RaceRuns(race)) continue;
            const int runners = race.lastRunner + 1;
            std::array<int, kMaxRunners> order{};
            for (int gate = 0; gate < runners; ++gate) order[gate] = gate;
            for (int i = runners - 1; i > 0; --i) std::swap(order[i], order[rng.Below(i + 1)]);
            for (int place = 1; place <= runners; ++place) {
                const int gate = order[place - 1];
                RecordResult(world, race.runners[gate], race.riders[gate], raceIndex, place, runners);
                const int32_t plan = world.horses[race.runners[gate]].plannedRace;
                if (plan != kNoRaceFound && AbsoluteWeek(RaceCodeMonth(plan), RaceCodeWeek(plan)) <= thisWeek) {
                    pastPlans.push_back("horse " + std::to_string(race.runners[gate]) + " planned " +
                                        std::to_string(plan) + " in week " + std::to_string(thisWeek));
                }
            }
        }
    }

    static void RecordResult(WorldState& world, int horseIndex, int rider, int raceIndex, int place, int runners) {
        HorseRecord& horse = world.horses[horseIndex];
        HistoryRecord record;
        record.raceCode = RaceCode(world.clock.month, world.clock.week, raceIndex);
        record.place = place;
        record.popularity = place;
        record.jockey = rider;
        record.runners = runners;
        record.finishTime = 1200 + place;
        AppendHistory(horse.history, record);
        ++horse.starts;
        if (place == 1) {
            ++horse.wins;
            horse.earnings += 400 + horse.earnings / 4;
        }
        JockeyRecord& jockey = world.jockeys[rider];
        const int style = RunningStyle(horse.styleCode);
        ++jockey.yearRides;
        ++jockey.careerRides;
        ++jockey.ridesByStyle[style];
        if (place == 1) {
            ++jockey.yearWins;
            ++jockey.careerWins;
            ++jockey.winsByStyle[style];
        } else if (place == 2) {
            ++jockey.yearSeconds;
            ++jockey.careerSeconds;
            ++jockey.secondsByStyle[style];
        }
        DevelopHorse(world, horseIndex, false);
        horse.plannedRace = PlanNextRace(world, horseIndex, -1);
    }
};

}  // namespace qr::test
