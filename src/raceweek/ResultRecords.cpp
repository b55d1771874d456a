/*
 * Turns a finished field into lasting records and works out prize money. RecordRaceResult walks
 * the finish order once. For each horse it updates the preferred riders, appends a history record,
 * raises the saturating start and win counters, credits the rider's counters, adds RacePrize to
 * the earnings, and then develops the horse and plans its next race. EarningsFromHistory replays a
 * stored history through the same RacePrize, so recomputed earnings follow the same last-place
 * rule. NextRunningRace steps through the week's card to the next race that runs.
 */
#include "raceweek/ResultRecords.h"

#include <algorithm>

#include "season/Calendar.h"
#include "season/Development.h"
#include "season/Planning.h"
#include "season/WeekCard.h"

namespace qr {

namespace {

constexpr int kMostOpenLoss = 1000;  // the most an open-class horse loses for finishing last

// Class codes are compared as they stand: the fillies-only codes match no row
// without a grade (the calendar has no such race).
int32_t WinnerPrize(int classCode, int grade) {
    // A grade of 1 to 3 sets the winner's prize whatever the class; only ungraded races fall
    // through to the class table.
    switch (grade) {
        case 1: return 6000;
        case 2: return 4000;
        case 3: return 3000;
        default: break;
    }
    switch (classCode) {
        case 1: case 2: case 10: return 400;
        case 3: case 11: case 20: return 500;
        case 21: return 600;
        case 22: return 900;
        case 4: case 12: case 23: return 1000;
        default: return 0;
    }
}

// Second place pays only in graded races, half the winner's prize at each grade (3000 of 6000 at
// grade 1).
int32_t RunnerUpPrize(int grade) {
    switch (grade) {
        case 1: return 3000;
        case 2: return 2000;
        case 3: return 1500;
        default: return 0;
    }
}

// Saturates at 255 instead of wrapping to 0, so a horse's starts and wins never drop back after
// very many races.
uint8_t CountUp(uint8_t counter) { return counter < 255 ? static_cast<uint8_t>(counter + 1) : counter; }

// The style indexes the per-style arrays directly, so it must be a valid running style index.
void CountRide(JockeyRecord& jockey, int style) {
    jockey.yearRides += 1;
    jockey.careerRides += 1;
    jockey.ridesByStyle[static_cast<size_t>(style)] += 1;
}

void CountWin(JockeyRecord& jockey, int style) {
    jockey.yearWins += 1;
    jockey.careerWins += 1;
    jockey.winsByStyle[static_cast<size_t>(style)] += 1;
}

void CountSecond(JockeyRecord& jockey, int style) {
    jockey.yearSeconds += 1;
    jockey.careerSeconds += 1;
    jockey.secondsByStyle[static_cast<size_t>(style)] += 1;
}

}  // namespace

int32_t RacePrize(int place, int lastRunner, int classCode, int grade, int32_t earnings) {
    if (place == 0) return WinnerPrize(classCode, grade);
    if (place == 1) return RunnerUpPrize(grade);
    // This is reached only for places 2 and below, so in a two-runner race the last, at place 1,
    // takes the runner-up prize instead. The loss is the earnings clamped to 0..1000: earnings of
    // 350 lose 350, 2500 lose 1000, and negative earnings lose nothing.
    if (place == lastRunner && classCode == kClassOpen) return -std::clamp(earnings, 0, kMostOpenLoss);
    return 0;
}

// Place and popularity are 0-based (0 is the winner and the favourite). On {A, B, C}, B winning
// gives {B, A, B}. B fourth at popularity 0 (3 >= 0 + 3) is removed, giving {A, C, none}. B third
// at popularity 1 overwrites C, giving {A, B, B}. Places 3 and below that are within two of the
// popularity change nothing.
std::array<int16_t, kPreferredJockeyCount> UpdatePreferredRiders(std::array<int16_t, kPreferredJockeyCount> list,
                                                                 int place, int popularity, int16_t rider) {
    if (list[0] == kNoJockey) {
        if (place <= popularity) list[0] = rider;
        return list;
    }
    if (place >= popularity + 3) {
        // The rider lost its place.
        if (list[0] == rider) return {list[1], list[2], kNoJockey};
        if (list[1] == rider) return {list[0], list[2], kNoJockey};
        if (list[2] == rider) list[2] = kNoJockey;
        return list;
    }
    // A placed rider moves in, even when it is on the list already.
    if (place == 0) return {rider, list[0], list[1]};
    if (place == 1) return {list[0], rider, list[1]};
    if (place == 2) list[2] = rider;
    return list;
}

int RecordRaceResult(WorldState& world, const RaceField& field, WeekWinners& winners) {
    const int race = world.selectedRace % kRacesPerWeek;
    const int month = world.clock.month;
    const int week = world.clock.week;
    const RaceSlot& slot = CalendarSlot(month, week, race);
    const int32_t code = RaceCode(month, week, race);

    int playerRow = -1;
    // Stops at whichever comes first, the field's last runner or the number that finished, so
    // runners without a finish get no record.
    for (int k = 0; k <= field.lastRunner && k < field.finishedCount; ++k) {
        const int r = field.finishOrder[static_cast<size_t>(k)];
        const Runner& runner = field[r];
        const int h = runner.horseIndex;
        if (h < 0 || h >= kHorseCount) continue;
        HorseRecord& horse = world.horses[static_cast<size_t>(h)];
        const int16_t rider = runner.jockey;
        const int popularity = PopularityRank(field, r);
        if (rider == kPlayerJockey) playerRow = k;

        horse.preferredJockeys = UpdatePreferredRiders(horse.preferredJockeys, k, popularity, rider);
        AppendHistory(horse.history, HistoryRecord{
                                         .raceCode = code,
                                         .place = k + 1,
                                         .popularity = popularity + 1,
                                         .jockey = rider,
                                         .runners = field.lastRunner + 1,
                                         .finishTime = runner.finishTime,
                                     });
        horse.starts = CountUp(horse.starts);

        const int style = RunningStyle(horse.styleCode);
        const bool knownRider = rider >= 0 && rider < kJockeyCount;
        JockeyRecord* jockey = knownRider ? &world.jockeys[static_cast<size_t>(rider)] : nullptr;
        if (jockey) CountRide(*jockey, style);
        if (k == 0) {
            winners[static_cast<size_t>(race)] = {horse.name, jockey ? jockey->name : std::string{}};
            horse.wins = CountUp(horse.wins);
            if (jockey) CountWin(*jockey, style);
        } else if (k == 1 && jockey) {
            CountSecond(*jockey, style);
        }
        // The prize is computed from the earnings before it is added, which is what the open-class
        // loss is clamped against; EarningsFromHistory relies on the same order.
        horse.earnings += RacePrize(k, field.lastRunner, slot.classCode, slot.grade, horse.earnings);

        DevelopHorse(world, h, false);
        horse.plannedRace = PlanNextRace(world, h, -1);
    }
    return playerRow;
}

// The do-while increments before it tests, so -1 yields the week's first running race.
// kRacesPerWeek comes back when no later race runs.
int NextRunningRace(const WorldState& world, int race) {
    do {
        ++race;
    } while (race < kRacesPerWeek && !RaceRuns(world.weekCard[static_cast<size_t>(race)]));
    return race;
}

int64_t EarningsFromHistory(std::string_view history) {
    int64_t earnings = 0;
    for (int i = 0; i < HistoryCount(history); ++i) {
        const std::optional<HistoryRecord> record = HistoryAt(history, i);
        if (!record) return -1;
        const RaceSlot& slot = CalendarSlot(record->raceCode);
        // Place and runners are stored 1-based, hence the - 1 to match RacePrize's 0-based place
        // and last runner. A single unreadable record makes the whole result -1, not a partial
        // sum.
        earnings += RacePrize(record->place - 1, record->runners - 1, slot.classCode, slot.grade,
                              static_cast<int32_t>(earnings));
    }
    return earnings;
}

}  // namespace qr
