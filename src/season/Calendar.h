#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "world/WorldState.h"

namespace qr {

// The racing year: 12 months of 4 weeks, every week the same 12 race slots.
inline constexpr int kCalendarSlots = kMonthsPerYear * kWeeksPerMonth * kRacesPerWeek;  // 576
inline constexpr int kNamedRaceCount = 100;

// Entry conditions of a race. A code of 80 or more is the same class for fillies and mares only.
enum ClassCode : uint8_t {
    kClassNewcomer2 = 1,     // two-year-olds that never raced
    kClassMaiden2 = 2,       // two-year-old maidens
    kClassWinners2 = 3,      // two-year-old winners (500万下)
    kClassStakes2 = 4,       // two-year-old stakes
    kClassMaiden3 = 10,      // three-year-old maidens
    kClassWinners3 = 11,     // three-year-olds of class 500万下
    kClassStakes3 = 12,      // three-year-old stakes
    kClass500 = 20,          // 500万下 (older horses, three-year-olds from July)
    kClass1000 = 21,         // 1000万下
    kClass1600 = 22,         // 1600万下
    kClassOpen = 23,         // open stakes
    kFilliesOffset = 80,     // add to a code: fillies and mares only
};

// One slot of the calendar as stored: no allocation, for the hot searches.
struct RaceSlot {
    std::string_view name;  // "" for an unnamed race
    int16_t distance = 0;   // metres; 0 = no race
    uint8_t classCode = 0;
    uint8_t grade = 0;      // 0 none, 1 G1, 2 G2, 3 G3
};

// The answer of a lookup.
struct RaceProgramEntry {
    std::string name;
    int16_t distance = 0;
    uint8_t classCode = 0;
    uint8_t grade = 0;
    bool operator==(const RaceProgramEntry&) const = default;
};

enum class NamingMode : uint8_t {
    Card,   // named races keep their name; unnamed ones take their class label
    Label,  // every race shows its class label (the grade for stakes)
    Plain,  // as stored
};

// The stored slot, or an empty slot (distance 0) for a month, week or index out of range.
const RaceSlot& CalendarSlot(int month, int week, int raceIndex);
// The slot of a race code (month x 1000 + week x 100 + race index).
inline const RaceSlot& CalendarSlot(int32_t raceCode) {
    return CalendarSlot(RaceCodeMonth(raceCode), RaceCodeWeek(raceCode), RaceCodeIndex(raceCode));
}

RaceProgramEntry LookupRace(int month, int week, int raceIndex, NamingMode mode);

// Label of a class: "2歳新馬", "500万下" …; for the stakes classes 4, 12 and 23 the grade
// ("G1", "G2", "G3", "オープン"). Fillies-only codes (80 and up) get "牝" in front.
std::string ClassLabel(int classCode, int grade);

// A race name or class label of the calendar (as LookupRace gives it) in
// English: "Derby", "Spring Shield", "5M Class", "Fillies G1". `brief` asks
// for a form of at most 12 letters, for the lists that leave a name six
// full-width characters. Nothing for a text the calendar does not hold.
std::optional<std::string> EnglishRaceName(std::string_view japanese, bool brief);

// Bracket (0..7) of every gate position of a field of lastRunner + 1 runners, one digit each;
// "" outside 4..15.
std::string BracketPattern(int lastRunner);

}  // namespace qr
