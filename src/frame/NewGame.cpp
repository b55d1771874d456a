#include "frame/Game.h"
#include "frame/Screens.h"
#include "presentation/NameEntry.h"
#include "raceweek/WeekScreen.h"
#include "season/Career.h"
#include "season/NewGame.h"

namespace qr {

namespace {
constexpr const char* kLevelCaptions[] = {"簡単", "普通", "難しい", "本気"};
}

void NewGame(Game& game) {
    game.sceneCode = scene::kBusy;
    game.RestartScreenClock();
    if (game.newGameSeed) game.rng.Seed(*game.newGameSeed);
    StartNewWorld(game.world, game.rng);
    game.ClearWindow();
    game.DrawPicture("Data/Back_02.dat", kPictureStretched);
    game.HideButtons();
    game.Refresh();
    if (!EnterPlayerName(game)) return;
    game.world.jockeys[kPlayerJockey].name = game.playerName;
    game.PrintOutlined("ゲームレベルを選択して下さい", 24, 0, 0);
    for (int level = 0; level < 4; ++level) game.ShowButton(level, kLevelCaptions[level], 80, 100 + 50 * level, 480, 30);
    game.Refresh();
    game.sceneCode = scene::kLevelChoice;
}

void LevelClick(Game& game, int index) {
    if (index < 0 || index > 3) return;
    game.world.gameLevel = static_cast<uint8_t>(index);
    game.ClearWindow();
    game.HideButtons();
    game.PrintOutlined("初期設定中、少々お待ち下さい", 24, 0, 0);
    game.Refresh();
    FoundWorld(game.world, game.rng, game.world.gameLevel, game.SeasonHooksForWindow());
    game.savedCareer.BeginUnsaved();
    ShowWeekScreen(game);
}

}  // namespace qr
