// Writes every Data asset of the game from the readable sources beside it:
//   assetgen --out DIR --src DIR            the build's Data folder
//            [--list FILE]                  and the names written there, one a line, for the install
//   assetgen --icons DIR --src DIR          the desktop icons, DIR/SIZExSIZE/apps/APP_ID.png
//   assetgen --src DIR --contact-sheet OUT  one picture of all the art, to judge it
//   assetgen --midi PIECE.txt OUT.mid       one piece of music, to audition it while writing
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "Assets.h"
#include "ContactSheet.h"
#include "MusicText.h"
#include "gfx/Bmp.h"
#include "util/Files.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: assetgen [--src DIR] (--out DIR [--list FILE] | --icons DIR | --contact-sheet OUT.bmp |\n"
                 "                             --midi PIECE.txt OUT.mid)\n");
    return 2;
}

// Writes the files into out and, when list is given, their names into it.
bool Write(const std::vector<qr::assetgen::GeneratedFile>& files, const std::filesystem::path& out,
           const std::filesystem::path& list) {
    std::string error;
    if (!qr::assetgen::WriteAll(files, out, error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return false;
    }
    if (list.empty()) return true;
    std::string names;
    for (const auto& file : files) names += file.name + "\n";
    if (!qr::files::WriteAtomic(list, names)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", list.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path src = QR_ASSETGEN_SOURCE_DIR;
    std::filesystem::path out, list, icons;
    std::filesystem::path contactSheet;
    std::filesystem::path midiSource, midiOut;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--out") == 0 && hasValue) out = argv[++i];
        else if (std::strcmp(argv[i], "--list") == 0 && hasValue) list = argv[++i];
        else if (std::strcmp(argv[i], "--icons") == 0 && hasValue) icons = argv[++i];
        else if (std::strcmp(argv[i], "--src") == 0 && hasValue) src = argv[++i];
        else if (std::strcmp(argv[i], "--contact-sheet") == 0 && hasValue) contactSheet = argv[++i];
        else if (std::strcmp(argv[i], "--midi") == 0 && i + 2 < argc) midiSource = argv[++i], midiOut = argv[++i];
        else return Usage();
    }
    if (out.empty() && icons.empty() && contactSheet.empty() && midiSource.empty()) return Usage();
    if (!list.empty() && out.empty()) return Usage();
    try {
        if (!out.empty() && !Write(qr::assetgen::GenerateAll(src), out, list)) return 1;
        if (!icons.empty() && !Write(qr::assetgen::GenerateIcons(src), icons, {})) return 1;
        if (!midiSource.empty()) {
            const auto text = qr::files::ReadAll(midiSource);
            if (!text || !qr::files::WriteAtomic(midiOut, qr::assetgen::WriteMidi(qr::assetgen::ParseMusic(*text, midiSource.string())))) {
                std::fprintf(stderr, "assetgen: cannot turn %s into %s\n", midiSource.c_str(), midiOut.c_str());
                return 1;
            }
        }
        if (!contactSheet.empty()) {
            const auto sheet = qr::assetgen::BuildContactSheet(qr::assetgen::BuildPictures(src));
            if (!qr::bmp::Save(contactSheet, sheet)) {
                std::fprintf(stderr, "assetgen: cannot write %s\n", contactSheet.c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
