/*
 * Picks each horse's next calendar race and rates a horse's recent form. PlanNextRace builds a
 * Planner, which reads the stable's policy and the horse's last race, then runs the rule set for
 * the horse's age and class. Each rule moves start_ and calls SearchRace, which runs Scan once or
 * twice; exact distances are tried before relaxed ones, and a search that returns 0 hands over to
 * the next rule. Every rule set opens with ResetStart, because the three-year-old rules can hand
 * over to Older. FormRating walks the history newest first and scores each record with
 * RecordPoints.
 */
#include "season/Planning.h"

#include <algorithm>

#include "season/Calendar.h"

namespace qr {
namespace {

// ---------------------------------------------------------------- the scan

// Codes a pass accepts (a combined fillies-and-open pass holds up to eight).
struct AcceptedCodes {
    // Eight slots fit one combined pass: a ClassSet holds four codes, and each also gets its
    // fillies code. Add checks no bounds.
    uint8_t codes[8] = {};
    int count = 0;

    void Add(int code) { codes[count++] = static_cast<uint8_t>(code); }
    bool Contains(int code) const {
        for (int i = 0; i < count; ++i) {
            if (codes[i] == code) return true;
        }
        return false;
    }
};

// Limit 2 admits G1 and G2, but not G3 or an ungraded race (grade 0).
bool GradeAdmits(int gradeLimit, int grade) {
    return gradeLimit == 0 || (grade != 0 && grade <= gradeLimit);
}

int32_t Scan(int month, int week, int firstRace, const AcceptedCodes& accepted, int32_t minDistance,
             int32_t maxDistance, SearchLimit limit, int gradeLimit) {
    // A firstRace of -1 or out of range starts at race 11, the week's highest index.
    int index = firstRace < 0 || firstRace >= kRacesPerWeek ? kRacesPerWeek - 1 : firstRace;
    int weeksDone = 0;
    for (;;) {
        // A deadline month is never searched, not even when the search starts in it.
        if (limit.kind == SearchLimit::Kind::UntilMonth && month >= limit.value) return 0;
        for (; index >= 0; --index) {
            const RaceSlot& slot = CalendarSlot(month, week, index);
            if (accepted.Contains(slot.classCode) && minDistance <= slot.distance &&
                slot.distance <= maxDistance && GradeAdmits(gradeLimit, slot.grade)) {
                return RaceCode(month, week, index);
            }
        }
        ++weeksDone;
        // The start week counts as one: Weeks(4) reads the start week and the three after it.
        if (limit.kind == SearchLimit::Kind::Weeks && weeksDone >= limit.value) return 0;
        if (month >= kMonthsPerYear && week >= kWeeksPerMonth) return 0;  // plans never reach into next year
        // Week 0 of month 0 (a start no rule has set) runs on through weeks 1..4 of month 0.
        if (week >= kWeeksPerMonth) {
            ++month;
            week = 1;
        } else {
            ++week;
        }
        index = kRacesPerWeek - 1;
    }
}

// The fillies-only versions of these classes exist in the calendar only as 84, 92 and 103; a
// fillies pass whose codes could not name a race is not made.
bool WorthAFilliesPass(const ClassSet& classes) {
    // One class with a listed fillies code is enough. Otherwise SearchRace goes straight to the
    // open pass.
    for (int i = 0; i < classes.count; ++i) {
        const int code = classes.codes[i] + kFilliesOffset;
        if (code == 83 || code == 84 || code == 91 || code == 92 || code == 103) return true;
    }
    return false;
}

// ---------------------------------------------------------------- the planner

enum Sex : int { kMale = 0, kFemale = 1 };

// Where the next search begins: a month, a week and the first race index (-1 = race 11).
struct StartPoint {
    int month = 0;
    int week = 0;
    int firstRace = -1;
};

// horse_ refers into the world, so a Planner must not outlive the WorldState it was built from.
class Planner {
public:
    Planner(const WorldState& world, int horseIndex, int mode)
        : horse_(world.horses[horseIndex]),
          index_(horseIndex),
          mode_(mode),
          month_(world.clock.month),
          week_(world.clock.week) {
        // A stable index out of range is clamped to the nearest valid stable.
        const StableRecord& stable = world.stables[std::clamp<int>(horse_.stable, 0, kStableCount - 1)];
        rest_ = RestWeeksAsWritten(stable);
        restAtLeastOne_ = RestWeeks(stable);
        aimsAtStakes_ = AimsAtStakes(stable);
        const int margin = DistanceMargin(stable);
        // The relaxed range widens the horse's range by the margin on each side: 1600–2000 with
        // margin 200 becomes 1400–2200.
        relaxedMin_ = horse_.minDistance - margin;
        relaxedMax_ = horse_.maxDistance + margin;
        ReadLastRace();
    }

    int32_t Plan() {
        if (horse_.age == 2) return TwoYearOld();
        if (horse_.age == 3) return ThreeYearOld();
        return Older();
    }

private:
    enum class Range : uint8_t { Exact, Relaxed };

    void ReadLastRace() {
        if (horse_.starts > 0) {
            if (const auto last = LastHistory(horse_.history)) {
                lastMonth_ = RaceCodeMonth(last->raceCode);
                lastWeek_ = RaceCodeWeek(last->raceCode);
            }
        }
        // Week of the year of the last race. For an older horse whose last race was in the
        // previous year only its week of the month is kept, counted back from January.
        lastRaceWeek_ = AbsoluteWeek(lastMonth_, lastWeek_);
        // Weeks 1 to 3 give a negative value (December week 3 gives -1), and MoveToWeek clamps
        // starts below 0. Rules that need lastRaceWeek_ >= 0 therefore skip such a race unless it
        // was in week 4.
        if (horse_.age != 2 && month_ < lastMonth_) lastRaceWeek_ = lastWeek_ - 4;
    }

    bool AfterRace() const { return mode_ == -1; }

    // The start each rule set begins from, before any rule moves it.
    void ResetStart() {
        // Month 0 week 0 lies before January, so an unmoved search runs from the year's first
        // week.
        if (mode_ == -1) {
            start_ = {0, 0, -1};
        } else if (mode_ == 0) {
            // Mode 0 looks from next week, and week 4 wraps into the next month's week 1.
            start_ = week_ >= kWeeksPerMonth ? StartPoint{month_ + 1, 1, -1} : StartPoint{month_, week_ + 1, -1};
        } else {
            // Mode k looks from race k-1 of this week: mode 5 starts at race 4.
            start_ = {month_, week_, mode_ - 1};
        }
    }

    // Moving to another week always begins it at race 11: only the current week may be searched
    // from below a race that was just built.
    void MoveToWeek(int absoluteWeek) {
        absoluteWeek = std::max(absoluteWeek, 0);
        start_ = {MonthOfAbsoluteWeek(absoluteWeek), WeekOfAbsoluteWeek(absoluteWeek), -1};
    }
    void MoveTo(int month, int week) { start_ = {month, week, -1}; }

    int32_t Search(const ClassSet& classes, Range range, SearchLimit limit, int gradeLimit = 0) const {
        const bool exact = range == Range::Exact;
        return SearchRace(start_.month, start_.week, classes, start_.firstRace,
                          exact ? horse_.minDistance : relaxedMin_, exact ? horse_.maxDistance : relaxedMax_,
                          horse_.sex, limit, gradeLimit);
    }

    // ---- two-year-olds

    int32_t TwoYearOld() {
        ResetStart();
        const SearchLimit fourWeeks = SearchLimit::Weeks(4);
        switch (horse_.horseClass) {
        case kHorseClassNewcomer:
            // The horse index serves as the crop position, and DebutRace gives 0 past the crop.
            return DebutRace(index_);
        case kHorseClassMaiden: {
            // The search starts the week after the rest: a last race at week 10 with rest 2 starts
            // at week 13.
            if (AfterRace()) MoveToWeek(lastRaceWeek_ + restAtLeastOne_ + 1);
            if (start_.month >= 13) return 0;
            int32_t race = Search({kClassMaiden2}, Range::Exact, fourWeeks);
            if (race == 0) race = Search({kClassMaiden2}, Range::Relaxed, SearchLimit::Unlimited());
            return race;
        }
        case kHorseClass500: {
            if (AfterRace()) MoveToWeek(lastRaceWeek_ + restAtLeastOne_ + 1);
            if (start_.month >= 13) return 0;
            int32_t race = 0;
            if (AfterRace() && aimsAtStakes_) {
                race = Search({kClassStakes2}, Range::Exact, fourWeeks);
                if (race == 0) race = Search({kClassStakes2}, Range::Relaxed, fourWeeks);
            }
            if (race == 0) race = Search({kClassStakes2, kClassWinners2}, Range::Exact, fourWeeks);
            if (race == 0) race = Search({kClassStakes2, kClassWinners2}, Range::Relaxed, SearchLimit::Unlimited());
            return race;
        }
        case kHorseClassOpen: {
            int32_t race = 0;
            if (AfterRace()) {
                // A G1 soon after the last race comes first.
                MoveToWeek(lastRaceWeek_ + 2);
                // This look ignores the rest. It starts two weeks after the race, reads two weeks
                // and takes only a G1.
                race = Search({kClassStakes2}, Range::Relaxed, SearchLimit::Weeks(2), 1);
                if (race == 0) MoveToWeek(lastRaceWeek_ + restAtLeastOne_ + 1);
            }
            // Below 4000 in earnings any stakes race is accepted; from 4000 only G1 and G2.
            const int gradeLimit = horse_.earnings < 4000 ? 0 : 2;
            if (race == 0) race = Search({kClassStakes2}, Range::Exact, fourWeeks, gradeLimit);
            if (race == 0) race = Search({kClassStakes2}, Range::Relaxed, SearchLimit::Unlimited(), gradeLimit);
            return race;
        }
        default:
            return 0;
        }
    }

    // ---- three-year-olds

    int32_t ThreeYearOld() {
        ResetStart();
        const bool hasBase = AfterRace();
        const int base = lastRaceWeek_;
        // Unlike hasBase, baseSet needs a non-negative base, so a previous-year race in weeks 1 to
        // 3 leaves the reset start.
        const bool baseSet = hasBase && base >= 0;
        const int afterRest = base + restAtLeastOne_ + 1;
        const SearchLimit fourWeeks = SearchLimit::Weeks(4);
        switch (horse_.horseClass) {
        case kHorseClassMaiden: {
            if (baseSet) MoveToWeek(afterRest);
            if (start_.month >= 13) return 0;
            int32_t race = Search({kClassMaiden3}, Range::Exact, fourWeeks);
            if (race == 0) race = Search({kClassMaiden3}, Range::Relaxed, SearchLimit::UntilMonth(8));
            if (race == 0) {
                // The maiden races are over: on to the older horses' races from August.
                MoveTo(8, lastMonth_ > 6 && lastWeek_ > 3 ? 2 : 1);
                race = Search({kClass500}, Range::Relaxed, SearchLimit::Unlimited());
            }
            return race;
        }
        case kHorseClass500: {
            if (baseSet) MoveToWeek(afterRest);
            if (start_.month >= 13) return 0;
            int32_t race = 0;
            if (baseSet && start_.month <= 6 && aimsAtStakes_) {
                race = Search({kClassStakes3}, Range::Exact, fourWeeks);
                if (race == 0) race = Search({kClassStakes3}, Range::Relaxed, fourWeeks);
            }
            if (race == 0) race = Search({kClassStakes3, kClassWinners3}, Range::Exact, fourWeeks);
            if (race == 0) race = Search({kClassStakes3, kClassWinners3}, Range::Relaxed, SearchLimit::UntilMonth(7));
            // Older calls ResetStart, so the moves made here are discarded and the older-horse
            // rules start afresh.
            if (race == 0) race = Older();
            return race;
        }
        case kHorseClass1000:
        case kHorseClass1600: {
            if (baseSet) MoveToWeek(afterRest);
            if (start_.month > 12) return 0;
            if (!hasBase) return Older();
            int32_t race = Search({kClassStakes3}, Range::Exact, fourWeeks);
            if (race == 0) race = Search({kClassStakes3}, Range::Relaxed, fourWeeks);
            if (race == 0) race = Older();
            return race;
        }
        case kHorseClassOpen:
            return ThreeYearOldOpen(hasBase, base, afterRest);
        default:
            return 0;
        }
    }

    int32_t ThreeYearOldOpen(bool hasBase, int base, int afterRest) {
        int32_t race = 0;
        if (hasBase) {
            // base may be negative here (hasBase, not baseSet), and MoveToWeek clamps it to week
            // 0.
            MoveToWeek(base + 2);
            race = Search({kClassStakes3}, Range::Exact, SearchLimit::Weeks(2), 1);
            if (race == 0) race = Search({kClassStakes3}, Range::Relaxed, SearchLimit::Weeks(2), 1);
            if (race == 0) MoveToWeek(afterRest);
        }
        if (start_.month >= 13) return race;
        const int32_t earnings = horse_.earnings;
        // month_ is the clock's month, not the search start, so this applies only when planning
        // happens in January.
        if (race == 0 && earnings > 3999 && month_ == 1) {
            // A rich three-year-old planned in January aims at the spring's graded races.
            MoveTo(3, 1);
            race = Search({kClassStakes3}, Range::Exact, SearchLimit::Weeks(24), 3);
            if (race == 0) race = Search({kClassStakes3}, Range::Relaxed, SearchLimit::Weeks(24), 3);
        }
        if (race == 0) {
            // Earnings of 6500 give limit 1 (G1 only), 4500 give 2, and 3999 give 0 (any stakes
            // race).
            const int gradeLimit = earnings > 5999 ? 1 : earnings >= 4000 ? 2 : 0;
            race = Search({kClassStakes3}, Range::Exact, SearchLimit::Weeks(8), gradeLimit);
            if (race == 0) race = Search({kClassStakes3}, Range::Relaxed, SearchLimit::UntilMonth(7), gradeLimit);
        }
        if (race == 0) {
            // A rich horse that would still start by June jumps to July. The relaxed pass then
            // stops before November.
            if (earnings >= 4000 && start_.month <= 6) MoveTo(7, 1);
            race = Search({kClassStakes3}, Range::Exact, SearchLimit::Weeks(4));
            if (race == 0) race = Search({kClassStakes3}, Range::Relaxed, SearchLimit::UntilMonth(11));
            if (race == 0) race = Older();
        }
        return race;
    }

    // ---- four-year-olds and older (and the last resort of three-year-olds)

    int32_t Older() {
        ResetStart();
        const bool lastRaceKnown = AfterRace() && lastRaceWeek_ >= 0;
        const SearchLimit fourWeeks = SearchLimit::Weeks(4);
        switch (horse_.horseClass) {
        case kHorseClass500:
        case kHorseClass1000: {
            if (lastRaceKnown) MoveToWeek(lastRaceWeek_ + restAtLeastOne_ + 1);
            const bool lowest = horse_.horseClass == kHorseClass500;
            // Three-year-olds meet the older horses from July.
            if (lowest) HoldYoungUntilJuly();
            if (start_.month >= 13) return 0;
            const ClassSet classes{lowest ? kClass500 : kClass1000};
            int32_t race = Search(classes, Range::Exact, fourWeeks);
            if (race == 0) race = Search(classes, Range::Relaxed, SearchLimit::Unlimited());
            return race;
        }
        case kHorseClass1600: {
            if (lastRaceKnown) MoveToWeek(lastRaceWeek_ + restAtLeastOne_ + 1);
            if (start_.month >= 13) return 0;
            int32_t race = 0;
            if (lastRaceKnown && aimsAtStakes_) {
                // An open race, but not a graded one.
                race = Search({kClassOpen}, Range::Exact, SearchLimit::Weeks(2));
                // Only the first open race found is checked; if it is graded, this attempt ends
                // without scanning further.
                if (race != 0 && CalendarSlot(race).grade != 0) {
                    race = 0;
                }
            }
            if (race == 0) race = Search({kClass1600}, Range::Exact, fourWeeks);
            if (race == 0) race = Search({kClass1600}, Range::Relaxed, SearchLimit::Unlimited());
            return race;
        }
        case kHorseClassOpen:
            return OlderOpen(lastRaceKnown);
        default:
            return 0;
        }
    }

    void HoldYoungUntilJuly() {
        // Only horses under four that would start before July are affected; index 11 is the same
        // start as -1.
        if (horse_.age < 4 && start_.month < 7) start_ = {7, 1, kRacesPerWeek - 1};
    }

    int32_t OlderOpen(bool lastRaceKnown) {
        int32_t race = 0;
        if (lastRaceKnown) {
            MoveToWeek(lastRaceWeek_ + 2);
            race = Search({kClassOpen}, Range::Relaxed, SearchLimit::Weeks(2), 1);
            // This uses the rest as written plus two: rest 0 gives two weeks, and rest 3 gives
            // five where other rules give four.
            if (race == 0) MoveToWeek(lastRaceWeek_ + rest_ + 2);
        }
        HoldYoungUntilJuly();
        if (race != 0) return race;
        const int32_t earnings = horse_.earnings;
        const SearchLimit fourWeeks = SearchLimit::Weeks(4);
        if (earnings > 14999) {
            // The best horses skip the winter and take a summer break after the spring.
            if (start_.month < 3) MoveTo(3, 1);
            race = Search({kClassOpen}, Range::Exact, fourWeeks, 2);
            if (race == 0) race = Search({kClassOpen}, Range::Relaxed, SearchLimit::UntilMonth(7), 2);
            if (race == 0) {
                // A start before August moves to week 1 of September when distanceType is above 1,
                // otherwise to August.
                if (start_.month < 8) MoveTo(horse_.distanceType > 1 ? 9 : 8, 1);
                race = Search({kClassOpen}, Range::Exact, fourWeeks, 2);
                if (race == 0) race = Search({kClassOpen}, Range::Relaxed, SearchLimit::Unlimited(), 2);
            }
            return race;
        }
        // Earnings of 12000 give limit 2, 8000 give 3 (any graded race), and 6999 or less give 0.
        const int gradeLimit = earnings > 10999 ? 2 : earnings > 6999 ? 3 : 0;
        race = Search({kClassOpen}, Range::Exact, fourWeeks, gradeLimit);
        if (race == 0) race = Search({kClassOpen}, Range::Relaxed, SearchLimit::Unlimited(), gradeLimit);
        return race;
    }

    const HorseRecord& horse_;
    const int index_;
    const int mode_;
    const int month_;
    const int week_;
    int rest_ = 0;             // the stable's rest weeks as written
    int restAtLeastOne_ = 1;   // the same, 0 counting as 1
    bool aimsAtStakes_ = false;
    int32_t relaxedMin_ = 0;
    int32_t relaxedMax_ = 0;
    int lastMonth_ = 0;
    int lastWeek_ = 0;
    int lastRaceWeek_ = 0;     // L
    // Where the next Search starts; rules overwrite it in turn, and ResetStart restores the mode's
    // default.
    StartPoint start_;
};

// ---------------------------------------------------------------- form

// Points for a race by its class, before the placing divides them.
int RaceClassWeight(const RaceSlot& slot) {
    // The remainder folds each fillies code onto its open class, so both weigh alike before
    // RecordPoints takes 3 off.
    switch (slot.classCode % kFilliesOffset) {
    case kClassNewcomer2:
    case kClass500: return 20;
    case kClassMaiden2:
    case kClassMaiden3: return 10;
    case kClassWinners2:
    case kClass1600: return 60;
    case kClassWinners3:
    case kClass1000: return 40;
    case kClassStakes2:
    case kClassStakes3:
    case kClassOpen:
        switch (slot.grade) {
        case 1: return 130;
        case 2: return 110;
        case 3: return 90;
        default: return 70;
        }
    default: return 0;
    }
}

double RecordPoints(const HistoryRecord& record, const RaceSlot& slot) {
    double base = RaceClassWeight(slot);
    if (slot.classCode >= kFilliesOffset) base -= 3;
    const int place = record.place;
    const int runners = record.runners;
    // Divisor is 1 for a win, 2 for 2nd–3rd, 3 within the top half, and 4 below. For example, G2
    // (110) and 5th of 10 gives 10/2.0 = 5 >= 5, so divisor 3 and 36.67, plus 6/10*20 = 12, for
    // 48.67.
    int divisor = 4;
    if (place == 1) {
        divisor = 1;
    } else if (place <= 3) {
        divisor = 2;
    } else if (runners / 2.0 >= place) {
        divisor = 3;
    }
    double points = base / divisor;
    // The field bonus runs from 20 for a win down to 20/runners for last, and a record with no
    // runners gets none.
    if (runners > 0) points += static_cast<double>(runners - place + 1) / runners * 20;
    return points;
}

}  // namespace

int32_t SearchRace(int month, int week, const ClassSet& classes, int firstRace, int32_t minDistance,
                   int32_t maxDistance, int sex, SearchLimit limit, int gradeLimit) {
    // Month 0 passes this check and is scanned as a pre-January start.
    if (month > kMonthsPerYear) return 0;
    AcceptedCodes open;
    AcceptedCodes fillies;
    for (int i = 0; i < classes.count; ++i) {
        open.Add(classes.codes[i]);
        fillies.Add(classes.codes[i] + kFilliesOffset);
    }
    const auto scan = [&](const AcceptedCodes& codes, SearchLimit passLimit) {
        return Scan(month, week, firstRace, codes, minDistance, maxDistance, passLimit, gradeLimit);
    };
    if (sex != kFemale) return scan(open, limit);
    // An unlimited or month-bounded search for a filly takes both kinds together, and the earliest
    // fitting race wins.
    if (limit.kind != SearchLimit::Kind::Weeks) {
        AcceptedCodes both = open;
        for (int i = 0; i < fillies.count; ++i) both.Add(fillies.codes[i]);
        return scan(both, limit);
    }
    if (WorthAFilliesPass(classes)) {
        // With Weeks(4) the fillies pass reads eight weeks, so a fillies race in week 6 beats an
        // open race in week 1.
        const int32_t race = scan(fillies, SearchLimit::Weeks(limit.value * 2));
        if (race != 0) return race;
    }
    return scan(open, limit);
}

int32_t PlanNextRace(const WorldState& world, int horse, int mode) {
    if (horse < 0 || horse >= kHorseCount) return 0;
    // An empty slot gets kNoPlan, unlike the 0 for a bad index or an unfound race.
    if (IsEmpty(world.horses[horse])) return kNoPlan;
    if (world.clock.month == kMonthsPerYear && world.clock.week == kWeeksPerMonth) return 0;
    return Planner(world, horse, mode).Plan();
}

int32_t DebutRace(int cropPosition) {
    if (cropPosition < 0 || cropPosition >= kCropSize) return 0;
    int month = 7;
    int k = cropPosition;
    int perOffset = 24;
    // Positions 0..71 debut in July, 72..135 in August and 136..199 in September; k is the
    // position within that month.
    if (cropPosition >= 136) {
        month = 9;
        k = cropPosition - 136;
        perOffset = 32;
    } else if (cropPosition >= 72) {
        month = 8;
        k = cropPosition - 72;
        perOffset = 32;
    }
    // Pairs of positions cycle through weeks 1–4. For example, position 77 gives August week 3,
    // offset 0, and position 30 gives July week 4, offset 1. July gets 6 per race over three races
    // and later months 8 per race over two.
    const int week = (k % 8) / 2 + 1;
    const int offset = k / perOffset;
    for (int index = 0; index < kRacesPerWeek; ++index) {
        if (CalendarSlot(month, week, index).classCode == kClassNewcomer2) {
            return RaceCode(month, week, index + offset);
        }
    }
    return 0;
}

double FormRating(const HorseRecord& horse, int mode) {
    double rating = 0;
    bool wonAG1 = false;
    int newer = HistoryCount(horse.history);
    int previousMonth = kMonthsPerYear;
    const double unracedStep = static_cast<double>(horse.speed) * horse.speed;
    // Mode 0 reads exactly three steps. Mode 1 runs until a missing record or a change of year
    // stops it.
    for (int step = 0; mode == 1 || step < 3; ++step) {
        // A missing record and a damaged one count alike.
        const auto record = HistoryAt(horse.history, --newer);
        if (!record) {
            rating += unracedStep;
            // In mode 1 a missing record ends the walk after its speed-squared step has been
            // added.
            if (mode == 1) break;
            continue;
        }
        const int month = RaceCodeMonth(record->raceCode);
        const RaceSlot& slot = CalendarSlot(record->raceCode);
        if (slot.grade == 1 && record->place == 1) wonAG1 = true;
        // The points are added before the year check, so the record that ends mode 1's walk still
        // counts, as does its G1 win.
        rating += RecordPoints(*record, slot);
        // The year's races end at the first record that lies before a later month.
        if (mode == 1 && month > previousMonth) break;
        previousMonth = month;
    }
    if (mode == 1 && !wonAG1) return 0;
    return rating;
}

double FormRating(const WorldState& world, int horse, int mode) {
    if (horse < 0 || horse >= kHorseCount) return 0;
    return FormRating(world.horses[horse], mode);
}

}  // namespace qr
