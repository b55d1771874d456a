#pragma once
// The generator's output, made once for all the asset tests.
#include <map>
#include <string>

#include "Assets.h"
#include "gfx/Bmp.h"

namespace qr::test {

struct GeneratedAssets {
    std::map<std::string, std::string> files;
    assetgen::Pictures pictures;

    const std::string& File(const std::string& name) const {
        static const std::string kMissing;
        const auto it = files.find(name);
        return it == files.end() ? kMissing : it->second;
    }
    Surface Picture(const std::string& name) const {
        auto decoded = bmp::Decode(File(name));
        return decoded ? *decoded : Surface();
    }
};

inline const GeneratedAssets& Generated() {
    static const GeneratedAssets assets = [] {
        GeneratedAssets a;
        for (auto& f : assetgen::GenerateAll(QR_ASSETGEN_SOURCE_DIR)) a.files[f.name] = std::move(f.bytes);
        a.pictures = assetgen::BuildPictures(QR_ASSETGEN_SOURCE_DIR);
        return a;
    }();
    return assets;
}

}  // namespace qr::test
