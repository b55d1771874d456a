#pragma once
// A video file read back through FFmpeg's libraries: what a player would
// find in it. The tests check exported races with it.
#include <filesystem>
#include <optional>
#include <string>

#include "gfx/Surface.h"

namespace qr {

struct VideoFileFacts {
    std::string codec;     // FFmpeg's name of the video stream's codec: "h264", "vp9", "gif"
    std::string pixels;    // its pixel format: "yuv420p", "pal8"
    int width = 0;
    int height = 0;
    double fps = 0;        // the stream's frame rate
    double seconds = 0;    // the container's duration
    int frames = 0;        // frames decoded
    Surface frameAt;       // the picture shown at the time asked for
};

// Decodes the whole first video stream; nothing when the file cannot be
// read as a video.
std::optional<VideoFileFacts> ProbeVideo(const std::filesystem::path& file, double frameAtSeconds);

}  // namespace qr
