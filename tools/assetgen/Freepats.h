#pragma once
// The instruments of the Debian freepats set, which the game's MIDI player
// (Timidity inside SDL_mixer) plays our music with: General MIDI programs of
// bank 0 and the keys of drum kit 0 that have a patch. Music may use no other.
#include <map>
#include <set>

namespace qr::assetgen {

inline const std::set<int>& FreepatsPrograms() {
    static const std::set<int> programs = {
        0,  1,  2,  4,  5,  6,  7,  8,  9,  13, 14, 15, 16, 19, 21, 23, 24, 25, 26, 27, 28, 29, 30,
        32, 33, 34, 35, 36, 37, 38, 40, 42, 44, 45, 46, 47, 48, 53, 56, 57, 58, 59, 60, 61, 64, 65,
        66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 79, 80, 84, 88, 94, 95, 98, 101, 102, 104, 114,
        115, 120, 122, 125};
    return programs;
}

inline const std::set<int>& FreepatsDrumKeys() {
    static const std::set<int> keys = {25, 26, 27, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45,
                                       46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63,
                                       64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81,
                                       82, 84};
    return keys;
}

// The freepats patches differ widely in loudness: the string ensemble sounds
// some 14 dB above a trumpet at the same volume and velocity. Each program's
// level was measured by playing one four-bar phrase at volume 100 and
// velocity 90 through the game's player (SDL_mixer's Timidity with
// freepats); the trim, in dB, brings it to the level of the others, so the
// volumes written in music/*.txt mean the same for every instrument.
inline double FreepatsLevelTrim(int program) {
    static const std::map<int, double> trims = {
        {0, 3.9},   {8, 3.5},   {13, 8.8},  {24, -0.6}, {25, 3.0},  {29, 0.4},  {32, 1.3},
        {33, -1.0}, {34, 1.8},  {38, 2.0},  {42, -5.8}, {44, -0.7}, {45, 3.0},  {46, -3.9},
        {47, 4.2},  {48, -14.3}, {56, 0.4}, {57, -0.3}, {58, -0.5}, {60, -7.1}, {61, 3.7},
        {65, -1.4}, {68, -1.9}, {71, -2.1}, {73, -2.2}, {80, -4.2}, {88, -4.9}, {114, 3.1},
    };
    const auto it = trims.find(program);
    return it == trims.end() ? 0.0 : it->second;
}

}  // namespace qr::assetgen
