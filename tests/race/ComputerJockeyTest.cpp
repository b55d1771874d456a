/*
 * Tests the rules by which computer riders decide how to ride. RidingWayOf picks a Novice,
 * Standard or Personal way from the game level and the jockey, and ComputerDecisionPhase applies
 * the chosen rules to one runner of a RaceField. Most tests build a two-runner field with
 * MakeField and Place, set runner 0's state, seed an Rng whose first draw is known, run a single
 * decision, and compare urgeState, whipLevel, markedRival, stamina and runSpeed with what is
 * expected. Two broader tests check that a whip always raises the stage over 40000 seeded moments,
 * and that a plan whose decide entry is cleared rides the same way through PlannedDecisionPhase.
 */
#include "race/ComputerJockey.h"

#include <gtest/gtest.h>

#include <iterator>

#include "race/RaceTestSupport.h"
#include "race/RaceTick.h"
#include "season/Rosters.h"
#include "support/NamedCase.h"

namespace qr {
namespace {

using test::PrintTo;

using test::MakeField;
using test::Place;

// An expectation set to kAny is not checked, except for whip, where kAny means the whip level must
// stay as it started.
constexpr int kAny = -99;
constexpr int kLeadsItself = -1;

// A constructed moment of a race (2000 m unless said) for the rider of runner
// 0, with runner 1 as the other runner: ahead of it (the leader) or, when
// runner 0 leads, behind it. `draw` is the value of the first random draw the
// rule makes. The expectations are what the decision phase leaves behind.
struct DecisionCase {
    const char* what;
    // At the hard level jockey 4 rides the Standard way, as RidingWay.ByLevelAndJockey shows, so
    // the defaults describe a standard rider.
    int level = kLevelHard;
    int jockey = 4;
    // Style places a rider from front-runner to deep closer: the cases call 2 and 3 front-runners,
    // 5 and 7 stalkers, 10 to 14 closers, and 15 and 17 deep closers.
    int style = 5;
    // -1 gives no temperament rule. In the cases 5 marks an eager horse, which is restrained when
    // left alone, and 25 a lazy one, which is driven.
    int temperament = -1;
    int32_t distance = 2000;
    // The defaults put runner 1 60 m ahead. A standard style-5 rider with gap factor 90 drives
    // beyond 5 x (90 + 20) / 10 = 55 m and pushes beyond 5 x 90 / 10 = 45 m, so the defaults
    // drive, 550 pushes (a 50 m gap) and 540 leaves the hands still (40 m).
    int32_t position = 500;
    int32_t other = 560;           // runner 1's position
    // The cases show a whip adding stamina: a shoulder whip from 100 leaves 150, a direct full
    // whip from 100 leaves 200, and going from stage 1 to 2 at 120 leaves 170.
    double stamina = 100.0;
    int whipLevel = 0;
    // A nonzero railHold means the runner is held up. The cases use 3 and 4, which stop a standard
    // rider and jockey 27 from urging.
    int railHold = 0;
    // Copied into markedRival. -1 is no rival. Some jockeys keep their own memory here: jockey 6
    // records 0 or 1 for leading or trailing at 200 m, jockey 20 fixes a plan, and jockey 19
    // counts its decisions after the whip.
    int32_t mark = -1;
    // An extra distance some closers add to their trigger point. For example jockey 3, a closer,
    // whips at 500 m plus this gap.
    double chaseGap = 0.0;
    float otherSpeed = 5.0f;
    int otherUrge = kHandsStill;
    int otherWhip = 0;
    // The value of the first random draw. Low draws favour a standing start, as at the standard
    // level 0.1 drives and 0.9 stays.
    double draw = 0.5;
    // expected
    int urge = kAny;
    int whip = kAny;               // kAny: unchanged
    // Checked only when set, because most rules leave markedRival alone.
    int32_t markAfter = kAny;
    double staminaAfter = -1.0;    // -1: not checked
};

// A parameterised suite, so each DecisionCase runs as its own test and reports its `what`.
class ComputerDecisionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(ComputerDecisionTest, DecidesAsItsRulesSay) {
    const DecisionCase& c = GetParam();
    WorldState world;
    FillRosters(world);
    world.gameLevel = static_cast<uint8_t>(c.level);

    RaceField field = MakeField(2, c.distance);
    Runner& me = field[0];
    me.jockey = static_cast<int16_t>(c.jockey);
    // Gives runner 1 a jockey other than runner 0's, 9 or else 8, so that a rule about the other
    // rider never reads runner 0's own jockey.
    field[1].jockey = static_cast<int16_t>(c.jockey == 9 ? 8 : 9);
    me.styleValue = c.style;
    // The settle point follows the style: style 5 settles at 200.
    me.settlePoint = 40 * c.style;
    me.temperament = c.temperament;
    me.stamina = c.stamina;
    me.whipLevel = c.whipLevel;
    me.railHold = static_cast<uint8_t>(c.railHold);
    me.markedRival = c.mark;
    me.chaseGap = c.chaseGap;
    me.urgeState = kDrive;  // the last decision's action, cleared once out of the gate
    // Stride frame 3 is the frame in which a rider decides, as the parade tests also wait for it.
    me.strideFrame = 3;
    field[1].runSpeed = c.otherSpeed;
    field[1].urgeState = c.otherUrge;
    field[1].whipLevel = c.otherWhip;
    // A runner still at position 0 is in the gate and has not been driven, so its last action is
    // hands still rather than the drive set above.
    if (c.position == 0) me.urgeState = kHandsStill;
    Place(field, 0, c.position, 50);
    Place(field, 1, c.other, 60);
    // Kept so the test can check that a decision with no whip leaves the speed alone.
    const float speedBefore = me.runSpeed;

    // RngWithFirstDraw makes the first draw the case's `draw`, which picks the branch of any rule
    // that rolls once.
    Rng rng = test::RngWithFirstDraw(c.draw);
    ComputerDecisionPhase(field, 0, world, rng);

    if (c.urge != kAny) {
        EXPECT_EQ(me.urgeState, c.urge) << c.what;
    }
    // When the whip is not given, the whip level must be unchanged. This also catches a rule that
    // whips when it should not.
    EXPECT_EQ(me.whipLevel, c.whip == kAny ? c.whipLevel : c.whip) << c.what;
    if (c.markAfter != kAny) {
        EXPECT_EQ(me.markedRival, c.markAfter) << c.what;
    }
    if (c.staminaAfter >= 0) {
        EXPECT_DOUBLE_EQ(me.stamina, c.staminaAfter) << c.what;
    }
    // Only a whip changes runSpeed in the decision phase. A decision without one must leave the
    // speed exactly as it was.
    if (me.whipLevel == c.whipLevel) {
        EXPECT_EQ(me.runSpeed, speedBefore) << c.what;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rules, ComputerDecisionTest,
    ::testing::Values(
        // Every rider past the line
        DecisionCase{.what = "finished, more than 20 m past the line: pulled up", .jockey = 0, .position = 2021, .other = 2100, .urge = kRestrain},
        DecisionCase{.what = "finished, within 20 m: hands still", .jockey = 27, .position = 2020, .other = 2100, .urge = kHandsStill},

        // Standard (level 1, jockey 4: gap factor 90, spurt 60)
        DecisionCase{.what = "standard start, lucky draw: drive", .level = kLevelNormal, .position = 0, .other = 0, .draw = 0.1, .urge = kDrive},
        DecisionCase{.what = "standard start, unlucky draw, nobody away: stays", .level = kLevelNormal, .position = 0, .other = 0, .draw = 0.9, .urge = kHandsStill},
        DecisionCase{.what = "standard start, unlucky draw, the field away: chases", .level = kLevelNormal, .position = 0, .other = 60, .draw = 0.9, .urge = kDrive},
        DecisionCase{.what = "standard gap beyond style x (G + 20) / 10: drive", .level = kLevelNormal, .other = 560, .urge = kDrive},
        DecisionCase{.what = "standard gap beyond style x G / 10: push", .level = kLevelNormal, .other = 550, .urge = kPush},
        DecisionCase{.what = "standard close to the leader: nothing", .level = kLevelNormal, .other = 540, .urge = kHandsStill},
        DecisionCase{.what = "standard held up: nothing", .level = kLevelNormal, .railHold = 3, .urge = kHandsStill},
        DecisionCase{.what = "standard tired: nothing", .level = kLevelNormal, .stamina = 50.0, .urge = kHandsStill},
        DecisionCase{.what = "standard final 600 m, far enough in: shoulder whip", .level = kLevelNormal, .position = 1530, .other = 1590, .draw = 0.5, .urge = kShoulderWhipRiding, .whip = 1, .staminaAfter = 150.0},
        DecisionCase{.what = "standard final 600 m, not yet: urged by the gap", .level = kLevelNormal, .position = 1450, .other = 1510, .draw = 0.5, .urge = kDrive, .whip = 0},
        DecisionCase{.what = "standard whip 1, less than 200 m in: drive", .level = kLevelNormal, .position = 1500, .other = 1560, .whipLevel = 1, .urge = kDrive},
        DecisionCase{.what = "standard whip 1, the leader 150 m from home: full whip", .level = kLevelNormal, .position = 1700, .other = 1850, .stamina = 120.0, .whipLevel = 1, .draw = 0.9, .urge = kWhipRiding, .whip = 2, .staminaAfter = 170.0},
        DecisionCase{.what = "standard whip 1, slower than the leader: urge 3", .level = kLevelNormal, .position = 1700, .other = 1750, .whipLevel = 1, .otherSpeed = 5.2f, .draw = 0.9, .urge = kShoulderWhipRiding, .whip = 1},
        DecisionCase{.what = "standard whip 2: drive", .level = kLevelNormal, .position = 1700, .other = 1750, .whipLevel = 2, .urge = kDrive},

        // Novice (level 0)
        DecisionCase{.what = "novice start, lucky draw: drive", .level = kLevelEasy, .position = 0, .other = 0, .draw = 0.1, .urge = kDrive},
        DecisionCase{.what = "novice start, a draw a standard rider would take: stays", .level = kLevelEasy, .position = 0, .other = 0, .draw = 0.3, .urge = kHandsStill},
        DecisionCase{.what = "novice never pushes before the final 600 m", .level = kLevelEasy, .other = 550, .urge = kHandsStill},
        DecisionCase{.what = "novice drives a big gap", .level = kLevelEasy, .other = 560, .urge = kDrive},
        DecisionCase{.what = "novice goes straight to the full whip", .level = kLevelEasy, .position = 1530, .other = 1590, .draw = 0.5, .urge = kWhipRiding, .whip = 2, .staminaAfter = 200.0},
        DecisionCase{.what = "novice has no rule after a shoulder whip", .level = kLevelEasy, .position = 1700, .other = 1750, .whipLevel = 1, .urge = kHandsStill},

        // Temperament
        DecisionCase{.what = "eager horse left alone: restrained", .level = kLevelNormal, .temperament = 5, .railHold = 3, .urge = kRestrain},
        DecisionCase{.what = "lazy horse left alone: driven", .level = kLevelNormal, .temperament = 25, .railHold = 3, .urge = kDrive},
        DecisionCase{.what = "eager horse after the whip: left alone", .jockey = 1, .style = 15, .temperament = 5, .position = 1000, .other = 1100, .whipLevel = 1, .urge = kHandsStill},
        DecisionCase{.what = "eager horse still in the gate: not restrained", .level = kLevelNormal, .temperament = 5, .position = 0, .other = 0, .draw = 0.9, .urge = kHandsStill},

        // Jockey 0
        DecisionCase{.what = "j0 start: push", .jockey = 0, .position = 0, .other = 0, .draw = 0.5, .urge = kPush},
        DecisionCase{.what = "j0 front-runner 200 m out: shoulder whip", .jockey = 0, .style = 2, .position = 1800, .other = 1810, .urge = kShoulderWhipRiding, .whip = 1},
        DecisionCase{.what = "j0 front-runner 1000 m out: drive", .jockey = 0, .style = 2, .position = 1000, .other = 1010, .urge = kDrive},
        DecisionCase{.what = "j0 front-runner far out: nothing", .jockey = 0, .style = 2, .position = 600, .other = 610, .urge = kHandsStill},
        DecisionCase{.what = "j0 stalker goes with a driven runner close by", .jockey = 0, .style = 7, .position = 1200, .other = 1220, .otherUrge = kDrive, .urge = kDrive},
        DecisionCase{.what = "j0 stalker, the runner close by only pushed: nothing", .jockey = 0, .style = 7, .position = 1200, .other = 1220, .otherUrge = kPush, .urge = kHandsStill},
        DecisionCase{.what = "j0 stalker 500 m out: drive", .jockey = 0, .style = 7, .position = 1500, .other = 1520, .urge = kDrive},
        DecisionCase{.what = "j0 closer near the leader waits until 600 m", .jockey = 0, .style = 12, .position = 1380, .other = 1430, .urge = kHandsStill},
        DecisionCase{.what = "j0 closer far behind goes at 650 m", .jockey = 0, .style = 12, .position = 1380, .other = 1530, .urge = kShoulderWhipRiding, .whip = 1},

        // Jockey 1
        DecisionCase{.what = "j1 at level 1 starts at once", .level = kLevelNormal, .jockey = 1, .position = 0, .other = 0, .draw = 0.99, .urge = kDrive},
        DecisionCase{.what = "j1 front-runner behind at 450 m: shoulder whip", .jockey = 1, .style = 2, .position = 1550, .other = 1560, .urge = kShoulderWhipRiding, .whip = 1},
        DecisionCase{.what = "j1 front-runner leading at 450 m: waits", .jockey = 1, .style = 2, .position = 1550, .other = 1500, .urge = kHandsStill},
        DecisionCase{.what = "j1 stalker goes when the leader is whipped", .jockey = 1, .style = 7, .position = 1450, .other = 1480, .otherWhip = 1, .urge = kShoulderWhipRiding, .whip = 1},
        DecisionCase{.what = "j1 deep closer 800 m out of a 1400 m race: waits", .jockey = 1, .style = 17, .distance = 1400, .position = 600, .other = 700, .urge = kHandsStill},
        DecisionCase{.what = "j1 deep closer 800 m out of a 1600 m race: goes", .jockey = 1, .style = 17, .distance = 1600, .position = 800, .other = 900, .urge = kShoulderWhipRiding, .whip = 1},
        DecisionCase{.what = "j1 after the full whip: whip riding", .jockey = 1, .style = 2, .position = 1700, .other = 1710, .whipLevel = 2, .urge = kWhipRiding},

        // Jockey 2
        DecisionCase{.what = "j2 late shoulder whip marks it", .jockey = 2, .position = 1560, .other = 1570, .urge = kShoulderWhipRiding, .whip = 1, .markAfter = 1},
        DecisionCase{.what = "j2 early shoulder whip when well behind", .jockey = 2, .style = 5, .position = 1480, .other = 1510, .urge = kShoulderWhipRiding, .whip = 1, .markAfter = 0},
        DecisionCase{.what = "j2 settles behind the pace in the first half", .jockey = 2, .style = 10, .position = 500, .other = 550, .urge = kRestrain},
        DecisionCase{.what = "j2 after an early whip: drive", .jockey = 2, .position = 1700, .other = 1710, .stamina = 50.0, .whipLevel = 1, .mark = 0, .urge = kDrive, .markAfter = 0},
        DecisionCase{.what = "j2 after an early whip, 150 m out: full whip and marked late", .jockey = 2, .position = 1850, .other = 1860, .whipLevel = 1, .mark = 0, .urge = kWhipRiding, .whip = 2, .markAfter = 1},
        DecisionCase{.what = "j2 after a late whip: urge 3", .jockey = 2, .position = 1700, .other = 1710, .stamina = 50.0, .whipLevel = 1, .mark = 1, .urge = kShoulderWhipRiding},
        DecisionCase{.what = "j2 full whip, late: whip riding", .jockey = 2, .position = 1900, .other = 1910, .whipLevel = 2, .mark = 1, .urge = kWhipRiding},
        DecisionCase{.what = "j2 full whip, early: drive", .jockey = 2, .position = 1900, .other = 1910, .whipLevel = 2, .mark = 0, .urge = kDrive},

        // Jockey 3
        DecisionCase{.what = "j3 front-runner 1100 m out: push", .jockey = 3, .style = 2, .position = 900, .other = 950, .urge = kPush},
        DecisionCase{.what = "j3 front-runner 1300 m out: nothing", .jockey = 3, .style = 2, .position = 700, .other = 750, .urge = kHandsStill},
        DecisionCase{.what = "j3 stalker 800 m out, well behind: drive", .jockey = 3, .style = 5, .position = 1200, .other = 1260, .urge = kDrive},
        DecisionCase{.what = "j3 closer whips at 500 m plus its chase gap", .jockey = 3, .style = 12, .position = 1450, .other = 1500, .chaseGap = 60.0, .urge = kShoulderWhipRiding, .whip = 1},
        DecisionCase{.what = "j3 deep closer, empty: full whip", .jockey = 3, .style = 17, .position = 1500, .other = 1550, .stamina = 5.0, .whipLevel = 1, .urge = kWhipRiding, .whip = 2},

        // Jockey 5 (marks a rival)
        DecisionCase{.what = "j5 closer whips when its rival does", .jockey = 5, .style = 12, .mark = 1, .otherWhip = 1, .urge = kShoulderWhipRiding, .whip = 1},
        DecisionCase{.what = "j5 closer copies its rival's riding", .jockey = 5, .style = 12, .mark = 1, .otherUrge = kShoulderWhipRiding, .urge = kShoulderWhipRiding, .whip = 0},
        DecisionCase{.what = "j5 closer full-whips with its rival", .jockey = 5, .style = 12, .position = 1700, .other = 1750, .whipLevel = 1, .mark = 1, .otherWhip = 2, .urge = kWhipRiding, .whip = 2},
        DecisionCase{.what = "j5 front-runner rides by the distance", .jockey = 5, .style = 5, .position = 1000, .other = 1050, .mark = 1, .urge = kDrive},

        // Jockey 6
        DecisionCase{.what = "j6 front-runner chases in the first 200 m", .jockey = 6, .style = 2, .position = 150, .other = 160, .urge = kDrive},
        DecisionCase{.what = "j6 front-runner leading at 200 m remembers it", .jockey = 6, .style = 2, .position = 300, .other = 280, .urge = kHandsStill, .markAfter = 0},
        DecisionCase{.what = "j6 front-runner behind at 200 m remembers it", .jockey = 6, .style = 2, .position = 300, .other = 320, .urge = kHandsStill, .markAfter = 1},
        DecisionCase{.what = "j6 front-runner that was behind: direct whip near home", .jockey = 6, .style = 2, .position = 1850, .other = 1860, .mark = 1, .urge = kWhipRiding, .whip = 2, .staminaAfter = 200.0},
        DecisionCase{.what = "j6 deep closer jumps out of the gate", .jockey = 6, .style = 17, .position = 10, .other = 30, .urge = kShoulderWhipRiding, .whip = 0},

        // Jockey 11
        DecisionCase{.what = "j11 fresh horse, early whip marked", .jockey = 11, .style = 5, .position = 1480, .other = 1500, .urge = kShoulderWhipRiding, .whip = 1, .markAfter = 1},
        DecisionCase{.what = "j11 leading: restrains", .jockey = 11, .style = 5, .position = 500, .other = 490, .urge = kRestrain},
        DecisionCase{.what = "j11 well behind: drive", .jockey = 11, .style = 5, .position = 1100, .other = 1200, .urge = kDrive},

        // Jockey 15
        DecisionCase{.what = "j15 deep closer, stamina enough for the ticks left: full whip", .jockey = 15, .style = 15, .position = 1600, .other = 1650, .stamina = 300.0, .whipLevel = 1, .chaseGap = 40.0, .urge = kWhipRiding, .whip = 2},
        DecisionCase{.what = "j15 deep closer, stamina short of the ticks left: drive", .jockey = 15, .style = 15, .position = 1600, .other = 1650, .stamina = 200.0, .whipLevel = 1, .chaseGap = 40.0, .urge = kDrive},
        DecisionCase{.what = "j15 front-runner 600 m out: nothing yet", .jockey = 15, .style = 2, .position = 1400, .other = 1390, .urge = kHandsStill},

        // Jockey 18
        DecisionCase{.what = "j18 front-runner always pushes from the gate", .jockey = 18, .style = 3, .position = 0, .other = 0, .draw = 0.9, .urge = kPush},
        DecisionCase{.what = "j18 closer whips at 700 m plus", .jockey = 18, .style = 12, .position = 1200, .other = 1300, .urge = kShoulderWhipRiding, .whip = 1},

        // Jockey 19
        DecisionCase{.what = "j19 stalker after the whip: drive, counting", .jockey = 19, .style = 7, .position = 1700, .other = 1710, .whipLevel = 1, .mark = 0, .urge = kDrive, .markAfter = 1},
        DecisionCase{.what = "j19 stalker, third decision after the whip: urge 3", .jockey = 19, .style = 7, .position = 1700, .other = 1710, .whipLevel = 1, .mark = 2, .urge = kShoulderWhipRiding, .markAfter = 0},
        DecisionCase{.what = "j19 after the full whip, fourth decision: drive", .jockey = 19, .style = 7, .position = 1900, .other = 1910, .stamina = 50.0, .whipLevel = 2, .mark = 3, .urge = kDrive, .markAfter = 3},
        DecisionCase{.what = "j19 after the full whip, empty: whip riding again", .jockey = 19, .style = 7, .position = 1900, .other = 1910, .stamina = 0.0, .whipLevel = 2, .mark = 3, .urge = kWhipRiding, .markAfter = 4},
        DecisionCase{.what = "j19 front-runner leading by 35 m: push", .jockey = 19, .style = 2, .position = 500, .other = 465, .urge = kPush},
        DecisionCase{.what = "j19 front-runner leading by 20 m: nothing", .jockey = 19, .style = 2, .position = 500, .other = 480, .urge = kHandsStill},

        // Jockey 20
        DecisionCase{.what = "j20 front-runner fixes its plan at 850 m and decides nothing", .jockey = 20, .style = 2, .position = 1200, .other = 1210, .urge = kHandsStill, .markAfter = 0},
        DecisionCase{.what = "j20 front-runner with the plan to chase whips at 500 m", .jockey = 20, .style = 2, .position = 1550, .other = 1600, .mark = 1, .urge = kShoulderWhipRiding, .whip = 1},
        DecisionCase{.what = "j20 closer full whip by style", .jockey = 20, .style = 14, .position = 1820, .other = 1850, .whipLevel = 1, .urge = kWhipRiding, .whip = 2},

        // Jockey 22
        DecisionCase{.what = "j22 closer without a rival, 800 m out: push", .jockey = 22, .style = 10, .position = 1200, .other = 1250, .chaseGap = 30.0, .urge = kPush},
        DecisionCase{.what = "j22 closer without a rival, 900 m out: nothing yet", .jockey = 22, .style = 10, .position = 1100, .other = 1150, .urge = kHandsStill},
        DecisionCase{.what = "j22 with a rival copies it, whatever its class", .jockey = 22, .style = 2, .mark = 1, .otherUrge = kPush, .urge = kPush},

        // Jockey 27
        DecisionCase{.what = "j27 front-runner chasing: drive", .jockey = 27, .style = 2, .position = 1100, .other = 1150, .urge = kDrive},
        DecisionCase{.what = "j27 front-runner chasing, held up: nothing", .jockey = 27, .style = 2, .position = 1100, .other = 1150, .railHold = 4, .urge = kHandsStill},
        DecisionCase{.what = "j27 closer after the full whip, empty: drive", .jockey = 27, .style = 12, .position = 1800, .other = 1850, .stamina = 0.0, .whipLevel = 2, .railHold = 4, .urge = kDrive},

        // Jockey 29, his own way only at the top level
        DecisionCase{.what = "j29 at level 2 rides the standard way", .jockey = 29, .position = 0, .other = 0, .draw = 0.9, .urge = kHandsStill},
        DecisionCase{.what = "j29 at level 3 starts at once", .level = kLevelSerious, .jockey = 29, .position = 0, .other = 0, .draw = 0.9, .urge = kDrive},
        DecisionCase{.what = "j29 front-runner leading at 1000 m: drive", .level = kLevelSerious, .jockey = 29, .style = 2, .position = 1100, .other = 1050, .urge = kDrive, .markAfter = 0},
        DecisionCase{.what = "j29 deep closer after a late whip: urge 3", .level = kLevelSerious, .jockey = 29, .style = 17, .position = 1600, .other = 1650, .whipLevel = 1, .mark = 1, .urge = kShoulderWhipRiding}));
// clang-format on

TEST(RidingWay, ByLevelAndJockey) {
    // Expected ways are checked one case at a time. The easy level gives Novice to both jockeys
    // tried. At the normal level jockey 1 is Personal while 3 and 15 are Standard, and at the hard
    // level 3 and 15 become Personal. Jockey 29 is Personal only at the serious level, and the
    // player's jockey stays Standard even there.
    struct Case {
        int level;
        int jockey;
        RidingWay way;
    };
    for (const Case c : {
             Case{kLevelEasy, 1, RidingWay::Novice},     Case{kLevelEasy, 29, RidingWay::Novice},
             Case{kLevelNormal, 1, RidingWay::Personal}, Case{kLevelNormal, 3, RidingWay::Standard},
             Case{kLevelNormal, 15, RidingWay::Standard}, Case{kLevelHard, 3, RidingWay::Personal},
             Case{kLevelHard, 15, RidingWay::Personal},  Case{kLevelHard, 4, RidingWay::Standard},
             Case{kLevelHard, 29, RidingWay::Standard},  Case{kLevelSerious, 29, RidingWay::Personal},
             Case{kLevelSerious, 27, RidingWay::Personal}, Case{kLevelSerious, 28, RidingWay::Standard},
             Case{kLevelSerious, kPlayerJockey, RidingWay::Standard},
         }) {
        EXPECT_EQ(RidingWayOf(c.level, c.jockey), c.way) << "level " << c.level << " jockey " << c.jockey;
    }
    // Each of these jockeys has a personal way at the hard level, which is the level DecisionCase
    // uses by default.
    for (int j : {0, 1, 2, 3, 5, 6, 11, 15, 18, 19, 20, 22, 27})
        EXPECT_EQ(RidingWayOf(kLevelHard, j), RidingWay::Personal) << j;
}

// A 2000 m race with runner 0, ridden by `jockey`, about to decide at
// `position`, and runner 1 ahead of it at `other`.
RaceField DecidingAt(int jockey, int style, int32_t position, int32_t other) {
    // Level, stamina, whip and rival are left as MakeField gives them, so each caller sets what
    // its test needs.
    RaceField field = MakeField(2, 2000);
    field[0].jockey = static_cast<int16_t>(jockey);
    field[0].styleValue = style;
    // The decision frame, as in DecidingAt's callers, so the decision phase acts on this call.
    field[0].strideFrame = 3;
    Place(field, 0, position, 50);
    Place(field, 1, other, 60);
    return field;
}

// Position 1530 of 2000 leaves 470 m, inside the final 600 m where a standard rider at this draw
// takes the shoulder whip. Runner 1 is 100 m ahead.
TEST(ComputerDecision, TheShoulderWhipGainsByTheGap) {
    WorldState world;
    FillRosters(world);
    world.gameLevel = kLevelNormal;
    RaceField field = DecidingAt(4, 5, 1530, 1630);
    Rng rng = test::RngWithFirstDraw(0.5);
    ComputerDecisionPhase(field, 0, world, rng);
    ASSERT_EQ(field[0].whipLevel, 1);
    // The gain grows with the gap: 100 m behind adds 0.5 to the speed, from 5.0 to 5.5.
    EXPECT_FLOAT_EQ(field[0].runSpeed, 5.5f) << "100 m behind: +0.5";
    // staminaAtWhip records stamina before the whip's bonus is added, so it reads 100 and not 150.
    EXPECT_EQ(field[0].staminaAtWhip, 100.0) << "stamina as it was before the whip";
}

// Every way, at every level, asks for a whip only at the stage below the one
// it gives: a whip always raises the stage, and the stage never falls. Tried
// at seeded moments of the last 1200 m: ahead of or behind the other runner,
// fresh or tired, with the riders' plans and memories, held up or not, the
// other runner whipped or not.
TEST(ComputerDecision, EveryWhipRaisesTheStage) {
    // The levels and jockeys tried cover the Novice way and every jockey with a personal way,
    // together with jockey 4, which rides the standard way.
    constexpr int kLevels[] = {kLevelEasy, kLevelNormal, kLevelHard, kLevelSerious};
    constexpr int kJockeys[] = {0, 1, 2, 3, 4, 5, 6, 11, 15, 18, 19, 20, 22, 27, 29};
    // Distances still to run. With a 2000 m race the position is 2000 minus the one picked, which
    // spans the last 1150 m down to 40 m from home.
    constexpr int32_t kToGo[] = {1150, 950, 690, 590, 490, 390, 290, 190, 120, 40};
    // -1 for no rival, with 0, 1 and 3 covering the memories and counts the rules keep in
    // markedRival.
    constexpr int32_t kMarks[] = {-1, 0, 1, 3};
    // Picks one element by index with Below(size), which must fall within the array.
    const auto pick = [](Rng& rng, const auto& values) { return values[rng.Below(static_cast<int>(std::size(values)))]; };

    WorldState world;
    FillRosters(world);
    // A fixed seed makes the moments the same on every run. The same generator then feeds the
    // decision, so the rules' draws come from the same sequence.
    Rng moments(2024);
    int whips = 0;
    constexpr int kMoments = 40000;
    for (int n = 0; n < kMoments; ++n) {
        world.gameLevel = static_cast<uint8_t>(pick(moments, kLevels));
        const int jockey = pick(moments, kJockeys);
        const int style = moments.Below(20);
        // The starting whip stage, 0 to 2, with 2 being the full whip.
        const int stage = moments.Below(3);
        const int32_t position = 2000 - pick(moments, kToGo);
        const double stamina = moments.Next() < 0.5 ? 5.0 : 60.0;
        // Runner 1 is placed either 40 m ahead or 30 m behind, so both leading and trailing are
        // tried.
        RaceField field = DecidingAt(jockey, style, position, position + (moments.Next() < 0.5 ? 40 : -30));
        Runner& me = field[0];
        me.whipLevel = stage;
        me.stamina = stamina;
        me.markedRival = pick(moments, kMarks);
        // Half the moments are held up, because being held up blocks some rules before they can
        // whip.
        me.railHold = moments.Next() < 0.5 ? 0 : 3;
        field[1].whipLevel = moments.Below(3);
        field[1].urgeState = kDrive;

        ComputerDecisionPhase(field, 0, world, moments);
        // A whip is recognised by the stamina it adds, since nothing else in a decision raises
        // stamina.
        const bool whipped = me.stamina > stamina;
        whips += whipped ? 1 : 0;
        // Stamina must rise exactly when the stage rises, and the stage must never fall. A stage-2
        // rider that asks for the whip again would gain stamina without a higher stage and fail
        // here.
        ASSERT_TRUE(whipped == (me.whipLevel > stage) && me.whipLevel >= stage)
            << "level " << int{world.gameLevel} << ", jockey " << jockey << ", style " << style << ", stage " << stage
            << " became " << me.whipLevel << " at " << position << " m, stamina " << stamina << " became " << me.stamina;
    }
    // At least 2000 of the 40000 moments must whip, so the check above is not passed merely by
    // rules that never whip.
    EXPECT_GT(whips, kMoments / 20) << "the moments must include whips";
}

// A plan made by hand, without the decision PlanOfRider looks up, rides the
// same way: here a personal rider at the top level whipping in the final 600 m.
TEST(ComputerDecision, APlanWithoutItsLookedUpDecisionRidesTheSameWay) {
    WorldState world;
    FillRosters(world);
    world.gameLevel = kLevelSerious;
    // Builds the same moment both ways with the same Rng seed, so any difference comes only from
    // the plan.
    const auto decided = [&](bool lookedUp) {
        // Jockey 1, a front-runner at style 2, 350 m from home and 50 m behind runner 1.
        RaceField field = DecidingAt(1, 2, 1650, 1700);
        RiderPlan plan = PlanOfRider(world, 1);
        // With decide cleared, PlannedDecisionPhase has to ride from the rest of the plan rather
        // than the decision looked up for the jockey.
        if (!lookedUp) plan.decide = nullptr;
        Rng rng(5);
        PlannedDecisionPhase(field, 0, plan, rng);
        return field[0];
    };
    const Runner byLookup = decided(true);
    const Runner byHand = decided(false);
    EXPECT_EQ(byLookup.whipLevel, 1) << "jockey 1, front-runner, 350 m to go: the shoulder whip";
    // Whip stage, action and stamina must all match. A matching whip with a different stamina
    // bonus would still fail.
    EXPECT_EQ(byHand.whipLevel, byLookup.whipLevel);
    EXPECT_EQ(byHand.urgeState, byLookup.urgeState);
    EXPECT_EQ(byHand.stamina, byLookup.stamina);
}

}  // namespace
}  // namespace qr
