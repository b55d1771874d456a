#include "race/Parade.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "race/RaceTestSupport.h"
#include "race/RunnerMotion.h"

namespace qr {
namespace {

using test::MakeField;

// A field of `runners` with the player on runner `player`, ready for its parade.
RaceField ParadeField(int runners, int venue = 0, int player = 0) {
    RaceField field = MakeField(runners);
    field.venue = static_cast<uint8_t>(venue);
    field.playerRunner = static_cast<uint8_t>(player);
    field[player].jockey = kPlayerJockey;
    return field;
}

const AttendantSlot& Catcher(const RaceField& field, int i) { return field.attendants[static_cast<size_t>(i)]; }
const AttendantSlot& Leader(const RaceField& field, int i) {
    return field.attendants[static_cast<size_t>(i + kLeaderSlotBase)];
}
bool PlayerFree(const RaceField& field) {
    const int p = field.playerRunner;
    return Leader(field, p).state == kWalkingBack && Catcher(field, p).state == kWaitingToCatch;
}

// The mouse of each tick; by default never touched.
using HandsOfTick = std::function<ParadeHands(const RaceField&, const ParadeState&)>;
// Called after every tick that did not end the parade.
using Watch = std::function<void(const RaceField&, const ParadeState&)>;

// Runs a parade to its end; returns the ticks it took (kParadeTickLimit + 1 when the starter had to end it).
int RunParade(RaceField& field, ParadeState& state, uint64_t seed, const HandsOfTick& handsOf = nullptr,
              const Watch& watch = nullptr) {
    Rng rng(seed);
    SetUpParade(field, state, rng);
    for (int tick = 1; tick <= kParadeTickLimit + 1; ++tick) {
        ParadeHands hands = handsOf ? handsOf(field, state) : ParadeHands{};
        if (ParadeTick(field, state, hands).ended) return tick;
        if (watch) watch(field, state);
    }
    return -1;
}

// Every horse stands in its stall at 744 m, and every catcher has gone to
// the start of the race, 744 m back, off the track.
void ExpectEveryRunnerInTheGate(const RaceField& field) {
    for (int i = 0; i <= field.lastRunner; ++i) {
        EXPECT_EQ(field[i].position, kParadeGate) << "runner " << i;
        EXPECT_EQ(field[i].lane, kStartLaneSpacing * i) << "runner " << i;
        EXPECT_EQ(Catcher(field, i).state, kDone) << "runner " << i;
        EXPECT_GE(Catcher(field, i).x, 767 - kParadeGate) << "runner " << i;
        EXPECT_LE(Catcher(field, i).x, 767 + 16 - kParadeGate) << "runner " << i;
    }
}

TEST(Parade, SetUpPutsTheFieldInFileWithItsAttendants) {
    RaceField field = ParadeField(3);
    ParadeState state;
    Rng rng(1);
    SetUpParade(field, state, rng);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(field[i].position, -110 - 8 * i);
        EXPECT_EQ(field[i].lane, 10 * i);
        EXPECT_EQ(field[i].motivation, 100);
        EXPECT_EQ(field[i].paceGauge, 50);
        EXPECT_EQ(field[i].paradeSpeed, 1.0);
        EXPECT_EQ(Catcher(field, i).x, 600);
        EXPECT_EQ(Catcher(field, i).state, kWaitingToCatch);
        EXPECT_EQ(Leader(field, i).x, field[i].position + 5);
        EXPECT_EQ(Leader(field, i).state, kLeading);
    }
    // Slots of no runner are hidden.
    EXPECT_EQ(Catcher(field, 3).lane, kAttendantUnused);
    EXPECT_EQ(Catcher(field, 3).state, kAttendantIdle);
    EXPECT_EQ(field.attendants[35].lane, kAttendantUnused);
}

// A player who never touches the mouse keeps the gauge at 50 while the wanted
// pace rises to 80: the horse sulks, pays stamina down to 80, and still ends
// up in the gate.
TEST(Parade, AnUntouchedMouseDrainsWillingnessAndStaminaTowards80AndStillEndsInTheGate) {
    for (const int venue : {0, 1}) {
        RaceField field = ParadeField(16, venue);
        ParadeState state;
        int lowestMotivation = 100;
        const int ticks = RunParade(field, state, 7, nullptr, [&](const RaceField& f, const ParadeState&) {
            if (PlayerFree(f)) lowestMotivation = std::min<int>(lowestMotivation, f[0].motivation);
            EXPECT_EQ(f[0].paceGauge == 50 || Catcher(f, 0).state > kWaitingToCatch, true);
        });
        ASSERT_GT(ticks, 0);
        ASSERT_LE(ticks, kParadeTickLimit) << "the starter had to end it";
        EXPECT_EQ(lowestMotivation, 0) << "venue " << venue;
        EXPECT_LE(field[0].stamina, 80.0) << "venue " << venue;
        EXPECT_GT(field[0].stamina, 79.8) << "venue " << venue;
        EXPECT_EQ(state.keptMotivation, 0);
        for (int i = 1; i < 16; ++i) EXPECT_EQ(field[i].stamina, 100.0) << "computer runners keep their stamina";
        ExpectEveryRunnerInTheGate(field);
    }
}

TEST(Parade, TheWillingnessRule) {
    struct Case {
        int gauge, target, motivation;
        double stamina;
        int motivationAfter;
        double staminaAfter;
    };
    for (const Case& c : {
             Case{50, 50, 90, 100.0, 93, 100.0},  // on the target: +3
             Case{52, 50, 98, 100.0, 99, 100.0},  // near it: +1, at most 99
             Case{57, 50, 40, 100.0, 37, 100.0},  // 7 off: -Int(7 / 2)
             Case{50, 80, 20, 100.0, 0, 99.9},    // 30 off with 20 left: none left, stamina pays
             Case{50, 80, 0, 80.05, 0, 79.95},    // the last tenth above 80
             Case{50, 80, 0, 80.0, 0, 80.0},      // never below 80
         }) {
        Runner r;
        r.paceGauge = static_cast<uint8_t>(c.gauge);
        r.motivation = static_cast<uint8_t>(c.motivation);
        r.stamina = c.stamina;
        ApplyWillingness(r, c.target);
        EXPECT_EQ(r.motivation, c.motivationAfter) << c.gauge << " against " << c.target;
        EXPECT_NEAR(r.stamina, c.staminaAfter, 1e-9) << c.gauge << " against " << c.target;
    }
}

// A click in the parade urges the horse: the pace gauge jumps by 10 (left) or
// 20 (right), but no whip stage is counted and no stamina is given.
TEST(Parade, AClickRaisesTheGaugeBy10Or20WithoutAWhipStage) {
    struct Case {
        int button;
        int rise;
    };
    for (const Case& c : {Case{3, 10}, Case{4, 20}}) {
        RaceField field = ParadeField(4);
        ParadeState state;
        Rng rng(3);
        SetUpParade(field, state, rng);
        ParadeHands hands;
        // Let the player's horse out and wait for the tick in which its rider decides.
        int guard = 0;
        while (!(PlayerFree(field) && field[0].strideFrame == 3 && field[0].position > 30) && ++guard < 2000) {
            hands = ParadeHands{};
            ParadeTick(field, state, hands);
        }
        ASSERT_LT(guard, 2000);
        const int before = field[0].paceGauge;
        const double stamina = field[0].stamina;
        hands = ParadeHands{};
        hands.mouseAction = c.button;
        ParadeTick(field, state, hands);
        EXPECT_EQ(field[0].paceGauge, std::min(before + c.rise, 100)) << "button " << c.button;
        EXPECT_EQ(field[0].urgeState, c.button);
        EXPECT_EQ(field[0].whipLevel, 0);
        EXPECT_EQ(field[0].stamina, stamina);
        EXPECT_EQ(hands.mouseAction, 0) << "the click is used up";
        // The urging lasts the four ticks until the next decision.
        ParadeTick(field, state, hands);
        EXPECT_EQ(field[0].paceGauge, std::min(before + 2 * c.rise, 100));
    }
}

// Whichever horse is let go, the player's shakes and clicks so far are
// forgotten; between releases they are kept for the player's own decision.
TEST(Parade, EveryHorsesReleaseClearsThePlayersMouse) {
    const int runners = 6, player = runners - 1;  // out last: every other release comes first
    RaceField field = ParadeField(runners, 0, player);
    ParadeState state;
    Rng rng(12);
    SetUpParade(field, state, rng);
    int releases = 0;
    for (int tick = 0; tick < 500 && Leader(field, player).state == kLeading; ++tick) {
        int walkingBackBefore = 0;
        for (int i = 0; i < runners; ++i) walkingBackBefore += Leader(field, i).state == kWalkingBack;
        ParadeHands hands;
        hands.mouseAction = 4;
        field.shakeTicks = 2;
        ParadeTick(field, state, hands);
        int walkingBack = 0;
        for (int i = 0; i < runners; ++i) walkingBack += Leader(field, i).state == kWalkingBack;
        const bool released = walkingBack > walkingBackBefore;
        releases += released;
        EXPECT_EQ(hands.mouseAction, released ? 0 : 4) << "tick " << tick;
        EXPECT_EQ(field.shakeTicks, released ? 0 : 2) << "tick " << tick;
    }
    EXPECT_EQ(releases, runners);
}

// The steering arrow is the player's: the catch does not set it straight.
TEST(Parade, TheCatchLeavesTheSteeringArrowAsThePlayerLeftIt) {
    for (const int venue : {0, 1}) {
        RaceField field = ParadeField(4, venue);
        ParadeState state;
        Rng rng(6);
        SetUpParade(field, state, rng);
        int guard = 0;
        while (Catcher(field, 0).state == kWaitingToCatch && ++guard < 3000) {
            ParadeHands hands;
            hands.cursor.dx = 200;  // held far to the right all the way
            ParadeTick(field, state, hands);
        }
        ASSERT_EQ(Catcher(field, 0).state, kLeadingToLine);
        EXPECT_EQ(field.steerDirection, venue == 0 ? kOutward : kInward) << "venue " << venue;
    }
}

// The outermost horse waits at the line-up until every other horse is in the gate or walking into it.
TEST(Parade, TheLastRunnerWaitsAt680UntilEveryOtherRunnerIsPastState5) {
    for (const int runners : {2, 9, 16}) {
        RaceField field = ParadeField(runners);
        ParadeState state;
        const int last = runners - 1;
        bool waitedWhileOthersWalked = false;
        const int ticks = RunParade(field, state, 11, nullptr, [&](const RaceField& f, const ParadeState&) {
            bool othersPast5 = true;
            for (int k = 0; k < last; ++k) othersPast5 = othersPast5 && Catcher(f, k).state > kToTheGate;
            if (Catcher(f, last).state == kInLine) {
                EXPECT_EQ(f[last].position, kLineUpPosition);
                if (!othersPast5) waitedWhileOthersWalked = true;
            }
            if (Catcher(f, last).state > kInLine && Catcher(f, last).state != kAttendantIdle) {
                EXPECT_TRUE(othersPast5) << "runner " << last << " left the line too early";
            }
        });
        ASSERT_GT(ticks, 0);
        EXPECT_TRUE(waitedWhileOthersWalked) << runners << " runners";
        ExpectEveryRunnerInTheGate(field);
    }
}

// The gauge panel comes in, fills, follows the gauges, empties and goes, in that order.
TEST(Parade, TheGaugePanelPhasesComeInOrder) {
    RaceField field = ParadeField(6);
    ParadeState state;
    std::vector<int> phases;
    std::vector<GaugePanelLook> looks;
    RunParade(field, state, 5, nullptr, [&](const RaceField& f, const ParadeState&) {
        ParadeState copy = state;
        looks.push_back(AdvanceGaugePanel(f, copy));
        state.gaugePanelPhase = copy.gaugePanelPhase;
        if (phases.empty() || phases.back() != state.gaugePanelPhase) phases.push_back(state.gaugePanelPhase);
    });
    std::vector<int> expected = {0, 1, 2};
    for (int p = 11; p <= kGaugePanelPhaseEnd; ++p) expected.push_back(p);
    EXPECT_EQ(phases, expected);

    // Slides in from nothing to the whole panel, shows it, and slides out to nothing.
    ASSERT_FALSE(looks.empty());
    EXPECT_EQ(looks.front().panelRows, 0);
    EXPECT_EQ(looks.back(), (GaugePanelLook{0, 0, 0, 0, 80 + 69}));
    int most = 0;
    for (const GaugePanelLook& look : looks) most = std::max(most, look.panelRows);
    EXPECT_EQ(most, kGaugePanelRows);
}

TEST(Parade, TheGaugePanelLooksByThePlayersPosition) {
    RaceField field = ParadeField(1);
    ParadeState state;
    Rng rng(2);
    SetUpParade(field, state, rng);
    struct Case {
        int32_t position;
        GaugePanelLook look;
        int phase;
    };
    // Willingness 100 and pace 50, with the target at 50.
    for (const Case& c : {Case{-101, {0, 0, 0, 0, 119}, 0},
                          Case{-80, {20, 0, 0, 0, 119}, 0},    // sliding down: 100 + position rows
                          Case{-55, {40, 0, 0, 0, 119}, 1},    // the empty panel
                          Case{-45, {40, 25, 25, 5, 119}, 1},  // k = 5: bars and marker grow
                          Case{-38, {40, 60, 50, 12, 119}, 1}, // k = 12: the pace bar is whole
                          Case{-20, {40, 101, 50, 14, 119}, 2}}) {
        field[0].position = c.position;
        state.targetPace = 50;
        EXPECT_EQ(AdvanceGaugePanel(field, state), c.look) << "at " << c.position;
        EXPECT_EQ(state.gaugePanelPhase, c.phase) << "at " << c.position;
    }
    // Caught with a willingness of 63: the bars shrink from there.
    field.attendants[0].state = kLeadingToLine;
    field[0].paceGauge = 70;
    state.keptMotivation = 63;
    state.targetPace = 80;
    EXPECT_EQ(AdvanceGaugePanel(field, state), (GaugePanelLook{40, 3 * 19, 7 * 9, 13, 149}));
    EXPECT_EQ(state.gaugePanelPhase, 11);
}

// Players who ride in every way, on both venues and with fields of every
// size: every parade ends with the field in the gate, without the starter.
TEST(Parade, EveryParadeEndsWithTheFieldInTheGate) {
    for (const int venue : {0, 1}) {
        for (const int runners : {1, 2, 7, 16}) {
            for (uint64_t seed = 1; seed <= 30; ++seed) {
                RaceField field = ParadeField(runners, venue, static_cast<int>(seed % runners));
                ParadeState state;
                Rng mouse(seed * 977);
                int steer = 0;
                const auto hands = [&](const RaceField&, const ParadeState&) {
                    ParadeHands h;
                    // Long spells of steering one way, shaking, pulling and clicking at random.
                    if (mouse.Next() < (seed % 2 ? 0.05 : 0.3)) steer = mouse.Below(3) - 1;
                    h.cursor.dx = steer * 200;
                    const double r = mouse.Next();
                    h.cursor.dy = r < 0.3 ? 40 : r < 0.5 ? -40 : 0;
                    if (mouse.Next() < 0.03) h.mouseAction = 3 + mouse.Below(2);
                    return h;
                };
                const int ticks = RunParade(field, state, seed, hands);
                ASSERT_GT(ticks, 0);
                EXPECT_LE(ticks, kParadeTickLimit) << "venue " << venue << ", " << runners << " runners, seed " << seed;
                ExpectEveryRunnerInTheGate(field);
            }
        }
    }
}

// A case the line-up rules alone leave stuck: the last horse waits at 680 m
// out of its lane, and a horse led up behind it is blocked by it exactly one
// length back. The waiting horse is brought out to its own lane and the led
// one into its own, and the parade goes on.
TEST(Parade, AHorseBlockedBehindTheWaitingLastHorseGetsThrough) {
    RaceField field = ParadeField(3, 0, 2);
    ParadeState state;
    Rng rng(4);
    SetUpParade(field, state, rng);
    for (int i = 0; i < 3; ++i) field.attendants[static_cast<size_t>(i + kLeaderSlotBase)].state = kWalkingBack;
    const auto put = [&](int i, int32_t position, int32_t lane, uint8_t catcherState, double speed) {
        field[i].position = position;
        field[i].lane = lane;
        field[i].paradeSpeed = speed;
        field[i].progress = 0;
        field.attendants[static_cast<size_t>(i)].state = catcherState;
        field.attendants[static_cast<size_t>(i)].x = catcherState == kDone ? 767 : position + 8;
    };
    put(0, kParadeGate, 0, kDone, 0);
    put(1, kLineUpPosition - kBodyLength, 11, kLeadingToLine, 2);
    put(2, kLineUpPosition, 4, kInLine, 0);
    ASSERT_EQ(SideCheck(field, 1, kAhead), 2);
    ParadeHands hands;
    bool ended = false;
    for (int t = 0; t < 1000 && !ended; ++t) ended = ParadeTick(field, state, hands).ended;
    EXPECT_TRUE(ended);
    ExpectEveryRunnerInTheGate(field);
}

// However the field got stuck, the starter ends a parade that runs too long.
TEST(Parade, TheStarterEndsAParadeThatRunsTooLong) {
    RaceField field = ParadeField(5);
    ParadeState state;
    Rng rng(9);
    SetUpParade(field, state, rng);
    ParadeHands hands;
    for (int t = 0; t < 300; ++t) ParadeTick(field, state, hands);
    state.ticks = kParadeTickLimit;
    EXPECT_TRUE(ParadeTick(field, state, hands).ended);
    ExpectEveryRunnerInTheGate(field);
}

}  // namespace
}  // namespace qr
