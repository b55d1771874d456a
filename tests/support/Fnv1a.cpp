/*
 * Folds each value into the hash one byte at a time, lowest first.
 */
#include "support/Fnv1a.h"

namespace qr::test {

void Fnv1a::Add(uint64_t value) {
    for (int byte = 0; byte < 8; ++byte) {
        hash_ ^= (value >> (8 * byte)) & 0xffu;
        hash_ *= 0x100000001b3ULL;
    }
}

}  // namespace qr::test
