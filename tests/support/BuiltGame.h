#pragma once
// The game and its assets as the build made them, copied where a test wants them.
#include <filesystem>

namespace qr::test {

#ifdef QR_DATA_DIR
// Every file of the build's Data folder into folder (created when missing).
inline void CopyBuiltData(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const auto& entry : std::filesystem::directory_iterator(QR_DATA_DIR, ec))
        std::filesystem::copy(entry.path(), folder / entry.path().filename(), ec);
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
