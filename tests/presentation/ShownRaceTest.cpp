#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/Bmp.h"
#include "presentation/PracticeRace.h"
#include "race/PrepareField.h"
#include "race/QuickRace.h"
#include "race/RaceRecorder.h"
#include "raceweek/ResultRecords.h"
#include "season/Career.h"
#include "support/GameFixture.h"
#include "support/RidingScript.h"

namespace qr {
namespace {

// What the race looked like at one tick, as a recorder sees it.
struct TickSeen {
    uint32_t at = 0;          // platform milliseconds
    int32_t tick = 0;         // ticks run before this one
    int32_t position = 0;     // of the followed runner
    int32_t lane = 0;
    int urgeState = 0;
    int whipLevel = 0;
    int steer = kSteerStraight;
    int playerPlace = 0;
};

struct RaceWatch {
    std::vector<TickSeen> ticks;
    int opened = 0;
    int closed = 0;
    PointerKind pointerAtStart = PointerKind::Normal;
};

// Watches a race tick by tick through the recorder's place in the race loop.
class WatchingRecorder final : public RaceRecorder {
public:
    WatchingRecorder(HeadlessPlatform& platform, RaceWatch& watch) : platform_(platform), watch_(watch) {}
    bool Open(const RaceField&) override {
        ++watch_.opened;
        watch_.pointerAtStart = platform_.PointerKindSet();
        return true;
    }
    void RecordTick(const RaceField& field) override {
        const Runner& r = field[field.FollowedRunner()];
        watch_.ticks.push_back({platform_.TickCount(), field.tickCount, r.position, r.lane, r.urgeState, r.whipLevel,
                                field.steerDirection, field.playerPlace});
    }
    int32_t WriteOffset() const override { return static_cast<int32_t>(watch_.ticks.size()); }
    void Close() override { ++watch_.closed; }

private:
    HeadlessPlatform& platform_;
    RaceWatch& watch_;
};

using test::Shake;

// The first tick of a race comes 1.5 s ("Ready!") and one tick after start-up;
// a script that starts with this wait moves the mouse just before each tick.
constexpr const char* kUntilTheGatesOpen = "wait 1600\n";

class ShownRace : public test::GameFixture {
protected:
    ShownRace() = default;
    explicit ShownRace(HeadlessPlatform::Options options) : GameFixture(std::move(options)) {}

    // Runs a practice race with the given script to the script's end.
    void RunPractice(const std::string& script, PracticeOptions options = {}) {
        std::istringstream in(script);
        ScriptParseResult parsed = ParseScript(in);
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        platform.SetScript(std::move(parsed.lines));
        if (!options.seed) options.seed = 11;
        game->raceRecorder = std::make_unique<WatchingRecorder>(platform, watch);
        game->firstScreen = [this, options](Game& g) {
            StartPracticeRace(g, options);
            // Count the hand-overs, then go on to the practice's own result screen.
            auto next = g.afterRace;
            g.afterRace = [this, next](Game& later) {
                ++handOvers;
                next(later);
            };
        };
        game->Run();
    }

    const Runner& Player() const { return game->field[game->field.playerRunner]; }

    RaceWatch watch;
    int handOvers = 0;
};

TEST_F(ShownRace, APlayerWhoNeverMovesTheMouseNeverLeavesTheGate) {
    std::string script = kUntilTheGatesOpen;
    script += "wait 60000\n";
    RunPractice(script);
    const RaceField& field = game->field;
    EXPECT_EQ(game->sceneCode, scene::kRace);
    EXPECT_EQ(handOvers, 0);
    EXPECT_GT(watch.ticks.size(), 500u);
    for (const TickSeen& t : watch.ticks) ASSERT_EQ(t.position, 0) << "tick " << t.tick;
    EXPECT_EQ(Player().position, 0);
    // The others have run the whole race meanwhile.
    EXPECT_EQ(field.finishedCount, field.lastRunner);
    EXPECT_FALSE(Player().Finished());
}

TEST_F(ShownRace, AShakenMouseRidesTheRaceWhipsOnlyAfter200mAndHandsOverOnce) {
    // A left click at once (a shoulder whip before 200 m counts for nothing
    // but the riding), a right click well into the race, then shaking on.
    std::string script = kUntilTheGatesOpen;
    script += Shake(6);
    script += "mouseup left\n";
    script += Shake(60);
    script += "mouseup right\n";
    script += Shake(300);
    script += "wait 30000\n";
    RunPractice(script);
    const RaceField& field = game->field;

    ASSERT_FALSE(watch.ticks.empty());
    EXPECT_EQ(watch.opened, 1);
    EXPECT_EQ(watch.closed, 1);
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(game->sceneCode, scene::kPracticeResult);
    EXPECT_TRUE(field.AllFinished());
    EXPECT_TRUE(Player().Finished());

    bool shoulderWhipEarly = false;
    int32_t before = 0;
    for (const TickSeen& t : watch.ticks) {
        if (t.urgeState == kShoulderWhipRiding && t.position <= 200) shoulderWhipEarly = true;
        // A whip stage is only ever reached by a decision taken beyond 200 m.
        if (t.whipLevel > 0) {
            EXPECT_GT(before, 200) << "tick " << t.tick;
            break;
        }
        before = t.position;
    }
    EXPECT_TRUE(shoulderWhipEarly);
    EXPECT_EQ(Player().whipLevel, 2);  // the right click gave the full whip
    EXPECT_EQ(watch.ticks.back().tick + 1, field.tickCount);
}

TEST_F(ShownRace, PauseAndSuspensionStopTheRaceAndItGoesOnWithoutLosingATick) {
    const std::string shots = dir.Path().string();
    std::string script = kUntilTheGatesOpen;
    script += Shake(20);
    script += "shot " + shots + "/running.bmp\nkey F12 down\nkey F12 up\nwait 3000\n";
    script += "shot " + shots + "/paused.bmp\nkey F12 up\n";
    script += Shake(20);
    // Esc in the race: minimised and paused; restored, still paused until F12.
    script += "key Esc up\nwait 2000\nrestore\nwait 1000\nkey F12 up\n";
    script += Shake(300);
    script += "wait 30000\n";
    RunPractice(script);

    EXPECT_EQ(handOvers, 1);
    EXPECT_TRUE(game->field.AllFinished());
    ASSERT_FALSE(watch.ticks.empty());
    int longGaps = 0;
    for (size_t i = 0; i < watch.ticks.size(); ++i) {
        ASSERT_EQ(watch.ticks[i].tick, static_cast<int32_t>(i));
        if (i == 0) continue;
        // Every tick a tick after the last, or after a pause, with none to catch up.
        const uint32_t gap = watch.ticks[i].at - watch.ticks[i - 1].at;
        if (gap >= 3000) ++longGaps;
        else ASSERT_EQ(gap, 110u) << "tick " << i;
    }
    EXPECT_EQ(longGaps, 2);
    EXPECT_TRUE(LogHas("display 1920x1080"));  // the desktop came back while minimised

    // "Pause" was drawn over the standing race and nothing else changed.
    const auto running = bmp::Load(dir.Path() / "running.bmp");
    const auto paused = bmp::Load(dir.Path() / "paused.bmp");
    ASSERT_TRUE(running && paused);
    int changed = 0;
    for (int y = 0; y < Game::kHeight; ++y)
        for (int x = 0; x < Game::kWidth; ++x) {
            if (running->Get(x, y) == paused->Get(x, y)) continue;
            ++changed;
            ASSERT_TRUE(x >= 200 && x < 560 && y >= 150 && y < 323) << x << "," << y;
        }
    EXPECT_GT(changed, 500);
}

TEST_F(ShownRace, MinimisedOnTheReadyScreenTheStartWaitsAFull15SecondsAfterTheRestore) {
    PracticeOptions options;
    options.watch = true;
    RunPractice("wait 500\nkey Esc up\nwait 3000\nrestore\nwait 60000\n", options);
    ASSERT_FALSE(watch.ticks.empty());
    EXPECT_GE(watch.ticks.front().at, 3500u + 1500u + 110u);
    EXPECT_LT(watch.ticks.front().at, 3500u + 1500u + 110u + 100u);
    EXPECT_TRUE(LogHas("sound Snd_00.dat once"));
    EXPECT_EQ(handOvers, 1);
}

TEST_F(ShownRace, AWatchedRaceFollowsTheFavouriteAndReadsNoMouse) {
    PracticeOptions options;
    options.watch = true;
    options.distance = 1200;
    // Once the race runs the mouse stands far left, where it would steer a ridden horse.
    std::string script = kUntilTheGatesOpen;
    script += "mouse 100 100\nwait 60000\n";
    RunPractice(script, options);
    const RaceField& field = game->field;

    EXPECT_FALSE(field.PlayerRides());
    EXPECT_EQ(watch.pointerAtStart, PointerKind::Hidden);  // no crosshair over a race nobody rides
    for (const TickSeen& t : watch.ticks) ASSERT_EQ(t.playerPlace, 0) << "tick " << t.tick;
    EXPECT_EQ(field.FollowedRunner(), field.ratingOrder[0]);
    EXPECT_EQ(handOvers, 1);
    EXPECT_TRUE(field.AllFinished());
    EXPECT_EQ(platform.CursorPos(), (Point{100, 100}));  // never read and put back

    // The steering shown is the favourite's own sidesteps.
    int shown = 0;
    for (size_t i = 1; i < watch.ticks.size(); ++i) {
        if (watch.ticks[i].steer == kSteerStraight) continue;
        ++shown;
        EXPECT_NE(watch.ticks[i].lane, watch.ticks[i - 1].lane) << "tick " << watch.ticks[i].tick;
    }
    EXPECT_GT(shown, 0);
}

TEST_F(ShownRace, TheRiderHasHisCrosshairAndHisPlaceInTheFieldEveryTick) {
    std::string script = kUntilTheGatesOpen;
    script += Shake(300);
    script += "wait 30000\n";
    RunPractice(script);
    const RaceField& field = game->field;
    ASSERT_EQ(handOvers, 1);
    EXPECT_EQ(watch.pointerAtStart, PointerKind::Custom);
    EXPECT_TRUE(game->startHint);  // a practice race always shows how to start

    std::set<int> places;
    for (const TickSeen& t : watch.ticks) {
        ASSERT_GE(t.playerPlace, 1) << "tick " << t.tick;
        ASSERT_LE(t.playerPlace, field.RunnerCount()) << "tick " << t.tick;
        places.insert(t.playerPlace);
    }
    EXPECT_GT(places.size(), 2u);  // the place follows the race
    EXPECT_EQ(watch.ticks.back().playerPlace, Player().finishPlace);
}

// The number of gaps between ticks of at least `ms`; every other gap is
// exactly one tick: nothing ran and nothing was lost while the race stood.
int StandstillsOfAtLeast(const RaceWatch& watch, uint32_t ms) {
    int standstills = 0;
    for (size_t i = 1; i < watch.ticks.size(); ++i) {
        const uint32_t gap = watch.ticks[i].at - watch.ticks[i - 1].at;
        if (gap >= ms) ++standstills;
        else EXPECT_EQ(gap, 110u) << "tick " << i;
    }
    return standstills;
}

// A ride broken off after a few strides by `interruption`, then ridden home.
std::string InterruptedRide(const std::string& interruption) {
    return kUntilTheGatesOpen + Shake(20) + interruption + Shake(300) + "wait 30000\n";
}

// Alt+F4 in the race of an unsaved career: the question holds the race, and
// after "いいえ" it stands paused until F12, as after any interruption.
TEST_F(ShownRace, TheQuitQuestionHoldsTheRaceAndNoLeavesItPausedUntilF12) {
    game->savedCareer.BeginUnsaved();
    RunPractice(InterruptedRide("key Alt down\nkey F4 down\nkey F4 up\nkey Alt up\nwait 3000\nclick 1\nwait 2000\n"
                                "key F12 up\n"));
    EXPECT_EQ(handOvers, 1);
    EXPECT_TRUE(game->field.AllFinished());
    EXPECT_EQ(StandstillsOfAtLeast(watch, 5000), 1);
}

class ShownRaceWithoutAWindowManager : public ShownRace {
protected:
    ShownRaceWithoutAWindowManager() : ShownRace(test::NoWindowManager()) {}
};

// Esc where nothing can minimise the window: the race pauses in place with
// the music and sounds stopped and the desktop's mode back; the next key only
// resumes (its F12 does not lift the pause), and F12 then goes on.
TEST_F(ShownRaceWithoutAWindowManager, EscPausesInPlaceAndTheNextKeyOnlyResumes) {
    RunPractice(InterruptedRide("key Esc up\nwait 2000\nkey F12 down\nkey F12 up\nwait 2000\nkey F12 up\n"));
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(StandstillsOfAtLeast(watch, 4000), 1);
    const auto& log = platform.Log();
    const auto desktop = std::find(log.begin(), log.end(), "display 1920x1080");
    ASSERT_NE(desktop, log.end());
    ASSERT_NE(desktop, log.begin());
    const auto gameMode = std::find(desktop, log.end(), "display 640x480");
    ASSERT_NE(gameMode, log.end()) << "the game's mode set again";
    EXPECT_EQ(*std::prev(desktop), "stop") << "the music stopped as the game suspended";
}

// A machine on which showing a frame takes 60 ms, every seventh frame 170 ms
// (longer than a tick) and one frame stalls for 400 ms.
HeadlessPlatform::Options SlowFrames() {
    HeadlessPlatform::Options options;
    options.presentDuration = [](int frame) -> uint32_t {
        if (frame == 100) return 400;
        return frame % 7 == 0 ? 170 : 60;
    };
    return options;
}

class ShownRaceOnASlowMachine : public ShownRace {
protected:
    ShownRaceOnASlowMachine() : ShownRace(SlowFrames()) {}
};

TEST_F(ShownRaceOnASlowMachine, TicksKeepTheir110msGridThroughSlowFramesAndStalls) {
    PracticeOptions options;
    options.watch = true;
    RunPractice("wait 60000\n", options);
    ASSERT_GT(watch.ticks.size(), 150u);
    const uint32_t start = watch.ticks.front().at;
    int onTime = 0;
    uint32_t latest = 0;
    for (size_t i = 0; i < watch.ticks.size(); ++i) {
        // A tick after a slow frame or the stall comes late, but the grid itself never moves.
        const uint32_t onGrid = start + 110 * static_cast<uint32_t>(i);
        ASSERT_GE(watch.ticks[i].at, onGrid) << "tick " << i;
        latest = std::max(latest, watch.ticks[i].at - onGrid);
        onTime += watch.ticks[i].at == onGrid ? 1 : 0;
    }
    EXPECT_GT(latest, 200u);  // the stall was caught up with ...
    EXPECT_GT(onTime, static_cast<int>(watch.ticks.size()) / 2);
    EXPECT_EQ(watch.ticks.back().at - start, 110 * (watch.ticks.size() - 1));  // ... and the race ends on time
    EXPECT_EQ(handOvers, 1);
}

TEST_F(ShownRace, AQuickRaceInTheRaceSceneRunsThroughAtOnceWithItsProgressBar) {
    StartNewGame(game->world, game->rng, 0, "abc");
    game->world.selectedRace = static_cast<uint8_t>(NextRunningRace(game->world, -1));
    PrepareField(game->world, game->field, game->rng);
    BeginQuickRace(game->field);
    game->afterRace = [this](Game&) { ++handOvers; };
    game->sceneCode = scene::kRace;
    const int framesBefore = platform.PresentCount();
    const uint32_t before = platform.TickCount();
    game->Tick();
    EXPECT_TRUE(game->field.AllFinished());
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(platform.TickCount(), before);  // no waiting
    // The bar grows a pixel at a time but is shown at most once a display
    // frame: with the virtual clock standing still, not once more.
    EXPECT_EQ(platform.PresentCount() - framesBefore, 0);
}

TEST(PracticeRace, OffersExactlyTheCalendarsDistancesOnEachVenue) {
    const std::vector<int32_t> venue0 = CalendarDistances(0);
    const std::vector<int32_t> venue1 = CalendarDistances(1);
    EXPECT_EQ(venue0, (std::vector<int32_t>{1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400, 2500, 2600, 3000, 3200}));
    EXPECT_EQ(venue1, (std::vector<int32_t>{1200, 1400, 1600, 1800, 2000, 2200, 2400, 3000, 3200}));
    struct Case {
        int32_t distance;
        uint8_t venue;
        bool ok;
    };
    for (const Case& c : {Case{1600, 0, true}, Case{1000, 0, true}, Case{1000, 1, false}, Case{3200, 1, true},
                          Case{1500, 0, false}, Case{0, 0, false}}) {
        PracticeOptions options;
        options.distance = c.distance;
        options.venue = c.venue;
        EXPECT_EQ(PracticeProblem(options).empty(), c.ok) << c.distance << " m on venue " << int{c.venue};
    }
}

TEST(PracticeRace, TimesReadAsMinutesSecondsAndTenths) {
    EXPECT_EQ(RaceTimeText(1234), "２：０３．４");
    EXPECT_EQ(RaceTimeText(952), "１：３５．２");
    EXPECT_EQ(RaceTimeText(0), "０：００．０");
}

}  // namespace
}  // namespace qr
