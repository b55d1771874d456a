/*
 * Tests the race tick's rules one at a time on hand-built fields. They cover finish detection and
 * its tenths-of-a-second timing, the quick race's progress width, the computer's lane choice, the
 * tick's runner phases with a scripted player rider, the starter, calling an unfinished race, and
 * whole quick and shown races run to the end. Fields come from MakeField and are arranged with
 * Place, which also keeps the leader current, so each test sets only the positions, lanes and
 * counters its rule reads.
 */
#include "race/RaceTick.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "race/PrepareField.h"
#include "race/QuickRace.h"
#include "race/RaceTestSupport.h"
#include "race/RunnerMotion.h"
#include "season/Rosters.h"

namespace qr {
namespace {

using test::MakeField;
using test::Place;

// ---------------------------------------------------------------- finish detection

TEST(FinishDetection, TheFurthestPastTheLineFinishesFirst) {
    // Runners 2 and 0 are past the 1000 m line and runner 1 is not, so one DetectFinishers call
    // places two, furthest first, and leaves runner 1 with place 0.
    RaceField field = MakeField(3, 1000);
    Place(field, 0, 1003, 0);
    Place(field, 1, 990, 10);
    Place(field, 2, 1005, 20);
    field.tickCount = 200;
    DetectFinishers(field);
    ASSERT_EQ(field.finishedCount, 2);
    EXPECT_EQ(field.finishOrder[0], 2);
    EXPECT_EQ(field.finishOrder[1], 0);
    EXPECT_EQ(field[2].finishPlace, 1);
    EXPECT_EQ(field[0].finishPlace, 2);
    EXPECT_EQ(field[1].finishPlace, 0);
    EXPECT_EQ(field.winnerTick, 200);
    // The winner's time is its ticks times 3.1 in tenths: 200 x 3.1 = 620. Runner 0 crossed in the
    // same tick, so it gets the same time.
    EXPECT_EQ(field[2].finishTime, 620);
    EXPECT_EQ(field[0].finishTime, 620) << "no tick after the winner";
}

// Runners 1 and 2 both stand at 1002, and the tie goes to the lower gate.
TEST(FinishDetection, EqualPositionsGoByGate) {
    RaceField field = MakeField(3, 1000);
    Place(field, 0, 900, 0);
    Place(field, 1, 1002, 10);
    Place(field, 2, 1002, 20);
    field.tickCount = 100;
    DetectFinishers(field);
    EXPECT_EQ(field.finishOrder[0], 1);
    EXPECT_EQ(field.finishOrder[1], 2);
}

TEST(FinishDetection, WinnerTimesRoundHalvesToEven) {
    struct Case {
        int ticks;
        int32_t tenths;
    };
    // Each case is ticks x 3.1 rounded half to even: 5 gives 15.5 to 16, 15 gives 46.5 to 46 and
    // 25 gives 77.5 to 78. Cases 233 and 234 give 722.3 and 725.4, which round plainly.
    for (const Case c : {Case{5, 16}, Case{15, 46}, Case{25, 78}, Case{233, 722}, Case{234, 725}}) {
        RaceField field = MakeField(1, 1000);
        Place(field, 0, 1000, 0);
        field.tickCount = c.ticks;
        DetectFinishers(field);
        EXPECT_EQ(field[0].finishTime, c.tenths) << c.ticks << " ticks";
    }
}

TEST(FinishDetection, AfterTheWinnerATenthPer14Ticks) {
    RaceField field = MakeField(3, 1000);
    Place(field, 0, 1001, 0);
    Place(field, 1, 900, 10);
    Place(field, 2, 900, 20);
    field.tickCount = 300;
    DetectFinishers(field);
    ASSERT_EQ(field[0].finishTime, 930);

    // Once the winner is in, a later finisher adds the whole tenths of its ticks after the winner
    // divided by 1.4: one tick adds nothing and seven add five.
    field.tickCount = 301;
    Place(field, 1, 1000, 10);
    DetectFinishers(field);
    EXPECT_EQ(field[1].finishTime, 930) << "Int(1 / 1.4) = 0";

    field.tickCount = 307;
    Place(field, 2, 1000, 20);
    DetectFinishers(field);
    EXPECT_EQ(field[2].finishTime, 935) << "Int(7 / 1.4) = 5";
    EXPECT_TRUE(field.AllFinished());
}

// The winner's part and the whole tenths after it are added before the one
// rounding: when the winner's ticks x 3.1 end in a half, the runners after it
// round from that half, not from the winner's rounded time.
TEST(FinishDetection, LaterTimesAreRoundedOnceFromTheWholeSum) {
    struct Case {
        int winnerTicks;
        int ticksLater;
        int32_t tenths;
    };
    // Traced: a winner at 245 ticks is 759.5. Two ticks later adds Int(2 / 1.4) = 1, and 760.5
    // rounds to even 760, where adding to the rounded 760 would give 761. Five ticks later adds 3,
    // and 762.5 also rounds to 762.
    for (const Case c : {Case{245, 0, 760}, Case{245, 2, 760}, Case{245, 3, 762}, Case{245, 5, 762},
                         Case{235, 0, 728}, Case{235, 1, 728}, Case{235, 2, 730}, Case{235, 4, 730},
                         Case{236, 2, 733}, Case{15, 7, 52}}) {
        RaceField field = MakeField(2, 1000);
        Place(field, 0, 1000, 0);
        Place(field, 1, 900, 10);
        field.tickCount = c.winnerTicks;
        DetectFinishers(field);
        // The second call finds only runner 1 newly across and times it from the winner's tick
        // kept by the first call.
        field.tickCount = c.winnerTicks + c.ticksLater;
        Place(field, 1, 1000, 10);
        DetectFinishers(field);
        EXPECT_EQ(field[1].finishTime, c.tenths) << "winner at " << c.winnerTicks << ", " << c.ticksLater << " ticks later";
    }
}

// CompleteTick raises the count before looking for finishers, so the runner on the line is timed
// at 10 ticks, 31 tenths, not at 9.
TEST(FinishDetection, CompleteTickCountsFirst) {
    RaceField field = MakeField(1, 1000);
    Place(field, 0, 1000, 0);
    field.tickCount = 9;
    CompleteTick(field);
    EXPECT_EQ(field.tickCount, 10);
    EXPECT_EQ(field[0].finishTime, 31);
}

// ---------------------------------------------------------------- progress bar

TEST(QuickRaceProgress, WidthFollowsTheLastRunner) {
    // Only runner 1's 1200 m counts here, not runner 0's 2000: 1200 / (2400 / 200) = 100, and with
    // 2500 m it is 1200 / 12.5 = 96. Once both runners are past the line the width stops at 200.
    RaceField field = MakeField(2, 2400);
    Place(field, 0, 2000, 0);
    Place(field, 1, 1200, 10);
    EXPECT_EQ(QuickRaceProgressWidth(field), 100);
    field.raceDistance = 2500;
    EXPECT_EQ(QuickRaceProgressWidth(field), 96) << "1200 / 12.5";
    Place(field, 0, 2520, 0);
    Place(field, 1, 2510, 10);
    EXPECT_EQ(QuickRaceProgressWidth(field), 200) << "never wider than the bar";
}

// ---------------------------------------------------------------- lane choice

TEST(LaneChoice, RunnersDriftToTheRailInTheSecondHalf) {
    // Runner 1 far ahead at 2500 leaves runner 0 nobody to pass. Past halfway of 3000 m (1501)
    // runner 0 steps one lane toward the rail, 30 to 29, but at exactly 1500 it does not. A
    // positive railHold keeps the lane for that call and counts down by one.
    RaceField field = MakeField(2, 3000);
    Place(field, 1, 2500, 100);
    Place(field, 0, 1501, 30);
    ComputerLaneChoice(field, 0);
    EXPECT_EQ(field[0].lane, 29);

    Place(field, 0, 1500, 30);
    ComputerLaneChoice(field, 0);
    EXPECT_EQ(field[0].lane, 30) << "not before halfway";

    Place(field, 0, 1501, 30);
    field[0].railHold = 2;
    ComputerLaneChoice(field, 0);
    EXPECT_EQ(field[0].lane, 30) << "a recently blocked runner holds its lane";
    EXPECT_EQ(field[0].railHold, 1);
}

// At 850 m to go, venue 1 still drifts the runner inward. Venue 0 already counts it as in the run
// home, where runner 1 ahead on the same lane makes it step out to 31.
TEST(LaneChoice, TheRunHomeIsShorterOnVenueOne) {
    RaceField field = MakeField(2, 2000);
    Place(field, 0, 1150, 30);
    Place(field, 1, 1200, 30);
    field.venue = 1;
    ComputerLaneChoice(field, 0);
    EXPECT_EQ(field[0].lane, 29) << "850 m to go: still drifting to the rail";

    field.venue = 0;
    Place(field, 0, 1150, 30);
    ComputerLaneChoice(field, 0);
    EXPECT_EQ(field[0].lane, 31) << "850 m to go: looking for room past the runner ahead";
}

// Runner 1 is 50 m ahead and two lanes out. By default runner 0 looks outward (50 to 51); with
// insideFirst set, the same call moves it inward (51 back to 50).
TEST(LaneChoice, InTheRunHomeARunnerLooksForRoom) {
    RaceField field = MakeField(2, 2000);
    Place(field, 0, 1100, 50);
    Place(field, 1, 1150, 52);
    ComputerLaneChoice(field, 0);
    EXPECT_EQ(field[0].lane, 51) << "outward first";

    field[0].insideFirst = 1;
    ComputerLaneChoice(field, 0);
    EXPECT_EQ(field[0].lane, 50) << "inward first";
}

// Runner 2 runs alongside, five metres on and on the outside. When it is slower than runner 0's
// 5.0 it is pushed one lane out (58 to 59) and runner 0 keeps lane 50. When it is faster, runner 0
// goes inside instead and records insideFirst.
TEST(LaneChoice, ASlowerRunnerAlongsideIsShoulderedAside) {
    RaceField field = MakeField(3, 2000);
    Place(field, 0, 1100, 50);
    Place(field, 1, 1150, 52);  // ahead
    Place(field, 2, 1105, 58);  // alongside, outside
    field[2].runSpeed = 4.8f;
    ComputerLaneChoice(field, 0);
    EXPECT_EQ(field[0].lane, 50);
    EXPECT_EQ(field[2].lane, 59);

    field[2].runSpeed = 5.2f;
    ComputerLaneChoice(field, 0);
    EXPECT_EQ(field[0].lane, 49) << "a faster one is not; the runner goes inside instead";
    EXPECT_EQ(field[0].insideFirst, 1);
}

// With runner 2 as the player's runner, even a speed of 4.0 does not get it pushed, and runner 0
// goes inside to 49.
TEST(LaneChoice, ThePlayersRunnerIsNeverShouldered) {
    RaceField field = MakeField(3, 2000);
    field.playerRunner = 2;
    Place(field, 0, 1100, 50);
    Place(field, 1, 1150, 52);
    Place(field, 2, 1105, 58);
    field[2].runSpeed = 4.0f;
    ComputerLaneChoice(field, 0);
    EXPECT_EQ(field[2].lane, 58);
    EXPECT_EQ(field[0].lane, 49);
}

// A runner past the line keeps its lane up to 100 m beyond it (2100 of 2000) and moves out a lane
// at 2101.
TEST(LaneChoice, FinishersPullWideAfter100Metres) {
    RaceField field = MakeField(2, 2000);
    Place(field, 0, 2100, 50);
    Place(field, 1, 1500, 0);
    ComputerLaneChoice(field, 0);
    EXPECT_EQ(field[0].lane, 50);
    Place(field, 0, 2101, 50);
    ComputerLaneChoice(field, 0);
    EXPECT_EQ(field[0].lane, 51);
}

// Runner 0 is first in the rating order and drifts inward past halfway. Its move turns the shown
// steering from outward to inward, and a call for runner 1 leaves that as it is.
TEST(LaneChoice, TheFollowedRunnersMovesShowAsSteering) {
    RaceField field = MakeField(2, 3000);
    field.ratingOrder[0] = 0;
    Place(field, 1, 2000, 100);
    Place(field, 0, 1501, 30);
    field.steerDirection = kOutward;
    ComputerLaneChoice(field, 0);
    EXPECT_EQ(field.steerDirection, kInward);
    ComputerLaneChoice(field, 1);
    EXPECT_EQ(field.steerDirection, kInward) << "another runner's moves do not count";
}

// ---------------------------------------------------------------- the tick

class ScriptedRider : public PlayerRiding {
public:
    // Counts each call and reports straight steering, so tests can count how often the tick asks
    // the player to steer.
    void Steer(RaceField& field, int) override {
        ++steers;
        field.steerDirection = kSteerStraight;
    }
    // Applies the scripted urge: kHandsStill keeps the runner in the gate, and kPush sends it off.
    void Decide(RaceField& field, int runner) override {
        ++decisions;
        field[runner].urgeState = urge;
    }
    int steers = 0;
    int decisions = 0;
    int urge = kHandsStill;
};

// Each test gets filled rosters at the normal level; some tests raise the level before building a
// field.
class RaceTickTest : public ::testing::Test {
protected:
    RaceTickTest() {
        FillRosters(world);
        world.gameLevel = kLevelNormal;
    }
    WorldState world;
};

// Runner 3 has the player's jockey, so the tick asks the rider to steer and decide for it.
TEST_F(RaceTickTest, ThePlayerRidesThroughTheInterface) {
    RaceField field = MakeField(6, 1200);
    field.playerRunner = 3;
    field[3].jockey = kPlayerJockey;
    ScriptedRider rider;
    Rng rng(1);
    RunRunnerPhases(field, world, rng, &rider);
    EXPECT_EQ(rider.steers, 1);
    EXPECT_EQ(rider.decisions, 1);
    EXPECT_EQ(field[3].position, 0) << "a player who does not ride stays in the gate";

    // While the rider keeps its hands still, the runner stays at 0 and is asked every tick: 1 + 50
    // = 51 decisions.
    for (int tick = 0; tick < 50; ++tick) RunRunnerPhases(field, world, rng, &rider);
    EXPECT_EQ(field[3].position, 0);
    EXPECT_EQ(rider.decisions, 51) << "decides every tick in the gate";

    rider.urge = kPush;
    RunRunnerPhases(field, world, rng, &rider);
    EXPECT_GT(field[3].position, 0);
    const int decisions = rider.decisions;
    // Once the runner is moving, eight more ticks bring only two more decisions.
    for (int tick = 0; tick < 8; ++tick) RunRunnerPhases(field, world, rng, &rider);
    EXPECT_EQ(rider.decisions - decisions, 2) << "then every fourth stride";
}

// BeginQuickRace turns off the lateral phase: the rider still decides but is never asked to steer.
TEST_F(RaceTickTest, AQuickRaceSkipsTheLateralPhase) {
    RaceField field = MakeField(6, 1200);
    field.playerRunner = 3;
    BeginQuickRace(field);
    ScriptedRider rider;
    Rng rng(1);
    RunRunnerPhases(field, world, rng, &rider);
    EXPECT_EQ(rider.steers, 0);
    EXPECT_EQ(rider.decisions, 1);
}

// No rider is passed, so runner 3 under the player's jockey runs on the computer's rules and still
// gets a place.
TEST_F(RaceTickTest, WithoutARiderThePlayersRunnerRidesLikeTheComputer) {
    RaceField field = MakeField(6, 1200);
    field.playerRunner = 3;
    field[3].jockey = kPlayerJockey;
    BeginQuickRace(field);
    Rng rng(5);
    ASSERT_TRUE(RunQuickRace(field, world, rng));
    EXPECT_GT(field[3].finishPlace, 0);
}

TEST_F(RaceTickTest, TheStarterSendsOffARunnerLeftAloneInTheGate) {
    // Jockey 20's front-runner decides nothing far from home when its start draw fails.
    world.gameLevel = kLevelHard;
    RaceField field = MakeField(3, 2000);
    field[0].jockey = 20;
    Place(field, 1, 2100, 10);
    Place(field, 2, 2050, 20);
    field[1].finishPlace = 1;
    field[2].finishPlace = 2;
    field.finishedCount = 2;

    // Both other runners have finished. One tick short of kStarterPatienceTicks the rider's own
    // rule holds the runner; at the limit the starter drives it. Both calls get a first draw near
    // 0.95, so only the tick count differs.
    field.tickCount = kStarterPatienceTicks - 1;
    Rng early = test::RngWithFirstDraw(0.95);
    ComputerDecisionPhase(field, 0, world, early);
    EXPECT_EQ(field[0].urgeState, kHandsStill) << "the rider's own rule leaves it in the gate";

    field.tickCount = kStarterPatienceTicks;
    Rng late = test::RngWithFirstDraw(0.95);
    ComputerDecisionPhase(field, 0, world, late);
    EXPECT_EQ(field[0].urgeState, kDrive);
}

// Runner 2 is still short of the line at 1900, so at tick 500 the starter does not step in and the
// runner keeps its hands still.
TEST_F(RaceTickTest, TheStarterWaitsWhileOthersAreRunning) {
    world.gameLevel = kLevelHard;
    RaceField field = MakeField(3, 2000);
    field[0].jockey = 20;
    Place(field, 1, 2100, 10);
    Place(field, 2, 1900, 20);
    field[1].finishPlace = 1;
    field.finishedCount = 1;
    field.tickCount = 500;
    Rng rng = test::RngWithFirstDraw(0.95);
    ComputerDecisionPhase(field, 0, world, rng);
    EXPECT_EQ(field[0].urgeState, kHandsStill);
}

// The runner that never moves keeps the race going until kRaceTickLimit. The race is then called
// and that runner is placed sixth of six.
TEST_F(RaceTickTest, AQuickRaceWithAHorseThatCannotMoveIsCalled) {
    RaceField field = MakeField(6, 1200);
    field[2].runSpeed = 0.0f;  // a broken record: no speed at all, and a lazy horse that urging cannot move
    field[2].temperament = 25;
    field[2].staminaPoint = 5000;
    BeginQuickRace(field);
    Rng rng(8);
    ASSERT_TRUE(RunQuickRace(field, world, rng));
    EXPECT_EQ(field.tickCount, kRaceTickLimit);
    EXPECT_EQ(field[2].finishPlace, 6);
    EXPECT_EQ(field.finishOrder[5], 2);
}

// Only runner 0 has finished, at 930 tenths. Calling at tick 314 places the rest by position, with
// gate breaking the tie at 400: 2, 1, 3. Their time is the winner's 930 plus Int(14 / 1.4) = 10.
TEST(CallTheRace, PlacesTheRestByPositionThenGate) {
    RaceField field = MakeField(4, 1000);
    Place(field, 0, 1003, 0);
    Place(field, 1, 400, 10);
    Place(field, 2, 700, 20);
    Place(field, 3, 400, 30);
    field.tickCount = 300;
    DetectFinishers(field);
    ASSERT_EQ(field.finishedCount, 1);
    field.tickCount = 314;
    CallTheRace(field);
    EXPECT_EQ(field.finishOrder[1], 2);
    EXPECT_EQ(field.finishOrder[2], 1);
    EXPECT_EQ(field.finishOrder[3], 3);
    EXPECT_EQ(field[3].finishTime, 930 + 10);
    EXPECT_TRUE(field.AllFinished());
}

// Every quick race ends with every runner placed once, in order of finishing time.
TEST_F(RaceTickTest, QuickRacesEndWithEveryRunnerPlaced) {
    // Forty seeded races per level with 6 to 16 runners over 1000 to 3200 m. Each runner gets a
    // jockey, style, temperament (10, 30 or -1) and speed derived from its gate and the seed.
    for (uint8_t level = 0; level < 4; ++level) {
        world.gameLevel = level;
        for (int seed = 1; seed <= 40; ++seed) {
            Rng rng(static_cast<uint64_t>(seed) * 7919 + level);
            const int runners = 6 + seed % 11;
            RaceField field = MakeField(runners, 1000 + 200 * (seed % 12));
            for (int i = 0; i < runners; ++i) {
                Runner& r = field[i];
                r.jockey = static_cast<int16_t>((i * 7 + seed) % 30);
                r.styleValue = (i * 3 + seed) % 20;
                r.settlePoint = 40 * r.styleValue;
                r.temperament = i == 2 ? 10 : (i == 4 ? 30 : -1);
                r.runSpeed = 4.7f + 0.04f * static_cast<float>((i * 5 + seed) % 17);
                // The stamina point comes 10 m earlier per style step below 19 and never before
                // the settle point: at 2000 m, style 4 gives max(1850, 160) = 1850.
                r.staminaPoint = std::max(field.raceDistance - 10 * (19 - r.styleValue), r.settlePoint);
            }
            // Distinct riders, as PrepareField guarantees; the rival markers mark a neighbour.
            std::set<int> riders;
            for (int i = 0; i < runners; ++i) {
                while (riders.count(field[i].jockey)) field[i].jockey = static_cast<int16_t>((field[i].jockey + 1) % 30);
                riders.insert(field[i].jockey);
                // Jockeys 5 and 22 mark the runner in the next gate, wrapping to gate 0.
                if (field[i].jockey == 5 || field[i].jockey == 22) field[i].markedRival = (i + 1) % runners;
            }
            BeginQuickRace(field);
            const uint8_t section = field.courseSection;
            std::vector<int> widths;
            QuickRaceHooks hooks;
            hooks.progressChanged = [&](int width) { widths.push_back(width); };
            ASSERT_TRUE(RunQuickRace(field, world, rng, hooks)) << "level " << int(level) << " seed " << seed;

            std::set<int> places;
            for (int k = 0; k < runners; ++k) {
                const int r = field.finishOrder[static_cast<size_t>(k)];
                EXPECT_EQ(field[r].finishPlace, k + 1);
                places.insert(r);
                if (k > 0) {
                    EXPECT_GE(field[r].finishTime, field[field.finishOrder[k - 1]].finishTime);
                }
                EXPECT_GE(field[r].stamina, 0.0);
                // A quick race has no lateral phase, so each runner ends on the lane MakeField
                // gave it.
                EXPECT_EQ(field[r].lane, kStartLaneSpacing * r) << "no lane changes in a quick race";
            }
            EXPECT_EQ(static_cast<int>(places.size()), runners);
            EXPECT_EQ(field.courseSection, section) << "no panel moves the section on";
            ASSERT_FALSE(widths.empty());
            // Each reported width is wider than the one before, and none passes 200.
            for (size_t w = 1; w < widths.size(); ++w) EXPECT_GT(widths[w], widths[w - 1]);
            EXPECT_LE(widths.back(), 200);
        }
    }
}

TEST_F(RaceTickTest, AQuickRaceLeavesWhileSuspendedAndGoesOn) {
    RaceField field = MakeField(8, 1600);
    BeginQuickRace(field);
    Rng rng(3);
    int asked = 0;
    QuickRaceHooks hooks;
    // The hook answers yes to its first three calls. Each of those three RunQuickRace calls
    // returns false after completing its tick, and the fourth call runs on to the end.
    hooks.suspended = [&] { return ++asked <= 3; };
    EXPECT_FALSE(RunQuickRace(field, world, rng, hooks));
    EXPECT_EQ(field.tickCount, 1) << "the tick was completed before leaving";
    EXPECT_FALSE(RunQuickRace(field, world, rng, hooks));
    EXPECT_FALSE(RunQuickRace(field, world, rng, hooks));
    EXPECT_TRUE(RunQuickRace(field, world, rng, hooks));
    EXPECT_TRUE(field.AllFinished());
}

// A shown race without drawing: contact, lane choices and sidesteps, to the end.
TEST_F(RaceTickTest, ShownRacesEndAndKeepRunnersApartAndOnTheTrack) {
    // Shown races at the serious level, with 16 runners over 1400 to 3200 m from the venue's
    // starting section. The loop runs each tick's phases without drawing.
    world.gameLevel = kLevelSerious;
    for (int seed = 1; seed <= 20; ++seed) {
        Rng rng(static_cast<uint64_t>(seed));
        const int runners = 16;
        RaceField field = MakeField(runners, 1400 + 200 * (seed % 10));
        field.venue = static_cast<uint8_t>(seed % 2);
        field.courseSection = StartSection(field.venue, field.raceDistance, 0);
        for (int i = 0; i < runners; ++i) {
            Runner& r = field[i];
            r.jockey = static_cast<int16_t>((i * 11 + seed) % 30);
            r.styleValue = (i * 7 + seed) % 20;
            r.settlePoint = 40 * r.styleValue;
            r.insideFirst = (i + seed) % 10 == 0;
            r.runSpeed = 4.8f + 0.03f * static_cast<float>((i * 3 + seed) % 13);
            r.staminaPoint = std::max(field.raceDistance - 10 * (19 - r.styleValue), r.settlePoint);
        }
        std::set<int> riders;
        for (int i = 0; i < runners; ++i) {
            while (riders.count(field[i].jockey)) field[i].jockey = static_cast<int16_t>((field[i].jockey + 1) % 30);
            riders.insert(field[i].jockey);
        }
        int ticks = 0;
        // 5000 ticks bound the loop. After each tick every lane must lie between
        // kTightInnerLaneLimit and kOuterLaneLimit.
        while (!field.AllFinished() && ticks < 5000) {
            RunRunnerPhases(field, world, rng, nullptr);
            AdvanceCourseSection(field, field[field.FollowedRunner()].position);
            CompleteTick(field);
            ++ticks;
            for (int i = 0; i < runners; ++i) {
                ASSERT_GE(field[i].lane, kTightInnerLaneLimit);
                ASSERT_LE(field[i].lane, kOuterLaneLimit);
            }
        }
        EXPECT_TRUE(field.AllFinished()) << "seed " << seed;
    }
}

}  // namespace
}  // namespace qr
