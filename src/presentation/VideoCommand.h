#pragma once
// `quellrun --export-video REPLAY OUT`: a replay rendered without a window
// and written as a video file, its format chosen by OUT's extension.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "frame/Paths.h"
#include "presentation/ReplayVideo.h"

namespace qr {

// The export as the command line gives it, before it is checked.
struct VideoRequest {
    std::string replay;
    std::string out;
    std::optional<std::string> scale;       // --video-scale
    std::optional<std::string> fps;         // --fps
    std::optional<std::string> camera;      // --camera GATE|auto
    std::optional<std::string> fromMetres;  // --from-metres
};

struct VideoCommand {
    std::filesystem::path replay;
    VideoJob job;
};

// The export asked for, or why it cannot be (a message for the command line).
std::variant<VideoCommand, std::string> ParseVideoRequest(const VideoRequest& request);

// Reads the replay and writes the video; says on `err` why it could not,
// with a progress bar meanwhile when `err` is a terminal. The exit status:
// 0 only for a whole video written.
int RunVideoCommand(const VideoCommand& command, const GamePaths& paths, VideoSink& sink, std::FILE* err);

}  // namespace qr
