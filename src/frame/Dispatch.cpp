#include "frame/Game.h"
#include "frame/Screens.h"
#include "presentation/Menus.h"
#include "presentation/PracticeRace.h"
#include "presentation/Replays.h"
#include "presentation/ShownRace.h"
#include "raceweek/WeekScreen.h"
#include "season/Career.h"

namespace qr {

void Game::Tick() {
    if (input.suspended) {
        // While suspended no scene runs; restoring the window resumes the game.
        if (!platform.IsMinimised()) ResumeGame();
        return;
    }
    sound.PollMusic();
    switch (sceneCode) {
    case scene::kSystemMenu: SystemMenuClock(*this); break;
    case scene::kWeekAdvance: AdvanceToWeekScreen(*this); break;
    case scene::kRace: RaceStep(*this); break;
    case scene::kReplayOffer: ReplayStep(*this); break;
    case scene::kVideoRoom: PlayerStep(*this); break;
    default: break;  // screens without a step, and those not part of the game yet
    }
}

void Game::ButtonClick(int index) {
    switch (sceneCode) {
    case scene::kFirstRun: FirstRunClick(*this, index); break;
    case scene::kTitle: TitleClick(*this, index); break;
    case scene::kLevelChoice: LevelClick(*this, index); break;
    case scene::kWeekScreen: WeekScreenClick(*this, index); break;
    case scene::kSystemMenu: SystemMenuClick(*this, index); break;
    case scene::kWeekResults: NextWeek(*this, index); break;
    case scene::kSettings: SettingsClick(*this, index); break;
    case scene::kBackToTitle: BackToTitleClick(*this, index); break;
    case scene::kQuit: QuitClick(*this, index); break;
    case scene::kReplayOffer: ReplayOfferClick(*this, index); break;
    case scene::kVideoRoom: PlayerClick(*this, index); break;
    case scene::kPracticeResult: PracticeResultClick(*this, index); break;
    default: break;  // busy (0) and screens without buttons ignore clicks
    }
}

void TitleClick(Game& game, int index) {
    switch (index) {
    case 0: NewGame(game); break;
    case 2: EnterVideoRoom(game); break;
    case 4: game.RequestQuit(); break;
    default: break;
    }
}

void SystemMenuClick(Game& game, int index) {
    switch (index) {
    case 2: EnterSettings(game); break;
    case 3: EnterBackToTitle(game); break;
    case 4: EnterQuit(game); break;
    case 19: ShowWeekScreen(game); break;
    default: break;
    }
}

void BackToTitleClick(Game& game, int index) {
    if (index == 0) EnterSystemMenu(game);
    else if (index == 1) EnterTitle(game);
}

void QuitClick(Game& game, int index) {
    if (index == 0) EnterSystemMenu(game);
    else if (index == 1) game.RequestQuit();
}

void NextWeek(Game& game, int index) {
    if (index != 0) return;
    game.sceneCode = scene::kBusy;
    game.DoEvents();
    game.ShowEmblemOnly();
    // After the last week of the year the annual awards ceremony comes
    // between here and the week advance, and its end turns the year. Until
    // the ceremony is part of the game the year turns at once.
    if (StepClock(game.world.clock)) TurnYear(game.world, game.rng, game.SeasonHooksForWindow());
    game.sceneCode = scene::kWeekAdvance;
}

}  // namespace qr
