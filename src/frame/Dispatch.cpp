/*
 * Sends each game tick and each button click to the handler for the current screen, chosen by
 * sceneCode; it also holds the click handlers for the title, the system menu, the two
 * confirmations and the end of the week. Tick and ButtonClick read sceneCode afresh on every call,
 * so whichever scene a handler leaves there receives the next tick and click.
 */
#include "frame/Game.h"
#include "frame/Screens.h"
#include "presentation/Menus.h"
#include "presentation/Opening.h"
#include "presentation/PracticeRace.h"
#include "presentation/RaceView.h"
#include "presentation/ShownParade.h"
#include "presentation/Replays.h"
#include "presentation/ShownRace.h"
#include "presentation/Tutorial.h"
#include "raceweek/Awards.h"
#include "raceweek/DataRoom.h"
#include "raceweek/HorseInfo.h"
#include "raceweek/RaceCard.h"
#include "raceweek/RaceResult.h"
#include "raceweek/RideSelection.h"
#include "raceweek/WeekScreen.h"
#include "season/Career.h"

namespace qr {

// A suspended game returns before PollMusic, so music is not polled while suspended. Scenes with
// no case do nothing on a tick.
void Game::Tick() {
    if (StaysSuspended()) return;
    sound.PollMusic();
    switch (sceneCode) {
    case scene::kSystemMenu: SystemMenuClock(*this); break;
    case scene::kLevelChoice: LevelChoiceStep(*this); break;
    case scene::kHorseInfo: HorseInfoAnimation(*this); break;
    case scene::kWeekAdvance: AdvanceToWeekScreen(*this); break;
    case scene::kRaceCard: RaceCardTick(*this); break;
    case scene::kParade: ParadeStep(*this); break;
    case scene::kRace: RaceStep(*this); break;
    case scene::kResult: ResultTick(*this); break;
    case scene::kOpening: OpeningStep(*this); break;
    case scene::kReplayOffer: ReplayStep(*this); break;
    case scene::kVideoRoom: PlayerStep(*this); break;
    case scene::kTutorial: TutorialStep(*this); break;
    default: break;  // screens without a step, and those not part of the game yet
    }
}

// index is the button slot, 0 to 19, passed through unchanged; scenes missing here drop the click.
void Game::ButtonClick(int index) {
    switch (sceneCode) {
    case scene::kFirstRun: FirstRunClick(*this, index); break;
    case scene::kTitle: TitleClick(*this, index); break;
    case scene::kLevelChoice: LevelClick(*this, index); break;
    case scene::kLoadList: LoadGame(*this, index); break;
    case scene::kSaveList: SaveGame(*this, index); break;
    case scene::kWeekScreen: WeekScreenClick(*this, index); break;
    case scene::kSystemMenu: SystemMenuClick(*this, index); break;
    case scene::kWeekResults: NextWeek(*this, index); break;
    case scene::kDataRoom: DataRoomClick(*this, index); break;
    case scene::kHorseInfo: HorseInfoClick(*this, index); break;
    case scene::kAwards: AwardsClick(*this, index); break;
    case scene::kMountChoice: MountChoiceClick(*this, index); break;
    case scene::kRaceCard: RaceCardClick(*this, index); break;
    case scene::kResult: ResultClick(*this, index); break;
    case scene::kSettings: SettingsClick(*this, index); break;
    case scene::kBackToTitle: BackToTitleClick(*this, index); break;
    case scene::kQuit: QuitClick(*this, index); break;
    case scene::kReplayOffer: ReplayOfferClick(*this, index); break;
    case scene::kVideoRoom: PlayerClick(*this, index); break;
    case scene::kPracticeResult: PracticeResultClick(*this, index); break;
    case scene::kTutorial: TutorialClick(*this, index); break;
    default: break;  // busy (0) and screens without buttons ignore clicks
    }
}

// Slots 0 to 4 are the title's buttons; any other slot is ignored.
void TitleClick(Game& game, int index) {
    switch (index) {
    case 0: NewGame(game); break;
    case 1: OpenLoadScreen(game, scene::kTitle); break;
    case 2: EnterVideoRoom(game); break;
    case 3: EnterTutorialMenu(game); break;
    case 4: game.RequestQuit(); break;
    default: break;
    }
}

// Slot 19 goes back to the week screen, and slots 5 to 18 are ignored. OpenLoadScreen is told
// which scene opened it, here kSystemMenu and kTitle in TitleClick.
void SystemMenuClick(Game& game, int index) {
    switch (index) {
    case 0: ShowSaveScreen(game); break;
    case 1: OpenLoadScreen(game, scene::kSystemMenu); break;
    case 2: EnterSettings(game); break;
    case 3: EnterBackToTitle(game); break;
    case 4: EnterQuit(game); break;
    case 19: ShowWeekScreen(game); break;
    default: break;
    }
}

// Confirmation screens: slot 0 returns to the system menu, and slot 1 carries the choice out.
void BackToTitleClick(Game& game, int index) {
    if (index == 0) EnterSystemMenu(game);
    else if (index == 1) EnterTitle(game);
}

void QuitClick(Game& game, int index) {
    if (index == 0) EnterSystemMenu(game);
    else if (index == 1) game.RequestQuit();
}

// Setting kBusy before DoEvents means a click handled during it falls to ButtonClick's default
// branch. When StepClock returns false, the next Tick runs AdvanceToWeekScreen.
void NextWeek(Game& game, int index) {
    if (index != 0) return;
    game.sceneCode = scene::kBusy;
    game.DoEvents();
    game.ShowEmblemOnly();
    // After the last week of the year the awards ceremony comes first; its
    // end turns the year and starts the week advance.
    if (StepClock(game.world.clock)) BeginAwardsCeremony(game);
    else game.sceneCode = scene::kWeekAdvance;
}

}  // namespace qr
