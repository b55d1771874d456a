/*
 * Renders a replay into a video file without a window. ExportReplayVideo checks the replay first,
 * then opens the sink on a hidden part file. It runs one recording pass for each pass the sink
 * asks for, and each pass plays the replay in a fresh headless room. Each frame moves the room's
 * clock to its own moment, draws it, scales the picture and hands it to the sink, and progress is
 * reported along the way. Any refusal, failure or stop abandons the sink and deletes the part
 * file; only a finished file is renamed onto the output.
 */
#include "presentation/ReplayVideo.h"

#include <cctype>
#include <cmath>
#include <system_error>

#include "frame/Game.h"
#include "platform/headless/HeadlessPlatform.h"
#include "presentation/Menus.h"
#include "presentation/Replays.h"
#include "presentation/Sheets.h"

namespace qr {

namespace {

// Done when the room has no frame left, Failed when the sink refuses a frame, Stopped when the
// progress callback returns false.
enum class PassEnd { Done, Failed, Stopped };

// The video room of a game of its own, on a headless clock that moves only
// when the video asks for its next frame.
struct RecordingRoom {
    HeadlessPlatform platform;
    Game game;

    explicit RecordingRoom(const GamePaths& paths) : game(platform, paths, Font::OpenDefault()) {
        CreateOffscreenSurfaces(game);
        LoadSheets(game);
        EnterVideoRoom(game);
    }
};

// The window's picture at the video's size.
const Surface& ScaledFrame(const Surface& window, double scale, Surface& scratch) {
    // Scale 1 hands back the window itself. Other scales draw into scratch, which is resized only
    // when the size changes, so it is reused from frame to frame. For example, 1.5 on a 640 x 480
    // window gives 960 x 720.
    if (scale == 1) return window;
    if (scale == 0.5) return scratch = Halved(window);
    const int w = static_cast<int>(window.Width() * scale), h = static_cast<int>(window.Height() * scale);
    if (scratch.Width() != w || scratch.Height() != h) scratch.Reset(w, h);
    StretchBlit(scratch, 0, 0, w, h, window, 0, 0, window.Width(), window.Height());
    return scratch;
}

// How far through its tick lines from `from` the reader has come.
double Fraction(const ReplayReader& reader, int64_t from) {
    const int64_t span = reader.Length() - from;
    // A span of zero or less counts as finished, which avoids dividing by zero. For example, from
    // 100, length 300 and offset 200 give 0.5.
    return span > 0 ? static_cast<double>(reader.Offset() - from) / static_cast<double>(span) : 1.0;
}

// One run of every frame into the sink: the room plays the replay and each
// frame is its picture at k / fps seconds, until the room reaches the end.
PassEnd RecordPass(const GamePaths& paths, const ReplayReader& replay, const ReplayIntro& intro,
                   const VideoJob& job, VideoSink& sink, const std::function<bool(double)>& progress) {
    // A new room for each pass means every pass renders the replay from the same starting state.
    RecordingRoom room(paths);
    Game& game = room.game;
    ShowReplayInRoom(game, replay, intro);
    game.replay.camera = job.camera;
    StartRecordedPlay(game, job.fromMetres);
    const ReplayReader& reader = game.replay.reader;
    // Taken after StartRecordedPlay has skipped any lines before fromMetres, so progress covers
    // only the recorded part.
    const int64_t from = reader.Offset();
    const uint32_t start = game.Now();
    Surface scratch;
    for (int64_t k = 0;; ++k) {
        // Each moment is computed from start rather than added up, so rounding never drifts. At 30
        // fps, frames 1, 2 and 3 fall at 33, 67 and 100 ms.
        const auto at = start + static_cast<uint32_t>(std::llround(static_cast<double>(k) * 1000.0 / job.fps));
        room.platform.AdvanceClock(at - game.Now());
        if (!RecordPlayerFrame(game)) return PassEnd::Done;
        if (!sink.AddFrame(ScaledFrame(game.window, job.scale, scratch))) return PassEnd::Failed;
        if (progress && !progress(Fraction(reader, from))) return PassEnd::Stopped;
    }
}

VideoResult NotDone(VideoOutcome outcome, std::string message) { return VideoResult{outcome, std::move(message)}; }

// The replay as a video can show it: its intro, a camera on one of its
// runners, and a race that reaches the line.
std::optional<VideoResult> CheckReplay(ReplayReader& reader, const VideoJob& job, std::optional<ReplayIntro>& intro) {
    intro = reader.ReadIntro();
    if (!intro) return NotDone(VideoOutcome::ReplayRefused, reader.Refusal());
    const ReplayHeader& header = intro->header;
    // Only the upper bound is checked, so -1 (the automatic camera) passes. With lastRunner 7 the
    // message offers 1 to 8.
    if (job.camera > header.lastRunner)
        return NotDone(VideoOutcome::CameraOutOfField,
                       "the race has " + std::to_string(header.lastRunner + 1) + " runners: --camera takes 1 to " +
                           std::to_string(header.lastRunner + 1) + " or auto");
    if (!reader.ReachesTheLine(header.lastRunner, header.raceDistance))
        return NotDone(VideoOutcome::ReplayRefused, "its tick lines end before any runner reaches the finish");
    return std::nullopt;
}

}  // namespace

std::optional<VideoFormat> VideoFormatOf(const std::filesystem::path& out) {
    std::string ext = out.extension().string();
    // The unsigned char cast keeps tolower defined for every byte, so ".MP4" matches as well.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".mp4") return VideoFormat::Mp4;
    if (ext == ".webm") return VideoFormat::WebM;
    if (ext == ".gif") return VideoFormat::Gif;
    return std::nullopt;
}

std::filesystem::path VideoPartFile(const std::filesystem::path& out) {
    // For example, dir/clip.mp4 gives dir/.clip.mp4.part.
    std::string hidden = ".";
    hidden += out.filename().string();
    hidden += ".part";
    return out.parent_path() / hidden;
}

VideoResult ExportReplayVideo(const GamePaths& paths, const ReplayReader& replay, const VideoJob& job,
                              VideoSink& sink, const VideoProgress& progress) {
    // Works on its own copy, so the caller's reader keeps its place.
    ReplayReader reader = replay;
    std::optional<ReplayIntro> intro;
    if (auto refusal = CheckReplay(reader, job, intro)) return *refusal;

    const std::filesystem::path part = VideoPartFile(job.out);
    const std::string cannotWrite = "cannot write " + job.out.string() + ": ";
    VideoSettings settings;
    settings.format = job.format;
    // Truncated the same way as ScaledFrame's size, so the sink's size matches each frame's.
    settings.width = static_cast<int>(Game::kWidth * job.scale);
    settings.height = static_cast<int>(Game::kHeight * job.scale);
    settings.fps = job.fps;
    std::error_code ec;
    const auto giveUp = [&](VideoOutcome outcome, std::string message) {
        sink.Abandon();
        std::filesystem::remove(part, ec);
        return NotDone(outcome, std::move(message));
    };
    if (!sink.Open(part, settings)) return giveUp(VideoOutcome::NotWritten, cannotWrite + sink.Error());

    const int passes = sink.Passes();
    for (int pass = 0; pass < passes; ++pass) {
        const auto passProgress = [&](double fraction) {
            // Spreads each pass over an equal share of the whole; halfway through pass 1 of 2
            // reports 0.75.
            return !progress || progress((pass + fraction) / passes);
        };
        const PassEnd end = RecordPass(paths, reader, *intro, job, sink, passProgress);
        if (end == PassEnd::Stopped) return giveUp(VideoOutcome::Stopped, "stopped");
        // EndPass runs only between passes; the last pass is closed by Finish instead.
        if (end == PassEnd::Failed || (pass + 1 < passes && !sink.EndPass()))
            return giveUp(VideoOutcome::NotWritten, cannotWrite + sink.Error());
    }
    if (!sink.Finish()) return giveUp(VideoOutcome::NotWritten, cannotWrite + sink.Error());
    std::filesystem::rename(part, job.out, ec);
    if (ec) {
        // The message is kept before remove reuses ec.
        const std::string why = ec.message();
        std::filesystem::remove(part, ec);
        return NotDone(VideoOutcome::NotWritten, cannotWrite + why);
    }
    return VideoResult{};
}

}  // namespace qr
