#include "presentation/ShownParade.h"

#include <algorithm>
#include <cmath>

#include "frame/Game.h"
#include "frame/RidingHands.h"
#include "presentation/CourseSheetLayout.h"
#include "presentation/RaceView.h"
#include "presentation/ShownRace.h"
#include "race/Parade.h"
#include "race/RunnerMotion.h"
#include "util/Language.h"

namespace qr {

namespace {

constexpr int32_t kCaptionWhileBefore = -50;        // "本馬場入場" while runner 0 is further out than this
constexpr int kMarkerY = 22;
constexpr uint32_t kParadeTickMs = 110;

// The white frame round the player's horse, drawn into the strip before the
// gauge panel so that the panel stays on top. Before the track entrance the
// horse is still left of the view's centre, coming in from the left edge,
// where the frame is cut off.
void FramePlayerRunner(Game& game, const RaceFrame& frame, int x0) {
    if (frame.followed < 0) return;
    const RunnerPose& r = frame.runners[static_cast<size_t>(frame.followed)];
    const int left = x0 + PixelOf(std::min(r.position, 0.0));
    if (left <= -kRunnerFrameRight) return;
    const int top = RunnerY(frame.venue, static_cast<int>(std::lround(r.lane)));
    DrawBox(game.backBuffer, left, top, left + kRunnerFrameRight, top + kRunnerFrameBottom, kWhite);
}

}  // namespace

// The caption stands in the race view: only the view is drawn again when it goes.
void DrawParadeCaption(Game& game) {
    game.PrintOutlined(Tr("本馬場入場"), 72, kStripLeft, 150, kStripLeft + kStripShownWidth);
}

namespace {

// The parade's picture of a frame: the strip with the player's horse framed
// under the gauge panel, the status panel and, while the field is still
// coming out, the caption.
void DrawParadePicture(Game& game, const RaceFrame& frame) {
    const int x0 = DrawRaceView(game, frame);
    FramePlayerRunner(game, frame, x0);
    DrawGaugePanel(game, frame.gauge);
    ShowRaceView(game);
    DrawStatusPanel(game, frame);
    if (frame.paradeCaption) DrawParadeCaption(game);
}

RaceFrame CaptureParade(const Game& game, int steer) {
    CaptureView view;
    view.mode = kViewParade;
    view.posts = false;
    view.viewOffset = game.input.viewOffset;
    view.panelRunner = game.field.FollowedRunner();
    view.steer = steer;
    view.racing = false;
    RaceFrame frame = Capture(game.field, view);
    frame.paradeCaption = game.field[0].position < kCaptionWhileBefore;
    return frame;
}

// What the tick leaves for its picture: the gauge panel moves on, and the
// map's section follows its marker, which stands at the start.
void CaptureParadeTick(Game& game) {
    RaceField& field = game.field;
    RaceFrame frame = CaptureParade(game, field.steerDirection);
    frame.gauge = AdvanceGaugePanel(field, game.parade);
    AdvanceCourseSection(field, 0);
    CaptureTick(game, frame);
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
        // Every horse is in the gate: the picture stands on the last ticked
        // state, one of the four race tunes plays, and the race starts.
        ShowRaceFrame(game, 1.0);
        EndRaceScreen(game);
        PlayRaceTune(game);
        StartRace(game, true);
        return false;
    }
    CaptureParadeTick(game);
    return true;
}

}  // namespace

// The gauge panel in the strip's top-left corner: the panel slides in and
// out from the top, the bars and the target marker are strips of the sheet.
void DrawGaugePanel(Game& game, const GaugePanelLook& look) {
    if (look.panelRows <= 0) return;
    Surface& strip = game.backBuffer;
    const Surface& course = game.courseSurface;
    // The panel's labels are the only words of the course sheet: in English they come from its twin.
    const Surface& labelled = InEnglish() && !game.picBACKEnglish.Empty() ? game.picBACKEnglish : course;
    Blit(strip, 0, 0, course::kGaugePanelWidth, look.panelRows, labelled, course::kGaugePanelX,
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
    AdvanceCourseSection(field, 0);
    ShowRaceView(game);
    game.Refresh();

    game.PlaySoundEffect("Snd_20.dat", SoundSystem::kSoundLoop);
    EnterRidingScene(game, scene::kParade);
    BeginRaceScreen(game, scene::kParade, DrawParadePicture, CaptureParade(game, kSteerStraight), kParadeTickMs);
}

void ParadeStep(Game& game) {
    RunRaceScreenTicks(game, [&game] { return RunParadeTick(game); });
}

}  // namespace qr
