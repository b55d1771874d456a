#include <cstdio>

#include "frame/Game.h"
#include "frame/LanguageChoice.h"
#include "frame/Screens.h"
#include "presentation/Menus.h"
#include "util/Files.h"

namespace qr {

namespace {
constexpr int kOkButton = 0;
constexpr int kLanguageButton = 1;

// The language the page's small button switches to, named in that language.
Language OtherLanguage() { return InEnglish() ? Language::Japanese : Language::English; }
const char* OtherLanguageCaption() { return InEnglish() ? "日本語" : "English"; }


void ShowFirstRunPage(Game& game, int focused) {
    BeginTitledScreen(game, "Data/Back_06.dat", Tr("はじめに"));
    game.ShowButton(kOkButton, "OK", 10, 440, 620, 33);
    // In the page's panel, beside its last line and above OK.
    game.ShowButton(kLanguageButton, OtherLanguageCaption(), 520, 392, 88, 26);
    game.buttons.SetFocus(focused);
    game.Refresh();
    game.sceneCode = scene::kFirstRun;
}
}  // namespace

void EnterFirstRun(Game& game) {
    // The pad starts on OK, as before the language button stood above it.
    ShowFirstRunPage(game, kOkButton);
    game.RestartScreenClock();
}

void FirstRunClick(Game& game, int index) {
    if (index == kLanguageButton) {
        ChooseLanguage(game.paths, OtherLanguage());
        ShowFirstRunPage(game, kLanguageButton);
        return;
    }
    if (index != kOkButton) return;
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
