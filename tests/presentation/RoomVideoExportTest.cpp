/*
 * Tests the video room's export button. The button must sit clear of the room's other buttons and
 * drawn areas. It must write the loaded replay as an MP4 into the Videos folder, adding a number
 * to the name instead of overwriting a file. It must refuse, with a message, a replay that never
 * reaches the finish line. VideoFileFor is checked on its own for how it turns a race name into a
 * file name inside the folder.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "presentation/Menus.h"
#include "presentation/RoomVideoExport.h"
#include "support/BuiltVideoModule.h"
#include "support/GameFixture.h"
#include "support/InLanguage.h"
#include "support/ShortReplay.h"

namespace qr {
namespace {

class RoomVideoExport : public test::GameFixture {
protected:
    // The video sinks are installed before any test runs a script, so every export in this fixture
    // can encode.
    RoomVideoExport() { game->videoSinks = test::BuiltVideoSinks(); }

    void Run(const std::string& script) { RunScriptFrom(EnterVideoRoom, script); }
    static std::string Load(const std::string& name) { return "wait 100\nclick 1\ntype " + name + "\nclick 0\nwait 100\n"; }
    std::filesystem::path Videos() const { return dir.Path() / kVideoFolder; }
};

// Meets is true only when two boxes overlap. Boxes that just touch do not meet: {0,0,10,10} and
// {10,0,5,5} fail `10 < 10`.
struct Box {
    int left, top, width, height;
    bool Meets(const Box& o) const {
        return left < o.left + o.width && o.left < left + width && top < o.top + o.height && o.top < top + height;
    }
};

TEST_F(RoomVideoExport, TheButtonStandsInFreeSpaceAndWaitsForAReplay) {
    Run("wait 100\n");
    const ButtonBar::Button& button = game->buttons.Get(kVideoExportButton);
    ASSERT_TRUE(button.visible);
    EXPECT_FALSE(game->buttons.IsClickable(kVideoExportButton));
    // The 13 extra rows cover the progress bar drawn under the button.
    const Box exportBox{button.left, button.top, button.width, button.height + 13};  // and its progress bar
    // Buttons 0 to 5 are the room's other controls.
    for (int i = 0; i <= 5; ++i) {
        const ButtonBar::Button& other = game->buttons.Get(i);
        EXPECT_FALSE(exportBox.Meets(Box{other.left, other.top, other.width, other.height})) << i;
    }
    for (const Box& room : {Box{18, 8, 200, 36},       // the title
                            Box{540, 10, 80, 25},      // the mark in the background's corner
                            Box{80, 123, 480, 200},    // the race view
                            Box{239, 331, 320, 80},    // the course map
                            Box{361, 108, 199, 9},     // the progress bar
                            Box{123, 85, 517, 20}})    // the hint and the race's name
        EXPECT_FALSE(exportBox.Meets(room)) << room.left << "," << room.top;
}

TEST_F(RoomVideoExport, WritesTheLoadedReplayIntoVideosNamedAfterTheRaceAndSaysSo) {
    ASSERT_TRUE(test::WriteShortReplay(dir.Path() / "Vtr" / "r.qrp"));
    // Exports twice with button 6. The second export becomes "テストレース(2).mp4", and the notice names
    // that latest file.
    Run(Load("r.qrp") + "click 5\nclick 5\nclick 6\nwait 100\nclick 6\nwait 100\n");
    EXPECT_EQ(game->sceneCode, scene::kVideoRoom);
    const std::filesystem::path first = Videos() / "テストレース.mp4";
    const std::filesystem::path second = Videos() / "テストレース(2).mp4";  // the first is kept
    EXPECT_EQ(game->notice.Text(), "動画を保存しました：Videos/テストレース(2).mp4");
    for (const auto& file : {first, second}) {
        const auto facts = test::ProbeExportedVideo(file, 1.0);
        ASSERT_TRUE(facts) << file;
        // Both files are checked the same way: H.264, 640 wide and 30 frames a second.
        EXPECT_EQ(facts->codec, "h264");
        EXPECT_EQ(facts->width, 640);
        EXPECT_NEAR(facts->fps, 30, 0.01);
    }
    // Exactly two entries means no partial or temporary file was left in Videos.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Videos()), {}), 2);  // nothing half-written beside them
}

TEST_F(RoomVideoExport, AReplayThatStopsShortOfTheLineIsRefusedWithAMessageAndNoFile) {
    ASSERT_TRUE(test::WriteShortReplay(dir.Path() / "Vtr" / "r.qrp", 400, 10));  // 250 m at most
    Run(Load("r.qrp") + "click 6\nclick 0\nwait 100\n");  // the message's OK
    // The export button stays clickable after the refusal.
    EXPECT_EQ(game->sceneCode, scene::kVideoRoom);  // "OK" answered the message, not the room's "タイトルに戻る"
    EXPECT_TRUE(game->buttons.IsClickable(kVideoExportButton));
    std::error_code ec;
    // With `ec`, a Videos folder that was never made also gives an empty range, so the count is 0.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Videos(), ec), {}), 0);
}

// The cases show that "/" and each of `:*?"<>|` and tab becomes "_". A leading dot gets a "_" in
// front, and an empty name becomes "_". For example, "../../etc/x" turns into ".._.._etc_x" and
// then "_.._.._etc_x", so it stays inside the folder.
TEST(RoomVideoFile, ARaceNameFromAReplayStaysAFileInTheFolder) {
    test::TempDir dir;
    for (const auto& [name, file] : std::initializer_list<std::pair<std::string, std::string>>{
             {"ダービー", "ダービー.mp4"},
             {"../../etc/x", "_.._.._etc_x.mp4"},
             {".hidden", "_.hidden.mp4"},
             {"", "_.mp4"},
             {"a:b*c?\"<d>|\te", "a_b_c___d___e.mp4"},
         })
        EXPECT_EQ(VideoFileFor(dir.Path(), name), dir.Path() / file) << name;
}

#ifdef QR_BUILD_DIR
TEST(RoomVideoFile, TheEnglishGameNamesAVideoByTheRacesLatinName) {
    test::TempDir dir;
    test::InLanguage english(Language::English);
    // A race name the English tables know takes its Latin form, and one they do not know is kept
    // as written.
    EXPECT_EQ(VideoFileFor(dir.Path(), "コロシアムC"), dir.Path() / "Colosseum Cup.mp4");
    EXPECT_EQ(VideoFileFor(dir.Path(), "ユメノハシ賞"), dir.Path() / "ユメノハシ賞.mp4");  // a name from elsewhere
}
#endif

}  // namespace
}  // namespace qr
