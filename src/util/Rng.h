#pragma once
#include <cstdint>

namespace qr {

// The game's one source of chance: a uniform draw in [0, 1) at each use.
// The game seeds it from the clock; tests and tools seed it to replay a run.
class Rng {
public:
    explicit Rng(uint64_t seed = 0x5eed) { Seed(seed); }

    void Seed(uint64_t seed) {
        // splitmix64 spreads any seed, 0 included, over the whole state.
        for (uint64_t& word : state_) {
            seed += 0x9e3779b97f4a7c15ULL;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            word = z ^ (z >> 31);
        }
    }

    // Rnd: one fresh uniform draw in [0, 1).
    double Next() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

    // Int(Rnd x n): a whole number 0..n-1.
    int Below(int n) { return static_cast<int>(Next() * n); }

private:
    uint64_t NextBits() {  // xoshiro256**
        const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
        return result;
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    uint64_t state_[4];
};

}  // namespace qr
