#pragma once
#include <filesystem>
#include <string_view>

#include "util/Language.h"

namespace qr {

// Where the game reads its assets and writes its files.
//
// A copy run where it was built or unpacked keeps its Data folder beside the
// program and writes its files (first-run flag, saves, replays, screenshots)
// under the program's folder when that is writable, as a portable copy does,
// and under $XDG_DATA_HOME/quellrun (default ~/.local/share/quellrun) when it
// is not.
//
// An installed copy (PREFIX/bin/quellrun) reads PREFIX/share/quellrun/Data
// and always writes under $XDG_DATA_HOME/quellrun: an install is shared by
// every user of the machine and is replaced whole by the next one, so the
// game never writes into it, even when it could.
struct GamePaths {
    std::filesystem::path appDir;     // the folder holding Data: the program's own, or PREFIX/share/quellrun
    std::filesystem::path writeRoot;  // base of every file the game writes
    // The compiled translations, <code>/LC_MESSAGES/quellrun.mo: locale/
    // beside the program, or PREFIX/share/locale for an installed copy.
    std::filesystem::path catalogues;
    // The program's modules (the video encoder): beside the program, or
    // PREFIX/lib/<multiarch>/quellrun for an installed copy.
    std::filesystem::path modules;

    static GamePaths ForProgram(const std::filesystem::path& programFile);

    // "Data/" + name, for reading an asset.
    std::filesystem::path Asset(std::string_view name) const { return appDir / "Data" / std::string(name); }
    // A picture with words drawn into it has a twin for each further
    // language, "Data/<code>/" + name; Japanese is the game's own.
    std::filesystem::path TwinAsset(std::string_view name, Language language) const;
    // The asset as the current language shows it: its twin where there is
    // one, else the game's own.
    std::filesystem::path LocalAsset(std::string_view name) const;
    // relative (e.g. "Data/First.flg", "Screen/x.bmp") under the write root.
    std::filesystem::path Writable(std::string_view relative) const { return writeRoot / std::string(relative); }
};

// The folder a portable copy would write into is usable when a file can be created there.
bool IsWritableFolder(const std::filesystem::path& folder);

// $XDG_DATA_HOME/quellrun, or ~/.local/share/quellrun when that is unset or
// not an absolute path.
std::filesystem::path UserDataFolder();

}  // namespace qr
