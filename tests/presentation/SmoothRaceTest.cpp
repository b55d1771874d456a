#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/Bmp.h"
#include "presentation/PracticeRace.h"
#include "presentation/RaceView.h"
#include "race/RaceRecorder.h"
#include "race/ReplayFile.h"
#include "support/GameFixture.h"
#include "support/RidingScript.h"
#include "util/Files.h"

namespace qr {
namespace {

using test::Shake;

class SmoothRace : public test::GameFixture {
protected:
    void RunPractice(const std::string& script, bool stepped, PracticeOptions options = {}) {
        std::istringstream in(script);
        ScriptParseResult parsed = ParseScript(in);
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        platform.SetScript(std::move(parsed.lines));
        options.seed = 23;
        game->steppedRaces = stepped;
        game->firstScreen = [options](Game& g) { StartPracticeRace(g, options); };
        game->Run();
    }

    std::string Shot(const std::string& name) const { return "shot " + (dir.Path() / name).string() + "\n"; }
    Surface LoadShot(const std::string& name) const {
        auto shot = bmp::Load(dir.Path() / name);
        return shot ? std::move(*shot) : Surface();
    }
};

// A ridden race with shots between the ticks, the camera keys and a pause: the
// riding script is the same for both looks, shots included.
std::string RiddenScript(const std::function<std::string(const std::string&)>& shot) {
    std::string script = "wait 1600\n";
    script += Shake(12);
    for (int k = 0; k < 7; ++k) script += shot("between" + std::to_string(k) + ".bmp") + "wait 16\n";
    script += "key F9 down\n" + Shake(6) + "key F9 up\nkey F10 down\nkey F10 up\n";
    script += Shake(4) + "key F12 down\nkey F12 up\nwait 700\n" + shot("paused.bmp") + "key F12 up\n";
    script += "key F11 down\n" + Shake(5) + "key F11 up\n";
    script += Shake(400) + "wait 20000\n";
    return script;
}

// One whole game of its own, for a test that runs two.
struct RaceRun : SmoothRace {
    void TestBody() override {}
    using SmoothRace::RunPractice;
    using SmoothRace::Shot;
    using test::GameFixture::game;
    using test::GameFixture::paths;
};

// Rides the same practice race in the smooth and in the stepped look, each
// with the script that `scriptFor` writes for its run, and expects the same
// replay file and finishing times.
void ExpectTheSameRaceEitherWay(const std::function<std::string(RaceRun&)>& scriptFor, PracticeOptions options = {}) {
    std::string files[2];
    int32_t times[2][kMaxRunners] = {};
    for (const bool stepped : {false, true}) {
        RaceRun run;
        run.RunPractice(scriptFor(run), stepped, options);
        const RaceField& field = run.game->field;
        ASSERT_TRUE(field.AllFinished());
        const auto recorded = files::ReadAll(run.paths.Writable(kReplayTempFile));
        ASSERT_TRUE(recorded.has_value());
        files[stepped ? 1 : 0] = *recorded;
        for (int i = 0; i <= field.lastRunner; ++i) times[stepped ? 1 : 0][i] = field[i].finishTime;
    }
    EXPECT_GT(files[0].size(), 10000u);
    EXPECT_TRUE(files[0] == files[1]);
    for (int i = 0; i < kMaxRunners; ++i) EXPECT_EQ(times[0][i], times[1][i]) << "runner " << i;
}

TEST(SmoothAndStepped, DrawingTheSameRaceEitherWayWritesTheSameReplayFile) {
    ExpectTheSameRaceEitherWay(
        [](RaceRun& run) { return RiddenScript([&run](const std::string& name) { return run.Shot(name); }); });
}

// The post parade drawn either way, shots between its ticks included, leads
// to the same race: the same replay file and finishing times.
TEST(SmoothAndStepped, AParadeAndItsRaceDrawnEitherWayWriteTheSameReplayFile) {
    PracticeOptions options;
    options.parade = true;
    ExpectTheSameRaceEitherWay(
        [](RaceRun& run) {
            std::string script = Shake(40) + "mouseup left\n";
            for (int k = 0; k < 3; ++k) script += run.Shot("parade" + std::to_string(k) + ".bmp") + "wait 16\n";
            return script + Shake(1500) + "wait 20000\n";
        },
        options);
}

// The followed runner's position at every tick, with the tick's time.
class PositionLog final : public RaceRecorder {
public:
    explicit PositionLog(Platform& platform) : platform_(platform) {}
    bool Open(const RaceField&) override { return true; }
    void RecordTick(const RaceField& field) override {
        at.push_back(platform_.TickCount());
        position.push_back(field[field.FollowedRunner()].position);
    }
    int32_t WriteOffset() const override { return 0; }
    void Close() override {}
    std::vector<uint32_t> at;
    std::vector<int32_t> position;

private:
    Platform& platform_;
};

// Where the turf of the strip's top rows lies on the course sheet: the shift
// that the most pixels agree with, and how many disagree with it.
struct TurfFit {
    int shift = -1;
    int mismatches = 0;
};
TurfFit FitTurf(const Surface& shot, const Surface& course) {
    TurfFit best;
    best.mismatches = 1 << 30;
    for (int s = 0; s < 48; ++s) {
        int mismatches = 0;
        for (int y = 1; y < 6; ++y)
            for (int x = 0; x < 288; ++x)
                if (shot.Get(kStripLeft + x, kStripTop + y) != course.Get(s + x, 12 + y)) ++mismatches;
        if (mismatches < best.mismatches) best = {s, mismatches};
    }
    return best;
}

TEST_F(SmoothRace, ShotsSixteenMillisecondsApartShowTheFieldMovedByTheirFractionOfTheTick) {
    auto* log = new PositionLog(platform);
    game->raceRecorder.reset(log);
    // Well into the race, seven shots 16 ms apart.
    std::string script = "wait 9000\n";
    for (int k = 0; k < 7; ++k) script += Shot("at" + std::to_string(k) + ".bmp") + "wait 16\n";
    script += "wait 1000\n";
    PracticeOptions options;
    options.watch = true;
    RunPractice(script, false, options);

    int distinct = 0;
    uint32_t previousShift = 99;
    for (int k = 0; k < 7; ++k) {
        const uint32_t at = 9000 + 16 * static_cast<uint32_t>(k);
        size_t tick = 0;  // the last tick at or before the shot
        while (tick + 1 < log->at.size() && log->at[tick + 1] <= at) ++tick;
        ASSERT_GT(tick, 0u);
        const double alpha = (at - log->at[tick]) / 110.0;
        const double position = log->position[tick - 1] + (log->position[tick] - log->position[tick - 1]) * alpha;
        const int expected = ((PixelOf(position) % 48) + 48) % 48;
        const TurfFit fit = FitTurf(LoadShot("at" + std::to_string(k) + ".bmp"), game->courseSurface);
        EXPECT_EQ(fit.shift, expected) << "shot " << k << " alpha " << alpha;
        EXPECT_LT(fit.mismatches, 200) << "shot " << k;
        if (static_cast<uint32_t>(fit.shift) != previousShift) ++distinct;
        previousShift = static_cast<uint32_t>(fit.shift);
    }
    EXPECT_GE(distinct, 5);  // the field moves between the shots, not once a tick
}

TEST_F(SmoothRace, InTheSteppedLookShotsWithinATickAreTheTicksPicture) {
    std::string script = "wait 9000\n";
    for (int k = 0; k < 3; ++k) script += Shot("at" + std::to_string(k) + ".bmp") + "wait 30\n";
    script += "wait 1000\n";
    PracticeOptions options;
    options.watch = true;
    RunPractice(script, true, options);
    // 9000, 9030 and 9060 lie in one tick (ticks fall 110 ms apart from 1610).
    EXPECT_TRUE(LoadShot("at0.bmp") == LoadShot("at1.bmp"));
    EXPECT_TRUE(LoadShot("at1.bmp") == LoadShot("at2.bmp"));
}

}  // namespace
}  // namespace qr
