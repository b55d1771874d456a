/*
 * Tests how runners move. MoveRunner sets one tick's distance, stamina, stamina point, speed,
 * chase gap and leader. SideCheck decides whether a one-metre or one-lane step is blocked, and
 * StepForward moves a runner one metre, sidestepping when the way is blocked. RunnerAhead finds a
 * runner in front, and AdvanceCourseSection and IsCornerSection track the bends. Fields are built
 * with MakeField and runners set with Place. noContact is set wherever only the motion arithmetic
 * is under test, so that blocking does not shorten the distance.
 */
#include "race/RunnerMotion.h"

#include <gtest/gtest.h>

#include "race/RaceTestSupport.h"
#include "support/NamedCase.h"

namespace qr {
namespace {

using test::PrintTo;

using test::MakeField;
using test::Place;

// ---------------------------------------------------------------- one tick of motion

// One runner's state before a tick, with the leader (runner 1) at leaderPosition,
// and what the tick must make of it. Positions are measured without contact.
struct MotionCase {
    // One case of the MoveRunner table. The defaults give a plain horse with base speed 5, 1400 m
    // short of its stamina point, so unchanged fields read as 5 m and no stamina change.
    const char* what;
    int styleValue = 0;
    // The cases use 5 for an eager horse and 25 for a lazy one; the default -1 is neither.
    int temperament = -1;
    int urgeState = kHandsStill;
    int whipLevel = 0;
    double stamina = 100.0;
    // Stamina at the moment of the whip; the whip cases build their expected distance and stamina
    // from this and the chase gap.
    double staminaAtWhip = 100.0;
    double chaseGap = 0.0;
    float runSpeed = 5.0f;
    int32_t position = 500;
    // Once a runner is past this position it slows in proportion to the distance past it.
    int32_t staminaPoint = 1900;
    int32_t leaderPosition = 1000;
    int lane = 0;
    int venue = 0;
    int section = 7;
    // expected
    double distance = 0.0;       // metres of the tick, whole and fraction together
    double staminaAfter = 100.0;
    // Sentinels -1 and 0.0f mean the value is expected to stay as set, so only the cases that
    // change it need to name it.
    int32_t staminaPointAfter = -1;  // -1: unchanged
    float runSpeedAfter = 0.0f;      // 0: unchanged
};

class MoveRunnerTest : public ::testing::TestWithParam<MotionCase> {};

TEST_P(MoveRunnerTest, DistanceStaminaAndSpeed) {
    const MotionCase& c = GetParam();
    RaceField field = MakeField(2, 2000);
    field.noContact = true;
    field.venue = static_cast<uint8_t>(c.venue);
    field.courseSection = static_cast<uint8_t>(c.section);
    Runner& r = field[0];
    r.styleValue = c.styleValue;
    // The settle point is 40 × styleValue; for the deep closer with styleValue 19 that is 760. It
    // holds back while the leader at 380 is short of that point.
    r.settlePoint = 40 * c.styleValue;
    r.temperament = c.temperament;
    r.urgeState = c.urgeState;
    r.whipLevel = c.whipLevel;
    r.stamina = c.stamina;
    r.staminaAtWhip = c.staminaAtWhip;
    r.chaseGap = c.chaseGap;
    r.runSpeed = c.runSpeed;
    r.staminaPoint = c.staminaPoint;
    Place(field, 0, c.position, c.lane);
    // Runner 1 is placed 100 lanes away, so it acts only as the leader and never touches runner 0.
    Place(field, 1, c.leaderPosition, 100);

    MoveRunner(field, 0);

    // The whole metres gained plus the carried fraction must equal the tick's distance, so for
    // example 5.5 m can appear as 5 whole metres plus 0.5.
    EXPECT_NEAR(r.position - c.position + r.progress, c.distance, 1e-6) << c.what;
    EXPECT_NEAR(r.stamina, c.staminaAfter, 1e-6) << c.what;
    EXPECT_EQ(r.staminaPoint, c.staminaPointAfter < 0 ? c.staminaPoint : c.staminaPointAfter) << c.what;
    EXPECT_FLOAT_EQ(r.runSpeed, c.runSpeedAfter == 0.0f ? c.runSpeed : c.runSpeedAfter) << c.what;
    // Every case starts from the same stride frame and expects 1 after a single move.
    EXPECT_EQ(r.strideFrame, 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveRunnerTest,
    ::testing::Values(
        MotionCase{.what = "before the stamina point: base speed plus the push",
                   .urgeState = kDrive, .distance = 5.5, .staminaAfter = 99.5},
        MotionCase{.what = "200 m past the stamina point: a fifth of the speed is lost",
                   .position = 1500, .staminaPoint = 1300, .leaderPosition = 1600, .distance = 4.0},
        MotionCase{.what = "500 m past the stamina point: 2.5 m raised to the floor of 3",
                   .position = 1500, .staminaPoint = 1000, .leaderPosition = 1600, .distance = 3.0},
        MotionCase{.what = "the gain is added before the floor",
                   .urgeState = kDrive, .position = 1500, .staminaPoint = 1000, .leaderPosition = 1600,
                   .distance = 3.5, .staminaAfter = 99.5},
        MotionCase{.what = "a deep closer holds back until the leader passes its settle point",
                   .styleValue = 19, .runSpeed = 4.0f, .position = 300, .leaderPosition = 380, .distance = 3.0},
        MotionCase{.what = "a front-runner never holds back",
                   .styleValue = 0, .position = 50, .leaderPosition = 100, .distance = 5.0},
        MotionCase{.what = "with the leader still in the gate everybody runs at full speed",
                   .styleValue = 19, .position = 0, .leaderPosition = 0, .distance = 5.0},
        MotionCase{.what = "an eager horse pushed in the first 40 m costs no stamina",
                   .temperament = 5, .urgeState = kPush, .position = 30, .distance = 5.5},
        MotionCase{.what = "an eager horse pushed costs what it gains",
                   .temperament = 5, .urgeState = kPush, .position = 50, .distance = 5.5, .staminaAfter = 99.5},
        MotionCase{.what = "an eager horse restrained gains nothing and costs nothing",
                   .temperament = 5, .urgeState = kRestrain, .distance = 5.0},
        MotionCase{.what = "an eager horse left alone still pulls",
                   .temperament = 5, .urgeState = kHandsStill, .distance = 5.25, .staminaAfter = 99.75},
        MotionCase{.what = "a lazy horse left alone loses half a metre",
                   .temperament = 25, .urgeState = kHandsStill, .distance = 4.5},
        MotionCase{.what = "a lazy horse driven gains nothing and costs nothing",
                   .temperament = 25, .urgeState = kDrive, .distance = 5.0},
        MotionCase{.what = "a plain horse restrained loses a quarter",
                   .urgeState = kRestrain, .distance = 4.75},
        MotionCase{.what = "shoulder-whip riding after the first whip",
                   .styleValue = 10, .urgeState = kShoulderWhipRiding, .whipLevel = 1, .stamina = 150.0,
                   .staminaAtWhip = 80.0, .chaseGap = 30.0, .leaderPosition = 1000,
                   .distance = 5.0 + 0.75 * 0.8 + 80.0 / 200.0, .staminaAfter = 150.0 - 2.75},
        MotionCase{.what = "whip riding after the full whip",
                   .styleValue = 10, .urgeState = kWhipRiding, .whipLevel = 2, .stamina = 200.0,
                   .chaseGap = 30.0, .distance = 5.0 + 1.0 + 80.0 / 100.0, .staminaAfter = 195.0},
        MotionCase{.what = "an eager horse after the whip runs like a plain one",
                   .temperament = 5, .urgeState = kHandsStill, .whipLevel = 1, .stamina = 150.0,
                   .distance = 5.0, .staminaAfter = 148.0},
        MotionCase{.what = "running out before the race has settled slows the runner for good",
                   .styleValue = 10, .urgeState = kDrive, .stamina = 0.5, .position = 150,
                   .leaderPosition = 200, .distance = 5.0 * 0.75 + 0.5, .staminaAfter = 0.0,
                   .staminaPointAfter = 150, .runSpeedAfter = 3.75f},
        MotionCase{.what = "running out after the race has settled keeps the speed",
                   .urgeState = kDrive, .stamina = 0.5, .position = 900, .leaderPosition = 1000,
                   .distance = 5.5, .staminaAfter = 0.0, .staminaPointAfter = 900},
        MotionCase{.what = "an exhausted runner left alone fades 3 m of its stamina point",
                   .stamina = 0.0, .position = 1200, .staminaPoint = 1000, .leaderPosition = 1300,
                   .distance = 5.0 * (1.0 - 203.0 / 2000.0), .staminaAfter = 0.0, .staminaPointAfter = 997},
        MotionCase{.what = "an exhausted runner ridden out keeps its stamina point",
                   .urgeState = kPush, .stamina = 0.0, .position = 1200, .staminaPoint = 1000,
                   .leaderPosition = 1300, .distance = 4.5, .staminaAfter = 0.0},
        MotionCase{.what = "an exhausted runner never drops below 3 m",
                   .stamina = 0.0, .position = 1900, .staminaPoint = 100, .leaderPosition = 1950,
                   .distance = 3.0, .staminaAfter = 0.0, .staminaPointAfter = 97},
        MotionCase{.what = "the stamina point does not fade below 0",
                   .stamina = 0.0, .position = 100, .staminaPoint = 2, .leaderPosition = 1000,
                   .distance = 4.75, .staminaAfter = 0.0, .staminaPointAfter = 0},
        MotionCase{.what = "a corner of venue 0 costs lane / 1000",
                   .lane = 100, .venue = 0, .section = 2, .distance = 4.5},
        MotionCase{.what = "a corner of venue 1",
                   .lane = 50, .venue = 1, .section = 5, .distance = 4.75},
        MotionCase{.what = "the start stretch of venue 1 is not a corner",
                   .lane = 50, .venue = 1, .section = 3, .distance = 5.0},
        MotionCase{.what = "a straight of venue 0 is not a corner",
                   .lane = 100, .venue = 0, .section = 7, .distance = 5.0}));

// The chase gap is the distance to the leader, capped at 10 × (styleValue + 1), which is 30 for
// styleValue 2. Once whipLevel is set it no longer changes.
TEST(MoveRunner, ChaseGapFollowsTheLeaderUpToItsCapUntilTheWhip) {
    RaceField field = MakeField(2);
    field.noContact = true;
    field[0].styleValue = 2;
    Place(field, 0, 500, 0);
    Place(field, 1, 520, 10);
    MoveRunner(field, 0);
    EXPECT_EQ(field[0].chaseGap, 20.0);

    Place(field, 1, 600, 10);
    MoveRunner(field, 0);
    EXPECT_EQ(field[0].chaseGap, 30.0) << "capped at 10 x (styleValue + 1)";

    field[0].whipLevel = 1;
    Place(field, 1, 520, 10);
    MoveRunner(field, 0);
    EXPECT_EQ(field[0].chaseGap, 30.0) << "frozen once whipped";
}

// At speed 4.4 from 100 the runner reaches 104.4: 104 whole metres with 0.4 carried. The next tick
// adds 0.4 to that for 108.8, so the fraction keeps building across ticks. Passing runner 1 at 102
// makes runner 0 the leader.
TEST(MoveRunner, CarriesTheFractionAndMovesTheLeader) {
    RaceField field = MakeField(2);
    field.noContact = true;
    field[0].runSpeed = 4.4f;
    Place(field, 0, 100, 0);
    Place(field, 1, 102, 10);
    MoveRunner(field, 0);
    EXPECT_EQ(field[0].position, 104);
    EXPECT_NEAR(field[0].progress, 0.4, 1e-6);
    EXPECT_EQ(field.leader, 0);
    MoveRunner(field, 0);
    EXPECT_EQ(field[0].position, 108);
    EXPECT_NEAR(field[0].progress, 0.8, 1e-6);
}

// Runner 1 ends level with runner 0 at 105; only passing changes the leader, so runner 0 keeps it.
TEST(MoveRunner, ATieKeepsTheOldLeader) {
    RaceField field = MakeField(2);
    field.noContact = true;
    field[1].runSpeed = 5.0f;
    Place(field, 0, 105, 0);
    Place(field, 1, 100, 10);
    MoveRunner(field, 1);
    EXPECT_EQ(field[1].position, 105);
    EXPECT_EQ(field.leader, 0);
}

// ---------------------------------------------------------------- blocking

TEST(SideCheck, ARunner14MetresAheadInTheLaneBandBlocks) {
    // SideCheck returns 1 for blocked, 0 for clear and -1 for a move not allowed at all. Ahead
    // means exactly 14 m in front with a lane difference below the clearance: 5 lanes blocks
    // against a clearance of 10, 10 lanes does not.
    RaceField field = MakeField(2);
    Place(field, 0, 100, 50);
    Place(field, 1, 114, 55);
    EXPECT_EQ(SideCheck(field, 0, kAhead), 1) << "clearance 10";
    Place(field, 1, 115, 55);
    EXPECT_EQ(SideCheck(field, 0, kAhead), 0) << "only exactly one body ahead blocks";
    Place(field, 1, 114, 60);
    EXPECT_EQ(SideCheck(field, 0, kAhead), 0) << "10 lanes apart is clear";
    Place(field, 1, 114, 55);
    Place(field, 0, 128, 50);
    // Behind mirrors ahead: the other runner is exactly 14 m back, at 114 against 128.
    EXPECT_EQ(SideCheck(field, 0, kBehind), 1);
}

// Clearance drops from 10 to 5 for a kTightRider jockey, for the player's runner, and for every
// runner once the leader is in its final 600 m. A lane difference of 4 still blocks.
TEST(SideCheck, TightRidersPassAtClearanceFive) {
    RaceField field = MakeField(3);
    Place(field, 0, 100, 50);
    Place(field, 1, 114, 55);
    Place(field, 2, 300, 120);
    ASSERT_EQ(SideCheck(field, 0, kAhead), 1);

    field[0].jockey = kTightRider;
    EXPECT_EQ(SideCheck(field, 0, kAhead), 0) << "jockey 1 rides tight";
    field[0].jockey = 10;

    field.playerRunner = 0;
    EXPECT_EQ(SideCheck(field, 0, kAhead), 0) << "the player's runner rides tight";
    field.playerRunner = kNoPlayerRunner;

    // Moving runner 2 to 1401 makes it the leader in its last 600 m, which tightens the clearance
    // for runner 0 too.
    Place(field, 2, 1401, 120);
    EXPECT_EQ(SideCheck(field, 0, kAhead), 0) << "everybody rides tight in the leader's final 600 m";
    Place(field, 1, 114, 54);
    EXPECT_EQ(SideCheck(field, 0, kAhead), 1) << "closer than 5 lanes still blocks";
}

// Sideways blockers sit within 13 m ahead or behind. They must be on the side the runner is moving
// to and within the clearance in lanes; at 14 m a runner counts as ahead, not alongside.
TEST(SideCheck, SidewaysBlockersAreAlongsideWithinTheClearance) {
    RaceField field = MakeField(2);
    Place(field, 0, 100, 50);
    Place(field, 1, 113, 40);
    EXPECT_EQ(SideCheck(field, 0, kInward), 1);
    EXPECT_EQ(SideCheck(field, 0, kOutward), 0);
    Place(field, 1, 114, 40);
    EXPECT_EQ(SideCheck(field, 0, kInward), 0) << "a full body ahead is not alongside";
    Place(field, 1, 87, 60);
    EXPECT_EQ(SideCheck(field, 0, kOutward), 1);
    Place(field, 1, 87, 61);
    EXPECT_EQ(SideCheck(field, 0, kOutward), 0);
}

// Up to and including position 25, inward and outward moves return -1; forward checks run from the
// start.
TEST(SideCheck, NoSideMovesInTheFirst25Metres) {
    RaceField field = MakeField(2);
    Place(field, 1, 500, 150);
    Place(field, 0, 25, 50);
    EXPECT_EQ(SideCheck(field, 0, kInward), -1);
    EXPECT_EQ(SideCheck(field, 0, kOutward), -1);
    EXPECT_EQ(SideCheck(field, 0, kAhead), 0) << "forward moves are always checked";
    Place(field, 0, 26, 50);
    EXPECT_EQ(SideCheck(field, 0, kInward), 0);
    EXPECT_EQ(SideCheck(field, 0, kOutward), 0);
}

// Lane 0 is the inner limit for normal runners, and -5 for tight ones. Lane 159 is the outer
// limit, since a move outward from there would pass it.
TEST(SideCheck, LaneLimits) {
    RaceField field = MakeField(2);
    Place(field, 1, 900, 150);
    Place(field, 0, 100, 0);
    EXPECT_EQ(SideCheck(field, 0, kInward), -1) << "a normal runner stays outside the rail";
    field[0].jockey = kTightRider;
    EXPECT_EQ(SideCheck(field, 0, kInward), 0) << "a tight runner squeezes inside";
    Place(field, 0, 100, -5);
    EXPECT_EQ(SideCheck(field, 0, kInward), -1) << "but not beyond -5";
    Place(field, 0, 100, 158);
    EXPECT_EQ(SideCheck(field, 0, kOutward), 0);
    Place(field, 0, 100, 159);
    EXPECT_EQ(SideCheck(field, 0, kOutward), -1) << "nobody moves out from lane 159";
}

// With no other runner, only the limits decide. At position 10 both sides are refused by the 25 m
// rule; at 100 only the inner limit at lane 0 stays.
TEST(SideCheck, ALoneRunnerKeepsTheLimits) {
    RaceField field = MakeField(1);
    Place(field, 0, 10, 0);
    EXPECT_EQ(SideCheck(field, 0, kInward), -1);
    EXPECT_EQ(SideCheck(field, 0, kOutward), -1);
    Place(field, 0, 100, 0);
    EXPECT_EQ(SideCheck(field, 0, kInward), -1);
    EXPECT_EQ(SideCheck(field, 0, kOutward), 0);
}

// A blocked computer runner moves out one lane instead of forward and sets railHold to 20. Lanes
// 51 to 59 are still within 10 lanes of lane 50; the step that reaches lane 60 also gains the
// metre.
TEST(StepForward, ABlockedComputerRunnerSidestepsOutwardFirst) {
    RaceField field = MakeField(2);
    Place(field, 0, 100, 50);
    Place(field, 1, 114, 50);
    StepForward(field, 0, kSteerStraight);
    EXPECT_EQ(field[0].lane, 51);
    EXPECT_EQ(field[0].position, 100) << "still within the clearance after one lane";
    EXPECT_EQ(field[0].railHold, 20);

    // Metre after metre it slides out until the way is clear.
    for (int m = 0; m < 8; ++m) StepForward(field, 0, kSteerStraight);
    EXPECT_EQ(field[0].lane, 59);
    EXPECT_EQ(field[0].position, 100);
    StepForward(field, 0, kSteerStraight);
    EXPECT_EQ(field[0].lane, 60);
    EXPECT_EQ(field[0].position, 101);
}

TEST(StepForward, InsideFirstRunnersTryTheRailSide) {
    RaceField field = MakeField(2);
    field[0].insideFirst = 1;
    Place(field, 0, 100, 50);
    Place(field, 1, 114, 50);
    StepForward(field, 0, kSteerStraight);
    EXPECT_EQ(field[0].lane, 49);
    EXPECT_EQ(field[0].insideFirst, 1);
}

// With runner 2 alongside on the outside, the outward step is blocked, so the runner goes inward
// to 49 and insideFirst is set so the inside is tried first next time.
TEST(StepForward, TheFallbackSideBecomesTheFavouredOne) {
    RaceField field = MakeField(3);
    Place(field, 0, 100, 50);
    Place(field, 1, 114, 50);   // in front
    Place(field, 2, 105, 58);   // alongside on the outside
    StepForward(field, 0, kSteerStraight);
    EXPECT_EQ(field[0].lane, 49);
    EXPECT_EQ(field[0].insideFirst, 1);
}

// Blocked ahead, outside and inside (runner 3 at 5 m back, 8 lanes in): the lane and position stay
// as they were, yet railHold is still set to 20.
TEST(StepForward, ARunnerBoxedInLosesTheMetre) {
    RaceField field = MakeField(4);
    Place(field, 0, 100, 50);
    Place(field, 1, 114, 50);
    Place(field, 2, 105, 58);
    Place(field, 3, 95, 42);
    StepForward(field, 0, kSteerStraight);
    EXPECT_EQ(field[0].lane, 50);
    EXPECT_EQ(field[0].position, 100);
    EXPECT_EQ(field[0].railHold, 20);
}

// The player's runner never sidesteps by itself and leaves railHold at 0. Steering inward moves
// one lane per call; lanes 49 and 48 are still blocked against lane 52 under clearance 5, and lane
// 47 clears it and gains the metre.
TEST(StepForward, ThePlayerStaysBehindUnlessSteering) {
    RaceField field = MakeField(2);
    field.playerRunner = 0;
    Place(field, 0, 100, 50);
    Place(field, 1, 114, 52);
    StepForward(field, 0, kSteerStraight);
    EXPECT_EQ(field[0].lane, 50);
    EXPECT_EQ(field[0].position, 100);
    EXPECT_EQ(field[0].railHold, 0);
    StepForward(field, 0, kInward);
    EXPECT_EQ(field[0].lane, 49);
    EXPECT_EQ(field[0].position, 100);
    for (int m = 0; m < 2; ++m) StepForward(field, 0, kInward);
    EXPECT_EQ(field[0].lane, 47) << "clearance 5: lane 47 is clear of lane 52";
    EXPECT_EQ(field[0].position, 101);
}

TEST(StepForward, WithoutContactNothingBlocks) {
    RaceField field = MakeField(2);
    field.noContact = true;
    Place(field, 0, 100, 50);
    Place(field, 1, 114, 50);
    StepForward(field, 0, kSteerStraight);
    EXPECT_EQ(field[0].position, 101);
    EXPECT_EQ(field[0].lane, 50);
}

// ratingOrder[0] = 0 makes runner 0 the followed one, so its sidestep direction is copied into
// field.steerDirection.
TEST(StepForward, TheFollowedRunnerShowsItsSidestep) {
    RaceField field = MakeField(2);
    field.ratingOrder[0] = 0;
    Place(field, 0, 100, 50);
    Place(field, 1, 114, 50);
    StepForward(field, 0, kSteerStraight);
    EXPECT_EQ(field.steerDirection, kOutward);
}

// RunnerAhead returns the index of a runner in front within the same lane band (fewer than 5 lanes
// apart), and 0 when none is found. With true it looks only under 120 m ahead; with false there is
// no distance limit. Runners less than a body ahead, or already at the finish, are skipped.
TEST(RunnerAhead, LooksInTheLaneBandAtUnfinishedRunners) {
    RaceField field = MakeField(3, 2000);
    Place(field, 0, 1000, 50);
    Place(field, 1, 1100, 54);
    Place(field, 2, 1200, 50);
    EXPECT_EQ(RunnerAhead(field, 0, true), 1);
    Place(field, 1, 1100, 55);
    EXPECT_EQ(RunnerAhead(field, 0, true), 0) << "5 lanes apart is another band";
    EXPECT_EQ(RunnerAhead(field, 0, false), 2);
    Place(field, 2, 1013, 50);
    EXPECT_EQ(RunnerAhead(field, 0, false), 0) << "less than a body ahead is alongside";
    Place(field, 2, 1120, 50);
    EXPECT_EQ(RunnerAhead(field, 0, true), 0) << "beyond 120 m";
    EXPECT_EQ(RunnerAhead(field, 0, false), 2);
    Place(field, 2, 2000, 50);
    EXPECT_EQ(RunnerAhead(field, 0, false), 0) << "a finished runner is out of the way";
}

// ---------------------------------------------------------------- course sections

struct SectionCase {
    int venue;
    int from;
    int togo;
    int to;
};

class CourseSectionTest : public ::testing::TestWithParam<SectionCase> {};

// The field is 3000 m long, so the position passed is 3000 − togo. Paired cases such as 2003 and
// 2002 to go for venue 0, section 9, pin each threshold to the metre.
TEST_P(CourseSectionTest, MovesOnAtItsThreshold) {
    const SectionCase& c = GetParam();
    RaceField field = MakeField(1, 3000);
    field.venue = static_cast<uint8_t>(c.venue);
    field.courseSection = static_cast<uint8_t>(c.from);
    AdvanceCourseSection(field, 3000 - c.togo);
    EXPECT_EQ(field.courseSection, c.to) << "venue " << c.venue << " from " << c.from << " togo " << c.togo;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CourseSectionTest,
    ::testing::Values(SectionCase{0, 9, 2003, 9}, SectionCase{0, 9, 2002, 8}, SectionCase{0, 8, 1603, 3},
                      SectionCase{0, 7, 1402, 6}, SectionCase{0, 6, 906, 1}, SectionCase{0, 6, 907, 6},
                      SectionCase{0, 5, 1202, 4}, SectionCase{0, 4, 706, 1}, SectionCase{0, 3, 1002, 2},
                      SectionCase{0, 2, 506, 1}, SectionCase{0, 1, 0, 1}, SectionCase{0, 0, 0, 0},
                      SectionCase{1, 0, 902, 1}, SectionCase{1, 0, 903, 0}, SectionCase{1, 1, 501, 2},
                      SectionCase{1, 3, 1702, 0}, SectionCase{1, 4, 1802, 5}, SectionCase{1, 5, 1401, 6},
                      SectionCase{1, 6, 898, 1}, SectionCase{1, 7, 2802, 8}, SectionCase{1, 8, 2401, 4},
                      SectionCase{1, 2, 0, 2}));

// One call moves at most one section even when several thresholds have passed. 100 m to go takes
// section 7 to 6, and a second call takes it to 1. A position beyond the 2400 m distance moves
// nothing.
TEST(CourseSection, AtMostOneMovePerCallAndNoneAfterTheLine) {
    RaceField field = MakeField(1, 2400);
    field.courseSection = 7;
    AdvanceCourseSection(field, 2300);  // 100 m to go: past every threshold of the way
    EXPECT_EQ(field.courseSection, 6);
    AdvanceCourseSection(field, 2300);
    EXPECT_EQ(field.courseSection, 1);
    field.courseSection = 7;
    AdvanceCourseSection(field, 2401);
    EXPECT_EQ(field.courseSection, 7);
}

// The corners are sections 2, 4, 6 and 8 at venue 0 and sections 1, 5 and 8 at venue 1; the other
// sections tested are not corners.
TEST(CourseSection, NoStartSectionIsACorner) {
    for (int section : {0, 3, 5, 7, 9}) EXPECT_FALSE(IsCornerSection(0, section)) << section;
    for (int section : {0, 3, 4, 7}) EXPECT_FALSE(IsCornerSection(1, section)) << section;
    for (int section : {2, 4, 6, 8}) EXPECT_TRUE(IsCornerSection(0, section)) << section;
    for (int section : {1, 5, 8}) EXPECT_TRUE(IsCornerSection(1, section)) << section;
}

}  // namespace
}  // namespace qr
