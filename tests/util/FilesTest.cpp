#include "util/Files.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace qr {
namespace {

TEST(Files, AtomicWriteCreatesTheFolderAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    const auto path = dir.Path() / "a" / "b" / "file.txt";
    ASSERT_TRUE(files::WriteAtomic(path, "first"));
    ASSERT_TRUE(files::WriteAtomic(path, "second"));
    EXPECT_EQ(files::ReadAll(path), "second");
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST(Files, AFileLargerThanTheLimitIsNotRead) {
    test::TempDir dir;
    const auto path = dir.Path() / "ten.txt";
    ASSERT_TRUE(files::WriteAtomic(path, "0123456789"));
    EXPECT_EQ(files::ReadAll(path, 10), "0123456789");
    EXPECT_EQ(files::ReadAll(path, 9), std::nullopt);
    EXPECT_EQ(files::ReadAll(dir.Path() / "missing.txt"), std::nullopt);
}

}  // namespace
}  // namespace qr
