#include <benchmark/benchmark.h>

#include <memory>

#include "frame/Game.h"
#include "platform/headless/HeadlessPlatform.h"
#include "presentation/Sheets.h"
#include "race/QuickRaceDay.h"
#include "season/Career.h"
#include "season/Rosters.h"

// Each page of the records screens as its button draws it, on a world raced
// for ten years: every page has to be up within a frame (16 ms) of the click.

namespace qr {
namespace {

// The game of a career in its eleventh year, at the awards ceremony of the
// tenth, with the built pictures and the default font.
class RecordsGame {
public:
    RecordsGame() {
        paths_.appDir = QR_BUILD_DIR;
        paths_.writeRoot = std::filesystem::temp_directory_path();
        game = std::make_unique<Game>(platform_, paths_, Font::OpenDefault());
        LoadSheets(*game);
        WorldState& world = game->world;
        FillRosters(world);
        Rng rng(10);
        StartNewGame(world, rng, kLevelNormal, "ＹＯＵ");
        auto field = std::make_unique<RaceField>();
        WeekWinners winners;
        const WeekHooks hooks = UnseenRaceWeek(*field, winners);
        while (world.clock.year < 10 || world.clock.month != 12 || world.clock.week != 4) AdvanceWeek(world, rng, hooks);
        hooks.runRaces(world, rng);
        StepClock(world.clock);
    }

    // The horse with the longest record.
    int32_t MostRacedHorse() const {
        int32_t best = 0;
        for (int h = 0; h < kHorseCount; ++h)
            if (game->world.horses[h].history.size() > game->world.horses[best].history.size()) best = h;
        return best;
    }

    std::unique_ptr<Game> game;

private:
    HeadlessPlatform platform_;
    GamePaths paths_;
};

RecordsGame& SharedGame() {
    static RecordsGame records;
    return records;
}

void BM_AwardsPage(benchmark::State& state) {
    Game& game = *SharedGame().game;
    for (auto _ : state) {
        game.awards.page = static_cast<int32_t>(state.range(0));
        AwardsClick(game, 0);
    }
}
// 0..2 the jockey rankings, 3 the selection of the champions, 4 the winners.
BENCHMARK(BM_AwardsPage)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_HorseInfo(benchmark::State& state) {
    RecordsGame& records = SharedGame();
    Game& game = *records.game;
    const int32_t horse = records.MostRacedHorse();
    for (auto _ : state) EnterHorseInfo(game, horse, scene::kDataRoom, [](Game&) {});
}
BENCHMARK(BM_HorseInfo)->Unit(benchmark::kMillisecond);

// One click of "↓" (and back up with "↑", every other time).
void BM_HorseInfoScroll(benchmark::State& state) {
    RecordsGame& records = SharedGame();
    Game& game = *records.game;
    EnterHorseInfo(game, records.MostRacedHorse(), scene::kDataRoom, [](Game&) {});
    int click = 0;
    for (auto _ : state) HorseInfoClick(game, 1 + (++click & 1));
}
BENCHMARK(BM_HorseInfoScroll)->Unit(benchmark::kMillisecond);

void BM_DataRoomTop(benchmark::State& state) {
    Game& game = *SharedGame().game;
    for (auto _ : state) DataRoomClick(game, kDataRoomTopButton);
}
BENCHMARK(BM_DataRoomTop)->Unit(benchmark::kMillisecond);

// From the top page: 0 the player's record, 1 the leading jockeys, 2 and 3
// the horse lists (built, then drawn).
void BM_DataRoomFromTop(benchmark::State& state) {
    Game& game = *SharedGame().game;
    for (auto _ : state) {
        state.PauseTiming();
        DataRoomClick(game, kDataRoomTopButton);
        state.ResumeTiming();
        DataRoomClick(game, static_cast<int>(state.range(0)));
    }
}
BENCHMARK(BM_DataRoomFromTop)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The pages redrawn in place: "切り替え" (arg 1), the record's ">" (3) and the
// horse list's ">" (4).
void BM_DataRoomInPlace(benchmark::State& state) {
    Game& game = *SharedGame().game;
    const int page = static_cast<int>(state.range(0));
    DataRoomClick(game, kDataRoomTopButton);
    DataRoomClick(game, page == kLeadingJockeysPage ? 1 : page == kJockeyRecordPage ? 0 : 2);
    const int button = page == kLeadingJockeysPage ? 17 : page == kJockeyRecordPage ? 1 : 16;
    for (auto _ : state) DataRoomClick(game, button);
}
BENCHMARK(BM_DataRoomInPlace)->Arg(kLeadingJockeysPage)->Arg(kJockeyRecordPage)->Arg(kHorsesByNamePage)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qr
