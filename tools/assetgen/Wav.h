#pragma once
// PCM wave files: 16-bit mono, as the game's sound effects are played.
#include <string>
#include <string_view>
#include <vector>

namespace qr::assetgen {

// samples in -1..1; values beyond are clamped.
std::string WriteWav(const std::vector<float>& samples, int rate);

struct WavData {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<int> samples;  // interleaved
};

// Throws std::runtime_error for anything but uncompressed PCM.
WavData ReadWav(std::string_view bytes);

}  // namespace qr::assetgen
