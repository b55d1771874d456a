#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "gfx/Surface.h"

namespace qr::test {

// Tiny surfaces written as rows of characters, each character standing for
// the colour with its code, so expectations read as pictures.
inline Surface FromRows(const std::vector<std::string_view>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = height == 0 ? 0 : static_cast<int>(rows.front().size());
    Surface surface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) surface.SetPixel(x, y, static_cast<Pixel>(static_cast<unsigned char>(rows[y][x])));
    return surface;
}

inline std::vector<std::string> ToRows(const Surface& surface) {
    std::vector<std::string> rows;
    for (int y = 0; y < surface.Height(); ++y) {
        std::string row;
        for (int x = 0; x < surface.Width(); ++x) {
            const Pixel p = surface.Get(x, y);
            row += p >= 0x20 && p < 0x7F ? static_cast<char>(p) : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace qr::test
