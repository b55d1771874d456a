/*
 * Tests exporting a replay as a video, both in process and through the game's command line. A
 * short replay, and the time the video room takes to play it, are made once for the suite. Frames
 * handed to a hashing sink are checked against that time, against each other and across scales.
 * Real encoders then write each format, and each file is probed for codec, size, rate and picture.
 * The command line's refusals are checked for exit code, message and leftover files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <climits>
#include <cstdint>
#include <memory>
#include <set>
#include <string_view>

#include "frame/Game.h"
#include "platform/headless/HeadlessPlatform.h"
#include "presentation/Menus.h"
#include "presentation/ReplayVideo.h"
#include "presentation/Replays.h"
#include "presentation/Sheets.h"
#include "support/BuiltGame.h"
#include "support/BuiltVideoModule.h"
#include "support/NamedCase.h"
#include "support/RunCommand.h"
#include "support/ShortReplay.h"
#include "support/TempDir.h"

#ifdef QR_BUILD_DIR

namespace qr {
namespace {

using test::PrintTo;

// Given to PlayerClick to start the replay playing in the room.
enum { kPlay = 2 };

GamePaths BuiltGamePaths(const std::filesystem::path& writeRoot) {
    GamePaths paths;
    paths.appDir = QR_BUILD_DIR;  // its Data holds the built pictures
    paths.writeRoot = writeRoot;
    return paths;
}

// A failed open is reported as a test failure with the reader's reason, but the reader is still
// returned and the caller goes on.
ReplayReader OpenReplay(const std::filesystem::path& file) {
    ReplayReader reader;
    EXPECT_TRUE(reader.Open(file)) << reader.Refusal();
    return reader;
}

// How long the video room plays the replay, from "再生" to its end, on the
// headless clock.
uint32_t RoomPlayingTimeMs(const std::filesystem::path& replay, const std::filesystem::path& writeRoot) {
    HeadlessPlatform platform;
    ScriptLine wait;
    wait.kind = ScriptLine::Kind::Wait;
    wait.a = 100'000'000;  // the script waits: nothing ends the program meanwhile
    platform.SetScript({wait});
    Game game(platform, BuiltGamePaths(writeRoot), Font::OpenDefault());
    CreateOffscreenSurfaces(game);
    LoadSheets(game);
    EnterVideoRoom(game);
    ReplayReader reader = OpenReplay(replay);
    const auto intro = reader.ReadIntro();
    EXPECT_TRUE(intro);
    ShowReplayInRoom(game, reader, *intro);
    // Play is clicked only once the replay is shown in the room, and the clock is read after the
    // click, so only playing time is measured.
    PlayerClick(game, kPlay);
    const uint32_t start = game.Now();
    PlayerStep(game);  // headless, the whole replay plays within the step
    // A replay still playing after the step would make the measured time too short.
    EXPECT_FALSE(game.replay.playing);
    return game.Now() - start;
}

// Keeps a fingerprint of every frame it is given, and the frame itself
// where asked.
class FrameList final : public VideoSink {
public:
    // keep is the 0-based index of the frame to copy into kept; with the default SIZE_MAX no frame
    // of a real export is copied.
    explicit FrameList(size_t keep = SIZE_MAX) : keep_(keep) {}
    bool Open(const std::filesystem::path& path, const VideoSettings&) override {
        return static_cast<bool>(std::ofstream(path));  // a file for the export to rename
    }
    int Passes() const override { return 1; }
    bool AddFrame(const Surface& frame) override {
        // The check comes before push_back, so the frame copied is frame number keep_, counting
        // from 0.
        if (prints.size() == keep_) kept = frame;
        const std::vector<Pixel>& pixels = frame.Pixels();
        // Hashes the raw pixel bytes: equal pictures give equal prints, so tests compare frames
        // through these numbers.
        prints.push_back(std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(Pixel))));
        return true;
    }
    bool EndPass() override { return true; }
    bool Finish() override { return true; }
    void Abandon() override {}
    std::string Error() const override { return {}; }

    std::vector<uint64_t> prints;
    Surface kept;

private:
    size_t keep_;
};

// The pixels of the race view's strip (80, 123)-(559, 322), at the video's scale, that are not black.
double LitShareOfStrip(const Surface& frame, double scale) {
    int lit = 0, all = 0;
    // Samples a margin inside the strip's edges, scaled to the frame's size. A pixel counts as lit
    // when its red, green and blue sum to more than 60.
    for (int y = static_cast<int>(130 * scale); y < static_cast<int>(315 * scale); ++y)
        for (int x = static_cast<int>(90 * scale); x < static_cast<int>(550 * scale); ++x, ++all)
            lit += (RedOf(frame.Get(x, y)) + GreenOf(frame.Get(x, y)) + BlueOf(frame.Get(x, y))) > 60;
    // An empty sample gives 0 instead of dividing by zero.
    return all ? static_cast<double>(lit) / all : 0;
}

class VideoExport : public ::testing::Test {
protected:
    // Runs once for every test of the suite, the VideoFormats cases included. The replay it writes
    // and the roomMs it measures are shared by all of them.
    static void SetUpTestSuite() {
        dir = std::make_unique<test::TempDir>();
        ASSERT_TRUE(test::WriteShortReplay(Replay()));
        roomMs = RoomPlayingTimeMs(Replay(), dir->Path());
    }
    // Removes the folder with the replay and every file exported into it.
    static void TearDownTestSuite() { dir.reset(); }
    static std::filesystem::path Replay() { return dir->Path() / "race.qrp"; }

    // Exports the shared replay into a FrameList. The sink encodes nothing, so frames.mp4 is only
    // the empty file FrameList::Open makes, and every call reuses that name.
    static FrameList Frames(int fps, std::optional<int32_t> fromMetres = std::nullopt, double scale = 1,
                            size_t keep = SIZE_MAX) {
        FrameList sink(keep);
        VideoJob job;
        job.out = dir->Path() / "frames.mp4";
        job.fps = fps;
        job.fromMetres = fromMetres;
        job.scale = scale;
        const VideoResult result = ExportReplayVideo(BuiltGamePaths(dir->Path()), OpenReplay(Replay()), job, sink);
        EXPECT_EQ(result.outcome, VideoOutcome::Written) << result.message;
        return sink;
    }
    // The whole race at 50 frames a second, a frame every 20 ms, made once.
    static const std::vector<uint64_t>& Whole50() {
        // A function-local static: the first test to ask pays for the export and later ones reuse
        // its prints, which outlive the folder's removal.
        static const std::vector<uint64_t> prints = Frames(50).prints;
        return prints;
    }

    static std::unique_ptr<test::TempDir> dir;
    static uint32_t roomMs;
};
std::unique_ptr<test::TempDir> VideoExport::dir;
uint32_t VideoExport::roomMs = 0;

TEST_F(VideoExport, TheVideoLastsAsLongAsTheRoomPlaysAndItsFieldGlidesBetweenTicks) {
    // 24 ticks at 110 ms make 2640 ms, and the room must play longer because it slows down at the
    // line.
    ASSERT_GT(roomMs, 24u * 110);  // every line, and slow motion at the line
    // Frame k is taken at 20k ms. So k from 28 to 32 covers 560 to 640 ms, inside the tick from
    // 550 to 660 ms, and frame 27 at 540 ms is the first one compared.
    const std::vector<uint64_t>& frames = Whole50();
    // The frame count times 20 ms must come within one frame of the room's playing time.
    EXPECT_NEAR(static_cast<double>(frames.size()) * 20, roomMs, 20);
    // Every picture between the lines taken at 550 and 660 ms differs from
    // the one before: the runners move at every frame, not once a tick.
    for (size_t k = 28; k <= 32; ++k) EXPECT_NE(frames[k], frames[k - 1]) << k;
}

TEST_F(VideoExport, FromMetresIsTheWholeVideoFromTheTickInWhichTheLeaderHadThatFarToGo) {
    const std::vector<uint64_t>& whole = Whole50();
    // This export starts where the leader has 100 m left, and its frames must be exactly the whole
    // video's frames from that point on.
    const std::vector<uint64_t> tail = Frames(50, 100).prints;
    // The leader runs 25 m a tick: 300 m, 100 m before the line, in the
    // twelfth line, taken at 1320 ms (the ticks before it are 110 ms apart).
    constexpr size_t kMarkFrame = 1320 / 20;
    // 1320 / 20 = 66, so the tail is the whole video without its first 66 frames.
    ASSERT_EQ(tail.size() + kMarkFrame, whole.size());
    for (size_t k = 0; k < tail.size(); ++k) ASSERT_EQ(tail[k], whole[k + kMarkFrame]) << k;
}

TEST_F(VideoExport, AWholeMultipleRepeatsEachPixelAndHalfSizeAveragesEachBlock) {
    constexpr size_t kFrame = 20;  // two seconds in, at ten frames a second
    // The same frame 20 at scales 1, 2 and 0.5, copied out through FrameList's keep.
    const Surface frame = Frames(10, std::nullopt, 1, kFrame).kept;
    const Surface doubled = Frames(10, std::nullopt, 2, kFrame).kept;
    const Surface halved = Frames(10, std::nullopt, 0.5, kFrame).kept;
    // Scale 2 of the 640 by 480 picture.
    ASSERT_EQ(doubled.Width(), 1280);
    ASSERT_EQ(doubled.Height(), 960);
    // d walks each 2 by 2 block: d % 2 across and d / 2 down. Every pixel of the block must equal
    // the original pixel.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            for (int d = 0; d < 4; ++d)
                ASSERT_EQ(doubled.Get(2 * x + d % 2, 2 * y + d / 2), frame.Get(x, y)) << x << "," << y;
    // Halved is the reference for averaging each 2 by 2 block into one pixel.
    EXPECT_EQ(halved, Halved(frame));
    // The strip must be mostly lit, so the frame shows the race and not a blank screen.
    EXPECT_GT(LitShareOfStrip(frame, 1), 0.8);
}

// One output format, and what its file must probe as.
struct FormatCase {
    const char* file;
    const char* codec;
    const char* pixels;  // empty: whatever the decoder gives
    int width, height;
    double fps, scale;
};

// Inherits the suite fixture, so dir and roomMs are the ones VideoExport set up.
class VideoFormats : public VideoExport, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(VideoFormats, AreReadBackWithTheRoomsPlayingTimeAndShowTheRace) {
    const FormatCase& c = GetParam();
    const std::filesystem::path out = dir->Path() / c.file;
    VideoJob job;
    job.out = out;
    // The format is looked up from the file's extension; each case's extension is .mp4, .webm or
    // .gif.
    job.format = *VideoFormatOf(out);
    job.fps = static_cast<int>(c.fps);
    job.scale = c.scale;
    // A real encoder sink from the built module, in place of FrameList.
    const auto sink = test::BuiltVideoSinks()();
    const VideoResult result = ExportReplayVideo(BuiltGamePaths(dir->Path()), OpenReplay(Replay()), job, *sink);
    ASSERT_EQ(result.outcome, VideoOutcome::Written) << result.message;
    // The part file used while writing must be gone once the video is written.
    EXPECT_FALSE(std::filesystem::exists(VideoPartFile(out)));

    const auto facts = test::ProbeExportedVideo(out, 1.5);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->codec, c.codec);
    // An empty pixels string skips this check, as in the GIF case.
    if (*c.pixels) {
        EXPECT_EQ(facts->pixels, c.pixels);
    }
    EXPECT_EQ(facts->width, c.width);
    EXPECT_EQ(facts->height, c.height);
    EXPECT_NEAR(facts->fps, c.fps, c.fps * 0.001);  // a GIF's delays are hundredths of a second
    // The duration, both as reported and as frames over rate, must come within one frame of the
    // room's playing time.
    EXPECT_NEAR(facts->seconds, roomMs / 1000.0, 1.0 / c.fps) << c.file;
    EXPECT_NEAR(facts->frames / c.fps, roomMs / 1000.0, 1.0 / c.fps) << c.file;
    ASSERT_EQ(facts->frameAt.Width(), c.width);
    EXPECT_GT(LitShareOfStrip(facts->frameAt, c.scale), 0.8);  // the turf and the field, not black
    // More than 16 distinct colours rule out a flat or nearly blank picture.
    std::set<Pixel> colours(facts->frameAt.Pixels().begin(), facts->frameAt.Pixels().end());
    EXPECT_GT(colours.size(), 16u);
}

// The GIF and the 60-frame MP4 are halved to 320 by 240; the other two stay at 640 by 480 and 30
// frames a second.
INSTANTIATE_TEST_SUITE_P(VideoExport, VideoFormats,
                         ::testing::Values(FormatCase{"race.mp4", "h264", "yuv420p", 640, 480, 30, 1},
                                           FormatCase{"race.webm", "vp9", "yuv420p", 640, 480, 30, 1},
                                           FormatCase{"race.gif", "gif", "", 320, 240, 15, 0.5},
                                           FormatCase{"race60.mp4", "h264", "yuv420p", 320, 240, 60, 0.5}));

#ifdef QR_GAME_EXE
// The game's command that renders replay as the video out, with options.
test::CommandResult ExportVideo(const std::filesystem::path& program, const std::filesystem::path& replay,
                                const std::filesystem::path& out, const std::string& options = "") {
    // Paths are single-quoted for the shell, but options are left bare so they split into separate
    // arguments.
    return test::RunCommand("'" + program.string() + "' --export-video '" + replay.string() + "' '" + out.string() +
                            "' " + options);
}

// The command line: what it says and leaves when the export cannot be done.
struct RefusalCase {
    // Names the case in the test output, through PrintTo.
    const char* what;
    std::string replay;    // the replay file's text; empty: the short replay
    const char* out;       // under the test folder
    int exitCode;
    const char* says;
    const char* options = "";
};

class VideoCommandLine : public ::testing::TestWithParam<RefusalCase> {};

// Writes the short replay into folder as short.qrp and returns its bytes. The file stays in place,
// and the file count below allows for it.
std::string ShortReplayText(const std::filesystem::path& folder) {
    test::WriteShortReplay(folder / "short.qrp");
    std::ifstream in(folder / "short.qrp", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_P(VideoCommandLine, FailsWithAMessageAndLeavesNoFile) {
    const RefusalCase& c = GetParam();
    test::TempDir dir;
    // An empty replay field takes the short replay's bytes; otherwise the case's own text is
    // written as r.qrp.
    std::string text = c.replay.empty() ? ShortReplayText(dir.Path()) : c.replay;
    std::ofstream(dir.Path() / "r.qrp", std::ios::binary) << text;
    // A regular file named "file", so that "file/v.mp4" asks for a folder where a file stands.
    std::ofstream(dir.Path() / "file") << "not a folder";
    const std::filesystem::path out = dir.Path() / c.out;
    const test::CommandResult run = ExportVideo(QR_GAME_EXE, dir.Path() / "r.qrp", out, c.options);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << ": " << run.output;
    EXPECT_EQ(run.output.find('\r'), std::string::npos) << c.what;  // no progress bar off a terminal
    size_t files = 0;
    // Counts regular files at any depth, so a partial video inside a subfolder would count too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) files += entry.is_regular_file();
    EXPECT_EQ(files, c.replay.empty() ? 3u : 2u) << c.what;  // the replays and "file": no video, no part of one
}

// Lines of a replay file's text, each ending in CR LF. A Header and six RunnerLines make the start
// that the cases below damage.
std::string Header() { return "テストレース, 5, 400, 0, 0\r\n"; }
std::string RunnerLine() { return "ウマ,騎手, 0, 0, 1, 2, 3, 4, 5, 14, 14, 14\r\n"; }
std::string SixRunners() {
    std::string lines;
    for (int i = 0; i < 6; ++i) lines += RunnerLine();
    return lines;
}

// The unknown extension ends with status 2 and every other refusal with 1. The broken runner line
// is the third one written, hence gate 3.
INSTANTIATE_TEST_SUITE_P(
    VideoExport, VideoCommandLine,
    ::testing::Values(
        RefusalCase{"a damaged header", "テストレース, 5, far, 0, 0\r\n" + SixRunners(), "v.mp4", 1,
                    "the header line is damaged"},
        RefusalCase{"a damaged runner line", Header() + RunnerLine() + RunnerLine() + "ウマ,騎手\r\n" + RunnerLine() +
                                                 RunnerLine() + RunnerLine(),
                    "v.mp4", 1, "the runner line of gate 3 is damaged"},
        RefusalCase{"ticks that stop short of the line", Header() + SixRunners() + " 20, 0, 0, 0\r\n 40, 0, 0, 1\r\n",
                    "v.webm", 1, "its tick lines end before any runner reaches the finish"},
        RefusalCase{"an unwritable folder", "", "file/v.mp4", 1, "cannot write"},
        RefusalCase{"an unknown extension", "", "v.avi", 2, "the extension must be .mp4, .webm or .gif"},
        RefusalCase{"a camera on a gate the race does not have", "", "v.mp4", 1,
                    "the race has 6 runners: --camera takes 1 to 6 or auto", "--camera 7"}));

TEST(VideoExportCommand, AMissingReplayIsNamedWithWhy) {
    test::TempDir dir;
    const test::CommandResult run = ExportVideo(QR_GAME_EXE, dir.Path() / "none.qrp", dir.Path() / "v.mp4");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("cannot read the replay " + (dir.Path() / "none.qrp").string() + ": there is no such file"),
              std::string::npos)
        << run.output;
    // The folder must stay empty: no video or part file is begun for a replay that cannot be read.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(VideoExportCommand, WithoutItsEncoderModuleFailsSayingWhyAndLeavesNoFile) {
    test::TempDir game, dir;
    // A portable copy of the game, whose encoder module can be removed without touching the build.
    test::MakePortableCopy(game.Path());
    std::filesystem::remove(game.Path() / kVideoModuleFile);
    ASSERT_TRUE(test::WriteShortReplay(dir.Path() / "r.qrp"));
    const test::CommandResult run = ExportVideo(game.Path() / "quellrun", dir.Path() / "r.qrp", dir.Path() / "v.mp4");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("cannot load the video encoder " + (game.Path() / kVideoModuleFile).string()),
              std::string::npos)
        << run.output;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // the replay alone

    // The replay is read before the encoder is loaded: a damaged one is
    // refused for what it is.
    std::ofstream(dir.Path() / "damaged.qrp", std::ios::binary) << "テストレース, 5, far, 0, 0\r\n";
    const test::CommandResult damaged =
        ExportVideo(game.Path() / "quellrun", dir.Path() / "damaged.qrp", dir.Path() / "v.mp4");
    // Had the encoder been loaded first, its failure would be reported instead of the damaged
    // header.
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_NE(damaged.output.find("the header line is damaged"), std::string::npos) << damaged.output;
    EXPECT_EQ(damaged.output.find("video encoder"), std::string::npos) << damaged.output;
}

TEST(VideoExportCommand, WritesAWholeFileAndEndsWithStatusZero) {
    test::TempDir dir;
    ASSERT_TRUE(test::WriteShortReplay(dir.Path() / "r.qrp"));
    const std::filesystem::path out = dir.Path() / "v.gif";
    const test::CommandResult run =
        ExportVideo(QR_GAME_EXE, dir.Path() / "r.qrp", out, "--camera 6 --from-metres 200 --fps 10");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // A successful run off a terminal prints nothing at all, progress included.
    EXPECT_EQ(run.output, "");
    const auto facts = test::ProbeExportedVideo(out, 0);
    ASSERT_TRUE(facts);
    // With no scale option, the GIF still comes out 320 wide.
    EXPECT_EQ(facts->width, 320);
    EXPECT_NEAR(facts->fps, 10, 0.01);
}
#endif

}  // namespace
}  // namespace qr

#endif
