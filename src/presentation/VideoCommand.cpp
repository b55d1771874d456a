/*
 * Turns the export options from the command line into a checked VideoJob, then runs the export and
 * reports on a stream. ParseVideoRequest first fixes the format from OUT's extension and sets
 * defaults from it. It then hands each option that was given to its parser and stops at the first
 * complaint; the fps parser reads the format, so the format must be set first. RunVideoCommand
 * opens the replay, drives ExportReplayVideo with a progress bar on the error stream, and maps the
 * outcome to an exit status.
 */
#include "presentation/VideoCommand.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace qr {

namespace {

constexpr int kLargestScale = 4;
constexpr int kFastestMovingFps = 60;  // MP4 and WebM
constexpr int kFastestGifFps = 30;     // a GIF counts its delays in hundredths of a second
constexpr int kProgressBarWidth = 40;

// Accepts only text that is wholly a base-10 number in [low, high]; "3x", "", or "99" with high 4
// all return false and leave value untouched. errno is cleared first because strtol only ever sets
// it.
bool WholeNumber(const std::string& text, long low, long high, long& value) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || errno != 0 || *end != '\0' || v < low || v > high) return false;
    value = v;
    return true;
}

std::optional<std::string> ParseScale(const std::string& text, VideoJob& job) {
    long whole = 0;
    // Only the exact text "0.5" gives a fraction, so "0.50" is refused.
    if (text == "0.5") job.scale = 0.5;
    else if (WholeNumber(text, 1, kLargestScale, whole)) job.scale = static_cast<double>(whole);
    else return "--video-scale takes 0.5 or a whole number from 1 to " + std::to_string(kLargestScale);
    return std::nullopt;
}

std::optional<std::string> ParseFps(const std::string& text, VideoJob& job) {
    const bool gif = job.format == VideoFormat::Gif;
    // The ceiling follows the format already chosen: "45" passes for .mp4 but is refused for .gif.
    const long fastest = gif ? kFastestGifFps : kFastestMovingFps;
    long fps = 0;
    if (!WholeNumber(text, 1, fastest, fps))
        return std::string("--fps takes a whole number from 1 to ") + std::to_string(fastest) +
               (gif ? " for a GIF" : "");
    job.fps = static_cast<int>(fps);
    return std::nullopt;
}

std::optional<std::string> ParseCamera(const std::string& text, VideoJob& job) {
    long gate = 0;
    if (text == "auto") job.camera = -1;
    else if (WholeNumber(text, 1, kMaxRunners, gate)) job.camera = static_cast<int>(gate) - 1;
    else return "--camera takes a gate number from 1 to " + std::to_string(kMaxRunners) + " or auto";
    return std::nullopt;
}

std::optional<std::string> ParseFromMetres(const std::string& text, VideoJob& job) {
    long metres = 0;
    if (!WholeNumber(text, 1, 100000, metres)) return "--from-metres takes a whole number of metres";
    job.fromMetres = static_cast<int32_t>(metres);
    return std::nullopt;
}

// "[#####.....]  42%" over itself, once for each whole percent.
class TerminalProgress {
public:
    // On a terminal shown_ starts at -1, so even 0% is drawn; elsewhere kSilent keeps Show and End
    // quiet.
    explicit TerminalProgress(std::FILE* out) : out_(out), shown_(isatty(fileno(out)) ? -1 : kSilent) {}
    void Show(double fraction) {
        // Truncated: 0.427 gives 42, so filled = 42 * 40 / 100 = 16 '#' and 24 '.'.
        const int percent = static_cast<int>(fraction * 100);
        if (shown_ == kSilent || percent == shown_) return;
        shown_ = percent;
        const int filled = percent * kProgressBarWidth / 100;
        std::fprintf(out_, "\r[%s%s] %3d%%", std::string(static_cast<size_t>(filled), '#').c_str(),
                     std::string(static_cast<size_t>(kProgressBarWidth - filled), '.').c_str(), percent);
        std::fflush(out_);
    }
    void End() {
        // Ends the bar's line only if a bar was drawn.
        if (shown_ >= 0) std::fputc('\n', out_);
    }

private:
    static constexpr int kSilent = -2;
    std::FILE* out_;
    int shown_;
};

}  // namespace

std::variant<VideoCommand, std::string> ParseVideoRequest(const VideoRequest& request) {
    VideoCommand command;
    command.replay = request.replay;
    VideoJob& job = command.job;
    job.out = request.out;
    const auto format = VideoFormatOf(job.out);
    if (!format) return "cannot write " + request.out + ": the extension must be .mp4, .webm or .gif";
    job.format = *format;
    // A GIF is for chat: half size and fifteen pictures a second keep it small.
    const bool gif = job.format == VideoFormat::Gif;
    job.scale = gif ? 0.5 : 1;
    job.fps = gif ? 15 : 30;
    using Parser = std::optional<std::string> (*)(const std::string&, VideoJob&);
    // Options are checked in this order, so the first bad one in the list is the one reported.
    const std::pair<const std::optional<std::string>*, Parser> options[] = {
        {&request.scale, ParseScale},
        {&request.fps, ParseFps},
        {&request.camera, ParseCamera},
        {&request.fromMetres, ParseFromMetres},
    };
    for (const auto& [text, parse] : options)
        if (*text)
            if (auto problem = parse(**text, job)) return *problem;
    return command;
}

int RunVideoCommand(const VideoCommand& command, const GamePaths& paths, VideoSink& sink, std::FILE* err) {
    const std::string replayName = command.replay.string();
    ReplayReader reader;
    if (!reader.Open(command.replay)) {
        std::fprintf(err, "quellrun: cannot read the replay %s: %s\n", replayName.c_str(), reader.Refusal().c_str());
        return 1;
    }
    TerminalProgress bar(err);
    // The callback returns true on every call after updating the bar.
    const VideoResult result = ExportReplayVideo(paths, reader, command.job, sink, [&bar](double fraction) {
        bar.Show(fraction);
        return true;
    });
    // Closes the bar's line before any message, so the message starts on a fresh line.
    bar.End();
    switch (result.outcome) {
    case VideoOutcome::Written: return 0;
    case VideoOutcome::ReplayRefused:
        std::fprintf(err, "quellrun: the replay %s is refused: %s\n", replayName.c_str(), result.message.c_str());
        break;
    default: std::fprintf(err, "quellrun: %s\n", result.message.c_str()); break;
    }
    // Every outcome except Written reaches this line and exits with 1.
    std::fprintf(err, "quellrun: no video was written\n");
    return 1;
}

}  // namespace qr
