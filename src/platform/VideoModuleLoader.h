#pragma once
// Loads the video encoder module (video/VideoModule.h) with the system's
// dynamic loader, when the first video is exported.
#include <filesystem>
#include <string>

#include "presentation/VideoSink.h"
#include "video/VideoModule.h"

namespace qr {

// The module in folder, loaded once and kept until the program ends (FFmpeg
// may leave threads and handlers behind); nullptr, with error saying why,
// when it is missing, unreadable or from another build.
const VideoModule* LoadVideoModule(const std::filesystem::path& folder, std::string& error);

// Sinks from the module in folder, loaded when the first sink opens. When the
// module cannot be loaded, each sink refuses to open and says why, so the
// export fails with a clear message and the rest of the game goes on.
VideoSinkFactory VideoModuleSinks(const std::filesystem::path& folder);

}  // namespace qr
