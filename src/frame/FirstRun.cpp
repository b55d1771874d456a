#include <cstdio>

#include "frame/Game.h"
#include "frame/Screens.h"
#include "presentation/Menus.h"
#include "util/Files.h"

namespace qr {

void EnterFirstRun(Game& game) {
    BeginTitledScreen(game, "Data/Back_06.dat", "はじめに");
    game.ShowButton(0, "OK", 10, 440, 620, 33);
    game.Refresh();
    game.sceneCode = scene::kFirstRun;
    game.RestartScreenClock();
}

void FirstRunClick(Game& game, int index) {
    if (index != 0) return;
    // The flag holds the date it was acknowledged; only its presence matters.
    const LocalTime t = game.platform.Now();
    char line[32];
    std::snprintf(line, sizeof line, "%04d/%02d/%02d\r\n", t.year, t.month, t.day);
    files::WriteAtomic(game.paths.Writable("Data/First.flg"), line);
    StartOpening(game);
}

void StartOpening(Game& game) {
    game.ShowEmblemOnly();
    game.PlayMainTheme();
    game.openingStage = 0;
    game.openingFrame = 0;
    game.DoEvents();
    // The next tick plays the opening, which ends in the title.
    game.sceneCode = scene::kOpening;
}

}  // namespace qr
