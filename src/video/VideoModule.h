#pragma once
// The video encoder is a module of its own, quellrun-video.so, that the game
// loads only when a race is exported: FFmpeg's libraries and their codecs
// are some two hundred shared libraries, and loading them at every start
// would slow every start of the game for a feature seldom used. This header
// is what the game and the module share; it includes no FFmpeg.
#include <filesystem>
#include <memory>
#include <optional>

#include "presentation/VideoSink.h"
#include "video/VideoProbe.h"

namespace qr {

inline constexpr char kVideoModuleFile[] = "quellrun-video.so";
inline constexpr char kVideoModuleEntry[] = "QrVideoModule";
// Raised whenever VideoModule or the types it passes change, so that a
// module left over from another build is refused rather than misread.
inline constexpr int kVideoModuleVersion = 1;

// What the module offers: its entry point, QrVideoModule, returns it.
struct VideoModule {
    int version;
    std::unique_ptr<VideoSink> (*makeSink)();
    // Reads a video back, as a player's video program would (for the tests).
    std::optional<VideoFileFacts> (*probe)(const std::filesystem::path& file, double frameAtSeconds);
};

}  // namespace qr

extern "C" const qr::VideoModule* QrVideoModule();
