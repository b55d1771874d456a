#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <optional>

#include "gfx/Colours.h"
#include "gfx/Text.h"
#include "presentation/Sheets.h"
#include "presentation/ShownRace.h"
#include "race/PrepareField.h"
#include "raceweek/RaceCard.h"
#include "raceweek/RaceResult.h"
#include "raceweek/RideSelection.h"
#include "raceweek/WeekScreen.h"
#include "season/Calendar.h"
#include "season/Career.h"
#include "season/Rosters.h"
#include "support/GameFixture.h"
#include "support/RidingScript.h"

namespace qr {
namespace {

constexpr int kStartDay = 12;     // week screen "開始"
constexpr int kMountChoice = 19;  // race panel "騎乗馬選択"
constexpr int kDecide = 18;       // mount choice "決定"
constexpr int kNoMountButton = 19;  // mount choice "騎乗無し"
constexpr int kCardOdds = 16;
constexpr int kRaceStart = 17;
constexpr int kRaceLook = 18;
constexpr int kRaceSkip = 19;

const Pixel kYellow = PaletteColour(14);
const Pixel kLightGreen = PaletteColour(10);

struct Ride {
    int race;
    int runner;
};

// What one race day showed: each card drawn with the buttons it offered, and
// each race whose result screen waited for a click.
struct CardSeen {
    int race;
    bool start, look, skip;
    bool operator==(const CardSeen&) const = default;
};
struct RaceDayLog {
    std::vector<CardSeen> cards;
    std::vector<int> results;
    int ticks = 0;
};

// A new game of a fixed seed on its week screen, with the sheets loaded.
class RaceDay : public test::GameFixture {
protected:
    RaceDay() {
        game->courseSurface.Reset(950, 254);
        LoadSheets(*game);
        FillRosters(game->world);
        game->rng.Seed(2024);
        StartNewGame(game->world, game->rng, kLevelEasy, "ゆう");
        ShowWeekScreen(*game);
    }

    WorldState& World() { return game->world; }

    // Through the real buttons: ignored unless the button is shown and enabled.
    // A shown race started from the card runs to its end at once, ridden by a
    // shaking mouse.
    void Click(int index) {
        const bool startsShownRace =
            game->sceneCode == scene::kRaceCard && (index == kRaceStart || index == kRaceLook);
        if (startsShownRace) test::ArmRider(platform);
        game->OnScriptClick(index);
        for (int step = 0; startsShownRace && step < 10 && game->sceneCode == scene::kRace; ++step) game->Tick();
        if (startsShownRace && game->sceneCode == scene::kReplayOffer) {
            game->OnScriptClick(0);  // the replay's "Skip": its next step leads to the result
            game->Tick();
        }
    }

    void Tick(uint32_t ms = 100) {
        platform.AdvanceClock(ms);
        game->Tick();
    }

    // The offered rides of the week, race by race.
    std::vector<Ride> OfferedRides() {
        std::vector<Ride> rides;
        for (int r = 0; r < kRacesPerWeek; ++r) {
            const WeekRace& race = World().weekCard[static_cast<size_t>(r)];
            if (race.lastRunner < 0) continue;
            for (int i = 0; i <= race.lastRunner; ++i)
                if (IsOfferedRide(race, i)) rides.push_back({r, i});
        }
        return rides;
    }

    // The first offered ride of each of the first `count` races that have one.
    std::vector<Ride> RidesInDifferentRaces(size_t count) {
        std::vector<Ride> rides;
        for (const Ride& ride : OfferedRides())
            if (rides.size() < count && (rides.empty() || rides.back().race != ride.race)) rides.push_back(ride);
        return rides;
    }

    void ChooseMount(const Ride& ride) {
        Click(ride.race);
        Click(kMountChoice);
        EXPECT_EQ(game->sceneCode, scene::kMountChoice);
        Click(ride.runner);
        Click(kDecide);
        EXPECT_EQ(game->sceneCode, scene::kWeekScreen);
    }

    // Pixels of a colour on the race panel's row of runner i.
    int PanelRowPixels(int runner, Pixel colour) {
        int count = 0;
        for (int y = 113 + 20 * runner; y < 133 + 20 * runner; ++y)
            for (int x = 280; x < 630; ++x) count += game->window.Get(x, y) == colour;
        return count;
    }

    // From the week screen to the week results: each card's race run with the
    // first of its buttons shown among Race Start, `notRidden`, Race Look.
    RaceDayLog PlayRaceDay(int notRidden) {
        RaceDayLog log;
        Click(kStartDay);
        for (int guard = 0; guard < 3000 && game->sceneCode != scene::kWeekResults; ++guard) {
            const ButtonBar& b = game->buttons;
            if (game->sceneCode == scene::kRaceCard && b.IsClickable(kCardOdds)) {
                log.cards.push_back({World().selectedRace, b.IsClickable(kRaceStart), b.IsClickable(kRaceLook),
                                     b.IsClickable(kRaceSkip)});
                for (const int button : {kRaceStart, notRidden, kRaceLook}) {
                    if (!b.IsClickable(button)) continue;
                    Click(button);
                    break;
                }
            } else if (game->sceneCode == scene::kResult && b.IsClickable(2)) {
                log.results.push_back(World().preparedRace);
                Click(b.IsClickable(0) ? 0 : 1);
            } else {
                Tick();
                ++log.ticks;
            }
        }
        return log;
    }

    std::vector<int> RunningRaces() {
        std::vector<int> races;
        for (int r = 0; r < kRacesPerWeek; ++r)
            if (World().weekCard[static_cast<size_t>(r)].lastRunner >= kMinRunners - 1) races.push_back(r);
        return races;
    }

    int32_t TotalRides() {
        int32_t rides = 0;
        for (const JockeyRecord& j : World().jockeys) rides += j.yearRides;
        return rides;
    }

    // The first race of the calendar, by month, week and index, that `wanted` takes.
    struct CalendarRace {
        int month, week, index;
    };
    static std::optional<CalendarRace> FirstCalendarRace(const std::function<bool(const RaceSlot&, int)>& wanted) {
        for (int m = 1; m <= 12; ++m)
            for (int w = 1; w <= 4; ++w)
                for (int i = 0; i < kRacesPerWeek; ++i)
                    if (wanted(CalendarSlot(m, w, i), i)) return CalendarRace{m, w, i};
        return std::nullopt;
    }

    // The clock set to the race's week, and the race run by horses 400..407
    // without riders.
    WeekRace& FieldOfEight(const CalendarRace& at) {
        World().clock.month = static_cast<uint8_t>(at.month);
        World().clock.week = static_cast<uint8_t>(at.week);
        WeekRace& race = World().weekCard[static_cast<size_t>(at.index)];
        race.lastRunner = 7;
        for (int i = 0; i <= race.lastRunner; ++i) {
            race.runners[static_cast<size_t>(i)] = 400 + i;
            race.riders[static_cast<size_t>(i)] = kNoJockey;
        }
        return race;
    }
};

TEST_F(RaceDay, ThePanelColoursTheChosenMountYellowAndTheOtherOffersLightGreen) {
    const std::vector<Ride> rides = RidesInDifferentRaces(2);
    ASSERT_EQ(rides.size(), 2u) << "the seed should offer rides in two races";

    for (const Ride& ride : rides) {
        Click(ride.race);
        EXPECT_TRUE(game->buttons.IsClickable(kMountChoice));
        EXPECT_GT(PanelRowPixels(ride.runner, kLightGreen), 0);
        EXPECT_EQ(PanelRowPixels(ride.runner, kYellow), 0);
        ChooseMount(ride);
    }
    // Each race keeps its own mount, shown in yellow on its panel.
    for (const Ride& ride : rides) {
        EXPECT_EQ(World().playerMount[static_cast<size_t>(ride.race)], ride.runner);
        Click(ride.race);
        EXPECT_GT(PanelRowPixels(ride.runner, kYellow), 0);
        EXPECT_EQ(PanelRowPixels(ride.runner, kLightGreen), 0);
    }

    // "騎乗無し" takes the yellow away; the offer stays light green and choosable.
    Click(rides[0].race);
    Click(kMountChoice);
    Click(kNoMountButton);
    EXPECT_EQ(game->sceneCode, scene::kWeekScreen);
    EXPECT_EQ(World().playerMount[static_cast<size_t>(rides[0].race)], kNoMount);
    EXPECT_EQ(World().playerMount[static_cast<size_t>(rides[1].race)], rides[1].runner);
    EXPECT_GT(PanelRowPixels(rides[0].runner, kLightGreen), 0);
    EXPECT_EQ(PanelRowPixels(rides[0].runner, kYellow), 0);
    EXPECT_TRUE(game->buttons.IsClickable(kMountChoice));
}

// The lamp of a button: its colour, whether it marks the chosen one; none unmarked.
std::optional<std::pair<Pixel, bool>> Lamp(const Game& game, int button) {
    const auto& mark = game.buttons.Get(button).mark;
    if (!mark) return std::nullopt;
    return std::make_pair(mark->lamp, mark->chosen);
}

TEST_F(RaceDay, TheWeekScreenMarksRacesWithOffersAndTheChosenMountAndTheChoiceMarksTheHorse) {
    const std::vector<Ride> rides = RidesInDifferentRaces(2);
    ASSERT_EQ(rides.size(), 2u) << "the seed should offer rides in two races";
    for (const int r : RunningRaces()) {
        const WeekRace& race = World().weekCard[static_cast<size_t>(r)];
        bool offered = false;
        for (int i = 0; i <= race.lastRunner; ++i) offered = offered || IsOfferedRide(race, i);
        EXPECT_EQ(Lamp(*game, r), offered ? std::optional(std::make_pair(kLightGreen, false)) : std::nullopt) << r;
    }

    const Ride& ride = rides[0];
    Click(ride.race);
    Click(kMountChoice);
    const WeekRace& race = World().weekCard[static_cast<size_t>(ride.race)];
    for (int i = 0; i <= race.lastRunner; ++i)
        EXPECT_EQ(Lamp(*game, i), IsOfferedRide(race, i) ? std::optional(std::make_pair(kLightGreen, false)) : std::nullopt);
    Click(ride.runner);
    EXPECT_EQ(Lamp(*game, ride.runner), std::make_pair(kYellow, true));  // the chosen horse stands out in the list
    Click(kDecide);
    EXPECT_EQ(Lamp(*game, ride.race), std::make_pair(kYellow, false));
    EXPECT_EQ(Lamp(*game, rides[1].race), std::make_pair(kLightGreen, false));

    Click(kMountChoice);
    Click(kNoMountButton);
    EXPECT_EQ(Lamp(*game, ride.race), std::make_pair(kLightGreen, false));
}

TEST_F(RaceDay, ARaceWithoutOffersHasNoMountChoice) {
    for (const int r : RunningRaces()) {
        const WeekRace& race = World().weekCard[static_cast<size_t>(r)];
        bool offered = false;
        for (int i = 0; i <= race.lastRunner; ++i) offered = offered || IsOfferedRide(race, i);
        Click(r);
        EXPECT_EQ(World().selectedRace, r);
        EXPECT_EQ(game->buttons.IsClickable(kMountChoice), offered) << "race " << r;
    }
}

TEST_F(RaceDay, OnlyOfferedRidesCanBeChosenAndTheChoiceShowsAtOnceOnReturn) {
    const Ride ride = OfferedRides().front();
    Click(ride.race);
    Click(kMountChoice);
    const WeekRace& race = World().weekCard[static_cast<size_t>(ride.race)];
    for (int i = 0; i <= race.lastRunner; ++i) EXPECT_EQ(game->buttons.IsClickable(i), IsOfferedRide(race, i)) << i;
    EXPECT_FALSE(game->buttons.Get(16).visible);  // "詳細" only once a horse is chosen

    Click(ride.runner);
    EXPECT_EQ(World().playerMount[static_cast<size_t>(ride.race)], ride.runner);  // at once, before "決定"
    EXPECT_TRUE(game->buttons.IsClickable(16));
    EXPECT_TRUE(game->buttons.IsClickable(kDecide));
    const Surface withPanel = game->window;

    // A disabled horse cannot be chosen, not even by its handler.
    const int other = IsOfferedRide(race, 0) ? race.lastRunner : 0;
    if (!IsOfferedRide(race, other)) {
        game->ButtonClick(other);
        EXPECT_EQ(World().playerMount[static_cast<size_t>(ride.race)], ride.runner);
    }

    Click(kDecide);
    Click(ride.race);
    Click(kMountChoice);
    EXPECT_EQ(game->window, withPanel);  // the panel of the current choice at once
}

TEST_F(RaceDay, AnUnracedHorseShowsItsFinalWorkout) {
    // In the first week of a new game nearly every two-year-old is unraced.
    for (const Ride& ride : OfferedRides()) {
        const WeekRace& race = World().weekCard[static_cast<size_t>(ride.race)];
        const HorseRecord& horse = World().horses[static_cast<size_t>(race.runners[static_cast<size_t>(ride.runner)])];
        if (horse.starts != 0) continue;
        Click(ride.race);
        Click(kMountChoice);
        Click(ride.runner);
        Surface expected = game->window;
        FillBox(expected, 20, 320, 620, 360, kBlack);
        game->font->Print(expected, "最終追い切り結果", 12, kWhite, 20, 320);
        game->font->Print(expected, FinalWorkoutText(horse), 12, kWhite, 20, 340);
        EXPECT_EQ(game->window, expected);
        return;
    }
    GTEST_SKIP() << "no unraced horse offered";
}

struct DayCase {
    uint8_t viewMode;
    bool mount;
    int notRidden;  // the card button the player presses for races he does not ride
};

class RaceDayByViewMode : public RaceDay, public ::testing::WithParamInterface<DayCase> {};

TEST_P(RaceDayByViewMode, EveryRaceRunsOnceAndTheDayReachesTheWeekResults) {
    const DayCase c = GetParam();
    World().settings.raceViewMode = c.viewMode;
    std::optional<Ride> ride;
    if (c.mount) {
        ride = OfferedRides().front();
        ChooseMount(*ride);
    }
    std::array<int, kHorseCount> startsBefore{};
    for (int h = 0; h < kHorseCount; ++h) startsBefore[h] = HistoryCount(World().horses[h].history);
    const int32_t ridesBefore = TotalRides();
    const int32_t playerRidesBefore = World().jockeys[kPlayerJockey].yearRides;

    const RaceDayLog log = PlayRaceDay(c.notRidden);
    ASSERT_EQ(game->sceneCode, scene::kWeekResults);

    // Every race that ran was written once, whichever way it was run.
    int runners = 0;
    for (const int r : RunningRaces()) {
        const WeekRace& race = World().weekCard[static_cast<size_t>(r)];
        for (int i = 0; i <= race.lastRunner; ++i) {
            const HorseRecord& horse = World().horses[static_cast<size_t>(race.runners[static_cast<size_t>(i)])];
            ASSERT_EQ(HistoryCount(horse.history), startsBefore[race.runners[i]] + 1) << "race " << r;
            EXPECT_EQ(LastHistory(horse.history)->raceCode, RaceCode(World().clock.month, World().clock.week, r));
        }
        runners += race.lastRunner + 1;
        EXPECT_FALSE(game->weekWinners[static_cast<size_t>(r)].horse.empty()) << "race " << r;
    }
    EXPECT_EQ(TotalRides() - ridesBefore, runners);
    EXPECT_EQ(World().jockeys[kPlayerJockey].yearRides - playerRidesBefore, c.mount ? 1 : 0);

    // The screens: a card and a result for every race but the unseen ones.
    std::vector<CardSeen> cards;
    std::vector<int> results;
    for (const int r : RunningRaces()) {
        const bool rides = ride && ride->race == r;
        if (c.viewMode == 2 && !rides) continue;
        cards.push_back({r, rides, !rides, !rides && c.viewMode == 1});
        results.push_back(r);
    }
    EXPECT_EQ(log.cards, cards);
    EXPECT_EQ(log.results, results);
}

INSTANTIATE_TEST_SUITE_P(ViewModes, RaceDayByViewMode,
                         ::testing::Values(DayCase{0, false, kRaceLook}, DayCase{0, true, kRaceLook},
                                           DayCase{1, false, kRaceSkip}, DayCase{1, true, kRaceLook},
                                           DayCase{2, false, kRaceLook}, DayCase{2, true, kRaceLook}));

TEST_F(RaceDay, UnseenRacesChainToTheWeekResultsWithoutInput) {
    World().settings.raceViewMode = 2;
    Click(kStartDay);
    int ticks = 0;
    while (game->sceneCode != scene::kWeekResults && ticks < 100) {
        EXPECT_FALSE(game->buttons.IsClickable(kRaceSkip));
        Tick(0);  // no time needs to pass
        ++ticks;
    }
    EXPECT_EQ(game->sceneCode, scene::kWeekResults);
    // Card, race and result: three steps a race.
    EXPECT_LE(ticks, 3 * static_cast<int>(RunningRaces().size()));
}

TEST_F(RaceDay, TheUnseenRacesAfterTheRiddenOneRunOnByThemselves) {
    World().settings.raceViewMode = 2;
    const Ride ride = OfferedRides().front();
    ChooseMount(ride);
    Click(kStartDay);
    for (int ticks = 0; game->sceneCode != scene::kRaceCard || !game->buttons.IsClickable(kRaceStart); ++ticks) {
        ASSERT_LT(ticks, 100);
        Tick(0);
    }
    EXPECT_EQ(World().selectedRace, ride.race);
    Click(kRaceStart);
    ASSERT_EQ(game->sceneCode, scene::kResult);
    const bool lastRace = ride.race == RunningRaces().back();
    Click(lastRace ? 1 : 0);
    for (int ticks = 0; game->sceneCode != scene::kWeekResults; ++ticks) {
        ASSERT_LT(ticks, 100);
        Tick(0);
    }
}

TEST_F(RaceDay, TheOddsToggleTwiceReturnsExactlyToThePopularityView) {
    World().settings.raceViewMode = 0;
    Click(kStartDay);
    ASSERT_EQ(game->sceneCode, scene::kRaceCard);
    const Surface popularity = game->window;
    Click(kCardOdds);
    EXPECT_EQ(game->buttons.Get(kCardOdds).caption, "人気");
    EXPECT_NE(game->window, popularity);
    Click(kCardOdds);
    EXPECT_EQ(game->buttons.Get(kCardOdds).caption, "オッズ");
    EXPECT_EQ(game->window, popularity);

    // The same on the result, whose rows go by place.
    Click(kRaceLook);
    ASSERT_EQ(game->sceneCode, scene::kResult);
    const Surface result = game->window;
    Click(2);
    EXPECT_EQ(game->buttons.Get(2).caption, "人気");
    Click(2);
    EXPECT_EQ(game->buttons.Get(2).caption, "オッズ");
    EXPECT_EQ(game->window, result);
}

TEST_F(RaceDay, TheCardBlinksThePlayersRowAndWalksItsHorses) {
    const Ride ride = OfferedRides().front();
    ChooseMount(ride);
    World().settings.raceViewMode = 2;
    Click(kStartDay);
    while (game->sceneCode != scene::kRaceCard || !game->buttons.IsClickable(kRaceStart)) Tick(0);
    const int top = 60 + 20 * game->field.playerRunner;
    const Surface drawn = game->window;
    Tick(50);  // within the frame: nothing moves
    EXPECT_EQ(game->window, drawn);
    Tick(50);
    EXPECT_EQ(game->window.Get(300, top), kWhite);
    EXPECT_NE(game->window, drawn);
    Tick(100);
    EXPECT_EQ(game->window.Get(300, top), kBlack);
    // Only the walking column and the blinking outline change, never the table.
    for (int y = 60; y < 60 + 20 * (game->field.lastRunner + 1); ++y) {
        if (y == top || y == top + 20) continue;
        for (int x = 9; x < 548; ++x) ASSERT_EQ(game->window.Get(x, y), drawn.Get(x, y)) << x << "," << y;
    }
}

TEST_F(RaceDay, ASuspendedQuickRaceGoesOnWhenTheGameIsRestored) {
    World().settings.raceViewMode = 1;
    Click(kStartDay);
    Click(kRaceSkip);
    ASSERT_EQ(game->sceneCode, scene::kRace);
    game->input.suspended = true;  // as if Esc came during the race
    RaceStep(*game);
    EXPECT_EQ(game->sceneCode, scene::kRace);
    EXPECT_FALSE(game->field.AllFinished());
    EXPECT_GT(game->field.tickCount, 0);
    game->input.suspended = false;
    Tick();
    EXPECT_EQ(game->sceneCode, scene::kResult);
    EXPECT_TRUE(game->field.AllFinished());
}

TEST_F(RaceDay, AG1AsTheWeeksLastRaceRiddenByThePlayerOpensWithThePostParade) {
    const std::optional<CalendarRace> g1 =
        FirstCalendarRace([](const RaceSlot& slot, int index) { return index == kRacesPerWeek - 1 && slot.grade == 1; });
    ASSERT_TRUE(g1);
    WeekRace& race = FieldOfEight(*g1);
    race.riders[0] = kPlayerJockey;
    World().playerMount[kRacesPerWeek - 1] = 0;
    World().selectedRace = kRacesPerWeek - 1;
    World().preparedRace = kNoPreparedRace;
    EnterRaceCard(*game);
    ASSERT_EQ(game->sceneCode, scene::kRaceCard);
    game->OnScriptClick(kRaceStart);
    EXPECT_TRUE(game->paradeRace);
    EXPECT_EQ(game->sceneCode, scene::kParade);
}

TEST_F(RaceDay, TheResultShowsPlacesTimesAndPaysThePrizeOnce) {
    // A G1 of the calendar, run by a field of this world's older horses.
    const std::optional<CalendarRace> g1 =
        FirstCalendarRace([](const RaceSlot& slot, int) { return slot.grade == 1 && slot.classCode == kClassOpen; });
    ASSERT_TRUE(g1);
    const int index = g1->index;
    const WeekRace& race = FieldOfEight(*g1);
    for (int i = 0; i <= race.lastRunner; ++i)
        World().horses[static_cast<size_t>(race.runners[static_cast<size_t>(i)])].earnings = 700;
    World().selectedRace = static_cast<uint8_t>(index);
    World().preparedRace = kNoPreparedRace;
    World().settings.raceViewMode = 0;
    PrepareField(World(), game->field, game->rng);
    // Gate 7 wins in 2:03.4, then every gate down, a tenth apart.
    RaceField& field = game->field;
    for (int k = 0; k <= 7; ++k) {
        const int r = 7 - k;
        field.finishOrder[static_cast<size_t>(k)] = r;
        field[r].finishPlace = k + 1;
        field[r].finishTime = 1234 + k;
    }
    field.finishedCount = 8;

    EnterResult(*game);
    EXPECT_EQ(game->sceneCode, scene::kResult);
    EXPECT_EQ(World().horses[407].earnings, 700 + 6000);
    EXPECT_EQ(World().horses[406].earnings, 700 + 3000);
    EXPECT_EQ(World().horses[403].earnings, 700);
    EXPECT_EQ(World().horses[400].earnings, 0);  // the last of an open race loses up to 1000
    EXPECT_EQ(game->weekWinners[static_cast<size_t>(index)].horse, World().horses[407].name);

    // The winner's time, in its cell on the winner's bracket colour.
    const int bracket = RunnerBracket(field, 7);
    Surface expected(118, 19, BracketColour(bracket));
    PrintSpaced(*game->font, expected, "２：０３．４", BracketTextColour(bracket), 0, 1);
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 118; ++x) ASSERT_EQ(game->window.Get(372 + x, 61 + y), expected.Get(x, y)) << x << "," << y;

    // Entering the same result again writes nothing twice.
    EnterResult(*game);
    EXPECT_EQ(World().horses[407].earnings, 700 + 6000);
    EXPECT_EQ(HistoryCount(World().horses[407].history), 1);
}

TEST_F(RaceDay, NextWeekBuildsTheNextCardAndShowsTheWeekScreen) {
    const Ride ride = OfferedRides().front();
    ChooseMount(ride);
    World().settings.raceViewMode = 2;
    PlayRaceDay(kRaceLook);
    ASSERT_EQ(game->sceneCode, scene::kWeekResults);
    const GameClock before = World().clock;
    Click(0);
    EXPECT_EQ(game->sceneCode, scene::kWeekAdvance);
    Tick();
    EXPECT_EQ(game->sceneCode, scene::kWeekScreen);
    EXPECT_EQ(World().clock.week, before.week % 4 + 1);
    for (const int16_t mount : World().playerMount) EXPECT_EQ(mount, kNoMount);
}

}  // namespace
}  // namespace qr
