/*
 * Checks when SavedCareer reports that leaving would lose work: outside a career nothing counts, a
 * new career counts until Record is called, and after Record only changes to parts a save stores
 * count. One new game is built per suite, and SetUp copies it into `world` before each test, so
 * each test may change its copy freely.
 */
#include "world/SavedCareer.h"

#include <gtest/gtest.h>

#include <memory>

#include "season/Career.h"
#include "season/Rosters.h"

namespace qr {
namespace {

class SavedCareerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        world_ = std::make_unique<WorldState>();
        Rng rng(5);
        FillRosters(*world_);
        StartNewGame(*world_, rng, 0, "ＹＯＵ");
    }
    static void TearDownTestSuite() { world_.reset(); }
    void SetUp() override { world = *world_; }

    static std::unique_ptr<WorldState> world_;
    WorldState world;  // each test's own copy of the shared new game
    SavedCareer career;
};
std::unique_ptr<WorldState> SavedCareerTest::world_;

TEST_F(SavedCareerTest, OutsideACareerNothingIsLost) {
    EXPECT_FALSE(career.HasUnsavedChanges(world));
    career.BeginUnsaved();
    // Leave ends the career that BeginUnsaved started, so a clock change made afterwards still
    // reports nothing unsaved.
    career.Leave();
    world.clock.week = 3;
    EXPECT_FALSE(career.HasUnsavedChanges(world));
}

TEST_F(SavedCareerTest, ANewCareerHasSomethingToLoseUntilItIsSaved) {
    career.BeginUnsaved();
    EXPECT_TRUE(career.HasUnsavedChanges(world));
    career.Record(world);
    EXPECT_FALSE(career.HasUnsavedChanges(world));
}

// Every change a save would store counts, and only those; a change undone
// again leaves nothing to lose.
TEST_F(SavedCareerTest, OnlyWhatASaveStoresCounts) {
    struct Change {
        const char* what;
        void (*apply)(WorldState&);
        bool stored;
    };
    // Each change is sure to alter its value. The clock maps weeks 1 to 4 onto 2, 3, 4 and 1 (week
    // 4 gives 4 % 4 + 1 = 1), and `^= 1` flips musicOff between 0 and 1. The chosen mount is
    // marked as not stored.
    const Change changes[] = {
        {"the clock", [](WorldState& w) { w.clock.week = w.clock.week % 4 + 1; }, true},
        {"a setting", [](WorldState& w) { w.settings.musicOff ^= 1; }, true},
        {"a jockey's wins", [](WorldState& w) { ++w.jockeys[kPlayerJockey].careerWins; }, true},
        {"a horse's earnings",
         [](WorldState& w) {
             // Only the first occupied horse gains earnings; empty slots are skipped.
             for (HorseRecord& horse : w.horses)
                 if (!IsEmpty(horse)) {
                     horse.earnings += 100;
                     return;
                 }
         },
         true},
        {"a chosen mount", [](WorldState& w) { w.playerMount[0] = 3; }, false},
    };
    for (const Change& change : changes) {
        WorldState changed = world;
        // Record is taken on a fresh copy each round, so an earlier entry's change never leaks
        // into the baseline.
        career.Record(changed);
        change.apply(changed);
        EXPECT_EQ(career.HasUnsavedChanges(changed), change.stored) << change.what;
        // Restoring the recorded world must clear the report, which shows the check compares
        // content rather than remembering that something changed.
        changed = world;
        EXPECT_FALSE(career.HasUnsavedChanges(changed)) << change.what << " undone";
    }
}

}  // namespace
}  // namespace qr
