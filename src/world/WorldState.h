#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Everything of the racing world that lives from week to week: the clock, the
// level and settings, the horses, jockeys and stables, and the current week's
// card. Plain data: the operations that change it live with the season, the
// race week and the save code. Indices are identities everywhere (a horse is
// its HorseTable index, a jockey its JockeyTable index, and so on), so every
// table has a fixed size and an empty slot is marked inside its record.

namespace qr {

// ---------------------------------------------------------------- sizes

inline constexpr int kHorseCount = 1000;
inline constexpr int kJockeyCount = 31;
inline constexpr int kComputerJockeyCount = 30;
inline constexpr int kPlayerJockey = 30;
inline constexpr int kStableCount = 20;
inline constexpr int kOwnerCount = 152;
inline constexpr int kNameFragmentCount = 1534;
inline constexpr int kFirstFragmentListSize = 1000;  // fragments 0..999; the second list is 1000..1533
inline constexpr int kFeaturedHorseCount = 135;
inline constexpr int kPatronOwnerCount = 5;   // slots kept in the world; only the first ones are drawn
inline constexpr int kActivePatronOwners = 3; // owners whose horses are always offered to the player
inline constexpr int kSpareRows = 41;
inline constexpr int kSpareColumns = 2;
inline constexpr int32_t kSpareNewGameValue = 5999;
inline constexpr int kSilksCount = 6;
inline constexpr int kPreferredJockeyCount = 3;
inline constexpr int kStyleCount = 4;

inline constexpr int kMonthsPerYear = 12;
inline constexpr int kWeeksPerMonth = 4;
inline constexpr int kWeeksPerYear = kMonthsPerYear * kWeeksPerMonth;  // 48 race weeks
inline constexpr int kRacesPerWeek = 12;
inline constexpr int kMaxRunners = 16;
inline constexpr int kMinRunners = 6;  // a race with fewer entries does not run

inline constexpr int kCropSize = 200;   // two-year-olds born each year
inline constexpr int kPeakGroupCount = 5;
inline constexpr int kPeakGroupSize = kCropSize / kPeakGroupCount;  // 40 horses per group

// ---------------------------------------------------------------- markers

inline constexpr int32_t kFeaturedOwner = 999;   // `owner` of a horse from the featured table
inline constexpr uint8_t kNoOverlay = 14;        // overlay colour index meaning "no overlay"
inline constexpr int32_t kNoPlan = -1;           // `plannedRace` of an empty slot
inline constexpr int32_t kNoRaceFound = 0;       // `plannedRace` when planning found nothing
inline constexpr int16_t kNoJockey = -1;         // free entry of `preferredJockeys`, unassigned rider
inline constexpr int16_t kNoMount = -1;          // `playerMount` of a race the player does not ride
inline constexpr uint8_t kNoPreparedRace = 255;  // `preparedRace` before any field is built
inline constexpr uint8_t kNoClassCode = 99;      // `classCode` of a card slot without a race
inline constexpr int16_t kRaceNotRun = -1;       // `lastRunner` of a race that does not run

// HorseClass, derived weekly from age, month, wins, starts and earnings.
inline constexpr uint8_t kHorseClassNewcomer = 0;  // never raced, age 2
inline constexpr uint8_t kHorseClassMaiden = 1;
inline constexpr uint8_t kHorseClass500 = 2;       // "500万下"
inline constexpr uint8_t kHorseClass1000 = 3;      // "1000万下"
inline constexpr uint8_t kHorseClass1600 = 4;      // "1600万下"
inline constexpr uint8_t kHorseClassOpen = 5;

// GameLevel: the four buttons of the level screen, in order.
inline constexpr uint8_t kLevelEasy = 0;      // "簡単"
inline constexpr uint8_t kLevelNormal = 1;    // "普通"
inline constexpr uint8_t kLevelHard = 2;      // "難しい"
inline constexpr uint8_t kLevelSerious = 3;   // "本気"

// ---------------------------------------------------------------- records

struct GameClock {
    int32_t year = 1;    // shown followed by "年目"
    uint8_t month = 7;   // 1..12
    uint8_t week = 1;    // 1..4
};

struct GameSettings {
    uint8_t raceViewMode = 2;  // 0 "見る", 1 "レース前確認", 2 "見ない"
    uint8_t musicOff = 0;      // 0 "ON", 1 "OFF"
    uint8_t soundOff = 0;      // 0 "ON", 1 "OFF"
};

// One horse. A default record is an empty slot. Fields marked "derived" are
// recomputed by the weekly development step or on load and never stored.
struct HorseRecord {
    int32_t owner = 0;          // OwnerTable index 0..151, or kFeaturedOwner
    int32_t nameIndex = 0;      // NameFragmentTable index, or FeaturedHorseTable index
    uint8_t crownAfter = 0;     // 1: the owner's crown name follows the fragment
    std::string name;           // derived from owner/nameIndex/crownAfter; "" = empty slot
    uint8_t age = 0;            // 2..8 in the world; 0 = empty slot
    uint8_t sex = 0;            // 0 male, 1 female
    uint8_t peakGroup = 0;      // 0..4: strongest at peakGroup + 2, leaves after age peakGroup + 4
    float baseSpeed = 0.0f;     // about 4.7..5.4
    uint8_t distanceType = 0;   // 0..6
    int16_t stable = 0;         // StableTable index 0..19
    uint8_t coat = 0;           // 0..5, sprite column
    uint8_t styleCode = 0;      // running style and temperament, see RunningStyle / Temperament
    float speed = 0.0f;         // derived: baseSpeed less the age penalty
    int32_t minDistance = 0;    // derived: suitable distance range, metres
    int32_t maxDistance = 0;    // derived
    std::array<uint8_t, kSilksCount> silks{};  // derived: the owner's racing colours
    uint8_t overlay1 = kNoOverlay;  // 11 x 11 sprite piece colour 0..13
    uint8_t overlay2 = kNoOverlay;  // 5 x 5 sprite piece colour 0..13
    uint8_t overlay3 = kNoOverlay;  // pixel pattern colour 0..13
    int32_t plannedRace = kNoPlan;  // RaceCode entered for next; -1 empty slot, 0 none found
    std::string history;            // 17-digit race records, oldest first
    uint8_t starts = 0;
    uint8_t wins = 0;
    uint8_t horseClass = 0;     // derived: kHorseClass*
    int32_t earnings = 0;       // class-qualifying prize money in units of 10,000 yen
    uint8_t reservedA = 0;      // always 0
    uint8_t reservedB = 0;      // always 0
    std::array<int16_t, kPreferredJockeyCount> preferredJockeys{kNoJockey, kNoJockey, kNoJockey};
};

struct JockeyRecord {
    std::string name;           // the player's is 1..3 characters
    int16_t aiGapFactor = 0;    // scales the gaps to the leader at which it urges its horse
    int16_t aiSpurtFactor = 0;  // scales its random spurt decisions
    uint8_t aiMarksRival = 0;   // 1: picks a rival runner to mark
    int32_t yearRides = 0;
    int32_t yearWins = 0;
    int32_t yearSeconds = 0;
    int32_t careerRides = 0;
    int32_t careerWins = 0;
    int32_t careerSeconds = 0;
    std::array<int32_t, kStyleCount> ridesByStyle{};    // by the running style of the horse ridden
    std::array<int32_t, kStyleCount> winsByStyle{};
    std::array<int32_t, kStyleCount> secondsByStyle{};
};

// A stable's `policy` has three decimal digits: rest weeks between two races
// (hundreds; 0 counts as 1), aim at stakes races (tens = 1) and distance
// strictness (units 0..2).
struct StableRecord {
    std::string name;
    int16_t policy = 0;
};

struct WeekRace {
    std::string name;                    // race name, or its class name for unnamed races
    int16_t distance = 0;                // metres; 0 = the slot has no race
    uint8_t classCode = kNoClassCode;    // ClassCode; 99 when distance is 0
    uint8_t grade = 0;                   // 0 none, 1 G1, 2 G2, 3 G3
    int16_t lastRunner = kRaceNotRun;    // runners - 1 (5..15); -1 = does not run this week
    std::array<int32_t, kMaxRunners> runners{};  // HorseTable indices in gate order
    std::array<int16_t, kMaxRunners> riders{kNoJockey, kNoJockey, kNoJockey, kNoJockey,
                                            kNoJockey, kNoJockey, kNoJockey, kNoJockey,
                                            kNoJockey, kNoJockey, kNoJockey, kNoJockey,
                                            kNoJockey, kNoJockey, kNoJockey, kNoJockey};
};

using PatronOwners = std::array<uint8_t, kPatronOwnerCount>;
using SpareTable = std::array<std::array<int32_t, kSpareColumns>, kSpareRows>;
using HorseTable = std::array<HorseRecord, kHorseCount>;
using JockeyTable = std::array<JockeyRecord, kJockeyCount>;
using StableTable = std::array<StableRecord, kStableCount>;
using WeekCard = std::array<WeekRace, kRacesPerWeek>;
using PlayerMounts = std::array<int16_t, kRacesPerWeek>;

struct WorldState {
    GameClock clock;
    uint8_t gameLevel = kLevelEasy;
    GameSettings settings;
    PatronOwners patronOwners{};
    SpareTable spareTable{};
    HorseTable horses;
    JockeyTable jockeys;
    StableTable stables;
    WeekCard weekCard;

    // Race-week selection state, rebuilt every week.
    PlayerMounts playerMount{kNoMount, kNoMount, kNoMount, kNoMount, kNoMount, kNoMount,
                             kNoMount, kNoMount, kNoMount, kNoMount, kNoMount, kNoMount};
    uint8_t selectedRace = 0;                  // WeekRace being prepared or run, 0..11; 12 after the last race
    uint8_t preparedRace = kNoPreparedRace;    // WeekRace whose RaceField is built
};

// The jockey indices ranked by `key(jockey)`, highest first; equal keys keep
// the lower index first.
template <class Key>
std::array<int, kJockeyCount> RankJockeysBy(const WorldState& world, Key key) {
    std::array<int, kJockeyCount> order{};
    for (int j = 0; j < kJockeyCount; ++j) order[static_cast<size_t>(j)] = j;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return key(world.jockeys[static_cast<size_t>(a)]) > key(world.jockeys[static_cast<size_t>(b)]);
    });
    return order;
}

// ---------------------------------------------------------------- age bands

// The HorseTable is divided into fixed bands by age; each year end moves every
// band up by one and the new crop fills the first.
struct AgeBand {
    int first;  // first HorseTable index
    int size;
    int age;
};
inline constexpr std::array<AgeBand, 7> kAgeBands{{
    {0, 200, 2}, {200, 200, 3}, {400, 200, 4}, {600, 160, 5},
    {760, 120, 6}, {880, 80, 7}, {960, 40, 8},
}};

// The age band that holds HorseTable index `index` (0..kHorseCount - 1).
constexpr const AgeBand& AgeBandOf(int index) {
    for (const AgeBand& band : kAgeBands)
        if (index < band.first + band.size) return band;
    return kAgeBands.back();
}

// ---------------------------------------------------------------- slots

inline bool IsEmpty(const HorseRecord& horse) { return horse.name.empty() || horse.age == 0; }
inline bool IsFeatured(const HorseRecord& horse) { return horse.owner == kFeaturedOwner; }

// Makes the slot empty: name "", age 0, plannedRace -1 and nothing left over.
inline void ClearHorse(HorseRecord& horse) { horse = HorseRecord{}; }

// ---------------------------------------------------------------- styles

// Running style 0 "逃げ", 1 "先行", 2 "差し", 3 "追込".
inline int RunningStyle(uint8_t styleCode) { return (styleCode % 20) / 5; }
// Temperament class 0 (none), 1 or 2.
inline int Temperament(uint8_t styleCode) { return styleCode / 20; }
// The two-character name of a running style 0..3.
std::string_view RunningStyleName(int style);

// ---------------------------------------------------------------- stables

inline int RestWeeksAsWritten(const StableRecord& stable) { return (stable.policy / 100) % 10; }
inline int RestWeeks(const StableRecord& stable) {
    const int weeks = RestWeeksAsWritten(stable);
    return weeks == 0 ? 1 : weeks;
}
inline bool AimsAtStakes(const StableRecord& stable) { return (stable.policy / 10) % 10 == 1; }
inline int DistanceStrictness(const StableRecord& stable) { return stable.policy % 10; }
// Metres by which planning widens a horse's suitable range at each end.
inline int DistanceMargin(const StableRecord& stable) { return 200 - 100 * DistanceStrictness(stable); }

// ---------------------------------------------------------------- calendar codes

// A race slot of the calendar, independent of the year: 10206 is month 10,
// week 2, race index 6. 0 and -1 mean no race.
inline constexpr int32_t RaceCode(int month, int week, int raceIndex) {
    return month * 1000 + week * 100 + raceIndex;
}
inline constexpr int RaceCodeMonth(int32_t raceCode) { return raceCode / 1000; }
inline constexpr int RaceCodeWeek(int32_t raceCode) { return (raceCode / 100) % 10; }
inline constexpr int RaceCodeIndex(int32_t raceCode) { return raceCode % 100; }
inline constexpr bool IsRaceCode(int32_t raceCode) { return raceCode > 0; }

// Week of the year 0..47.
inline constexpr int AbsoluteWeek(int month, int week) { return (month - 1) * 4 + (week - 1); }
inline constexpr int AbsoluteWeek(const GameClock& clock) { return AbsoluteWeek(clock.month, clock.week); }
// Inverse of AbsoluteWeek for w >= 0; a month above 12 lies beyond the current year.
inline constexpr int MonthOfAbsoluteWeek(int w) { return w / 4 + 1; }
inline constexpr int WeekOfAbsoluteWeek(int w) { return w % 4 + 1; }

// ---------------------------------------------------------------- race history

// One race of a horse's `history`: 17 decimal digits, zero-padded.
//   1..5 RaceCode, 6..7 place, 8..9 popularity, 10..11 rider, 12..13 runners,
//   14..17 finishing time in tenths of a second.
inline constexpr size_t kHistoryRecordLength = 17;

struct HistoryRecord {
    int32_t raceCode = 0;
    int place = 0;        // 1-based finishing place
    int popularity = 0;   // 1-based popularity rank
    int jockey = 0;       // JockeyTable index of the rider
    int runners = 0;      // number of runners
    int finishTime = 0;   // tenths of a second
};

// Seventeen digits; a value too wide for its field is held at the field's
// largest value (and a negative one at 0) so the record keeps its length.
std::string FormatHistoryRecord(const HistoryRecord& record);
// nullopt unless `text` is exactly 17 decimal digits.
std::optional<HistoryRecord> ParseHistoryRecord(std::string_view text);

// Number of whole records in a history text.
inline int HistoryCount(std::string_view history) {
    return static_cast<int>(history.size() / kHistoryRecordLength);
}
// The text of record i (0 = oldest); empty when out of range.
std::string_view HistoryRecordText(std::string_view history, int i);
// Record i, parsed; nullopt when out of range or malformed.
std::optional<HistoryRecord> HistoryAt(std::string_view history, int i);
// The latest record; nullopt for a horse that has never raced.
std::optional<HistoryRecord> LastHistory(std::string_view history);
// Appends one record to a history.
void AppendHistory(std::string& history, const HistoryRecord& record);

}  // namespace qr
