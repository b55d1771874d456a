#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace qr::test {

// The Data names of the tutorial's pictures of the main screens, T_2_01.dat .. T_2_13.dat.
inline std::vector<std::string> TutorialPictureFiles() {
    std::vector<std::string> names;
    for (int n = 1; n <= 13; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "T_2_%02d.dat", n);
        names.push_back(name);
    }
    return names;
}

}  // namespace qr::test
