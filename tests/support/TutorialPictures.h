#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "presentation/TutorialSlides.h"

namespace qr::test {

// The Data names of the tutorial's pictures of the main screens, T_2_01.dat .. T_2_13.dat:
// the files the tutorial loads.
inline std::vector<std::string> TutorialPictureFiles() {
    std::vector<std::string> names;
    for (int n = 1; n <= kTutorialPictures; ++n)
        names.push_back(std::filesystem::path(TutorialPicture(n)).filename().string());
    return names;
}

}  // namespace qr::test
