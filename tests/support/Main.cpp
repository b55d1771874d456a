#include <gtest/gtest.h>

#include "util/Memory.h"

// The test program's memory behaves as the game's: the suites draw the same
// screens and read the same pictures.
int main(int argc, char** argv) {
    qr::KeepLargeBlocksInHeap();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
