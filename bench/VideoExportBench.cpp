// How fast a replay becomes a video, and how big a GIF gets: a watched race
// of 2400 m (some 470 ticks) rendered by the video room and encoded.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <thread>

#include "frame/Game.h"
#include "platform/headless/HeadlessPlatform.h"
#include "presentation/PracticeRace.h"
#include "presentation/ReplayVideo.h"
#include "platform/VideoModuleLoader.h"

namespace qr {
namespace {

GamePaths BenchPaths() {
    GamePaths paths;
    paths.appDir = QR_BUILD_DIR;  // its Data holds the built pictures
    paths.writeRoot = std::filesystem::temp_directory_path() / "quellrun-video-bench";
    return paths;
}

// The recording of a watched practice race of 2400 m, made once.
const std::filesystem::path& RaceRecording() {
    static const std::filesystem::path recording = [] {
        const GamePaths paths = BenchPaths();
        std::filesystem::create_directories(paths.writeRoot / "Data");
        HeadlessPlatform platform;
        std::istringstream script("wait 150000\n");
        platform.SetScript(ParseScript(script).lines);
        Game game(platform, paths, Font::OpenDefault());
        PracticeOptions race;
        race.seed = 11;
        race.distance = 2400;
        race.watch = true;
        game.firstScreen = [race](Game& g) { StartPracticeRace(g, race); };
        game.Run();
        return paths.Writable(kReplayTempFile);
    }();
    return recording;
}

// Exports the race once per iteration; reports the playing time of the
// video, the time taken as a share of it, and the file's size.
void ExportRace(benchmark::State& state, const char* file, std::optional<int32_t> fromMetres) {
    std::string moduleError;
    const VideoModule* encoder = LoadVideoModule(QR_BUILD_DIR, moduleError);
    if (!encoder) {
        state.SkipWithError(moduleError.c_str());
        return;
    }
    ReplayReader replay;
    if (!replay.Open(RaceRecording())) {
        state.SkipWithError("no recording");
        return;
    }
    VideoJob job;
    job.out = BenchPaths().writeRoot / file;
    job.format = *VideoFormatOf(job.out);
    const bool gif = job.format == VideoFormat::Gif;
    job.scale = gif ? 0.5 : 1;
    job.fps = gif ? 15 : 30;
    job.fromMetres = fromMetres;
    double seconds = 0, cpuSeconds = 0;
    for (auto _ : state) {
        const auto sink = encoder->makeSink();
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();  // the process's, the encoder's threads included
        const VideoResult result = ExportReplayVideo(BenchPaths(), replay, job, *sink);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        if (result.outcome != VideoOutcome::Written) state.SkipWithError(result.message.c_str());
    }
    const auto facts = encoder->probe(job.out, 0);
    const double playing = facts ? facts->seconds : 0;
    state.counters["playing_s"] = playing;
    const double runs = static_cast<double>(state.iterations());
    state.counters["share_of_playing"] = playing > 0 ? seconds / runs / playing : 0;
    // On a machine shared with other work the wall time says little: the
    // processor time of all its threads, spread over this machine's cores.
    state.counters["cpu_share_per_core"] =
        playing > 0 ? cpuSeconds / runs / playing / std::max(1u, std::thread::hardware_concurrency()) : 0;
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(job.out)) / (1 << 20);
}

void BM_ExportMp4_2400m(benchmark::State& state) { ExportRace(state, "race.mp4", std::nullopt); }
void BM_ExportWebM_2400m(benchmark::State& state) { ExportRace(state, "race.webm", std::nullopt); }
void BM_ExportGifLast600m(benchmark::State& state) { ExportRace(state, "race.gif", 600); }
BENCHMARK(BM_ExportMp4_2400m)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_ExportWebM_2400m)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExportGifLast600m)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace qr
