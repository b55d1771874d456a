#include "platform/InstanceLock.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/TempDir.h"

namespace qr {
namespace {

TEST(InstanceLock, OneHolderAtATimeUntilItGoes) {
    test::TempDir dir;
    const auto file = dir.Path() / "sub" / kInstanceLockFile;
    auto first = std::make_unique<InstanceLock>();
    ASSERT_TRUE(first->Acquire(file));
    InstanceLock second;
    EXPECT_FALSE(second.Acquire(file));
    first.reset();
    EXPECT_TRUE(second.Acquire(file));
}

}  // namespace
}  // namespace qr
