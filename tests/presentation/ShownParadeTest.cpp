#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/Bmp.h"
#include "presentation/CourseSheetLayout.h"
#include "presentation/PracticeRace.h"
#include "presentation/RaceViewGeometry.h"
#include "race/Parade.h"
#include "race/RaceRecorder.h"
#include "support/GameFixture.h"

namespace qr {
namespace {

// The field as the race found it when it opened its recording, right after the parade.
struct FieldAtStart {
    bool seen = false;
    uint8_t scene = 0;
    RaceField field;
};

class StartWatcher final : public RaceRecorder {
public:
    explicit StartWatcher(Game& game, FieldAtStart& seen) : game_(game), seen_(seen) {}
    bool Open(const RaceField& field) override {
        seen_.seen = true;
        seen_.scene = game_.sceneCode;
        seen_.field = field;
        return false;  // nothing to record
    }
    void RecordTick(const RaceField&) override {}
    int32_t WriteOffset() const override { return 0; }
    void Close() override {}

private:
    Game& game_;
    FieldAtStart& seen_;
};

class ShownParade : public test::GameFixture {
protected:
    // Runs a practice race with its parade, and the script, to the script's end.
    void RunParade(const std::string& script, bool parade = true) {
        std::istringstream in(script);
        ScriptParseResult parsed = ParseScript(in);
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        platform.SetScript(std::move(parsed.lines));
        PracticeOptions options;
        options.seed = 21;
        options.parade = parade;
        game->raceRecorder = std::make_unique<StartWatcher>(*game, start);
        game->firstScreen = [options](Game& g) {
            // A catcher left beside the start by an earlier parade.
            g.field.attendants[0] = AttendantSlot{767 - kParadeGate, 0, kDone, 2};
            StartPracticeRace(g, options);
        };
        game->Run();
    }

    // Where in the log a line first comes; the log's size when it never does.
    size_t LogIndex(const std::string& line) const {
        const auto& log = platform.Log();
        return static_cast<size_t>(std::find(log.begin(), log.end(), line) - log.begin());
    }

    FieldAtStart start;
};

// Never touching the mouse, the player still gets through the parade: the
// horse is in the gate, the race is ready, and the horse has paid the parade
// in stamina. The fanfare comes first, the crowd's loops during the parade,
// and a race tune when the runners are in the gate.
TEST_F(ShownParade, AnUntouchedParadeHandsOverToTheRaceWithTheCatchersAtTheStart) {
    RunParade("scene\nwait 150000\n");
    ASSERT_TRUE(start.seen) << "the race never started";
    EXPECT_EQ(game->sceneCode, scene::kRace);
    const RaceField& field = start.field;
    for (int i = 0; i <= field.lastRunner; ++i) {
        EXPECT_EQ(field[i].position, 0) << "runner " << i;
        EXPECT_EQ(field[i].lane, 10 * i) << "runner " << i;
        const AttendantSlot& catcher = field.attendants[static_cast<size_t>(i)];
        EXPECT_EQ(catcher.state, kDone);
        EXPECT_GE(catcher.x, 767 - kParadeGate);  // beside the start, beyond the gate
        EXPECT_LE(catcher.x, 767 + 16 - kParadeGate);
    }
    EXPECT_LE(field[field.playerRunner].stamina, 80.0);

    const size_t fanfare = LogIndex("open Bgm_50.dat");
    const size_t released = LogIndex("sound Snd_21.dat loop");
    const size_t caught = LogIndex("sound Snd_20.dat loop");
    const size_t startSound = LogIndex("sound Snd_00.dat once");
    EXPECT_LT(fanfare, released);
    EXPECT_LT(released, startSound);
    EXPECT_LT(caught, startSound);
    const auto& log = platform.Log();
    const bool raceTune = std::any_of(log.begin() + static_cast<long>(std::min(released, log.size())), log.end(),
                                      [](const std::string& line) { return line.rfind("open Bgm_2", 0) == 0; });
    EXPECT_TRUE(raceTune);
}

// The white frame round the player's horse, which comes in at the top left
// under the gauge panel, never cuts into the panel: wherever the whole panel
// shows, its labels' part is the course sheet's, pixel for pixel (above the
// caption "本馬場入場", which stands over the panel's foot).
TEST_F(ShownParade, TheGaugePanelStaysOverThePlayersFrame) {
    constexpr int kShots = 16;
    auto shotPath = [this](int k) {
        std::string name = std::to_string(k);
        name += ".bmp";
        return dir.Path() / name;
    };
    std::string script = "wait 5000\n";
    for (int k = 0; k < kShots; ++k) {
        script += "wait 250\nshot ";
        script += shotPath(k).string();
        script += "\n";
    }
    RunParade(script);
    constexpr int kLabelsWidth = course::kWillingnessBarX;  // left of both bars and the target marker
    constexpr int kAboveCaption = 150 - kStripTop;
    auto sameAsSheet = [this](const Surface& shot, int width, int rows) {
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < width; ++x)
                if (shot.Get(kStripLeft + x, kStripTop + y) !=
                    game->courseSurface.Get(course::kGaugePanelX + x, course::kGaugePanelY + y))
                    return false;
        return true;
    };
    int wholePanels = 0;
    for (int k = 0; k < kShots; ++k) {
        const auto shot = bmp::Load(shotPath(k));
        ASSERT_TRUE(shot);
        // The panel has slid in all the way when its top row is the sheet's.
        if (!sameAsSheet(*shot, course::kGaugePanelWidth, 1)) continue;
        ++wholePanels;
        EXPECT_TRUE(sameAsSheet(*shot, kLabelsWidth, kAboveCaption)) << "shot " << k;
    }
    EXPECT_GT(wholePanels, 0);
}

// A race without a parade sends the catchers of an earlier one away.
TEST_F(ShownParade, ARaceWithoutAParadeHasNoCatchersByTheGate) {
    RunParade("wait 3000\n", false);
    ASSERT_TRUE(start.seen);
    for (int i = 0; i <= start.field.lastRunner; ++i)
        EXPECT_EQ(start.field.attendants[static_cast<size_t>(i)].lane, kAttendantOffTrack) << "catcher " << i;
}

// F12 stops the parade where it stands and shows "Pause".
TEST_F(ShownParade, APauseHoldsTheParade) {
    RunParade("wait 20000\nkey F12 down\nkey F12 up\nwait 80000\n");
    EXPECT_EQ(game->sceneCode, scene::kParade);
    EXPECT_EQ(game->input.pauseState, 2);
    // Twenty seconds at a walk and a canter, not a hundred.
    EXPECT_LT(game->field[0].position, 150);
    EXPECT_FALSE(start.seen);
}

}  // namespace
}  // namespace qr
