#pragma once
// A 64-bit FNV-1a print of values added in turn, byte by byte from the
// lowest. Built optimised with the game (quellrun_test_support): a test that
// prints every runner after every tick of hundreds of races spends most of its
// time here.
#include <cstdint>

namespace qr::test {

class Fnv1a {
public:
    void Add(uint64_t value);
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace qr::test
