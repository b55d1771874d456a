/*
 * Works out, from the program's own path, where the game reads its data, translations and modules
 * and where it writes its files. ForProgram takes the installed layout only when no Data folder
 * sits beside the program and one exists in the share folder above it; otherwise it takes the
 * portable layout. UserDataFolder supplies the write root for an installed copy, and for a
 * portable copy whose folder cannot be written. The asset lookups build on appDir, and LocalAsset
 * tries the current language's twin before the game's own picture.
 */
#include "frame/Paths.h"

#include <cstdlib>
#include <unistd.h>

// The installed Data folder's parent, relative to the installed program's
// folder; the build passes the one its install rules use.
#ifndef QR_INSTALLED_SHARE_FROM_BIN
#define QR_INSTALLED_SHARE_FROM_BIN "../share/quellrun"
#endif
// The installed translations' folder (share/locale), relative to the same.
#ifndef QR_INSTALLED_LOCALE_FROM_BIN
#define QR_INSTALLED_LOCALE_FROM_BIN "../share/locale"
#endif
// The installed modules' folder (lib/<multiarch>/quellrun), relative to the same.
#ifndef QR_INSTALLED_MODULES_FROM_BIN
#define QR_INSTALLED_MODULES_FROM_BIN "../lib/quellrun"
#endif

namespace qr {

bool IsWritableFolder(const std::filesystem::path& folder) {
    // Creating a file in a folder needs both write and search permission on it.
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

std::filesystem::path UserDataFolder() {
    std::filesystem::path base;
    // An empty or relative XDG_DATA_HOME is ignored, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = std::filesystem::temp_directory_path();
    return base / "quellrun";
}

static bool HasDataFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder / "Data", ec);
}

GamePaths GamePaths::ForProgram(const std::filesystem::path& programFile) {
    std::error_code ec;
    // Resolving symlinks lets a link to an installed program still find its real bin folder; if
    // resolving fails, the plain absolute path is used.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(programFile, ec);
    if (ec) resolved = std::filesystem::absolute(programFile);
    const std::filesystem::path programDir = resolved.parent_path();
    // Folds the '..' away, so that /usr/bin/../share/quellrun becomes /usr/share/quellrun.
    const std::filesystem::path installedShare = (programDir / QR_INSTALLED_SHARE_FROM_BIN).lexically_normal();

    GamePaths paths;
    if (!HasDataFolder(programDir) && HasDataFolder(installedShare)) {
        paths.appDir = installedShare;
        paths.writeRoot = UserDataFolder();
        paths.catalogues = (programDir / QR_INSTALLED_LOCALE_FROM_BIN).lexically_normal();
        paths.modules = (programDir / QR_INSTALLED_MODULES_FROM_BIN).lexically_normal();
    } else {
        paths.appDir = programDir;
        paths.writeRoot = IsWritableFolder(programDir) ? programDir : UserDataFolder();
        paths.catalogues = programDir / "locale";
        paths.modules = programDir;
    }
    return paths;
}

std::filesystem::path GamePaths::TwinAsset(std::string_view name, Language language) const {
    return appDir / "Data" / std::string(LanguageCode(language)) / std::string(name);
}

std::filesystem::path GamePaths::LocalAsset(std::string_view name) const {
    const Language language = CurrentLanguage();
    if (language == Language::Japanese) return Asset(name);
    std::error_code ec;
    std::filesystem::path twin = TwinAsset(name, language);
    // A twin that is missing or is not a regular file falls back to the shared asset.
    return std::filesystem::is_regular_file(twin, ec) ? twin : Asset(name);
}

}  // namespace qr
