#include "Assets.h"

#include "gfx/Bmp.h"
#include "presentation/SheetFiles.h"
#include "util/Files.h"

namespace qr::assetgen {

Pictures BuildPictures(const std::filesystem::path& src) {
    const auto art = src / "art";
    Pictures pictures;
    pictures.sprites = BuildSpriteArt(art);
    return pictures;
}

std::vector<GeneratedFile> GenerateAll(const std::filesystem::path& src) {
    const Pictures pictures = BuildPictures(src);
    std::vector<GeneratedFile> files;
    auto picture = [&](const std::string& name, const Surface& surface) { files.push_back({name, bmp::Encode(surface)}); };
    picture(sheetfiles::kHorseSheet, pictures.sprites.horses);
    picture(sheetfiles::kHorseMaskSheet, pictures.sprites.horseMasks);
    picture(sheetfiles::kJockeySheet, pictures.sprites.jockeys);
    picture(sheetfiles::kEquipmentSheet, pictures.sprites.equipment);
    for (auto& [name, text] : ShapeTableFiles(pictures.sprites.shapes)) files.push_back({name, text});
    return files;
}

bool WriteAll(const std::vector<GeneratedFile>& files, const std::filesystem::path& out, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    for (const auto& file : files) {
        // A file that already holds these bytes is left alone, so a rebuild
        // does not touch the Data folder's dates needlessly.
        const auto old = files::ReadAll(out / file.name);
        if (old && *old == file.bytes) continue;
        if (!files::WriteAtomic(out / file.name, file.bytes)) {
            error = "cannot write " + (out / file.name).string();
            return false;
        }
    }
    return true;
}

}  // namespace qr::assetgen
