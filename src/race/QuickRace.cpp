#include "race/QuickRace.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "race/ComputerJockey.h"
#include "race/RaceTick.h"
#include "race/RunnerMotion.h"

namespace qr {

namespace {

constexpr int kQuickRaceBarWidth = 200;
constexpr int kFarBeyondAnyCourse = 9999;

// The progress bar's width when the last runner has got to `last` (at most 9999).
int ProgressWidthAt(int last, int32_t raceDistance) {
    if (raceDistance <= 0) return 0;
    // (A share below zero truncates to zero or less, which the clamp makes zero as the floor would.)
    return std::clamp(static_cast<int>(last / (raceDistance / 200.0)), 0, kQuickRaceBarWidth);
}

// The riders' plans of a field, by gate: their ways and factors stay the same all race long.
using RiderPlans = std::array<RiderPlan, kMaxRunners>;

RiderPlans PlansOfField(const RaceField& field, const WorldState& world) {
    RiderPlans plans{};
    for (int i = 0; i <= field.lastRunner; ++i) plans[static_cast<size_t>(i)] = PlanOfRider(world, field[i].jockey);
    return plans;
}

// What a quick race keeps at hand for each runner: its stride, worked out
// again after each of its rider's decisions, and the share of its progress it
// keeps in this stretch of the course (which a quick race never leaves: only
// a shown race follows its runner round the course sections).
struct QuickRunner {
    motion::Stride stride;
    double share;
};
using QuickRunners = std::array<QuickRunner, kMaxRunners>;

QuickRunners QuickRunnersOf(const RaceField& field) {
    const bool corner = CornerNow(field);
    QuickRunners runners{};
    for (int i = 0; i <= field.lastRunner; ++i)
        runners[static_cast<size_t>(i)] = {motion::StrideOf(field[i]), corner ? motion::CornerShare(field[i]) : 1.0};
    return runners;
}

// How far the last runner has got (at most 9999).
int LastPosition(const RaceField& field) {
    int last = kFarBeyondAnyCourse;
    for (int i = 0; i <= field.lastRunner; ++i) last = std::min(last, field[i].position);
    return last;
}

// Once the leader has run this far, every runner of the field has settled.
int32_t FieldSettledAfter(const RaceField& field) {
    int32_t latest = 0;
    for (int i = 0; i <= field.lastRunner; ++i) latest = std::max(latest, field[i].settlePoint);
    return latest;
}

// RunRunnerPhases of a quick race (no contact, nobody riding by hand), with
// the leader kept at hand through the tick. Returns how far the last runner
// has got (at most 9999), for the progress bar. In the settled phase every
// runner is under way, past the first metres and settled.
template <motion::RacePhase phase>
int RunQuickRunnerPhases(RaceField& field, const RiderPlans& plans, QuickRunners& quick, Rng& rng) {
    constexpr bool early = phase == motion::RacePhase::Early;
    int leader = field.leader;
    int32_t leaderPosition = field[leader].position;
    int last = kFarBeyondAnyCourse;
    const int lastRunner = field.lastRunner;
    for (int i = 0; i <= lastRunner; ++i) {
        Runner& r = field[i];
        QuickRunner& q = quick[static_cast<size_t>(i)];
        if ((r.strideFrame == 3) | (early && r.position == 0)) {  // (one branch for both)
            field.leader = leader;
            PlannedDecisionPhase(field, i, plans[static_cast<size_t>(i)], rng);
            q.stride = motion::StrideOf(r);
        }
        if (!early || r.position > 0 || r.urgeState > kHandsStill) {
            r.position += motion::TickMetres<phase>(r, q.stride, r.position, leaderPosition, q.share);
            if (r.position > leaderPosition) {
                leader = i;
                leaderPosition = r.position;
            }
        }
        last = std::min(last, r.position);
    }
    field.leader = leader;
    return last;
}

// After the runner phases of a tick: the progress bar, the finishers, the
// limit, and the game's say. True when the game asked to leave.
bool CompleteQuickTick(RaceField& field, int progressWidth, const QuickRaceHooks& hooks) {
    if (progressWidth != field.progressWidth) {
        field.progressWidth = progressWidth;
        if (hooks.progressChanged) hooks.progressChanged(progressWidth);
    }
    CompleteTick(field);
    if (field.tickCount >= kRaceTickLimit) CallTheRace(field);
    return hooks.suspended && hooks.suspended();
}

}  // namespace

int QuickRaceProgressWidth(const RaceField& field) { return ProgressWidthAt(LastPosition(field), field.raceDistance); }

void BeginQuickRace(RaceField& field) {
    field.quickRace = true;
    field.noContact = true;
    field.progressWidth = 0;
}

bool RunQuickRace(RaceField& field, const WorldState& world, Rng& rng, const QuickRaceHooks& hooks) {
    const RiderPlans plans = PlansOfField(field, world);
    QuickRunners quick = QuickRunnersOf(field);
    const int32_t settledAfter = FieldSettledAfter(field);
    int last = LastPosition(field);
    while (!field.AllFinished()) {
        const bool settled = last > motion::kStaminaFreeStart && field[field.leader].position > settledAfter;
        last = settled ? RunQuickRunnerPhases<motion::RacePhase::Settled>(field, plans, quick, rng)
                       : RunQuickRunnerPhases<motion::RacePhase::Early>(field, plans, quick, rng);
        if (CompleteQuickTick(field, ProgressWidthAt(last, field.raceDistance), hooks)) return field.AllFinished();
    }
    return true;
}

}  // namespace qr
