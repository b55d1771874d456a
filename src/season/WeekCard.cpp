#include "season/WeekCard.h"

#include <algorithm>

#include "season/Calendar.h"
#include "season/Development.h"
#include "season/Names.h"
#include "season/Planning.h"
#include "util/Language.h"
#include "util/Numerals.h"
#include "util/Utf8.h"

namespace qr {
namespace {

constexpr int kEventsEveryHorses = 50;

// The horses entered for one race, best first, each with the lot drawn on entry.
class CandidateList {
public:
    struct Entry {
        int horse = -1;
        double key = 0;
        int32_t score = 0;
    };

    // Inserts a horse in order; returns the horse pushed off the full list, or -1.
    int Insert(const Entry& entry) {
        int position = 0;
        const int compared = std::min(count_, kMaxRunners - 1);
        while (position < compared && !Outranks(entry, entries_[position])) ++position;
        const int dropped = entries_[kMaxRunners - 1].horse;
        for (int p = kMaxRunners - 1; p > position; --p) entries_[p] = entries_[p - 1];
        entries_[position] = entry;
        count_ = std::min(count_ + 1, kMaxRunners);
        return dropped;
    }

    int Count() const { return count_; }
    int Horse(int position) const { return entries_[position].horse; }

private:
    static bool Outranks(const Entry& entry, const Entry& listed) {
        return listed.score < entry.score || (listed.score == entry.score && entry.key > listed.key);
    }

    // The first 15 positions are compared; once 15 are listed every newcomer that
    // outranks none of them takes position 16, pushing off the horse that stood there.
    std::array<Entry, kMaxRunners> entries_{};
    int count_ = 0;
};

// Young horses' earnings count double when the card ranks entries: two- and three-year-olds, and
// four-year-olds until the summer.
int32_t EntryScore(const HorseRecord& horse, int month) {
    const bool young = horse.age < 4 || (horse.age == 4 && month < 7);
    return young ? horse.earnings * 2 : horse.earnings;
}

bool IsPatronOwned(const WorldState& world, const HorseRecord& horse) {
    for (int i = 0; i < kActivePatronOwners; ++i) {
        if (horse.owner == world.patronOwners[i]) return true;
    }
    return false;
}

void Replan(WorldState& world, int horse, int raceIndex) {
    world.horses[horse].plannedRace = PlanNextRace(world, horse, raceIndex);
}

CandidateList CollectCandidates(WorldState& world, Rng& rng, int raceIndex, const SeasonHooks& hooks) {
    const int32_t code = RaceCode(world.clock.month, world.clock.week, raceIndex);
    CandidateList candidates;
    for (int h = 0; h < kHorseCount; ++h) {
        if (h % kEventsEveryHorses == 0) hooks.ProcessEvents();
        const HorseRecord& horse = world.horses[h];
        if (horse.plannedRace != code) continue;
        const CandidateList::Entry entry{h, rng.Next() * 100, EntryScore(horse, world.clock.month)};
        const int dropped = candidates.Insert(entry);
        if (dropped >= 0) Replan(world, dropped, raceIndex);
    }
    return candidates;
}

// Draws the gate of every candidate; owners who are the player's patrons ask him to ride.
void DrawGates(WorldState& world, Rng& rng, WeekRace& race, const CandidateList& candidates,
               const SeasonHooks& hooks) {
    const int fieldSize = race.lastRunner + 1;
    std::array<bool, kMaxRunners> placed{};
    for (int gate = 0; gate < fieldSize; ++gate) {
        int lot = rng.Below(fieldSize);
        while (placed[lot]) lot = rng.Below(fieldSize);
        placed[lot] = true;
        const int horse = candidates.Horse(lot);
        race.runners[gate] = horse;
        race.riders[gate] = kNoJockey;
        const HorseRecord& record = world.horses[horse];
        if ((IsFeatured(record) && hooks.DeleteHeld()) || IsPatronOwned(world, record)) {
            race.riders[gate] = kPlayerJockey;
        }
    }
}

// Each runner asks its preferred jockeys in order. A computer jockey already promised to a faster
// horse at an earlier gate declines; against an equal or slower one both keep him.
void AskPreferredJockeys(const WorldState& world, WeekRace& race) {
    for (int rank = 0; rank < kPreferredJockeyCount; ++rank) {
        for (int gate = 0; gate <= race.lastRunner; ++gate) {
            const HorseRecord& horse = world.horses[race.runners[gate]];
            const int16_t jockey = horse.preferredJockeys[rank];
            if (race.riders[gate] != kNoJockey || jockey == kNoJockey) continue;
            race.riders[gate] = jockey;
            if (jockey == kPlayerJockey) continue;
            for (int earlier = 0; earlier < gate; ++earlier) {
                if (race.riders[earlier] == jockey && world.horses[race.runners[earlier]].speed > horse.speed) {
                    race.riders[gate] = kNoJockey;
                    break;
                }
            }
        }
    }
}

// Share of the remaining rides offered to the player, in percent, by level.
int SpareRideChance(int level) {
    if (level == kLevelEasy) return 20;
    if (level == kLevelNormal || level == kLevelHard) return 10;
    return 0;
}

// A ranked jockey for a lot t of 0..19: the leaders get the most rides.
int RankForLot(int lot) {
    static constexpr int kRankOfLot[20] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 5, 6, 7, 8, 9};
    return kRankOfLot[lot];
}

void AssignRemainingRiders(const WorldState& world, Rng& rng, WeekRace& race,
                           const std::array<int, kJockeyCount>& ranking) {
    const int spareChance = SpareRideChance(world.gameLevel);
    // Until the autumn of the first year nobody has a record worth ranking.
    const bool noRecordsYet = world.clock.year == 1 && world.clock.month < 10;
    for (int gate = 0; gate <= race.lastRunner; ++gate) {
        if (race.riders[gate] != kNoJockey) continue;
        if (spareChance > 0 && rng.Next() * 100 < spareChance) {
            race.riders[gate] = kPlayerJockey;
            continue;
        }
        int lot = rng.Below(100);
        if (noRecordsYet) lot = 99;
        race.riders[gate] = static_cast<int16_t>(lot > 19 ? rng.Below(kJockeyCount) : ranking[RankForLot(lot)]);
    }
}

void BuildRace(WorldState& world, Rng& rng, int raceIndex, const std::array<int, kJockeyCount>& ranking,
               const SeasonHooks& hooks) {
    hooks.ProcessEvents();
    WeekRace& race = world.weekCard[raceIndex];
    const RaceProgramEntry entry = LookupRace(world.clock.month, world.clock.week, raceIndex, NamingMode::Card);
    race = WeekRace{};
    race.name = entry.name;
    race.distance = entry.distance;
    race.classCode = entry.distance == 0 ? kNoClassCode : entry.classCode;
    race.grade = entry.grade;

    const CandidateList candidates = CollectCandidates(world, rng, raceIndex, hooks);
    if (candidates.Count() < kMinRunners) {
        for (int p = 0; p < candidates.Count(); ++p) Replan(world, candidates.Horse(p), raceIndex);
        race.lastRunner = kRaceNotRun;
        return;
    }
    race.lastRunner = static_cast<int16_t>(candidates.Count() - 1);
    DrawGates(world, rng, race, candidates, hooks);
    AskPreferredJockeys(world, race);
    AssignRemainingRiders(world, rng, race, ranking);
}

}  // namespace

std::array<int, kJockeyCount> JockeysByWins(const WorldState& world) {
    const bool yearCounts = world.clock.month >= 3;
    return RankJockeysBy(world,
                         [yearCounts](const JockeyRecord& jockey) { return yearCounts ? jockey.yearWins : jockey.careerWins; });
}

void BuildWeekCard(WorldState& world, Rng& rng, const SeasonHooks& hooks) {
    for (int h = 0; h < kHorseCount; ++h) DevelopHorse(world, h, false);
    world.playerMount.fill(kNoMount);
    const std::array<int, kJockeyCount> ranking = JockeysByWins(world);
    for (int raceIndex = kRacesPerWeek - 1; raceIndex >= 0; --raceIndex) {
        BuildRace(world, rng, raceIndex, ranking, hooks);
    }
    world.preparedRace = kNoPreparedRace;
}

std::string WeekTitle(const GameClock& clock) {
    return Fill(Tr("{1}年目{2}月{3}週"),
                {std::to_string(clock.year), ShortMonthWord(clock.month), std::to_string(clock.week)});
}

std::string WeekMusicFile(int month) {
    const int season = std::clamp((month - 1) / 3, 0, 3);
    return "Bgm_1" + std::to_string(season) + ".dat";
}

std::string RaceButtonText(const WeekRace& race, int raceIndex) {
    std::string text = "[";
    text += std::to_string(raceIndex + 1);
    text += "R]";
    text += ShownRaceName(race.name, 8);
    return text;
}

void NameRivalJockey(WorldState& world) {
    world.jockeys[29].name = world.gameLevel == kLevelSerious ? "デトリ" : "輪田";
}

}  // namespace qr
