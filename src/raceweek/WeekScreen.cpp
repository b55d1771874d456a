#include "raceweek/WeekScreen.h"

#include "frame/Game.h"
#include "presentation/Menus.h"
#include "season/WeekCard.h"

namespace qr {

namespace {
constexpr int kStartButton = 12;
constexpr int kDataButton = 13;
constexpr int kSystemButton = 15;

// The title is outlined by hand here: nine black copies at x 10..12, y 5..7
// around the white one at (11, 6).
void PrintWeekTitle(Game& game) {
    const std::string title = WeekTitle(game.world.clock);
    for (int i = 0; i < 9; ++i) game.PrintText(title, 24, kBlack, 10 + i % 3, 5 + i / 3);
    game.PrintText(title, 24, kWhite, 11, 6);
}
}  // namespace

void ShowWeekScreen(Game& game) {
    game.sceneCode = scene::kBusy;
    game.ClearWindow();
    game.PlayMusic(WeekMusicFile(game.world.clock.month), SoundSystem::kMusicPlay);
    game.DrawPicture("Data/Back_02.dat", kPictureStretched);
    game.HideButtons();
    PrintWeekTitle(game);
    for (int i = 0; i < kRacesPerWeek; ++i) {
        const WeekRace& race = game.world.weekCard[static_cast<size_t>(i)];
        if (RaceRuns(race)) game.ShowButton(i, RaceButtonText(race, i), 10, 50 + 30 * i, 250, 30);
    }
    game.ShowButton(kStartButton, "開始", 280, 5, 350, 33);
    game.ShowButton(kDataButton, "データ", 10, 440, 120, 33);
    game.ShowButton(kSystemButton, "システム", 140, 440, 120, 33);
    game.Refresh();
    game.sceneCode = scene::kWeekScreen;
    NameRivalJockey(game.world);
}

void WeekScreenClick(Game& game, int index) {
    if (index == kSystemButton) EnterSystemMenu(game);
}

void AdvanceToWeekScreen(Game& game) {
    game.sceneCode = scene::kBusy;
    game.DoEvents();
    BuildWeekCard(game.world, game.rng, game.SeasonHooksForWindow());
    ShowWeekScreen(game);
}

}  // namespace qr
