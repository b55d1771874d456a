#pragma once
// The generator's output for the asset tests. The Data files are read as the
// build wrote them from the same sources (the tests depend on that build
// step, and one test checks that the sources still give exactly those bytes),
// so no test process generates every asset again. The art that the files
// alone do not show is built from the sources once per test process, and only
// by the tests that look at it.
#include <filesystem>
#include <map>
#include <string>

#include "Assets.h"
#include "gfx/Bmp.h"
#include "gfx/Font.h"
#include "util/Files.h"

namespace qr::test {

class BuiltAssets {
public:
    // The bytes of Data file `name` as the build wrote it; empty when missing.
    const std::string& File(const std::string& name) const {
        auto it = files_.find(name);
        if (it == files_.end())
            it = files_.emplace(name, files::ReadAll(std::filesystem::path(QR_DATA_DIR) / name).value_or("")).first;
        return it->second;
    }
    Surface Picture(const std::string& name) const {
        auto decoded = bmp::Decode(File(name));
        return decoded ? *decoded : Surface();
    }

private:
    mutable std::map<std::string, std::string> files_;
};

inline const BuiltAssets& Generated() {
    static const BuiltAssets assets;
    return assets;
}

// The sprite art (sheets and silks shape tables), built once per test process.
inline const assetgen::SpriteArt& GeneratedSpriteArt() {
    static const assetgen::SpriteArt art = assetgen::BuildSpriteArt(std::filesystem::path(QR_ASSETGEN_SOURCE_DIR) / "art");
    return art;
}

// The course art (the course sheet and its map tracks), built once per test process.
inline const assetgen::CourseArt& GeneratedCourseArt() {
    static const assetgen::CourseArt art = [] {
        const auto font = Font::OpenDefault();
        return assetgen::BuildCourseArt(std::filesystem::path(QR_ASSETGEN_SOURCE_DIR) / "art", font.get());
    }();
    return art;
}

}  // namespace qr::test
