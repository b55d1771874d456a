/*
 * Checks FirstBrokenInvariant on a world that has raced for a season. The world is built once,
 * with CrudeRaces as the week's race hook, and must pass unchanged. Each corruption is then
 * applied to its own copy and must be reported with a message containing the phrase that names the
 * broken rule. Two more cases cover the selected race just past the last and a horse planned for a
 * running race it is not entered in.
 */
#include "season/Invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "season/Career.h"
#include "season/CrudeRaces.h"
#include "season/Rosters.h"
#include "season/WeekCard.h"
#include "season/content/ContentTables.h"

namespace qr {
namespace {

// A world in its second season whose horses have raced for a year.
const WorldState& RacedWorld() {
    // Built once on first use and shared by every test. Tests copy it into their own WorldState
    // before changing anything.
    static const std::unique_ptr<WorldState> world = [] {
        auto built = std::make_unique<WorldState>();
        Rng rng(77);
        FillRosters(*built);
        StartNewGame(*built, rng, kLevelNormal, "ＹＯＵ");
        test::CrudeRaces races;
        WeekHooks hooks;
        // std::ref makes the hook call this one CrudeRaces object rather than a copy of it.
        hooks.runRaces = std::ref(races);
        // Forty weeks from a new game reach the second year, which RacedWorldIsSound asserts.
        for (int week = 0; week < 40; ++week) AdvanceWeek(*built, rng, hooks);
        return built;
    }();
    return *world;
}

// Returns the first matching slot, or -1 if none. The corruptions index with the result, relying
// on RacedWorldIsSound having shown that a winner exists.
int FirstHorse(const WorldState& world, const std::function<bool(const HorseRecord&)>& wanted) {
    for (int h = 0; h < kHorseCount; ++h) {
        if (wanted(world.horses[h])) return h;
    }
    return -1;
}

// Returns the first card race that runs, or -1. RacedWorldIsSound asserts one exists.
int RunningRace(const WorldState& world) {
    for (int i = 0; i < kRacesPerWeek; ++i) {
        if (RaceRuns(world.weekCard[i])) return i;
    }
    return -1;
}

struct Corruption {
    const char* what;
    std::function<void(WorldState&)> apply;
    const char* named;  // a part of the message that names the broken rule
};

// Asserts the preconditions the corruption tests rely on: the second year, a running race and at
// least one winner.
TEST(InvariantsTest, RacedWorldIsSound) {
    const WorldState& world = RacedWorld();
    ASSERT_EQ(world.clock.year, 2);
    ASSERT_GE(RunningRace(world), 0);
    ASSERT_GE(FirstHorse(world, [](const HorseRecord& h) { return h.wins > 0; }), 0);
    EXPECT_EQ(FirstBrokenInvariant(world), std::nullopt);
}

// `raced` picks a horse with several starts and a win, so its history has records to tear.
// `ordinary` takes an either-sex fragment, so flipping the sex leaves the name valid and the
// crop-position rule is what must fail. `colt` picks a three-year-old male to plan into race 4311.
TEST(InvariantsTest, EveryCorruptionIsNamed) {
    const auto raced = [](const HorseRecord& h) { return h.starts > 1 && h.wins > 0; };
    const auto ordinary = [](const HorseRecord& h) {
        return !h.name.empty() && !IsFeatured(h) && NameFragmentTable[h.nameIndex].tag == kTagEitherSex;
    };
    const auto colt = [](const HorseRecord& h) { return !h.name.empty() && h.sex == 0 && h.age == 3; };
    const Corruption corruptions[] = {
        {"month 13", [](WorldState& w) { w.clock.month = 13; }, "clock: month 13"},
        {"week 0", [](WorldState& w) { w.clock.week = 0; }, "clock: week 0"},
        {"level 4", [](WorldState& w) { w.gameLevel = 4; }, "gameLevel 4"},
        {"patron twice", [](WorldState& w) { w.patronOwners[2] = w.patronOwners[0]; }, "patronOwners[2] repeats"},
        {"plan in an empty slot", [](WorldState& w) { w.horses[999].plannedRace = 0; }, "horse 999: empty slot with plannedRace 0"},
        {"age in an empty slot", [](WorldState& w) { w.horses[998].age = 3; }, "horse 998: empty slot"},
        {"wrong band", [](WorldState& w) { w.horses[250].age = 4; }, "horse 250: age 4 in the band of age 3"},
        {"torn history", [&](WorldState& w) { w.horses[FirstHorse(w, raced)].history.pop_back(); }, "whole 17-digit records"},
        {"starts off", [&](WorldState& w) { ++w.horses[FirstHorse(w, raced)].starts; }, "races but starts is"},
        {"wins off", [&](WorldState& w) { ++w.horses[FirstHorse(w, raced)].wins; }, "wins but wins is"},
        {"letter in history", [&](WorldState& w) { w.horses[FirstHorse(w, raced)].history[20] = 'x'; }, "is not 17 decimal digits"},
        {"history race", [&](WorldState& w) { w.horses[FirstHorse(w, raced)].history.replace(0, 5, "13101"); }, "names race 13101"},
        {"plan off the calendar", [&](WorldState& w) { w.horses[FirstHorse(w, raced)].plannedRace = 3550; }, "plannedRace 3550 is no race"},
        {"colt in a fillies' race", [&](WorldState& w) { w.horses[FirstHorse(w, colt)].plannedRace = 4311; }, "colt planned"},
        {"renamed", [&](WorldState& w) { w.horses[FirstHorse(w, ordinary)].name = "ダレカ"; }, "name \"ダレカ\" should be"},
        {"sex off", [&](WorldState& w) { w.horses[FirstHorse(w, ordinary)].sex ^= 1; }, "at crop position"},
        {"speed off", [&](WorldState& w) { w.horses[FirstHorse(w, raced)].speed += 0.01f; }, "speed"},
        {"class off", [&](WorldState& w) { w.horses[FirstHorse(w, raced)].horseClass = 0; }, "horseClass 0 should be"},
        {"reserved", [&](WorldState& w) { w.horses[FirstHorse(w, raced)].reservedB = 1; }, "reserved fields"},
        {"preferred", [&](WorldState& w) { w.horses[FirstHorse(w, raced)].preferredJockeys[1] = 31; }, "preferred jockey 31"},
        {"rides without a style", [](WorldState& w) { ++w.jockeys[3].careerRides; }, "jockey 3: style counters"},
        {"year beyond career", [](WorldState& w) { w.jockeys[4].yearRides = w.jockeys[4].careerRides + 1; }, "jockey 4: a year counter"},
        {"long player name", [](WorldState& w) { w.jockeys[kPlayerJockey].name = "ＡＢＣＤ"; }, "is not 1..3 characters"},
        {"stable policy", [](WorldState& w) { w.stables[7].policy = 123; }, "stable 7: policy 123"},
        {"runner planned elsewhere", [](WorldState& w) {
             // Gate 2 of a running race is re-planned to race 0, so the runner's plan no longer
             // matches the race it is in.
             const WeekRace& race = w.weekCard[RunningRace(w)];
             w.horses[race.runners[2]].plannedRace = 0;
         }, "is planned for 0"},
        {"rider missing", [](WorldState& w) { w.weekCard[RunningRace(w)].riders[1] = -1; }, "has rider -1"},
        {"short field", [](WorldState& w) { w.weekCard[RunningRace(w)].lastRunner = 3; }, "lastRunner 3"},
        {"card name", [](WorldState& w) { w.weekCard[0].name = "ナゾノレース"; }, "weekCard[0]: \"ナゾノレース\""},
        {"mount", [](WorldState& w) { w.playerMount[RunningRace(w)] = 16; }, "playerMount"},
        {"prepared", [](WorldState& w) { w.preparedRace = 12; }, "preparedRace 12"},
        {"selected past the week", [](WorldState& w) { w.selectedRace = 13; }, "selectedRace 13"},
    };
    // Each corruption gets a fresh copy of the raced world, so no two are ever combined.
    for (const Corruption& corruption : corruptions) {
        auto world = std::make_unique<WorldState>(RacedWorld());
        corruption.apply(*world);
        const auto broken = FirstBrokenInvariant(*world);
        ASSERT_TRUE(broken.has_value()) << corruption.what;
        EXPECT_NE(broken->find(corruption.named), std::string::npos) << corruption.what << ": " << *broken;
    }
}

// A selectedRace equal to kRacesPerWeek passes, while 13 is reported in the list above.
TEST(InvariantsTest, TheRaceAfterTheLastIsAllowedOnceTheDayIsOver) {
    auto world = std::make_unique<WorldState>(RacedWorld());
    world->selectedRace = kRacesPerWeek;
    EXPECT_FALSE(FirstBrokenInvariant(*world).has_value());
}

// A named horse not planned for the running race is given that race's code without joining its
// field, which must be reported as not in its field.
TEST(InvariantsTest, PlannedButLeftOutOfARunningRace) {
    auto world = std::make_unique<WorldState>(RacedWorld());
    const int raceIndex = RunningRace(*world);
    const int32_t code = RaceCode(world->clock.month, world->clock.week, raceIndex);
    const int outsider = FirstHorse(*world, [&](const HorseRecord& h) { return !h.name.empty() && h.plannedRace != code; });
    world->horses[outsider].plannedRace = code;
    const auto broken = FirstBrokenInvariant(*world);
    ASSERT_TRUE(broken.has_value());
    EXPECT_NE(broken->find("not in its field"), std::string::npos) << *broken;
}

}  // namespace
}  // namespace qr
