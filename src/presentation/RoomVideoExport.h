#pragma once
// The video room's export of the loaded replay as an MP4 video, seen by the
// camera the player chose, into the Videos folder of the data folder.
#include <filesystem>
#include <string>

namespace qr {

class Game;

inline constexpr int kVideoExportButton = 6;
inline constexpr const char* kVideoFolder = "Videos";

// The export's button, in the room's free space at the top right; it waits
// for a replay to be loaded. Shown only when the program handed in an encoder.
void ShowVideoExportButton(Game& game);
// A replay is loaded: it can be exported.
void EnableVideoExport(Game& game);

// The file a race's video gets in `folder`: the race's name as the game shows
// it (a replay's stored name, in English its Latin form where the tables know
// it), made safe as a file name, with "(2)", "(3)" ... when that name is taken.
std::filesystem::path VideoFileFor(const std::filesystem::path& folder, const std::string& raceName);

// The button's press: renders the loaded replay from its start with a
// progress bar, then says which file it wrote or why it could not.
void ExportLoadedReplay(Game& game);

}  // namespace qr
