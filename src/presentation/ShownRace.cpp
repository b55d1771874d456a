#include "presentation/ShownRace.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "frame/Game.h"
#include "frame/RidingHands.h"
#include "presentation/CourseSheetLayout.h"
#include "presentation/Menus.h"
#include "presentation/RaceHints.h"
#include "presentation/RaceView.h"
#include "presentation/Replays.h"
#include "race/Attendants.h"
#include "race/PlayerRiding.h"
#include "race/PrepareField.h"
#include "race/QuickRace.h"
#include "race/RaceTick.h"
#include "race/RunnerMotion.h"
#include "season/Names.h"
#include "util/Language.h"

namespace qr {

namespace {

constexpr uint32_t kReadyMs = 1500;         // the "Ready!" screen before the gates open
constexpr uint32_t kCrowdStartsAfterMs = 1000;
constexpr uint32_t kRestorePollMs = 50;     // how often a minimised start screen looks for its window
constexpr int kCentreX = Game::kWidth / 2;
constexpr int kCentreY = Game::kHeight / 2;

// The start marker of the course sheet beside the followed runner's frame
// for the first metres.
constexpr int kMarkerMetres = 200;
constexpr int kMarkerMinDistanceVenue0 = 1400;

constexpr int kRunInMetres = 600;    // a replay's run-in starts where the leader has this far to go
constexpr int kFadePastLine = 30;    // metres the last finisher runs on before the picture darkens
constexpr int kFadeFrames = 9;

// The quick race's progress bar: a strip of the course sheet's fill.
constexpr int kProgressX = 220, kProgressY = 230;
constexpr uint32_t kFramePeriodMs = 16;  // a presented image waits for the display

// The progress bar of a quick race, as far as the last runner has got. The
// bar grows a pixel at a time, much faster than the display: it is shown at
// most once a frame.
void ShowProgress(Game& game, int width) {
    if (width > 0)
        Blit(game.window, kProgressX, kProgressY, width, course::kProgressFillHeight, game.courseSurface,
             course::kProgressFillX, course::kProgressFillY);
    game.DoEvents();
    const uint32_t now = game.Now();
    if (now - game.lastTick < kFramePeriodMs) return;
    game.lastTick = now;
    game.Refresh();
}

// ---------------------------------------------------------------- the start screen

void DrawRunnerFrame(Surface& target, int x, int y) { DrawBox(target, x, y, x + kRunnerFrameRight, y + kRunnerFrameBottom, kWhite); }


// Waits `ms` of wall time, letting events run. A suspension meanwhile holds
// the wait until the window is restored, and then the whole wait begins again.
void WaitThroughSuspension(Game& game, uint32_t ms) {
    game.lastTick = game.Now();
    while (!game.QuitRequested()) {
        if (game.input.suspended) {
            game.platform.WaitForEventOrUntil(game.Now() + kRestorePollMs);
            game.ResumeIfRestored();
            if (game.input.suspended) continue;
            game.platform.SetPointerKind(game.RacePointer());
            game.lastTick = game.Now();
            continue;
        }
        const uint32_t deadline = game.lastTick + ms;
        if (static_cast<int32_t>(game.Now() - deadline) >= 0) return;
        game.platform.WaitForEventOrUntil(deadline);
    }
}

void OpenRecording(Game& game) {
    RaceField& field = game.field;
    field.replayFileOpen = game.raceRecorder != nullptr && game.raceRecorder->Open(field);
    field.replayMark = 0;
}

// ---------------------------------------------------------------- the player's hands

// The mouse (and the pad) as the player rides with it: read once per tick,
// judged by its offset from the middle of the window, then put back to the
// middle row so that the next tick measures the next movement.
class MouseRiding final : public PlayerRiding {
public:
    explicit MouseRiding(Game& game) : game_(game) {}

    void Steer(RaceField& field, int runner) override {
        const SteeringOutcome outcome = PlayerSteering(field, runner, ReadRidingHands(game_));
        PutBackRidingCursor(game_, outcome.recentreX);
    }

    void Decide(RaceField& field, int runner) override {
        int action = game_.input.mouseAction;
        PlayerDecision(field, runner, action);
        game_.input.mouseAction = static_cast<uint8_t>(action);
    }

private:
    Game& game_;
};

// ---------------------------------------------------------------- one tick

// The crowd's sequences by CrowdSoundSet: the sound of each stage, and the
// metres to go beyond which the followed runner moves the crowd to stages 2 and 3.
struct CrowdSequence {
    const char* sounds[3];
    int32_t togo[2];
};
constexpr CrowdSequence kCrowdSequences[4] = {
    {{"Snd_10.dat", "Snd_11.dat", nullptr}, {480, 0}},
    {{"Snd_10.dat", "Snd_12.dat", nullptr}, {480, 0}},
    {{"Snd_10.dat", "Snd_11.dat", "Snd_13.dat"}, {900, 480}},
    {{"Snd_11.dat", "Snd_12.dat", "Snd_13.dat"}, {900, 480}},
};

// The crowd wakes a second after the start and grows as the followed runner
// nears the line; each stage starts its own loop.
void PlayCrowdSounds(Game& game, int followed) {
    RaceField& field = game.field;
    const CrowdSequence& sequence = kCrowdSequences[field.crowdSoundSet % 4];
    const int stage = field.crowdSoundStage;
    if (stage > 2 || sequence.sounds[stage] == nullptr) return;
    const bool due = stage == 0
                         ? static_cast<int32_t>(game.Now() - static_cast<uint32_t>(field.raceStartTime)) >
                               static_cast<int32_t>(kCrowdStartsAfterMs)
                         : field[followed].position > field.raceDistance - sequence.togo[stage - 1];
    if (!due) return;
    game.PlaySoundEffect(sequence.sounds[stage], SoundSystem::kSoundLoop);
    field.crowdSoundStage = static_cast<uint8_t>(stage + 1);
}

void RecordTick(Game& game) {
    RaceField& field = game.field;
    if (!field.replayFileOpen || !game.raceRecorder) return;
    game.raceRecorder->RecordTick(field);
    if (field.raceDistance - field[field.leader].position > kRunInMetres)
        field.replayMark = game.raceRecorder->WriteOffset();
}

// The white frame round the followed runner, and for the first metres the
// start marker beside it (on venue 0 only in races of 1400 m or more).
void FrameFollowedRunner(Game& game, const RaceFrame& frame, int x0) {
    if (frame.followed < 0) return;
    const RunnerPose& r = frame.runners[static_cast<size_t>(frame.followed)];
    const int top = RunnerY(frame.venue, static_cast<int>(std::lround(r.lane)));
    DrawRunnerFrame(game.backBuffer, x0, top);
    if (r.position >= kMarkerMetres) return;
    if (frame.venue == 0 && frame.raceDistance < kMarkerMinDistanceVenue0) return;
    const int sheetX = course::kStartPointerX[frame.venue];
    const int markerY = frame.venue == 0 ? top : top + 17;
    MaskedBlit(game.backBuffer, x0 + kRunnerFrameRight, markerY, course::kStartPointerSize, course::kStartPointerSize,
               game.courseSurface, sheetX, course::kStartPointerY, sheetX, course::kStartPointerMaskY);
}

// Once the last finisher is 30 m past the line the picture darkens through
// nine frames of the fade mask, each shifted by a pixel: the tick's count of
// mask layers (none before), moving the count on.
int StepFinishFade(RaceField& field) {
    if (!field.AllFinished()) return 0;
    if (field[field.finishOrder[static_cast<size_t>(field.lastRunner)]].position <= field.raceDistance + kFadePastLine)
        return 0;
    const int layers = field.finishFade + 1;
    if (field.finishFade < kFadeFrames) field.finishFade += 1;
    return layers;
}

void DarkenFinishedRace(Game& game, int layers) {
    for (int k = 0; k < layers; ++k)
        Blit(game.backBuffer, k % 3, k / 3, kStripShownWidth, kStripHeight, game.fadeSurface, 0, 0, RasterOp::And);
}

// The race after the tick's motion, as its picture shows it: the followed
// runner's panel, the view where the camera keys have put it.
RaceFrame CaptureRace(const Game& game, int followed) {
    CaptureView view;
    view.viewOffset = game.input.viewOffset;
    view.panelRunner = followed;
    view.steer = game.field.steerDirection;
    RaceFrame frame = Capture(game.field, view);
    CaptureHints(game, frame);
    return frame;
}

// ---------------------------------------------------------------- the end

// The race has ended: the sounds stop, the recording closes and the race
// hands over, exactly once, to what its starter chose.
void EndRace(Game& game) {
    RaceField& field = game.field;
    game.sceneCode = scene::kBusy;
    game.PlaySoundEffect("", SoundSystem::kSoundCutOff);
    game.platform.SetPointerKind(PointerKind::Normal);
    if (field.replayFileOpen) {
        game.raceRecorder->Close();
        field.replayFileOpen = false;
        OfferReplay(game);  // its way out leads on as below
        return;
    }
    LeaveFinishedRace(game);
}

// One tick of the shown race; false once the race has ended and handed over.
// The tick records the replay, scrolls the view, darkens the end and moves
// the course section on; its picture is drawn from what it captured.
bool RunShownTick(Game& game, PlayerRiding& hands, int followed) {
    RaceField& field = game.field;
    PlayCrowdSounds(game, followed);
    RunRunnerPhases(field, game.world, game.rng, &hands);
    NotePlayerPlace(field);
    RecordTick(game);
    ApplyViewScroll(game.input);
    RaceFrame frame = CaptureRace(game, followed);  // the map's marker in the section before it moves on
    frame.fadeLayers = StepFinishFade(field);
    AdvanceCourseSection(field, field[followed].position);
    CaptureTick(game, frame);
    CompleteTick(field);
    if (!field.AllFinished() || field.finishFade < kFadeFrames) return true;
    ShowRaceFrame(game, 1.0);  // the finish stands on the last ticked state
    EndRaceScreen(game);
    EndRace(game);
    return false;
}

// A race computed without being shown: ticks back to back, a progress bar,
// and a pause only when the game is minimised.
void RunQuickRaceStep(Game& game) {
    QuickRaceHooks hooks;
    // A race nobody watches (not ridden, under "見ない") draws nothing at all.
    if (FieldIsShown(game.world, game.field)) hooks.progressChanged = [&game](int width) { ShowProgress(game, width); };
    hooks.suspended = [&game] { return game.input.suspended || game.QuitRequested(); };
    if (RunQuickRace(game.field, game.world, game.rng, hooks)) EndRace(game);
}

}  // namespace

void DrawRacePicture(Game& game, const RaceFrame& frame) {
    const int x0 = DrawRaceView(game, frame);
    FrameFollowedRunner(game, frame, x0);
    DarkenFinishedRace(game, frame.fadeLayers);
    ShowRaceView(game);
    DrawGateHint(game, frame);
    DrawStatusPanel(game, frame);
    DrawPlayerPlace(game, frame);
}

void PrintRaceAndHorseNames(Game& game, int followed) {
    game.PrintHeavyOutlined(ShownRaceName(game.field.raceName), 20, 8, 38);
    game.PrintHeavyOutlined(ShownHorseName(game.field[followed].horse), 12, 76, 85);
}

void DrawStartTitles(Game& game, int followed) {
    const Runner& r = game.field[followed];
    game.DrawPicture("Data/Back_00.dat", kPictureAt, 0, 0);
    PrintRaceAndHorseNames(game, followed);
    game.PrintHeavyOutlined(Tr(std::string(RunningStyleName(r.StyleClass()))), 12, 310, 85);
}

// Waits for the next tick of the race's 110 ms grid, letting events run. The
// grid is kept from the start, so slow frames never make the race drift: a
// tick that comes late leaves the next one due on the grid, and after a stall
// the missed ticks run at once to catch up. Only a stall of a second or more
// (the machine was busy elsewhere or asleep) starts the grid again from now.
void WaitForRaceTick(Game& game, uint32_t ms) {
    const uint32_t due = game.lastTick + ms;
    game.platform.WaitUntil(due);
    game.DoEvents();
    game.lastTick = TickClock::AfterTick(due, game.Now());
}

void PlayRaceTune(Game& game) {
    game.PlayMusic("Bgm_2" + std::to_string(game.rng.Below(4)) + ".dat", SoundSystem::kMusicPlay);
}

void LeaveFinishedRace(Game& game) {
    const std::function<void(Game&)> next = game.afterRace;
    if (next) {
        next(game);
    } else {
        EnterTitle(game);  // a race nobody said where to lead ends at the title, never on a dead screen
    }
}

void StartRace(Game& game, bool afterParade) {
    RaceField& field = game.field;
    const int followed = field.FollowedRunner();
    game.sceneCode = scene::kBusy;
    field.quickRace = false;
    field.noContact = false;
    field.playerPlace = 0;
    game.startHint = TeachesTheStart(game, afterParade);

    if (!afterParade) {
        game.ClearWindow();
        game.HideButtons();
        DrawStartTitles(game, followed);
        game.platform.SetPointerKind(game.RacePointer());
    }
    game.Refresh();

    for (int i = 0; i <= field.lastRunner; ++i) {
        Runner& r = field[i];
        r.position = 0;
        r.lane = kStartLaneSpacing * i;
        r.progress = 0.0;
        r.urgeState = kHandsStill;
    }
    // Without a parade no catcher stands by the gate (after one they do).
    if (!afterParade) SendCatchersAway(field.attendants, field.lastRunner);
    game.input.viewOffset = kCentredViewOffset;
    if (!afterParade) {
        DrawRaceView(game, kViewRunning);
        ShowRaceView(game);
    }
    DrawStatusPanel(game, followed, kSteerStraight);
    AdvanceCourseSection(field, 0);  // the map stands at the start until the first tick
    game.Refresh();

    DrawRunnerFrame(game.window, kStripLeft + kCentredViewOffset, kStripTop + RunnerY(field.venue, field[followed].lane));
    game.PrintOutlined("Ready!", 72, 180, 150);
    game.Refresh();

    OpenRecording(game);
    WaitThroughSuspension(game, kReadyMs);
    game.PlaySoundEffect("Snd_00.dat", SoundSystem::kSoundOnce);

    EnterRidingScene(game, scene::kRace);
    BeginRaceScreen(game, scene::kRace, DrawRacePicture, CaptureRace(game, followed), kRaceTickMs);
}

void EnterRidingScene(Game& game, uint8_t sceneCode) {
    RaceField& field = game.field;
    game.input.mouseAction = 0;
    field.shakeTicks = 0;
    field.pullTicks = 0;
    game.platform.SetCursorPos(Point{kCentreX, kCentreY});
    game.input.cursorPos = Point{kCentreX, kCentreY};

    game.sceneCode = sceneCode;
    game.RestartScreenClock();
    field.raceStartTime = static_cast<int32_t>(game.lastTick);
    field.crowdSoundStage = 0;
    field.finishFade = 0;
    game.input.pauseState = 0;
    game.input.viewOffset = kCentredViewOffset;
    game.input.viewScrollKey = 0;
    game.input.ctrlHeld = false;
    game.padRiding.Restart();
}

void RaceStep(Game& game) {
    if (game.field.quickRace) {
        RunQuickRaceStep(game);
        return;
    }
    const int followed = game.field.FollowedRunner();
    MouseRiding hands(game);
    RunRaceScreenTicks(game, [&] { return RunShownTick(game, hands, followed); });
}

}  // namespace qr
