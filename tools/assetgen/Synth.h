#pragma once
// Sound effects are synthesised from settings in sound/*.txt:
//
//   rate 22050          samples per second
//   length 8            seconds
//   loop 1.5            the last seconds are blended into the start, so the
//                       sound loops without a seam (loops only)
//   level -21           loudness of the result, RMS in dBFS
//   seed 7              the random draws behind every layer
//   layer TYPE key values... key values...
//
// Layer types and their keys (each key takes one or more numbers):
//   babble   voices, gain, pitch LOW HIGH, syllable SHORT LONG, pause CHANCE   a crowd talking
//   cheer    voices, gain, pitch LOW HIGH, glide, hold SHORT LONG              voices calling out
//   claps    rate, gain, band LOW HIGH                                         hands clapping
//   noise    gain, band LOW HIGH, swell DEPTH HZ                               a roar or a wind
//   hooves   rate, gain                                                        a horse walking
//   birds    count, gain                                                       chirps far off
//   clang    at, gates, spread, gain, partials F..., decay                     metal gates flung open
//   bell     at, duration, rate, freq, gain                                    an electric bell ringing
//   thump    at, freq, decay, gain                                             a low blow
// and for any layer: lowpass HZ, start SECONDS, stop SECONDS, fadein SECONDS.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qr::assetgen {

struct SoundResult {
    int rate = 22050;
    std::vector<float> samples;
};

// Throws std::runtime_error naming the source and line of a fault.
SoundResult SynthesizeSound(std::string_view text, const std::string& source);

}  // namespace qr::assetgen
