#pragma once
// Where the pictures of an exported race go: a video file written by an
// encoder that the program hands in (src/video), as it hands in the platform.
// The game only draws the frames; it knows nothing of codecs or containers.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "gfx/Surface.h"

namespace qr {

enum class VideoFormat { Mp4, WebM, Gif };

struct VideoSettings {
    VideoFormat format = VideoFormat::Mp4;
    int width = 640;
    int height = 480;
    int fps = 30;
};

class VideoSink {
public:
    virtual ~VideoSink() = default;

    // Starts writing a video to path; false when it cannot, Error() saying why.
    virtual bool Open(const std::filesystem::path& path, const VideoSettings& settings) = 0;
    // How many times the whole run of frames is wanted (after Open): a GIF
    // makes its palette from every frame before it writes the first.
    virtual int Passes() const = 0;
    // The next frame, settings.width x settings.height.
    virtual bool AddFrame(const Surface& frame) = 0;
    // The frames of a pass before the last have all come.
    virtual bool EndPass() = 0;
    // The last frame has come: the file is made whole and closed.
    virtual bool Finish() = 0;
    // Stops and closes without finishing; the caller removes the file.
    virtual void Abandon() = 0;
    virtual std::string Error() const = 0;
};

// Makes a fresh sink for each video.
using VideoSinkFactory = std::function<std::unique_ptr<VideoSink>()>;

}  // namespace qr
