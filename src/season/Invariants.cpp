/*
 * Checks a whole world against the rules that generation, development, planning and the week's
 * card leave behind, and reports the first broken rule as readable text. One Checker is passed
 * through every check. It keeps only the first failure, and once it holds one, every later Require
 * returns false without testing its condition. The checks run in a fixed order: clock and
 * settings, horses, jockeys, stables, then each race of the card, and each section starts only if
 * the ones before it passed. Several horse checks rebuild a value from the content tables, or
 * rerun development, and compare it with the stored field.
 */
#include "season/Invariants.h"

#include <set>
#include <sstream>

#include "season/Calendar.h"
#include "season/Development.h"
#include "season/Generation.h"
#include "season/content/ContentTables.h"
#include "util/Utf8.h"

namespace qr {
namespace {

// Collects the first failed rule; later checks are skipped once one has failed.
class Checker {
public:
    // Returns true only while no rule has failed. A passing condition leaves the state alone. The
    // first failing one streams all parts into the message, and after that conditions are no
    // longer looked at. Callers can therefore chain checks and use the return value to skip code
    // that would index a table with a bad field.
    template <typename... Parts>
    bool Require(bool condition, const Parts&... parts) {
        if (failure_ || condition) return !failure_;
        // Callers pass uint8_t fields through int(), because a uint8_t would be streamed as a
        // character rather than as a number.
        std::ostringstream text;
        (text << ... << parts);
        failure_ = text.str();
        return false;
    }
    bool Failed() const { return failure_.has_value(); }
    // Returns a copy of the message, or nothing when every rule passed.
    std::optional<std::string> Result() const { return failure_; }

private:
    std::optional<std::string> failure_;
};

// The position a horse had in its crop: the band shift drops the retiring horses at the front of
// every band that is smaller than a crop, so later bands start further into the crop.
int CropPosition(int index) {
    // Worked example with kCropSize 200: for a band that starts at index 200 and holds 180 horses,
    // index 250 gives 250 - 200 + (200 - 180) = 70, the position that horse had in its crop at
    // birth. A band as large as a crop maps indices straight through.
    const AgeBand& band = AgeBandOf(index);
    return index - band.first + (kCropSize - band.size);
}

bool ValidRaceSlot(int32_t code) {
    // A non-positive code is rejected before CalendarSlot is consulted, and a slot whose distance
    // is 0 counts as no race.
    return code > 0 && CalendarSlot(code).distance != 0;
}

void CheckClockAndSettings(const WorldState& world, Checker& check) {
    const GameClock& clock = world.clock;
    check.Require(clock.year >= 1, "clock: year ", clock.year, " is below 1");
    check.Require(clock.month >= 1 && clock.month <= kMonthsPerYear, "clock: month ", int(clock.month), " outside 1..12");
    check.Require(clock.week >= 1 && clock.week <= kWeeksPerMonth, "clock: week ", int(clock.week), " outside 1..4");
    check.Require(world.gameLevel <= kLevelSerious, "gameLevel ", int(world.gameLevel), " outside 0..3");
    check.Require(world.settings.raceViewMode <= 2, "raceViewMode ", int(world.settings.raceViewMode), " outside 0..2");
    check.Require(world.settings.musicOff <= 1, "musicOff ", int(world.settings.musicOff), " outside 0..1");
    check.Require(world.settings.soundOff <= 1, "soundOff ", int(world.settings.soundOff), " outside 0..1");
    // Only the first kActivePatronOwners entries are checked. Each must name an owner and differ
    // from every earlier entry, and a repeated pair is reported at its later index.
    for (int i = 0; i < kActivePatronOwners; ++i) {
        check.Require(world.patronOwners[i] < kOwnerCount, "patronOwners[", i, "] ", int(world.patronOwners[i]),
                      " is no owner");
        for (int k = 0; k < i; ++k) {
            check.Require(world.patronOwners[i] != world.patronOwners[k], "patronOwners[", i, "] repeats patronOwners[",
                          k, "]");
        }
    }
    // After the week's last race the result screen moves it one past the card (12).
    check.Require(world.selectedRace <= kRacesPerWeek, "selectedRace ", int(world.selectedRace), " outside 0..12");
    // Any value other than kNoPreparedRace must be an index of a race on the card.
    check.Require(world.preparedRace < kRacesPerWeek || world.preparedRace == kNoPreparedRace, "preparedRace ",
                  int(world.preparedRace), " is neither a race nor 255");
}

void CheckEmptySlot(const HorseRecord& horse, int index, Checker& check) {
    // CheckHorses sends a slot here when its name is empty or its age is 0. These rules demand
    // both, so a slot with only one of them cleared is reported. An empty slot must also carry no
    // plan.
    check.Require(horse.name.empty() && horse.age == 0, "horse ", index, ": empty slot with name \"", horse.name,
                  "\" and age ", int(horse.age));
    check.Require(horse.plannedRace == kNoPlan, "horse ", index, ": empty slot with plannedRace ", horse.plannedRace);
}

void CheckIdentity(const HorseRecord& horse, int index, Checker& check) {
    // A featured horse is checked against its FeaturedHorseTable entry, and an ordinary horse
    // against its owner and fragment. Each branch tests the table index first and returns when it
    // is out of range, so the table lookup never runs on it.
    if (IsFeatured(horse)) {
        if (!check.Require(horse.nameIndex >= 0 && horse.nameIndex < kFeaturedHorseCount, "horse ", index,
                           ": featured nameIndex ", horse.nameIndex, " outside 0..134")) {
            return;
        }
        const FeaturedHorseEntry& entry = FeaturedHorseTable[horse.nameIndex];
        check.Require(horse.name == entry.name, "horse ", index, ": name \"", horse.name, "\" is not featured horse ",
                      horse.nameIndex, " \"", entry.name, "\"");
        check.Require(horse.crownAfter == 0, "horse ", index, ": featured horse with crownAfter ", int(horse.crownAfter));
        check.Require(horse.silks == entry.silks, "horse ", index, ": silks differ from featured horse ", horse.nameIndex);
        return;
    }
    // The || stops at the first out-of-range index. Both indices must be in range before
    // OwnerTable and NameFragmentTable are read below.
    if (!check.Require(horse.owner >= 0 && horse.owner < kOwnerCount, "horse ", index, ": owner ", horse.owner,
                       " is neither an owner nor 999") ||
        !check.Require(horse.nameIndex >= 0 && horse.nameIndex < kNameFragmentCount, "horse ", index, ": nameIndex ",
                       horse.nameIndex, " outside 0..1533")) {
        return;
    }
    check.Require(horse.crownAfter <= 1, "horse ", index, ": crownAfter ", int(horse.crownAfter), " outside 0..1");
    // The stored name must equal exactly the name rebuilt from owner, fragment and placement. It
    // must also be shorter than ten characters, counted by utf8::Length rather than in bytes.
    const std::string expected = OrdinaryHorseName(horse.owner, horse.nameIndex, horse.crownAfter != 0);
    check.Require(horse.name == expected, "horse ", index, ": name \"", horse.name, "\" should be \"", expected, "\"");
    check.Require(utf8::Length(horse.name) < 10, "horse ", index, ": name \"", horse.name, "\" has 10 characters or more");
    // Fragment tags count the sexes from 1, so a fragment fits if its tag is sex + 1 or
    // kTagEitherSex. For example, a horse of sex 1 accepts tag 2 or the either-sex tag.
    const uint8_t tag = NameFragmentTable[horse.nameIndex].tag;
    check.Require(tag == kTagEitherSex || tag == horse.sex + 1, "horse ", index, ": fragment ", horse.nameIndex,
                  " is not for its sex");
    check.Require(horse.silks == OwnerTable[horse.owner].silks, "horse ", index, ": silks differ from owner ", horse.owner);
}

// Where the horse stands in the table and what its crop position fixed at birth.
void CheckBandAndCrop(const HorseRecord& horse, int index, Checker& check) {
    // The age a slot must hold comes from the band its index falls in, not from the record itself.
    const int age = AgeBandOf(index).age;
    check.Require(horse.age == age, "horse ", index, ": age ", int(horse.age), " in the band of age ", age);
    const int position = CropPosition(index);
    // Crop position k fixes these fields at birth: peakGroup is k / kPeakGroupSize, sex is k % 2,
    // distanceType is (k % 10) / 2 and stable is (k % 40) / 2. Worked example: position 37 gives
    // sex 1, distance type 3 and stable 18.
    check.Require(horse.peakGroup == position / kPeakGroupSize, "horse ", index, ": peakGroup ", int(horse.peakGroup),
                  " at crop position ", position);
    check.Require(horse.age <= horse.peakGroup + 4, "horse ", index, ": age ", int(horse.age),
                  " beyond the career of peakGroup ", int(horse.peakGroup));
    // A featured horse takes its sex, distance type and stable from its table entry. Its peakGroup
    // chose the group of slots it was written over, so only that field must match its position.
    if (IsFeatured(horse)) return;
    check.Require(horse.sex == position % 2, "horse ", index, ": sex ", int(horse.sex), " at crop position ", position);
    check.Require(horse.distanceType == (position % 10) / 2, "horse ", index, ": distanceType ",
                  int(horse.distanceType), " at crop position ", position);
    check.Require(horse.stable == (position % 40) / 2, "horse ", index, ": stable ", horse.stable,
                  " at crop position ", position);
}

void CheckAttributes(const HorseRecord& horse, int index, Checker& check) {
    // These ranges run first for every occupied slot, and CheckHorses stops on a failure here. The
    // later checks and DevelopHorse therefore only see fields within these ranges.
    check.Require(horse.sex <= 1, "horse ", index, ": sex ", int(horse.sex), " outside 0..1");
    check.Require(horse.peakGroup < kPeakGroupCount, "horse ", index, ": peakGroup ", int(horse.peakGroup), " outside 0..4");
    // The range covers every drawn value. A draw of 4.7 plus up to 0.7 reaches 5.4. The largest
    // filly penalty, 0.01 * 3 for distance type 4, lowers a 4.7 draw only to 4.67.
    check.Require(horse.baseSpeed >= 4.6f && horse.baseSpeed <= 5.4f, "horse ", index, ": baseSpeed ", horse.baseSpeed,
                  " outside 4.6..5.4");
    check.Require(horse.distanceType <= 6, "horse ", index, ": distanceType ", int(horse.distanceType), " outside 0..6");
    check.Require(horse.stable >= 0 && horse.stable < kStableCount, "horse ", index, ": stable ", horse.stable,
                  " outside 0..19");
    check.Require(horse.coat <= 5, "horse ", index, ": coat ", int(horse.coat), " outside 0..5");
    // A drawn style code is below 20, and a temperament adds 20 or 40 to it once, so 59 is the
    // highest possible value.
    check.Require(horse.styleCode < 60, "horse ", index, ": styleCode ", int(horse.styleCode), " outside 0..59");
    // kNoOverlay, meaning no overlay, is also the highest accepted value.
    check.Require(horse.overlay1 <= kNoOverlay && horse.overlay2 <= kNoOverlay && horse.overlay3 <= kNoOverlay, "horse ",
                  index, ": overlay colour outside 0..14");
    check.Require(horse.reservedA == 0 && horse.reservedB == 0, "horse ", index, ": reserved fields not 0");
    check.Require(horse.earnings >= 0, "horse ", index, ": earnings ", horse.earnings, " below 0");
    for (int16_t jockey : horse.preferredJockeys) {
        check.Require(jockey == kNoJockey || (jockey >= 0 && jockey < kJockeyCount), "horse ", index,
                      ": preferred jockey ", jockey, " is no jockey");
    }
}

// The derived fields are those the week's development step gives.
void CheckDerived(const HorseRecord& horse, int index, int month, Checker& check) {
    // Development is rerun on a copy for the current month, so the record under test is never
    // changed. The stored speed, distance range and class must equal the recomputed values
    // exactly, floating-point speed included.
    HorseRecord developed = horse;
    DevelopHorse(developed, month);
    check.Require(horse.speed == developed.speed, "horse ", index, ": speed ", horse.speed, " should be ", developed.speed);
    check.Require(horse.minDistance == developed.minDistance && horse.maxDistance == developed.maxDistance, "horse ",
                  index, ": distance range ", horse.minDistance, "..", horse.maxDistance, " should be ",
                  developed.minDistance, "..", developed.maxDistance);
    check.Require(horse.horseClass == developed.horseClass && horse.horseClass <= kHorseClassOpen, "horse ", index,
                  ": horseClass ", int(horse.horseClass), " should be ", int(developed.horseClass));
}

void CheckHistory(const HorseRecord& horse, int index, Checker& check) {
    // The history is a string of fixed-length records. If its length is not a whole multiple of
    // kHistoryRecordLength, the records cannot be split, so the rest of the check is skipped.
    if (!check.Require(horse.history.size() % kHistoryRecordLength == 0, "horse ", index, ": history of ",
                       horse.history.size(), " characters is not whole 17-digit records")) {
        return;
    }
    // The number of records must equal starts, and the number of records with place 1 must equal
    // wins.
    const int records = HistoryCount(horse.history);
    check.Require(records == horse.starts, "horse ", index, ": history holds ", records, " races but starts is ",
                  int(horse.starts));
    int wins = 0;
    // The loop stops once any rule has failed, and a record that does not parse ends the check at
    // once.
    for (int i = 0; i < records && !check.Failed(); ++i) {
        const auto record = HistoryAt(horse.history, i);
        if (!check.Require(record.has_value(), "horse ", index, ": history record ", i, " is not 17 decimal digits")) {
            return;
        }
        check.Require(ValidRaceSlot(record->raceCode), "horse ", index, ": history record ", i, " names race ",
                      record->raceCode);
        check.Require(record->runners >= kMinRunners && record->runners <= kMaxRunners, "horse ", index,
                      ": history record ", i, " has ", record->runners, " runners");
        // For example, a record with 8 runners allows places and popularities from 1 to 8.
        check.Require(record->place >= 1 && record->place <= record->runners, "horse ", index, ": history record ", i,
                      " has place ", record->place);
        check.Require(record->popularity >= 1 && record->popularity <= record->runners, "horse ", index,
                      ": history record ", i, " has popularity ", record->popularity);
        check.Require(record->jockey >= 0 && record->jockey < kJockeyCount, "horse ", index, ": history record ", i,
                      " has rider ", record->jockey);
        if (record->place == 1) ++wins;
    }
    check.Require(wins == horse.wins, "horse ", index, ": history holds ", wins, " wins but wins is ", int(horse.wins));
}

void CheckPlan(const HorseRecord& horse, int index, Checker& check) {
    const int32_t plan = horse.plannedRace;
    // kNoRaceFound means the planner found no race, and it is accepted as it is.
    if (plan == kNoRaceFound) return;
    if (!check.Require(ValidRaceSlot(plan), "horse ", index, ": plannedRace ", plan, " is no race of the calendar")) return;
    const RaceSlot& slot = CalendarSlot(plan);
    // Races whose classCode is at or above kFilliesOffset are fillies' races, and only a horse of
    // sex 1 may be planned for one.
    check.Require(horse.sex == 1 || slot.classCode < kFilliesOffset, "horse ", index, ": a colt planned for the fillies' race ",
                  plan);
}

void CheckHorses(const WorldState& world, Checker& check) {
    // Holds the featured table indices seen so far. insert reports false on a repeat, so a
    // featured horse placed in two slots is reported at the later slot.
    std::set<int> featured;
    for (int index = 0; index < kHorseCount && !check.Failed(); ++index) {
        const HorseRecord& horse = world.horses[index];
        if (horse.name.empty() || horse.age == 0) {
            CheckEmptySlot(horse, index, check);
            continue;
        }
        CheckAttributes(horse, index, check);
        // Stops here so that a horse with out-of-range fields never reaches the table lookups and
        // the development rerun below.
        if (check.Failed()) return;
        CheckIdentity(horse, index, check);
        CheckBandAndCrop(horse, index, check);
        CheckDerived(horse, index, world.clock.month, check);
        CheckHistory(horse, index, check);
        CheckPlan(horse, index, check);
        if (IsFeatured(horse)) {
            check.Require(featured.insert(horse.nameIndex).second, "horse ", index, ": featured horse ", horse.nameIndex,
                          " is in the world twice");
        }
    }
}

void CheckJockeys(const WorldState& world, Checker& check) {
    for (int j = 0; j < kJockeyCount && !check.Failed(); ++j) {
        const JockeyRecord& jockey = world.jockeys[j];
        check.Require(!jockey.name.empty(), "jockey ", j, ": no name");
        // kPlayerJockey's name is counted in characters, not bytes, and must have 1 to 3 of them.
        if (j == kPlayerJockey) {
            const size_t length = utf8::Length(jockey.name);
            check.Require(length >= 1 && length <= 3, "jockey 30: name \"", jockey.name, "\" is not 1..3 characters");
        }
        // GenerateHorses clears the year counters at every crop but the career counters only for a
        // new world. So every year counter stays at or below its career counter, and wins plus
        // seconds never exceed rides.
        check.Require(jockey.yearRides >= 0 && jockey.yearWins >= 0 && jockey.yearSeconds >= 0, "jockey ", j,
                      ": negative year counter");
        check.Require(jockey.yearWins + jockey.yearSeconds <= jockey.yearRides, "jockey ", j,
                      ": more wins and seconds than rides this year");
        check.Require(jockey.careerWins + jockey.careerSeconds <= jockey.careerRides, "jockey ", j,
                      ": more wins and seconds than rides");
        check.Require(jockey.yearRides <= jockey.careerRides && jockey.yearWins <= jockey.careerWins &&
                          jockey.yearSeconds <= jockey.careerSeconds,
                      "jockey ", j, ": a year counter exceeds its career counter");
        // The style counters must sum exactly to the career counters, so every ride, win and
        // second is counted under one style.
        int rides = 0, wins = 0, seconds = 0;
        for (int style = 0; style < kStyleCount; ++style) {
            rides += jockey.ridesByStyle[style];
            wins += jockey.winsByStyle[style];
            seconds += jockey.secondsByStyle[style];
            check.Require(jockey.ridesByStyle[style] >= 0 && jockey.winsByStyle[style] >= 0 &&
                              jockey.secondsByStyle[style] >= 0,
                          "jockey ", j, ": negative style counter");
        }
        check.Require(rides == jockey.careerRides && wins == jockey.careerWins && seconds == jockey.careerSeconds,
                      "jockey ", j, ": style counters do not add up to the career counters");
    }
}

void CheckStables(const WorldState& world, Checker& check) {
    for (int s = 0; s < kStableCount && !check.Failed(); ++s) {
        const StableRecord& stable = world.stables[s];
        check.Require(!stable.name.empty(), "stable ", s, ": no name");
        // policy is read as three decimal digits: a value from 0 to 999, with a tens digit of 0 or
        // 1 and a DistanceStrictness of at most 2. Worked example: 215 has tens digit (215 / 10) %
        // 10 = 1 and passes that part.
        check.Require(stable.policy >= 0 && stable.policy <= 999 && (stable.policy / 10) % 10 <= 1 &&
                          DistanceStrictness(stable) <= 2,
                      "stable ", s, ": policy ", stable.policy, " is not three valid digits");
    }
}

void CheckRace(const WorldState& world, int raceIndex, Checker& check) {
    const WeekRace& race = world.weekCard[raceIndex];
    // The card must match what LookupRace gives, in card naming, for the current month, week and
    // race index.
    const RaceProgramEntry entry = LookupRace(world.clock.month, world.clock.week, raceIndex, NamingMode::Card);
    check.Require(race.name == entry.name && race.distance == entry.distance && race.classCode == entry.classCode &&
                      race.grade == entry.grade,
                  "weekCard[", raceIndex, "]: \"", race.name, "\" is not the calendar's race");
    const int16_t mount = world.playerMount[raceIndex];
    // playerMount is either kNoMount or a gate index up to lastRunner. It is checked before the
    // return for a race that has not run.
    check.Require(mount == kNoMount || (mount >= 0 && mount <= race.lastRunner), "playerMount[", raceIndex, "] ", mount,
                  " is no runner");
    // A race that has not run has no field to check.
    if (race.lastRunner == kRaceNotRun) return;
    // lastRunner is the index of the last gate, so the field holds lastRunner + 1 horses, from
    // kMinRunners to kMaxRunners.
    if (!check.Require(race.lastRunner >= kMinRunners - 1 && race.lastRunner < kMaxRunners, "weekCard[", raceIndex,
                       "]: lastRunner ", race.lastRunner, " outside 5..15")) {
        return;
    }
    const int32_t code = RaceCode(world.clock.month, world.clock.week, raceIndex);
    std::set<int> runners;
    // Each gate must hold a distinct, occupied slot that is planned for this race's code, and a
    // valid rider. A gate with no horse ends the check before that slot is read.
    for (int gate = 0; gate <= race.lastRunner; ++gate) {
        const int horse = race.runners[gate];
        if (!check.Require(horse >= 0 && horse < kHorseCount && !world.horses[horse].name.empty(), "weekCard[",
                           raceIndex, "]: gate ", gate, " holds no horse")) {
            return;
        }
        check.Require(runners.insert(horse).second, "weekCard[", raceIndex, "]: horse ", horse, " runs twice");
        check.Require(world.horses[horse].plannedRace == code, "weekCard[", raceIndex, "]: runner ", horse,
                      " is planned for ", world.horses[horse].plannedRace);
        check.Require(race.riders[gate] >= 0 && race.riders[gate] < kJockeyCount, "weekCard[", raceIndex, "]: gate ",
                      gate, " has rider ", race.riders[gate]);
    }
    // Every horse planned for a race that runs is in its field.
    for (int horse = 0; horse < kHorseCount && !check.Failed(); ++horse) {
        // Together with the gate checks, this makes the field and the set of horses planned for
        // the race one and the same.
        if (world.horses[horse].plannedRace == code) {
            check.Require(runners.count(horse) == 1, "weekCard[", raceIndex, "]: horse ", horse,
                          " is planned for the race but not in its field");
        }
    }
}

}  // namespace

std::optional<std::string> FirstBrokenInvariant(const WorldState& world) {
    Checker check;
    CheckClockAndSettings(world, check);
    if (!check.Failed()) CheckHorses(world, check);
    if (!check.Failed()) CheckJockeys(world, check);
    if (!check.Failed()) CheckStables(world, check);
    // The card's races are checked last, in index order, and only if every earlier section passed.
    for (int raceIndex = 0; raceIndex < kRacesPerWeek && !check.Failed(); ++raceIndex) CheckRace(world, raceIndex, check);
    return check.Result();
}

}  // namespace qr
