/*
 * Tests RunningPlace and NotePlayerPlace on four- and three-runner fields. A runner's place is one
 * plus the finishers ahead of it plus the unfinished runners further on. Runners level on position
 * share a place, and a runner that has finished keeps its finish place. NotePlayerPlace stores
 * that place only when the field has a player runner.
 */
#include <gtest/gtest.h>

#include "race/RaceField.h"
#include "race/RaceTestSupport.h"

namespace qr {
namespace {

TEST(RunningPlace, CountsTheFinishersAndTheRunnersFurtherOnLevelRunnersShare) {
    struct Case {
        const char* what;
        int32_t positions[4];
        int finishPlaces[4];
        int runner;
        int place;
    };
    const Case cases[] = {
        {"all in the gate", {0, 0, 0, 0}, {0, 0, 0, 0}, 2, 1},
        {"left standing", {0, 30, 25, 12}, {0, 0, 0, 0}, 0, 4},
        {"in front", {100, 30, 25, 12}, {0, 0, 0, 0}, 0, 1},
        {"level with one", {30, 30, 25, 50}, {0, 0, 0, 0}, 1, 2},
        {"behind a finisher though further on", {2001, 2003, 10, 10}, {1, 0, 0, 0}, 1, 2},
        {"placed keeps its place", {2010, 2030, 10, 10}, {2, 1, 0, 0}, 0, 2},
    };
    for (const Case& c : cases) {
        RaceField field = test::MakeField(4);
        for (int i = 0; i < 4; ++i) {
            field[i].position = c.positions[i];
            field[i].finishPlace = c.finishPlaces[i];
        }
        EXPECT_EQ(RunningPlace(field, c.runner), c.place) << c.what;
    }
}

// With no player runner the place stays 0. Runner 2 at 20 has runner 1 at 40 further on, so it is
// second.
TEST(RunningPlace, ThePlayersPlaceIsNotedOnlyWhenHeRides) {
    RaceField field = test::MakeField(3);
    field[1].position = 40;
    field[2].position = 20;
    NotePlayerPlace(field);
    EXPECT_EQ(field.playerPlace, 0);
    field.playerRunner = 2;
    NotePlayerPlace(field);
    EXPECT_EQ(field.playerPlace, 2);
}

}  // namespace
}  // namespace qr
