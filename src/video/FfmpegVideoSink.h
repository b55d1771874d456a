#pragma once
// The video sink the program hands to the game: FFmpeg's libraries write
// MP4 (H.264, yuv420p), WebM (VP9) and GIF (one palette made for the race's
// colours from every frame of the video).
#include <memory>

#include "presentation/VideoSink.h"

namespace qr {

std::unique_ptr<VideoSink> MakeFfmpegVideoSink();

}  // namespace qr
