#pragma once
#include <array>
#include <optional>
#include <string>

#include "race/RaceField.h"
#include "race/ReplayFile.h"

// Playing recorded races back: the replay of the run-in straight after a
// shown race (with saving it to a file), and the video room's replay player.

namespace qr {

class Game;

struct ReplayState {
    ReplayReader reader;
    bool playing = false;
    bool doubleSpeed = false;
    int camera = -1;  // -1 "お任せ" (the leader), else the runner followed
    std::string cameraLabel;  // "[カメラ] " and whom the camera follows, as the last line read left it
    int progressWidth = 0;    // the progress bar, as far as the last line read
    std::array<std::string, kMaxRunners> riderNames{};  // of the replay loaded in the video room
    // The field as the race ended: the replay moves the runners about, and
    // the result that follows must see the race as it was run.
    std::optional<RaceField> raceAsEnded;
};

// The file dialogs' one filter and the folder they start in.
inline constexpr const char* kReplayFilterName = "Quellrun VTR file(*.qrp)";
inline constexpr const char* kReplayExtension = ".qrp";
inline constexpr const char* kReplayFolder = "Vtr";

// The name a saved replay is offered under: the race, its winner in parentheses.
std::string SuggestedReplayName(const RaceField& field);

// Straight after a recorded race: plays its run-in from the mark.
void OfferReplay(Game& game);
void ReplayStep(Game& game);
void ReplayOfferClick(Game& game, int index);
// Copies the last race's recording to a file the player chooses.
void SaveReplay(Game& game);

// The video room's replay player.
void PlayerClick(Game& game, int index);
void PlayerStep(Game& game);
// Puts a replay whose intro the reader has read into the video room,
// standing at its start.
void ShowReplayInRoom(Game& game, ReplayReader reader, const ReplayIntro& intro);

// The video room played for a recorder (a video), which takes its pictures
// at moments of its own on the game's clock. Starts the loaded replay with
// the chosen camera, from the first line in which the leader has fromMetres
// or less to go (none: from the start, as "再生" does).
void StartRecordedPlay(Game& game, std::optional<int32_t> fromMetres);
// The room's picture at game.Now() in the window image; false once the
// replay has played to its end.
bool RecordPlayerFrame(Game& game);

// The video room's progress bar look (from the course sheet), 199 x 9 at
// (x, y) with `filled` pixels of it filled.
void DrawRoomBar(Game& game, int x, int y, int filled);
inline constexpr int kRoomBarWidth = 199;
inline constexpr int kRoomBarHeight = 9;
// The video room's background picture (picTEMP, stretched) put back over a box.
void RestoreRoomBackground(Game& game, int x, int y, int width, int height);

// Closes whatever replay file is open (the recording or a playback); at shutdown.
void CloseReplayFile(Game& game);

}  // namespace qr
