#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/Game.h"
#include "platform/headless/HeadlessPlatform.h"
#include "presentation/PracticeRace.h"
#include "support/BuiltGame.h"
#include "support/TempDir.h"

namespace qr {
namespace {

// One tick of a rider's hands, written once for the mouse and once for the pad.
struct PadHands {
    std::string mouse;
    std::string pad;
};

// Strokes up and down: the mouse 48 pixels off the middle row and back, the
// right stick from its middle to full deflection and back.
PadHands Stroke(bool down, int mouseX = 320) {
    return {"mouse " + std::to_string(mouseX) + (down ? " 288\n" : " 192\n"),
            std::string("pad axis righty ") + (down ? "32767\n" : "0\n")};
}

// The script of a whole race for one device: strokes, steering out and in,
// a restraint, a shoulder whip and a whip, then strokes to the line.
std::string RaceScript(bool pad) {
    std::vector<PadHands> ticks;
    bool down = true;
    const auto strokes = [&](int n, int mouseX = 320) {
        for (int k = 0; k < n; ++k, down = !down) ticks.push_back(Stroke(down, mouseX));
    };
    strokes(30);
    ticks.push_back({"mouse 480 240\n", "pad axis leftx 32767\n"});  // steer out, hands still
    strokes(16, 480);
    ticks.push_back({"mouse 160 240\n", "pad axis leftx -32767\n"});  // and back in
    strokes(16, 160);
    ticks.push_back({"mouse 320 240\n", "pad axis leftx 0\n"});
    // A restraint: the mouse drawn slowly down, the stick held back. Every
    // run of strokes above has an even length, so the hands start it in the middle.
    ticks.push_back({"mouse 320 288\n", "pad axis righty 32767\n"});
    for (int k = 0; k < 10; ++k) ticks.push_back({"mouse 320 250\n", ""});
    ticks.push_back({"mouse 320 192\n", "pad axis righty 0\n"});
    down = true;
    strokes(40);
    ticks.push_back({"mouseup left\n", "pad axis lefttrigger 32767\npad axis lefttrigger 0\n"});
    strokes(100);
    ticks.push_back({"mouseup right\n", "pad axis righttrigger 32767\npad axis righttrigger 0\n"});
    strokes(900);

    std::string script = "wait 1600\n";  // the first tick comes after "Ready!": every line lands before its tick
    for (const PadHands& h : ticks) script += (pad ? h.pad : h.mouse) + "wait 110\n";
    return script;
}

struct Finish {
    int32_t time = 0;
    int place = 0;
    bool operator==(const Finish&) const = default;
};

// Rides the same seeded practice race with a script and tells how every runner finished.
std::vector<Finish> Ride(const std::string& script) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Data");
    test::CopyBuiltData(dir.Path() / "Data");
    GamePaths paths{dir.Path(), dir.Path(), {}, {}};
    HeadlessPlatform platform;
    std::istringstream in(script);
    platform.SetScript(ParseScript(in).lines);
    Game game(platform, paths, Font::OpenDefault());
    game.raceRecorder.reset();
    PracticeOptions options;
    options.seed = 5;
    game.firstScreen = [options](Game& g) { StartPracticeRace(g, options); };
    game.Run();
    std::vector<Finish> finish;
    for (int i = 0; i <= game.field.lastRunner; ++i) finish.push_back({game.field[i].finishTime, game.field[i].finishPlace});
    EXPECT_TRUE(game.field[game.field.playerRunner].Finished());
    return finish;
}

TEST(PadRace, ARaceRiddenByThePadEndsAsTheSameRaceRiddenByTheMouse) {
    const std::vector<Finish> mouse = Ride(RaceScript(false));
    const std::vector<Finish> pad = Ride(RaceScript(true));
    ASSERT_EQ(mouse.size(), pad.size());
    for (size_t i = 0; i < mouse.size(); ++i) EXPECT_EQ(mouse[i], pad[i]) << "runner " << i;
}

}  // namespace
}  // namespace qr
