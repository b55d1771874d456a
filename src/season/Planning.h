#pragma once
#include <cstdint>
#include <initializer_list>

#include "world/WorldState.h"

namespace qr {

// Every horse carries the RaceCode of the race it enters next. Planning picks a calendar race
// whose class suits the horse's age, class and sex, whose distance suits the horse (its stable
// may widen the range when nothing fits) and which leaves the stable's rest weeks after the
// horse's last race.

// How far a search runs.
struct SearchLimit {
    enum class Kind : uint8_t { Weeks, Unlimited, UntilMonth };
    Kind kind = Kind::Unlimited;
    int value = 0;  // weeks (start week included) or the month at which the search stops

    static constexpr SearchLimit Weeks(int weeks) { return {Kind::Weeks, weeks}; }
    static constexpr SearchLimit Unlimited() { return {Kind::Unlimited, 0}; }
    static constexpr SearchLimit UntilMonth(int month) { return {Kind::UntilMonth, month}; }
};

// Up to four ClassCodes a search accepts.
struct ClassSet {
    uint8_t codes[4] = {};
    uint8_t count = 0;

    constexpr ClassSet(std::initializer_list<int> list) {
        for (int code : list) {
            if (count < 4) codes[count++] = static_cast<uint8_t>(code);
        }
    }
};

// Grade limit 0 accepts any race; g >= 1 only graded races of grade number g or better
// (1: G1 only, 3: any graded race).
//
// Scans from race index firstRace (-1 = 11) of the start week down to race 0, then each later
// week from race 11, and returns the first race that fits, or 0. A filly first looks among the
// fillies-only versions of the classes (over twice the weeks), then among the open ones; with
// no week count she looks at both at once. Month 0 is a valid start before January: its weeks
// hold no races.
int32_t SearchRace(int month, int week, const ClassSet& classes, int firstRace, int32_t minDistance,
                   int32_t maxDistance, int sex, SearchLimit limit, int gradeLimit);

// The next race for a horse, or 0 when none is found. mode -1: after a race, at creation and at
// the year end (the rest weeks count from its last race); mode 0: the horse was dropped from
// race index 0 of this week (look from next week); mode 1..11: it was dropped from that race
// index (look from the race below it in this week). Always 0 in the last week of the year.
int32_t PlanNextRace(const WorldState& world, int horse, int mode);

// The newcomer's debut race, fixed by its place in the crop (HorseTable index 0..199): the
// crop's "2歳新馬" races of July to September get 6, 8 and 8 newcomers each. 0 for any other
// index.
int32_t DebutRace(int cropPosition);

// Strength from the recent record: mode 0 (ordering a field) weighs the last three races (an
// unraced start counts as speed squared); mode 1 (the year's awards) weighs the races of the
// year and is 0 unless one of them was a G1 win.
double FormRating(const HorseRecord& horse, int mode);
double FormRating(const WorldState& world, int horse, int mode);

}  // namespace qr
