#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GeneratedAssets.h"
#include "Synth.h"
#include "Wav.h"

namespace qr {
namespace {

using test::Generated;

double RmsDb(const std::vector<int>& s) {
    double sum = 0;
    for (int v : s) sum += static_cast<double>(v) * v;
    return 20 * std::log10(std::sqrt(sum / static_cast<double>(s.size())) / 32768.0);
}

TEST(SoundAssets, AreSixteenBitPcmWithoutClipping) {
    for (const auto& name : assetgen::SoundNames()) {
        SCOPED_TRACE(name);
        const auto wav = assetgen::ReadWav(Generated().File(name + ".dat"));
        EXPECT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_TRUE(wav.rate == 22050 || wav.rate == 44100);
        ASSERT_FALSE(wav.samples.empty());
        const int peak = *std::max_element(wav.samples.begin(), wav.samples.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });
        EXPECT_LT(std::abs(peak), 32000) << "no sample at full scale";
    }
}

// A looped sound jumps from its last sample to its first: that step must be
// no bigger than the sound's ordinary steps, or the loop clicks.
TEST(SoundAssets, CrowdLoopsJoinEndToStartWithoutAJump) {
    for (const char* name : {"Snd_10", "Snd_11", "Snd_12", "Snd_13", "Snd_20", "Snd_21"}) {
        SCOPED_TRACE(name);
        const auto wav = assetgen::ReadWav(Generated().File(std::string(name) + ".dat"));
        const auto& s = wav.samples;
        ASSERT_GT(s.size(), 22050u * 4) << "a loop of some seconds, not a stutter";
        std::vector<int> steps;
        steps.reserve(s.size());
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        const auto typical = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
        std::nth_element(steps.begin(), typical, steps.end());
        EXPECT_LE(std::abs(s.front() - s.back()), *typical);
        // And no fade to silence at the seam either: the seconds around it
        // are as loud as the rest.
        const std::vector<int> head(s.begin(), s.begin() + 11025), tail(s.end() - 11025, s.end());
        EXPECT_NEAR(RmsDb(head), RmsDb(s), 3.0);
        EXPECT_NEAR(RmsDb(tail), RmsDb(s), 3.0);
    }
}

// The crowd plays over the race music: the loops sit at music's loudness
// (about -20 dBFS), rising from the murmur to the roar.
TEST(SoundAssets, CrowdRisesFromMurmurToRoarAtMusicLoudness) {
    double previous = -100;
    for (const char* name : {"Snd_10", "Snd_11", "Snd_12", "Snd_13"}) {
        const double level = RmsDb(assetgen::ReadWav(Generated().File(std::string(name) + ".dat")).samples);
        EXPECT_GT(level, -27) << name;
        EXPECT_LT(level, -14) << name;
        EXPECT_GT(level, previous) << name;
        previous = level;
    }
}

TEST(SoundAssets, SettingsFaultsAreReported) {
    EXPECT_THROW(assetgen::SynthesizeSound("rate 8000\nlength 1\nlayer noise gain 1\n", "t"), std::runtime_error);
    EXPECT_THROW(assetgen::SynthesizeSound("length 1\nlayer trumpet gain 1\n", "t"), std::runtime_error);
    EXPECT_THROW(assetgen::SynthesizeSound("length 1\nvolume 3\n", "t"), std::runtime_error);
    const auto silence = assetgen::SynthesizeSound("length 0.5\n", "t");
    EXPECT_EQ(silence.samples.size(), 11025u);
}

TEST(SoundAssets, WaveFilesReadBackWhatWasWritten) {
    const auto wav = assetgen::ReadWav(assetgen::WriteWav({0.0f, 0.5f, -0.5f, 2.0f}, 22050));
    EXPECT_EQ(wav.rate, 22050);
    EXPECT_EQ(wav.samples, (std::vector<int>{0, 16384, -16384, 32767}));
    EXPECT_THROW(assetgen::ReadWav("RIFF"), std::runtime_error);
}

}  // namespace
}  // namespace qr
