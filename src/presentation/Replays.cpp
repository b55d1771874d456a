#include "presentation/Replays.h"

#include "frame/FileDialog.h"
#include "frame/Game.h"
#include "frame/MessageBox.h"
#include "presentation/Menus.h"
#include "presentation/RaceView.h"
#include "presentation/RoomVideoExport.h"
#include "presentation/ShownRace.h"
#include "presentation/Sprites.h"
#include "race/RunnerMotion.h"
#include "season/Names.h"
#include "util/Files.h"
#include "util/Rounding.h"
#include "util/Language.h"

namespace qr {

namespace {

constexpr uint32_t kDoubleSpeedMs = 55;
constexpr int kRunInViewOffset = 400;    // the leader towards the right of the strip
constexpr int kCameraViewOffset = kCentredViewOffset;  // the followed runner in the middle
constexpr int kStartViewOffset = kCentredViewOffset;
constexpr int kStartRunUp = 60;          // metres in which the automatic camera pans from the start
constexpr int kSlowRunOnPastLine = 30;   // the video room slows down until the leader is this far past the line

// The course-map box of the screen.
constexpr int kMapBoxX1 = 239, kMapBoxY1 = 331, kMapBoxX2 = 558, kMapBoxY2 = 410;

// The progress bar: drawn from the course sheet.
constexpr int kBarX = 361, kBarY = 108, kBarWidth = kRoomBarWidth, kBarHeight = kRoomBarHeight;
constexpr int kBarSheetX = 280, kBarBlankY = 221, kBarFullY = 212;

enum PlayerButton { kBackToTitle = 0, kLoad = 1, kPlay = 2, kRewind = 3, kDoubleSpeed = 4, kCamera = 5 };
enum OfferButton { kSkip = 0, kSave = 1 };

// Three ticks of 110 ms per line within 20 m of the line, two within 50 m, else one.
int SlowMotionTicks(int32_t togo) { return togo < 20 ? 3 : togo < 50 ? 2 : 1; }

void ApplyTick(RaceField& field, const ReplayTick& tick) {
    for (int i = 0; i <= field.lastRunner; ++i) {
        Runner& r = field[i];
        const ReplayFrame& f = tick[static_cast<size_t>(i)];
        r.position = f.position;
        r.lane = f.lane;
        r.urgeState = f.urgeState;
        r.strideFrame = f.strideFrame;
    }
}

// The runner furthest on, the lowest gate among equals.
int FrontRunner(const RaceField& field) {
    int front = 0;
    for (int i = 1; i <= field.lastRunner; ++i)
        if (field[i].position > field[front].position) front = i;
    return front;
}

// Reads the next tick line into the field; false at the end of the file.
bool ReadNextTick(Game& game) {
    ReplayTick tick{};
    RaceField& field = game.field;
    if (!game.replay.reader.ReadTick(field.lastRunner, field.raceDistance, tick)) return false;
    ApplyTick(field, tick);
    field.replayMark = static_cast<int32_t>(game.replay.reader.Offset());
    return true;
}

void PrintViewLabel(Game& game, const std::string& label) { game.PrintOutlined(label, 12, 84, 127); }

// A replay's picture of the field: the strip and its label, no status panel.
RaceFrame CaptureReplay(const Game& game, int mapRunner) {
    CaptureView view;
    view.viewOffset = game.input.viewOffset;
    view.panelRunner = mapRunner;
    return Capture(game.field, view);
}

// ---------------------------------------------------------------- after the race

void CloseOffer(Game& game) {
    game.replay.reader.Close();
    game.field.replayFileOpen = false;
    if (game.replay.raceAsEnded) game.field = std::move(*game.replay.raceAsEnded);
    game.replay.raceAsEnded.reset();
    LeaveFinishedRace(game);
}

bool AnyRunnerPastLine(const RaceField& field) {
    for (int i = 0; i <= field.lastRunner; ++i)
        if (field[i].position > field.raceDistance) return true;
    return false;
}

void DrawRunInPicture(Game& game, const RaceFrame& frame) {
    DrawRaceView(game, frame);
    ShowRaceView(game);
    PrintViewLabel(game, "REPLAY");
}

// One line of the run-in, the front runner in view towards the right; the
// next line comes a tick later, or two or three near the line (slow motion).
// False once "Skip" has closed the offer, or while it stands frozen on the
// frame in which the first runner crossed the line.
bool RunInTick(Game& game, int raceLeader) {
    RaceField& field = game.field;
    if (!game.replay.playing) {
        EndRaceScreen(game);
        CloseOffer(game);
        return false;
    }
    if (AnyRunnerPastLine(field) || !ReadNextTick(game)) {
        StandOnLastTick(game);
        return false;
    }
    field.playerRunner = static_cast<uint8_t>(FrontRunner(field));
    game.input.viewOffset = kRunInViewOffset;
    CaptureTick(game, CaptureReplay(game, -1));
    game.raceScreen.clock.SetPeriod(kRaceTickMs * SlowMotionTicks(field.raceDistance - field[raceLeader].position));
    return true;
}

// ---------------------------------------------------------------- the video room

// The play and speed buttons name what their next press does. The end of
// the file leaves both names as they were (the buttons disabled); loading a
// file resets only the play button's, rewinding both.
void ShowPlayCaptions(Game& game) {
    game.buttons.SetCaption(kPlay, game.replay.playing ? Tr("停止") : Tr("再生"));
    game.buttons.SetCaption(kDoubleSpeed, game.replay.doubleSpeed ? Tr("通常再生") : Tr("倍速再生"));
}

void EnablePlayerButtons(Game& game, bool play, bool rewind, bool speed, bool camera) {
    game.buttons.SetEnabled(kPlay, play);
    game.buttons.SetEnabled(kRewind, rewind);
    game.buttons.SetEnabled(kDoubleSpeed, speed);
    game.buttons.SetEnabled(kCamera, camera);
}

void ApplyIntro(Game& game, const ReplayIntro& intro) {
    RaceField& field = game.field;
    field.raceName = intro.header.raceName;
    field.lastRunner = intro.header.lastRunner;
    field.raceDistance = intro.header.raceDistance;
    field.venue = static_cast<uint8_t>(intro.header.venue);
    field.courseSection = static_cast<uint8_t>(intro.header.courseSection);
    field.leader = 0;
    field.playerRunner = 0;
    for (int i = 0; i <= field.lastRunner; ++i) {
        const ReplayRunner& from = intro.runners[static_cast<size_t>(i)];
        Runner& r = field[i];
        r.horse.name = from.horseName;
        r.horse.coat = from.coat;
        r.horse.silks = from.silks;
        r.horse.overlay1 = from.overlay1;
        r.horse.overlay2 = from.overlay2;
        r.horse.overlay3 = from.overlay3;
        r.position = 0;
        r.lane = kStartLaneSpacing * i;
        r.urgeState = kHandsStill;
        r.strideFrame = 0;
        game.replay.riderNames[static_cast<size_t>(i)] = from.riderName;
    }
    SendCatchersAway(field.attendants, field.lastRunner);
}

void BlankProgressBar(Game& game) { DrawRoomBar(game, kBarX, kBarY, 0); }

// How far through its file the replay has read, as the bar's width.
int ProgressWidth(const ReplayReader& reader) {
    const int64_t p = reader.Offset(), n = reader.Length();
    return p >= n ? kBarWidth : static_cast<int>(RoundEven(static_cast<double>(p) / static_cast<double>(n) * 200 - 1));
}

void DrawProgressBar(Game& game, int width) { DrawRoomBar(game, kBarX, kBarY, width); }

void BlankStripAndMap(Game& game) {
    game.FillBox(kStripLeft, kStripTop, kStripLeft + kStripShownWidth - 1, kStripTop + kStripHeight - 1, kBlack);
    game.FillBox(kMapBoxX1, kMapBoxY1, kMapBoxX2, kMapBoxY2, kBlack);
}

// The loaded replay's screen before it plays: its name, the runner list and an empty bar.
void DrawLoadedReplay(Game& game) {
    const RaceField& field = game.field;
    BlankStripAndMap(game);
    game.PrintOutlined(ShownRaceName(field.raceName), 12, 85, 125);
    for (int j = 0; j <= field.lastRunner; ++j) {
        std::string number = std::to_string(j + 1);
        if (number.size() < 2) number = " " + number;
        const std::string rider = ShownJockeyName(game.replay.riderNames[static_cast<size_t>(j)]);
        const std::string line = number + ":" + ShownHorseName(field[j].horse.name) + "[" + rider + "]";
        game.PrintOutlined(line, 12, 86 + 240 * (j / 8) - 1, 161 + 20 * (j % 8) - 1);
    }
    BlankProgressBar(game);
    game.Refresh();
}

// The replay stopped at its start, with only "再生" to press.
void ShowReplayAtStart(Game& game) {
    game.replay.playing = false;
    game.buttons.SetCaption(kPlay, Tr("再生"));
    EndRaceScreen(game);
    EnablePlayerButtons(game, true, false, false, false);
    DrawLoadedReplay(game);
}

FileDialogOptions ReplayDialogOptions(Game& game, std::string title, std::string suggested, bool saving) {
    return FileDialogOptions{std::move(title), Tr(kReplayFilterName), kReplayExtension,
                             game.paths.Writable(kReplayFolder), std::move(suggested), saving};
}

void LoadReplay(Game& game) {
    game.sceneCode = scene::kBusy;
    const auto chosen = RunFileDialog(game, ReplayDialogOptions(game, Tr("VTRを読み込む"), "", false));
    std::error_code ec;
    if (!chosen || !std::filesystem::exists(*chosen, ec)) {
        game.DoEvents();
        game.sceneCode = scene::kVideoRoom;
        return;
    }
    ReplayReader candidate;
    std::optional<ReplayIntro> intro;
    if (candidate.Open(*chosen)) intro = candidate.ReadIntro();
    if (!intro) {
        // A damaged file is refused and the player stays as it was.
        MessageBoxDialog refusal(game.font.get(), MessageId::ReplayUnreadable);
        game.RunModal(refusal);
        game.sceneCode = scene::kVideoRoom;
        return;
    }
    ShowReplayInRoom(game, std::move(candidate), *intro);
}

void Rewind(Game& game) {
    if (!game.field.replayFileOpen) return;
    const auto intro = game.replay.reader.ReadIntro();
    if (!intro) return;
    ApplyIntro(game, *intro);
    game.replay.doubleSpeed = false;
    game.buttons.SetCaption(kDoubleSpeed, Tr("倍速再生"));
    ShowReplayAtStart(game);
}

// The camera: "お任せ" follows the leader, panning from the start and on past
// the line; otherwise the chosen runner stays in the middle of the strip.
// Sets the followed runner, the view offset and the camera's label.
void AimPlayerCamera(Game& game) {
    RaceField& field = game.field;
    const int camera = game.replay.camera;
    if (camera < 0 || camera > field.lastRunner) {
        const int32_t lead = field[field.leader].position;
        field.playerRunner = static_cast<uint8_t>(field.leader);
        game.input.viewOffset = lead > field.raceDistance ? kRunInViewOffset + 3 * (lead - field.raceDistance)
                                : lead > kStartRunUp     ? kRunInViewOffset
                                                         : kStartViewOffset + 3 * lead;
        game.replay.cameraLabel = Tr("[カメラ] お任せ");
    } else {
        field.playerRunner = static_cast<uint8_t>(camera);
        game.input.viewOffset = kCameraViewOffset;
        game.replay.cameraLabel =
            Fill(Tr("[カメラ] {1}:{2}"), {std::to_string(camera + 1), ShownHorseName(field[camera].horse.name)});
    }
}

// The strip as the camera sees it and its label.
void DrawCameraView(Game& game, const RaceFrame& frame) {
    DrawRaceView(game, frame);
    ShowRaceView(game);
    PrintViewLabel(game, game.replay.cameraLabel);
}

// The video room's picture while it plays: the camera's view, the course map
// with the leader's marker and the progress bar through the file.
void DrawPlayerPicture(Game& game, const RaceFrame& frame) {
    DrawCameraView(game, frame);
    DrawCourseMap(game, frame.venue, frame.panel.courseSection, frame.raceDistance, frame.panel.mapPosition);
    DrawProgressBar(game, game.replay.progressWidth);
}

// At the end of the file playback stops and only rewind is left.
void PlayerAtEnd(Game& game) {
    game.replay.playing = false;
    EndRaceScreen(game);
    EnablePlayerButtons(game, false, true, false, false);
    game.Refresh();
}

// The wait before the next line: half a tick at double speed; otherwise a
// tick, or two or three near the line until the leader is 30 m past it.
uint32_t NextLineMs(const Game& game) {
    if (game.replay.doubleSpeed) return kDoubleSpeedMs;
    const RaceField& field = game.field;
    const int32_t togo = field.raceDistance - field[field.leader].position;
    return kRaceTickMs * static_cast<uint32_t>(togo > -kSlowRunOnPastLine ? SlowMotionTicks(togo) : 1);
}

// Play or double speed was pressed: every button works and the lines come
// from now, the picture standing until the first of them.
void ShowPlayChanged(Game& game) {
    ShowPlayCaptions(game);
    EnablePlayerButtons(game, true, true, true, true);
    game.lastTick = game.Now();
    if (game.replay.playing)
        BeginRaceScreen(game, scene::kVideoRoom, DrawPlayerPicture, CaptureReplay(game, game.field.leader),
                        NextLineMs(game));
    else
        EndRaceScreen(game);
    game.Refresh();
}

// One line of the video room's replay; false when playback stops or stands
// (stopped, at the end of the file, or another screen took over).
bool PlayerTick(Game& game) {
    RaceField& field = game.field;
    ReplayState& replay = game.replay;
    if (!replay.playing || !field.replayFileOpen || game.sceneCode != scene::kVideoRoom) {
        StandOnLastTick(game);
        return false;
    }
    if (replay.reader.AtEnd() || !ReadNextTick(game)) {
        StandOnLastTick(game);
        if (replay.reader.AtEnd()) PlayerAtEnd(game);
        return false;
    }
    field.leader = FrontRunner(field);
    AimPlayerCamera(game);
    replay.progressWidth = ProgressWidth(replay.reader);
    CaptureTick(game, CaptureReplay(game, field.leader));  // the map's marker in the section before it moves on
    AdvanceCourseSection(field, field[field.leader].position);
    game.raceScreen.clock.SetPeriod(NextLineMs(game));
    return true;
}

}  // namespace

void DrawRoomBar(Game& game, int x, int y, int filled) {
    Blit(game.window, x, y, kBarWidth, kBarHeight, game.courseSurface, kBarSheetX, kBarBlankY);
    if (filled > 0) Blit(game.window, x, y, filled, kBarHeight, game.courseSurface, kBarSheetX, kBarFullY);
}

void RestoreRoomBackground(Game& game, int x, int y, int width, int height) {
    if (game.picTemp.Empty()) return;
    Surface stretched(Game::kWidth, Game::kHeight);
    StretchBlit(stretched, 0, 0, Game::kWidth, Game::kHeight, game.picTemp, 0, 0, game.picTemp.Width(),
                game.picTemp.Height());
    Blit(game.window, x, y, width, height, stretched, x, y);
}

std::string SuggestedReplayName(const RaceField& field) {
    const int winner = field.lastRunner >= 0 ? field.finishOrder[0] : 0;
    return ShownRaceName(field.raceName) + "(" + ShownHorseName(field[winner].horse) + ")" + kReplayExtension;
}

void OfferReplay(Game& game) {
    game.sceneCode = scene::kBusy;
    RaceField& field = game.field;
    game.replay.raceAsEnded = field;
    ReplayReader& reader = game.replay.reader;
    // A recording that cannot be read back (a full disk, say) is simply not offered.
    if (!reader.Open(game.paths.Writable(kReplayTempFile)) || !reader.ReadIntro()) {
        CloseOffer(game);
        return;
    }
    game.ShowButton(kSkip, "Skip", 20, 440, 600, 33);
    game.ShowButton(kSave, Tr("このレースの\r\nVTRを保存する"), 20, 340, 200, 68);
    game.platform.SetPointerKind(PointerKind::Normal);
    field.replayFileOpen = true;
    for (int i = 0; i <= field.lastRunner; ++i) field[i].position = 0;
    reader.Seek(field.replayMark);
    game.replay.playing = true;
    game.lastTick = game.Now();
    BeginRaceScreen(game, scene::kReplayOffer, DrawRunInPicture, CaptureReplay(game, -1), kRaceTickMs);
    game.Refresh();
    game.sceneCode = scene::kReplayOffer;
}

void ReplayStep(Game& game) {
    if (!game.replay.playing) {
        EndRaceScreen(game);
        CloseOffer(game);
        return;
    }
    // Frozen at the line it only waits for a button.
    if (game.input.suspended || game.raceScreen.standing) return;
    const int raceLeader = game.field.leader;
    RunRaceScreenTicks(game, [&game, raceLeader] { return RunInTick(game, raceLeader); });
}

void ReplayOfferClick(Game& game, int index) {
    if (index == kSkip) game.replay.playing = false;
    else if (index == kSave) SaveReplay(game);
}

void SaveReplay(Game& game) {
    const RaceField& race = game.replay.raceAsEnded ? *game.replay.raceAsEnded : game.field;
    const auto chosen =
        RunFileDialog(game, ReplayDialogOptions(game, Tr("VTRを保存する"), SuggestedReplayName(race), true));
    if (!chosen) return;
    // The reader holds the recording in memory, so the replay goes on from
    // where it was; the copy replaces the chosen file only once it is whole.
    const auto recording = files::ReadAll(game.paths.Writable(kReplayTempFile));
    if (!recording || !files::WriteAtomic(*chosen, *recording)) {
        MessageBoxDialog failure(game.font.get(), MessageId::ReplayNotSaved);
        game.RunModal(failure);
    } else {
        game.ShowNotice(Fill(Tr("VTRを保存しました：{1}"), {chosen->filename().string()}));
    }
    game.lastTick = game.Now();
}

void PlayerClick(Game& game, int index) {
    ReplayState& replay = game.replay;
    switch (index) {
    case kBackToTitle:
        EndRaceScreen(game);
        CloseReplayFile(game);
        replay.playing = false;
        EnablePlayerButtons(game, true, true, true, true);
        EnterTitle(game);
        break;
    case kLoad: LoadReplay(game); break;
    case kPlay:
        replay.playing = !replay.playing;
        replay.doubleSpeed = false;
        ShowPlayChanged(game);
        break;
    case kRewind: Rewind(game); break;
    case kVideoExportButton: ExportLoadedReplay(game); break;
    case kDoubleSpeed:
        replay.playing = true;
        replay.doubleSpeed = !replay.doubleSpeed;
        ShowPlayChanged(game);
        break;
    case kCamera:
        replay.camera = replay.camera + 1 > game.field.lastRunner ? -1 : replay.camera + 1;
        if (replay.playing || !game.field.replayFileOpen) break;
        AimPlayerCamera(game);
        DrawCameraView(game, CaptureReplay(game, -1));
        game.Refresh();
        break;
    default: break;
    }
}

void ShowReplayInRoom(Game& game, ReplayReader reader, const ReplayIntro& intro) {
    game.sceneCode = scene::kBusy;
    ReplayState& replay = game.replay;
    replay.reader = std::move(reader);
    game.field.replayFileOpen = true;
    replay.camera = -1;

    RestoreRoomBackground(game, 0, 80, Game::kWidth, Game::kHeight - 80);  // below the title
    game.PrintHeavyOutlined(ShownRaceName(intro.header.raceName), 12, 123, 85);
    BlankStripAndMap(game);
    game.PrintOutlined("NOW LOADING...", 12, 80, 123);
    game.Refresh();

    ApplyIntro(game, intro);
    ComposeSprites(game, game.field.lastRunner);
    ShowReplayAtStart(game);
    EnableVideoExport(game);
    game.DoEvents();
    game.sceneCode = scene::kVideoRoom;
}

void StartRecordedPlay(Game& game, std::optional<int32_t> fromMetres) {
    PlayerClick(game, kPlay);
    if (!fromMetres) return;
    // The lines before the mark go by unseen (the course map moves on with
    // them); the mark's line is taken now, so the picture goes on exactly as
    // it would have from the start.
    const RaceField& field = game.field;
    while (field.raceDistance - field[field.leader].position > *fromMetres && PlayerTick(game)) {
    }
    RaceScreen& screen = game.raceScreen;
    screen.clock.Restart(game.Now(), screen.clock.Period());
}

bool RecordPlayerFrame(Game& game) {
    return RecordRaceScreenFrame(game, [&game] { return PlayerTick(game); });
}

void PlayerStep(Game& game) {
    if (!game.field.replayFileOpen || !game.replay.playing || game.input.suspended) return;
    RunRaceScreenTicks(game, [&game] { return PlayerTick(game); });
}

void CloseReplayFile(Game& game) {
    if (game.raceRecorder) game.raceRecorder->Close();
    game.replay.reader.Close();
    game.field.replayFileOpen = false;
}

}  // namespace qr
