#include "frame/Paths.h"

#include <cstdlib>
#include <unistd.h>

namespace qr {

bool IsWritableFolder(const std::filesystem::path& folder) {
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

static std::filesystem::path XdgDataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local" / "share";
    return std::filesystem::temp_directory_path();
}

GamePaths GamePaths::ForProgram(const std::filesystem::path& programFile) {
    GamePaths paths;
    std::error_code ec;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(programFile, ec);
    if (ec) resolved = std::filesystem::absolute(programFile);
    paths.appDir = resolved.parent_path();
    paths.writeRoot = IsWritableFolder(paths.appDir) ? paths.appDir : XdgDataHome() / "quellrun";
    return paths;
}

}  // namespace qr
