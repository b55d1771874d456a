#include "util/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qr {

void KeepLargeBlocksInHeap() {
#if defined(__GLIBC__)
    // The largest threshold the library accepts on 64-bit systems; a freed
    // top of the heap is given back only once it passes 256 MB.
    constexpr int kMapAbove = 32 << 20;
    constexpr int kTrimAbove = 256 << 20;
    mallopt(M_MMAP_THRESHOLD, kMapAbove);
    mallopt(M_TRIM_THRESHOLD, kTrimAbove);
#endif
}

}  // namespace qr
