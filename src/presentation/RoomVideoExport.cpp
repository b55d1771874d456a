#include "presentation/RoomVideoExport.h"

#include "frame/Game.h"
#include "frame/MessageBox.h"
#include "presentation/ReplayVideo.h"
#include "presentation/Replays.h"
#include "season/Names.h"
#include "util/Language.h"

namespace qr {

namespace {

// The room's free space on the right between its title and the hint line,
// below the picture's mark in the corner: the button, and its progress bar
// under it, both ending where the room's buttons end.
constexpr int kButtonX = 470, kButtonY = 38, kButtonWidth = 150, kButtonHeight = 30;
constexpr int kExportBarX = kButtonX + kButtonWidth - kRoomBarWidth, kExportBarY = 72;
constexpr int kPlayButton = 2;

const char* ExportCaption() { return Tr("MP4で保存"); }

// A file name for a race's name: no folders, no hidden file, nothing the
// file systems refuse.
std::string SafeFileStem(const std::string& raceName) {
    std::string stem;
    for (const char c : raceName) {
        const bool refused = c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
                             c == '>' || c == '|' || static_cast<unsigned char>(c) < 0x20;
        stem += refused ? '_' : c;
    }
    if (stem.empty() || stem.front() == '.') stem.insert(stem.begin(), '_');
    return stem;
}

// The bar is drawn again, and the window's events let run, each time it grows.
class ExportProgressBar {
public:
    explicit ExportProgressBar(Game& game) : game_(game) { Show(0); }
    void Show(double fraction) {
        const int filled = static_cast<int>(fraction * kRoomBarWidth);
        if (filled == shown_) return;
        shown_ = filled;
        DrawRoomBar(game_, kExportBarX, kExportBarY, filled);
        game_.Refresh();
        game_.DoEvents();
    }

private:
    Game& game_;
    int shown_ = -1;
};

MessageId FailureMessage(const VideoResult& result) {
    return result.outcome == VideoOutcome::ReplayRefused ? MessageId::VideoReplayUnfinished : MessageId::VideoNotWritten;
}

}  // namespace

void ShowVideoExportButton(Game& game) {
    if (!game.videoSinks) return;
    game.ShowButton(kVideoExportButton, ExportCaption(), kButtonX, kButtonY, kButtonWidth, kButtonHeight);
    game.buttons.SetEnabled(kVideoExportButton, false);
}

void EnableVideoExport(Game& game) {
    if (game.videoSinks) game.buttons.SetEnabled(kVideoExportButton, true);
}

std::filesystem::path VideoFileFor(const std::filesystem::path& folder, const std::string& raceName) {
    const std::string stem = SafeFileStem(ShownRaceName(raceName));
    std::error_code ec;
    std::filesystem::path file = folder / (stem + ".mp4");
    for (int n = 2; std::filesystem::exists(file, ec); ++n) file = folder / (stem + "(" + std::to_string(n) + ").mp4");
    return file;
}

void ExportLoadedReplay(Game& game) {
    if (!game.videoSinks || !game.field.replayFileOpen) return;
    // The room stands while the video is made.
    if (game.replay.playing) PlayerClick(game, kPlayButton);
    const uint8_t roomScene = game.sceneCode;
    game.sceneCode = scene::kBusy;
    game.buttons.SetEnabled(kVideoExportButton, false);

    const std::filesystem::path folder = game.paths.Writable(kVideoFolder);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    VideoJob job;
    job.out = VideoFileFor(folder, game.field.raceName);
    job.camera = game.replay.camera;
    const auto sink = game.videoSinks();
    ExportProgressBar bar(game);
    const VideoResult result = ExportReplayVideo(game.paths, game.replay.reader, job, *sink, [&](double fraction) {
        bar.Show(fraction);
        return !game.QuitRequested();
    });
    RestoreRoomBackground(game, kExportBarX, kExportBarY, kRoomBarWidth, kRoomBarHeight);
    game.buttons.SetEnabled(kVideoExportButton, true);
    game.Refresh();
    if (result.outcome == VideoOutcome::Written) {
        game.ShowNotice(Fill(Tr("動画を保存しました：{1}"), {std::string(kVideoFolder) + "/" + job.out.filename().string()}));
    } else if (result.outcome != VideoOutcome::Stopped) {
        MessageBoxDialog failure(game.font.get(), FailureMessage(result));
        game.RunModal(failure);
    }
    game.lastTick = game.Now();
    game.sceneCode = roomScene;
}

}  // namespace qr
