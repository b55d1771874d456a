/*
 * Runs the tutorial scene: the menu's buttons, the clicks on them and on the panel's "Next", and
 * the loop that plays a chapter's script. All of it shares game.tutorial.step. A chapter button
 * sets the step to that chapter's first entry, each finished entry or "Next" adds one to it, and a
 * chapter that leaves puts the menu back with step 0. TutorialStep waits out one pass, then hands
 * the step to the slide or the demonstration script according to its chapter.
 */
#include "presentation/Tutorial.h"

#include "frame/Game.h"
#include "presentation/Menus.h"
#include "presentation/ShownRace.h"
#include "presentation/TutorialDemos.h"
#include "presentation/TutorialSlides.h"
#include "util/Language.h"

namespace qr {

namespace {

struct ChapterButton {
    const char* caption;
    int y;
};
constexpr ChapterButton kChapterButtons[kChapters] = {
    {"Quellrunについて", 100},
    {"基本的な操作方法とゲームの流れ", 140},
    {"レースでの操作方法", 180},
    {"本馬場入場での操作方法", 220},
};
// Index 4 follows the chapter buttons 0 to 3, so one click handler tells them apart; the panel's
// "Next" is button 18.
constexpr int kBackToTitleButton = 4;

bool InTutorial(const Game& game) {
    return game.sceneCode == scene::kTutorial && !game.input.suspended && !game.QuitRequested();
}

// Waits for the next pass. The demonstrations keep the race's 110 ms grid, so
// they never drift; the slide shows simply pass again 10 ms after the last.
void WaitForPass(Game& game, int32_t step) {
    // Steps from 3000 up belong to chapters 3 and 4; the menu (step 0) and chapters 1 and 2 take
    // the 10 ms wait below.
    if (step >= kFirstDemoChapter * kChapterSpan) {
        // A riding horse is drawn between the passes.
        if (game.tutorial.demoGlides)
            WaitGliding(game, kDemoPassMs, [&game](double alpha) { ShowDemoBetweenPasses(game, alpha); },
                        [&game] { return InTutorial(game) && game.tutorial.demoGlides; });
        else
            WaitForRaceTick(game, kDemoPassMs);
        return;
    }
    // The 10 ms count from the end of the last wait, so the time the entry itself took comes off
    // this one.
    game.platform.WaitUntil(game.lastTick + kSlidePassMs);
    game.DoEvents();
    game.lastTick = game.Now();
}

EntryOutcome RunEntry(Game& game, int32_t step) {
    // Step 2007, for example, gives chapter 2 and entry 7.
    const int chapter = step / kChapterSpan;
    const int entry = step % kChapterSpan;
    if (chapter >= kFirstDemoChapter) return RunDemoEntry(game, chapter, entry);
    return RunSlideEntry(game, chapter, entry);
}

}  // namespace

void EnterTutorialMenu(Game& game) {
    // While the menu is drawn the scene is busy, so InTutorial is false and TutorialStep's loop
    // leaves; the scene goes back to the tutorial only once everything is shown.
    game.sceneCode = scene::kBusy;
    game.DoEvents();
    game.ClearWindow();
    game.DrawPicture("Data/Back_03.dat", kPictureStretched);
    game.HideButtons();
    game.PrintOutlined(Tr("チュートリアル"), 24, 10, 10);
    for (int i = 0; i < kChapters; ++i)
        game.ShowButton(i, Tr(kChapterButtons[i].caption), 80, kChapterButtons[i].y, 480, 30);
    game.ShowButton(kBackToTitleButton, Tr("タイトルに戻る"), 10, 440, 620, 33);
    game.Refresh();
    game.DoEvents();
    game.sceneCode = scene::kTutorial;
    game.tutorial.step = kTutorialMenu;
}

void TutorialClick(Game& game, int index) {
    TutorialState& tutorial = game.tutorial;
    // "Next" is honoured whatever the step, and its one added step ends a page's Wait entry, which
    // otherwise repeats.
    if (index == kPanelNextButton) {
        game.HideButton(kPanelNextButton);
        game.Refresh();
        tutorial.step += 1;
        return;
    }
    if (tutorial.step != kTutorialMenu) return;  // a chapter is running
    if (index >= 0 && index < kChapters) {
        // Button 0 gives step 1000: chapter 1, entry 0.
        tutorial.step = (index + 1) * kChapterSpan;
    } else if (index == kBackToTitleButton) {
        EnterTitle(game);
    }
}

void TutorialStep(Game& game) {
    TutorialState& tutorial = game.tutorial;
    while (InTutorial(game)) {
        WaitForPass(game, tutorial.step);
        // The wait lets events in, and a click, minimising or quitting may have changed the scene
        // meanwhile.
        if (!InTutorial(game)) return;
        if (tutorial.step <= kTutorialMenu) continue;  // the menu: clicks come in while it waits
        switch (RunEntry(game, tutorial.step)) {
        case EntryOutcome::Again: break;
        case EntryOutcome::Done: tutorial.step += 1; break;
        // The menu is drawn again and the step reset to 0, which later passes only wait on.
        case EntryOutcome::Leave: EnterTutorialMenu(game); break;
        }
    }
}

}  // namespace qr
