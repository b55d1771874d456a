#pragma once
#include "race/RaceField.h"
#include "util/Rng.h"
#include "world/WorldState.h"

// How the computer jockeys ride: every fourth stride (and every tick while the
// runner still stands in the gate) the rider of a computer runner chooses the
// riding action for the next four ticks, and may use the whip. Lanes are not
// chosen here but by the race tick.

namespace qr {

enum class RidingWay : uint8_t {
    Novice,    // every rider at the easiest level
    Standard,
    Personal,  // the rider's own way (jockeys with a style of their own, by level)
};

// How jockey j rides at a game level.
RidingWay RidingWayOf(int gameLevel, int jockey);

struct RiderPlan;

// A rider's decision for runner i, by the rider's plan.
using RiderDecision = void (*)(RaceField& field, int i, const RiderPlan& plan, Rng& rng);

// What a computer rider brings to each of its decisions in a race: its way and
// its factors, the same for the whole race.
struct RiderPlan {
    RidingWay way = RidingWay::Standard;
    int jockey = kNoJockey;
    int gapFactor = 0;    // aiGapFactor; 0 without a known rider
    int spurtFactor = 0;  // aiSpurtFactor
    // The decision of this way and rider, looked up once (PlanOfRider sets it;
    // without it the decision looks the way up each time).
    RiderDecision decide = nullptr;
};

// The plan of jockey j (any number; unknown riders have no factors) at the world's level.
RiderPlan PlanOfRider(const WorldState& world, int jockey);

// The riding decision of runner i's computer rider, by the rider's plan for
// the race: writes urgeState, and through the whip whipLevel, stamina and
// runSpeed; riders who keep a plan or a count keep it in markedRival.
void ComputerDecision(RaceField& field, int i, const RiderPlan& plan, Rng& rng);

// A runner past the line is eased up, and pulled up 20 m past it. True when
// that was the rider's whole decision (the runner is past the line).
inline bool EaseUpPastTheLine(Runner& r, int32_t raceDistance) {
    if (r.position <= raceDistance) return false;
    r.urgeState = r.position > raceDistance + 20 ? kRestrain : kHandsStill;
    return true;
}

}  // namespace qr
