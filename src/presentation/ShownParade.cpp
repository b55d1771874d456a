#include "presentation/ShownParade.h"

#include <algorithm>

#include "frame/Game.h"
#include "frame/RidingHands.h"
#include "presentation/CourseSheetLayout.h"
#include "presentation/RaceView.h"
#include "presentation/ShownRace.h"
#include "race/Parade.h"

namespace qr {

namespace {

constexpr int32_t kCaptionWhileBefore = -50;        // "本馬場入場" while runner 0 is further out than this
constexpr int kMarkerY = 22;

// The white frame round the player's horse on the window. Before the track
// entrance the horse is still left of the view's centre, coming in from the
// left edge, where the frame is cut off.
void FramePlayerRunner(Game& game, int runner, int x0) {
    const Runner& r = game.field[runner];
    const int spriteX = x0 + kPixelsPerMetre * std::min<int32_t>(r.position, 0);
    if (spriteX <= -kRunnerFrameRight) return;
    const int left = kStripLeft + spriteX, right = left + kRunnerFrameRight;
    const int top = kStripTop + RunnerY(game.field.venue, r.lane), bottom = top + kRunnerFrameBottom;
    const int clippedLeft = std::max(left, kStripLeft);
    game.DrawLine(clippedLeft, top, right, top, kWhite);
    game.DrawLine(clippedLeft, bottom, right, bottom, kWhite);
    game.DrawLine(right, top, right, bottom, kWhite);
    if (left >= kStripLeft) game.DrawLine(left, top, left, bottom, kWhite);
}

void ShowParadeTick(Game& game) {
    RaceField& field = game.field;
    const int followed = field.FollowedRunner();
    const int x0 = DrawRaceView(game, kViewParade);
    DrawGaugePanel(game, AdvanceGaugePanel(field, game.parade));
    ShowRaceView(game);
    FramePlayerRunner(game, followed, x0);
    DrawStatusPanel(game, followed, field.steerDirection);
    if (field[0].position < kCaptionWhileBefore) game.PrintOutlined("本馬場入場", 72, 80, 150);
    game.Refresh();
}

// The mouse of one tick, as the parade reads it.
ParadeHands ReadHands(Game& game) {
    ParadeHands hands;
    hands.cursor = ReadRidingHands(game);
    hands.cursor.ctrlHeld = false;  // the parade has no shoulder stop
    hands.mouseAction = game.input.mouseAction;
    return hands;
}

void ActOnOutcome(Game& game, const ParadeHands& hands, const ParadeTickOutcome& outcome) {
    game.input.mouseAction = static_cast<uint8_t>(hands.mouseAction);
    if (outcome.cursorRead || outcome.centreCursor) PutBackRidingCursor(game, outcome.centreCursor);
    if (outcome.loopSound) game.PlaySoundEffect(outcome.loopSound, SoundSystem::kSoundLoop);
    if (outcome.stopSounds) game.PlaySoundEffect("", SoundSystem::kSoundCutOff);
}

// One tick of the parade; false once the race has started.
bool RunParadeTick(Game& game) {
    ParadeHands hands = ReadHands(game);
    const ParadeTickOutcome outcome = ParadeTick(game.field, game.parade, hands);
    ActOnOutcome(game, hands, outcome);
    if (outcome.ended) {
        // Every horse is in the gate: one of the four race tunes, and the race.
        PlayRaceTune(game);
        StartRace(game, true);
        return false;
    }
    ShowParadeTick(game);
    return true;
}

}  // namespace

// The gauge panel in the strip's top-left corner: the panel slides in and
// out from the top, the bars and the target marker are strips of the sheet.
void DrawGaugePanel(Game& game, const GaugePanelLook& look) {
    if (look.panelRows <= 0) return;
    Surface& strip = game.backBuffer;
    const Surface& course = game.courseSurface;
    Blit(strip, 0, 0, course::kGaugePanelWidth, look.panelRows, course, course::kGaugePanelX,
         course::kGaugePanelY + course::kGaugePanelHeight - look.panelRows);
    if (look.panelRows < course::kGaugePanelHeight) return;
    if (look.willingnessWidth > 0)
        Blit(strip, course::kWillingnessBarX, course::kWillingnessBarY, look.willingnessWidth, course::kGaugeBarHeight,
             course, course::kGaugeBarX, course::kGaugeBarY);
    if (look.paceWidth > 0)
        Blit(strip, course::kPaceBarX, course::kPaceBarY, look.paceWidth, course::kGaugeBarHeight, course,
             course::kGaugeBarX, course::kGaugeBarY);
    if (look.markerRows > 0)
        Blit(strip, look.markerX, kMarkerY, course::kTargetWidth, look.markerRows, course, course::kTargetX,
             course::kTargetY);
}

void StartParade(Game& game) {
    RaceField& field = game.field;
    const int followed = field.FollowedRunner();
    game.sceneCode = scene::kBusy;
    game.ClearWindow();
    game.HideButtons();
    game.PlayMusic("Bgm_50.dat", SoundSystem::kMusicPlay);
    DrawStartTitles(game, followed);
    game.platform.SetPointerKind(PointerKind::Custom);
    game.Refresh();

    SetUpParade(field, game.parade, game.rng);
    game.input.viewOffset = kCentredViewOffset;
    DrawRaceView(game, kViewParade);
    DrawStatusPanel(game, followed, kSteerStraight);
    ShowRaceView(game);
    game.Refresh();

    game.PlaySoundEffect("Snd_20.dat", SoundSystem::kSoundLoop);
    EnterRidingScene(game, scene::kParade);
}

void ParadeStep(Game& game) {
    RunRidingTicks(game, [&game] { return RunParadeTick(game); });
}

}  // namespace qr
