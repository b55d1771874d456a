/*
 * Builds the week screen and routes its clicks. ShowWeekScreen draws a button only for each race
 * that runs, marks it from the mount choice and stores the scene code. Clicks go to the race
 * panel, the mount choice, the data room, the system menu or the race day. AdvanceToWeekScreen
 * builds the week's card before showing it, so the buttons reflect the new week.
 */
#include "raceweek/WeekScreen.h"

#include "frame/Game.h"
#include "presentation/Menus.h"
#include "presentation/ShownRace.h"
#include "raceweek/DataRoom.h"
#include "raceweek/RaceCard.h"
#include "raceweek/RideSelection.h"
#include "season/WeekCard.h"
#include "util/Language.h"

namespace qr {

namespace {
constexpr int kStartButton = 12;
constexpr int kDataButton = 13;
constexpr int kSystemButton = 15;
// This is the same index as the button ShowRacePanel shows for the mount choice; if the two
// differ, that button's click matches no branch here.
constexpr int kMountChoiceButton = 19;
constexpr int kStartButtonLeft = 280;  // beside the week's title

// Tr("開始"): the week's races are taken in turn, from the first that runs, under
// one of the four race-day pieces.
void StartRaceDay(Game& game) {
    const int first = NextRunningRace(game.world, -1);
    // The calendar always runs some race; a week without one stays on its screen.
    if (first >= kRacesPerWeek) return;
    // Cleared before the first race, so each race of the day fills its entry afresh and no winner
    // from an earlier race day remains.
    game.weekWinners = WeekWinners{};
    game.world.selectedRace = static_cast<uint8_t>(first);
    PlayRaceTune(game);
    EnterRaceCard(game);
}
}  // namespace

void ShowWeekScreen(Game& game) {
    BeginTitledScreen(game, "Data/Back_02.dat", WeekTitle(game.world.clock), 10, 5, 24, kStartButtonLeft);
    game.PlayMusic(WeekMusicFile(game.world.clock.month), SoundSystem::kMusicPlay);
    for (int i = 0; i < kRacesPerWeek; ++i) {
        const WeekRace& race = game.world.weekCard[static_cast<size_t>(i)];
        if (!RaceRuns(race)) continue;
        game.ShowButton(i, RaceButtonText(race, i), 10, 50 + 30 * i, 250, 30);
        game.buttons.SetMark(i, RaceButtonMark(game.world, i));
    }
    game.ShowButton(kStartButton, Tr("開始"), kStartButtonLeft, 5, 350, 33);
    game.ShowButton(kDataButton, Tr("データ"), 10, 440, 120, 33);
    game.ShowButton(kSystemButton, Tr("システム"), 140, 440, 120, 33);
    game.Refresh();
    game.sceneCode = scene::kWeekScreen;
    NameRivalJockey(game.world);
}

void WeekScreenClick(Game& game, int index) {
    if (index >= 0 && index < kRacesPerWeek) {
        ShowRacePanel(game, index);
        game.Refresh();
    } else if (index == kStartButton) {
        StartRaceDay(game);
    } else if (index == kDataButton) {
        DataRoomClick(game, kDataRoomTopButton);
    } else if (index == kSystemButton) {
        EnterSystemMenu(game);
    } else if (index == kMountChoiceButton) {
        EnterMountChoice(game);
    }
}

void AdvanceToWeekScreen(Game& game) {
    // The busy code is in place before DoEvents runs, so events handled while the card is built
    // see it instead of the previous screen's scene.
    game.sceneCode = scene::kBusy;
    game.DoEvents();
    BuildWeekCard(game.world, game.rng, game.SeasonHooksForWindow());
    ShowWeekScreen(game);
}

}  // namespace qr
