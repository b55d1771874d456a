#pragma once
#include <filesystem>
#include <string_view>

namespace qr {

// Where the game reads its assets and writes its files. Assets come from the
// program's Data folder. Written files (first-run flag, saves, replays,
// screenshots) keep their relative paths under the program's folder when it
// is writable, as a portable copy does, and under $XDG_DATA_HOME/quellrun
// (default ~/.local/share/quellrun) when it is not, as an installed copy.
struct GamePaths {
    std::filesystem::path appDir;     // the program's folder
    std::filesystem::path writeRoot;  // base of every file the game writes

    static GamePaths ForProgram(const std::filesystem::path& programFile);

    // "Data/" + name, for reading an asset.
    std::filesystem::path Asset(std::string_view name) const { return appDir / "Data" / std::string(name); }
    // relative (e.g. "Data/First.flg", "Screen/x.bmp") under the write root.
    std::filesystem::path Writable(std::string_view relative) const { return writeRoot / std::string(relative); }
};

// The folder a portable copy would write into is usable when a file can be created there.
bool IsWritableFolder(const std::filesystem::path& folder);

}  // namespace qr
