#pragma once
// A replay turned into a video file: the video room plays it on a clock of
// its own, and every frame of the video is the room's picture at that
// moment (the race view and the course map, the slow motion at the line),
// the field placed between its ticks as the smooth race display places it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "frame/Paths.h"
#include "presentation/VideoSink.h"
#include "race/ReplayFile.h"

namespace qr {

struct VideoJob {
    std::filesystem::path out;
    VideoFormat format = VideoFormat::Mp4;
    // 0.5 averages each 2 x 2 block; a whole multiple of 640 x 480 repeats pixels.
    double scale = 1;
    int fps = 30;
    int camera = -1;  // the runner followed (0-based gate), -1 the leader as "お任せ"
    std::optional<int32_t> fromMetres;  // start this far before the line; none: the whole race
};

enum class VideoOutcome { Written, ReplayRefused, CameraOutOfField, NotWritten, Stopped };

struct VideoResult {
    VideoOutcome outcome = VideoOutcome::Written;
    // Why not, for the command line: why the replay is refused ("the header
    // line is damaged"), "cannot write OUT: why", or what the camera takes.
    std::string message;
};

// The format an output file's extension asks for: .mp4, .webm or .gif.
std::optional<VideoFormat> VideoFormatOf(const std::filesystem::path& out);
// The file the video is written to before it is renamed to out: beside it,
// so that the rename only replaces a whole file.
std::filesystem::path VideoPartFile(const std::filesystem::path& out);

// The fraction (0..1) of the replay rendered so far; returning false stops
// the export, which then leaves no file.
using VideoProgress = std::function<bool(double fraction)>;

// Writes job.out from the replay the reader holds (the reader's place does
// not matter). The game's Data (paths) gives the pictures. A refused replay,
// a camera beyond the field, a file that cannot be written (or a disk that
// fills) and a stop all leave no file at job.out and none beside it.
VideoResult ExportReplayVideo(const GamePaths& paths, const ReplayReader& replay, const VideoJob& job,
                              VideoSink& sink, const VideoProgress& progress = {});

}  // namespace qr
