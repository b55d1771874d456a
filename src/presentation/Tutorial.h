#pragma once
#include <cstdint>

#include "presentation/RaceFrame.h"
#include "presentation/TextPanel.h"

// The tutorial: a menu of four chapters, all in one scene. Chapters 1 and 2
// are slide shows (pages typed into the text panel over the menu's
// background or over pictures of the game's screens, with blinking frames);
// chapters 3 and 4 demonstrate the race and the post parade with a practice
// horse in the real race view. The scene's step runs the chapter's script
// inside one timer tick; its position is TutorialStep.

namespace qr {

class Game;

// TutorialStep: 0 the menu, no chapter running; 1000 n + k entry k of
// chapter n. A finished chapter goes straight back to the menu.
inline constexpr int32_t kTutorialMenu = 0;
inline constexpr int32_t kChapterSpan = 1000;
inline constexpr int kChapters = 4;
// Chapters 3 and 4 pass at the race's pace, the slide shows much quicker.
inline constexpr int kFirstDemoChapter = 3;
inline constexpr uint32_t kSlidePassMs = 10;
inline constexpr uint32_t kDemoPassMs = 110;

struct TutorialState {
    int32_t step = kTutorialMenu;
    int32_t demoTicks = 0;  // passes so far of the running demonstration entry
    TextPanelState panel;
    BlinkState blink;
    // The practice horse's last two passes, drawn between them while it
    // rides and nothing else is drawn over the race view.
    RaceFrame demoPrevious;
    RaceFrame demoCurrent;
    bool demoGlides = false;
};

// What running one script entry did.
enum class EntryOutcome {
    Again,  // not done: the same entry runs on the next pass
    Done,   // the script moves on to the next entry
    Leave,  // the chapter is over: back to the menu
};

// The tutorial's menu (scene 80).
void EnterTutorialMenu(Game& game);

// Clicks in scene 80: "Next" moves the script on; the menu's buttons act only
// while no chapter runs.
void TutorialClick(Game& game, int index);

// The scene's step: runs the script pass after pass until the scene changes,
// the game is minimised or the program ends. At the menu it only waits,
// letting the clicks in.
void TutorialStep(Game& game);

}  // namespace qr
