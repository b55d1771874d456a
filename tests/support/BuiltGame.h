#pragma once
// The game and its assets as the build made them, copied where a test wants them.
#include <filesystem>

namespace qr::test {

#ifdef QR_DATA_DIR
// Every file of the build's Data folder into folder (created when missing).
// Hard links where the file system allows, which most tests' many copies
// make in a fraction of the time: the game never writes into an asset (it
// writes its own files afresh, or beside and renamed over), so the build's
// files stay as they are. A copy where links cannot be made.
inline void CopyBuiltData(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::copy(QR_DATA_DIR, folder, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
    if (ec) fs::copy(QR_DATA_DIR, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
}
#endif

#if defined(QR_GAME_EXE) && defined(QR_DATA_DIR)
// A portable copy of the built game in folder: the program with its video
// encoder module and its Data beside it.
inline void MakePortableCopy(const std::filesystem::path& folder) {
    const std::filesystem::path program = QR_GAME_EXE;
    std::filesystem::copy_file(program, folder / "quellrun");
    std::filesystem::copy_file(program.parent_path() / "quellrun-video.so", folder / "quellrun-video.so");
    CopyBuiltData(folder / "Data");
}
#endif

}  // namespace qr::test
