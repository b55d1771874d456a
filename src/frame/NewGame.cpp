#include "frame/Game.h"
#include "frame/Screens.h"
#include "presentation/Menus.h"
#include "presentation/NameEntry.h"
#include "raceweek/WeekScreen.h"
#include "season/Career.h"
#include "season/NewGame.h"
#include "util/Language.h"

namespace qr {

namespace {
constexpr const char* kLevelCaptions[] = {"簡単", "普通", "難しい", "本気"};
constexpr int kLevelCount = 4;
constexpr int kBackButton = 19;

// What each level changes: how the other riders ride (the novice way, the
// standard way, or each his own), the share of spare rides offered to the
// player, and how many famous horses each crop brings.
constexpr const char* kLevelNotes[kLevelCount] = {
    "他の騎手は仕掛けが遅く単調。空いた騎乗の２割があなたに回る。",
    "他の騎手は定石どおり、一人だけ独自の作戦。空いた騎乗の１割があなたに。",
    "１３人の騎手が独自の作戦で乗る。空いた騎乗の１割があなたに回る。",
    "１４人が独自の作戦で乗り、空いた騎乗は回らない。名馬の生まれる数が倍。",
};

// The note's row under the level buttons, restored from the background picture.
constexpr int kNoteTop = 300, kNoteHeight = 22, kNoteCentreX = Game::kWidth / 2;
constexpr double kNotePoints = 12;
}  // namespace

std::string LevelNote(int level) { return level >= 0 && level < kLevelCount ? Tr(kLevelNotes[level]) : ""; }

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
    game.PrintOutlined(Tr("ゲームレベルを選択して下さい"), 24, 0, 0);
    for (int level = 0; level < kLevelCount; ++level)
        game.ShowButton(level, Tr(kLevelCaptions[level]), 80, 100 + 50 * level, 480, 30);
    game.ShowButton(kBackButton, Tr("タイトルに戻る"), 10, 440, 620, 33);
    game.levelNoteShown = -1;
    game.Refresh();
    game.sceneCode = scene::kLevelChoice;
}

void LevelChoiceStep(Game& game) {
    // The note follows the pad's focus while the pad is in use, else the pointer.
    const std::optional<int> under =
        game.PadInUse() ? game.buttons.Focused() : game.buttons.ButtonAt(game.platform.CursorPos());
    const int level = under && *under < kLevelCount ? *under : -1;
    if (level == game.levelNoteShown) return;
    game.levelNoteShown = level;
    Blit(game.window, 0, kNoteTop, Game::kWidth, kNoteHeight, game.picTemp, 0, kNoteTop);
    if (level >= 0) game.PrintOutlinedCentred(LevelNote(level), kNotePoints, kNoteCentreX, kNoteTop);
    game.Refresh();
}

void LevelClick(Game& game, int index) {
    if (index == kBackButton) {
        EnterTitle(game);
        return;
    }
    if (index < 0 || index >= kLevelCount) return;
    game.world.gameLevel = static_cast<uint8_t>(index);
    game.ClearWindow();
    game.HideButtons();
    game.PrintOutlined(Tr("初期設定中、少々お待ち下さい"), 24, 0, 0);
    game.Refresh();
    FoundWorld(game.world, game.rng, game.world.gameLevel, game.SeasonHooksForWindow());
    game.savedCareer.BeginUnsaved();
    ShowWeekScreen(game);
}

}  // namespace qr
