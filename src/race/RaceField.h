#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "race/Attendants.h"
#include "world/WorldState.h"

// The runners of the race being prepared or run, and the race-wide state that
// the race engine, the race view, the replays and the result share. Nothing
// here is allocated per race: the game keeps one RaceField for the whole run
// and every PrepareField overwrites it.
//
// Units: positions in whole metres run since the start; lanes in lane units
// across the track (0 is the inner rail, one unit is one pixel of the race
// view); a horse's body is 14 m long; a tick is 110 ms of wall time and 3.1
// tenths of a second of race time; speeds are metres per tick.

namespace qr {

inline constexpr uint8_t kNoPlayerRunner = 255;
inline constexpr int kBodyLength = 14;          // two runners closer than this overlap lengthwise
inline constexpr int kStartLaneSpacing = 10;    // lane units between neighbouring gates
inline constexpr int kOuterLaneLimit = 159;     // no runner moves outward from here
inline constexpr int kTightInnerLaneLimit = -5; // a tight runner may squeeze this far inside the rail
inline constexpr int kNoSideMovesBefore = 25;   // metres after the start without lateral moves

// Riding actions (urgeState).
enum UrgeState : int {
    kHandsStill = 0,
    kPush = 1,
    kDrive = 2,
    kShoulderWhipRiding = 3,
    kWhipRiding = 4,
    kRestrain = 5,
};

// Sideways and lengthwise directions of SideCheck, and the steering of a tick
// (SteerDirection uses 1, 2 and 3).
enum Direction : int {
    kBehind = 0,
    kInward = 1,   // towards lower lanes, the rail
    kAhead = 2,    // as a steering: straight on
    kOutward = 3,  // towards higher lanes
};
inline constexpr int kSteerStraight = kAhead;

struct Runner {
    HorseRecord horse;          // copy of the horse at preparation
    int32_t horseIndex = -1;    // its HorseTable index; -1 for a field not built from the world
    int16_t jockey = kNoJockey; // JockeyTable index of the rider; kPlayerJockey = the player

    int32_t position = 0;       // metres run
    int32_t lane = 0;
    int styleValue = 0;         // 0..19; styleValue / 5 is the style class
    int temperament = -1;       // -1 none; 0..19 eager (wants to run), 20..39 lazy
    int strideFrame = 0;        // 0..3; the rider decides in the tick in which it is 3
    int urgeState = kHandsStill;
    int whipLevel = 0;          // 0 none, 1 after the shoulder whip, 2 after the full whip; only grows
    double chaseGap = 0.0;      // metres behind the leader, capped by style; frozen once whipped
    double staminaAtWhip = 100.0;
    int32_t settlePoint = 0;    // until the leader has run this far the runner holds back
    int32_t staminaPoint = 0;   // beyond this position the runner's speed decays
    float runSpeed = 0.0f;      // basic metres per tick
    double progress = 0.0;      // fraction of a metre carried to the next tick
    double stamina = 100.0;     // 0 = exhausted; +50 per whip stage
    int32_t finishTime = 0;     // tenths of a second; 0 while running
    int finishPlace = 0;        // 1-based; 0 while running
    uint8_t insideFirst = 0;    // 1: a blocked runner tries the inside first
    uint8_t railHold = 0;       // ticks left without drifting to the rail (recently blocked)
    int32_t markedRival = -1;   // rival runner, or a rider's memory (plan flag or counter)
    std::string oddsText;       // four characters, "_" padded: "__45" is 4.5
    double rating = 0.0;        // form rating that ordered the field

    // The post parade's pace of each runner.
    double paradeSpeed = 1.0;
    uint8_t motivation = 100;
    uint8_t paceGauge = 50;

    int StyleClass() const { return styleValue / 5; }
    bool Finished() const { return finishPlace > 0; }
};

struct RaceField {
    std::array<Runner, kMaxRunners> runners{};  // gate order; entries above lastRunner are stale

    int lastRunner = -1;                 // runners - 1
    uint8_t playerRunner = kNoPlayerRunner;
    std::string raceName;
    int32_t raceDistance = 0;            // metres
    uint8_t crowdSoundSet = 0;           // 0..3
    uint8_t crowdSoundStage = 0;         // 0..3
    uint8_t venue = 0;                   // 0 or 1: decides sections, corners, screen steering
    uint8_t courseSection = 0;           // stretch of the course of the followed runner
    int leader = 0;                      // runner with the greatest position; ties keep the old one
    int finishedCount = 0;
    std::array<int, kMaxRunners> finishOrder{};  // runner of place k + 1
    std::array<int, kMaxRunners> ratingOrder{};  // best form first; always 16 slots
    int32_t tickCount = 0;
    int32_t winnerTick = 0;
    int32_t raceStartTime = 0;           // platform milliseconds
    int32_t shakeTicks = 0;              // the player's mouse counters
    int32_t pullTicks = 0;
    bool quickRace = false;              // computed without being shown
    bool noContact = false;              // no collisions and no steering
    int progressWidth = 0;               // progress-bar width last drawn in a quick race
    uint8_t finishFade = 0;              // darkening frames drawn after the last finisher
    bool replayFileOpen = false;
    int32_t replayMark = 0;
    int steerDirection = kSteerStraight; // steering of the followed runner in this tick
    int playerPlace = 0;                 // the player's place in the running order; 0 when he does not ride
    AttendantTable attendants{};         // the post parade's attendants; all hidden until a parade

    int RunnerCount() const { return lastRunner + 1; }
    Runner& operator[](int i) { return runners[static_cast<size_t>(i)]; }
    const Runner& operator[](int i) const { return runners[static_cast<size_t>(i)]; }

    bool PlayerRides() const { return playerRunner != kNoPlayerRunner; }
    bool IsPlayerRunner(int i) const { return PlayerRides() && i == playerRunner; }

    // The runner that the view, the status panel, the crowd sounds and the
    // course sections follow: the player's, or the favourite.
    int FollowedRunner() const { return PlayerRides() ? playerRunner : ratingOrder[0]; }

    // Every runner has crossed the line.
    bool AllFinished() const { return finishedCount > lastRunner; }
};

// 0-based popularity of a runner: its place in the rating order (0 = favourite).
int PopularityRank(const RaceField& field, int runner);

// 1-based place of a runner in the running order: its finishing place once it
// has one; otherwise behind every placed runner and every runner further on.
// Runners level share a place, so the whole field stands first in the gate.
int RunningPlace(const RaceField& field, int runner);

// Notes the player's running place after a tick's moves (0 when he does not ride).
void NotePlayerPlace(RaceField& field);

}  // namespace qr
