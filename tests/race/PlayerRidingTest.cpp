/*
 * Checks how the player's runner is ridden. PlayerDecision turns counted mouse shakes and pulls,
 * plus a click, into an urge state, a whip stage, stamina and speed. PlayerSteering turns each
 * mouse movement into those counts and into lane changes. The fixture puts the player's runner 0
 * at 300 m in lane 50, with runners at 400 m and 450 m, so the leader is 150 m ahead. Most tests
 * set the tick counts directly through Decide and then read back the runner's fields.
 */
#include "race/PlayerRiding.h"

#include <gtest/gtest.h>

#include "race/RaceTestSupport.h"

namespace qr {
namespace {

using test::MakeField;
using test::Place;

class PlayerRidingTest : public ::testing::Test {
protected:
    // Place takes a runner, a position in metres and a lane; runner 2 at 450 m is the leader that
    // the first whip's speed bonus is measured from.
    PlayerRidingTest() : field(MakeField(3, 2000)) {
        field.playerRunner = 0;
        field[0].jockey = kPlayerJockey;
        Place(field, 0, 300, 50);
        Place(field, 1, 400, 100);
        Place(field, 2, 450, 140);
    }

    // The decision after `shakes` ticks of shaking and `pulls` of pulling, with a click.
    void Decide(int shakes, int pulls, int click = kHandsStill) {
        field.shakeTicks = shakes;
        field.pullTicks = pulls;
        mouseAction = click;
        PlayerDecision(field, 0, mouseAction);
    }

    RaceField field;
    int mouseAction = kHandsStill;
};

TEST_F(PlayerRidingTest, ShakingPushesOrDrives) {
    // One shake tick pushes and three drive; with neither shakes nor pulls the urge returns to
    // hands still and the shake count is cleared.
    Decide(1, 0);
    EXPECT_EQ(field[0].urgeState, kPush);
    Decide(3, 0);
    EXPECT_EQ(field[0].urgeState, kDrive);
    Decide(0, 0);
    EXPECT_EQ(field[0].urgeState, kHandsStill);
    EXPECT_EQ(field.shakeTicks, 0);
    EXPECT_EQ(mouseAction, kHandsStill);
}

TEST_F(PlayerRidingTest, SlowPullsRestrainAndLeaveThroughHandsStill) {
    Decide(5, 5);
    EXPECT_EQ(field[0].urgeState, kHandsStill) << "4 to 6 pulls: neither restraint nor push";
    Decide(7, 7);
    EXPECT_EQ(field[0].urgeState, kRestrain);
    Decide(0, 7);
    EXPECT_EQ(field[0].urgeState, kRestrain) << "the restraint carries over";
    // Leaving a restraint takes two decisions with the same three shakes: only the second one
    // drives.
    Decide(3, 0);
    EXPECT_EQ(field[0].urgeState, kHandsStill) << "leaving a restraint passes through hands still";
    Decide(3, 0);
    EXPECT_EQ(field[0].urgeState, kDrive);
}

TEST_F(PlayerRidingTest, ALeftClickBefore200MetresIsNoWhip) {
    Place(field, 0, 150, 50);
    Decide(0, 0, kShoulderWhipRiding);
    EXPECT_EQ(field[0].urgeState, kShoulderWhipRiding);
    EXPECT_EQ(field[0].whipLevel, 0);
    EXPECT_EQ(field[0].stamina, 100.0);
}

TEST_F(PlayerRidingTest, WhipStages) {
    // Stamina goes from 100 to 150 and speed from 5 to 5.75, and the stamina before the whip is
    // kept in staminaAtWhip.
    Decide(0, 0, kShoulderWhipRiding);
    EXPECT_EQ(field[0].whipLevel, 1);
    EXPECT_EQ(field[0].stamina, 150.0);
    EXPECT_FLOAT_EQ(field[0].runSpeed, 5.75f) << "150 m behind the leader: +0.75";
    EXPECT_EQ(field[0].staminaAtWhip, 100.0);

    Decide(0, 0, kWhipRiding);
    EXPECT_EQ(field[0].whipLevel, 2);
    EXPECT_EQ(field[0].stamina, 200.0) << "a right click after a left one adds 50";
    EXPECT_FLOAT_EQ(field[0].runSpeed, 5.75f) << "speed is gained at the first whip only";

    Decide(0, 0, kWhipRiding);
    EXPECT_EQ(field[0].stamina, 200.0) << "nothing more to gain";
}

TEST_F(PlayerRidingTest, AFullWhipFirstAddsAHundred) {
    Decide(0, 0, kWhipRiding);
    EXPECT_EQ(field[0].whipLevel, 2);
    EXPECT_EQ(field[0].stamina, 200.0);
}

TEST_F(PlayerRidingTest, AWhippedHorseCannotBeRestrained) {
    // With a whip stage already taken, nine pulls (more than the seven that restrain) leave hands
    // still and clear the pull count.
    field[0].whipLevel = 1;
    Decide(0, 9);
    EXPECT_EQ(field[0].urgeState, kHandsStill);
    EXPECT_EQ(field.pullTicks, 0);
}

TEST_F(PlayerRidingTest, ThePlayerLeavesTheGateOnlyWhenRiding) {
    // At position 0 the runner is still at the gate; without shaking it stays hands still.
    Place(field, 0, 0, 50);
    Decide(0, 0);
    EXPECT_EQ(field[0].urgeState, kHandsStill);
    Decide(1, 0);
    EXPECT_EQ(field[0].urgeState, kPush);
}

TEST_F(PlayerRidingTest, TheMouseCountsShakesAndPulls) {
    // Three downward strokes give only two shakes and two pulls, so not every stroke counts for
    // both; the upward stroke still counts as a shake.
    PlayerSteering(field, 0, {.dx = 0, .dy = 12});
    PlayerSteering(field, 0, {.dx = 0, .dy = 9});
    PlayerSteering(field, 0, {.dx = 0, .dy = 20});
    EXPECT_EQ(field.shakeTicks, 2);
    EXPECT_EQ(field.pullTicks, 2);
    PlayerSteering(field, 0, {.dx = 0, .dy = -10});
    EXPECT_EQ(field.shakeTicks, 3);
    EXPECT_EQ(field.pullTicks, 0) << "an upward stroke ends a pull";
}

TEST_F(PlayerRidingTest, FarLeftOrRightSteers) {
    // Beyond 150 to either side the runner steers one lane per call; exactly 150 goes straight and
    // is also stored in steerDirection.
    SteeringOutcome outcome = PlayerSteering(field, 0, {.dx = 151});
    EXPECT_EQ(outcome.steer, kOutward);
    EXPECT_EQ(field[0].lane, 51);
    outcome = PlayerSteering(field, 0, {.dx = -151});
    EXPECT_EQ(outcome.steer, kInward);
    EXPECT_EQ(field[0].lane, 50);
    outcome = PlayerSteering(field, 0, {.dx = 150});
    EXPECT_EQ(outcome.steer, kSteerStraight);
    EXPECT_EQ(field.steerDirection, kSteerStraight);

    field.venue = 1;
    outcome = PlayerSteering(field, 0, {.dx = 151});
    EXPECT_EQ(outcome.steer, kInward) << "venue 1 is drawn the other way up";
    EXPECT_EQ(field[0].lane, 49);
}

TEST_F(PlayerRidingTest, ASlowerRunnerIsShoulderedAside) {
    // Runner 1 is 5 m ahead and four lanes out; when slower than the player it is moved out one
    // lane, when faster it holds, and the player stays in lane 50 either way.
    Place(field, 1, 305, 54);
    field[1].runSpeed = 4.5f;
    PlayerSteering(field, 0, {.dx = 200});
    EXPECT_EQ(field[0].lane, 50);
    EXPECT_EQ(field[1].lane, 55);

    field[1].runSpeed = 5.5f;
    PlayerSteering(field, 0, {.dx = 200});
    EXPECT_EQ(field[1].lane, 55) << "a faster one holds its ground";
    EXPECT_EQ(field[0].lane, 50);
}

TEST_F(PlayerRidingTest, CtrlStopsSteeringWithNobodyAhead) {
    // With Ctrl held and nobody ahead, steering stops and recentreX is set, but the lane gained in
    // this call is kept.
    SteeringOutcome outcome = PlayerSteering(field, 0, {.dx = 200, .ctrlHeld = true});
    EXPECT_EQ(outcome.steer, kSteerStraight);
    EXPECT_TRUE(outcome.recentreX);
    EXPECT_EQ(field[0].lane, 51) << "the move of the tick stays";

    Place(field, 1, 500, 51);
    outcome = PlayerSteering(field, 0, {.dx = 200, .ctrlHeld = true});
    EXPECT_EQ(outcome.steer, kOutward) << "somebody ahead in the lane: keep steering";
    EXPECT_FALSE(outcome.recentreX);
}

}  // namespace
}  // namespace qr
