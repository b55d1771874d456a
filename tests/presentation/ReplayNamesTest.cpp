#include <gtest/gtest.h>

#include <sstream>

#include "presentation/Menus.h"
#include "presentation/Replays.h"
#include "race/ReplayFile.h"
#include "support/GameFixture.h"
#include "support/InLanguage.h"

namespace qr {
namespace {

using test::InLanguage;

// A replay keeps the Japanese names it was recorded with, whatever the language; the English
// game shows the Latin form of each name the tables know.
class ReplayNames : public test::GameFixture {
protected:
    // Runner 0 is a horse of the tables ridden by a jockey of the rosters; the others are not.
    void WriteReplay(const std::filesystem::path& path) {
        RaceField field;
        field.raceName = "ダービー";
        field.lastRunner = 5;
        field.raceDistance = 1000;
        WorldState world;
        const char* horses[] = {"ヒワダアイアン", "ウマ１", "ウマ２", "ウマ３", "ウマ４", "ウマ５"};
        const char* riders[] = {"安堂", "騎手１", "騎手２", "騎手３", "騎手４", "騎手５"};
        for (int i = 0; i <= 5; ++i) {
            field[i].horse.name = horses[i];
            field[i].jockey = static_cast<int16_t>(i);
            field[i].lane = 10 * i;
            world.jockeys[static_cast<size_t>(i)].name = riders[i];
        }
        ReplayFileRecorder recorder(path, world);
        ASSERT_TRUE(recorder.Open(field));
        for (int t = 1; t <= 60; ++t) {
            for (int i = 0; i <= 5; ++i) field[i].position = t * (20 + i);
            recorder.RecordTick(field);
        }
        recorder.Close();
    }
    void Run(const std::string& script) { RunScriptFrom(EnterVideoRoom, script); }
};

// Played, paused, and the camera on runner 1.
TEST_F(ReplayNames, TheVideoRoomShowsTheLatinFormsOfTheNamesTheTablesKnow) {
    InLanguage english(Language::English);
    WriteReplay(dir.Path() / "Vtr" / "r.qrp");
    Run("wait 100\nclick 1\ntype r.qrp\nclick 0\nwait 100\nclick 2\nwait 500\nclick 2\nclick 5\n");
    EXPECT_EQ(game->field.raceName, "ダービー");  // as stored
    const std::string& label = game->replay.cameraLabel;
    EXPECT_TRUE(label.ends_with("1:Hiwada Iron")) << label;
    EXPECT_EQ(game->replay.riderNames[0], "安堂");  // as stored
}

TEST(ReplayNamesOffered, TheSuggestedFileNameReadsInTheGamesLanguage) {
    RaceField field;
    field.raceName = "ダービー";
    field.lastRunner = 5;
    field.finishOrder[0] = 2;
    field[2].horse.name = "ヒワダアイアン";
    EXPECT_EQ(SuggestedReplayName(field), "ダービー(ヒワダアイアン).qrp");
    InLanguage english(Language::English);
    EXPECT_EQ(SuggestedReplayName(field), "Derby(Hiwada Iron).qrp");
}

}  // namespace
}  // namespace qr
