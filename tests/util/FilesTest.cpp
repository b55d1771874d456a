/*
 * Tests the file helpers: writing atomically into folders that don't yet exist, reading a whole
 * file under a size limit, and reading into a reused buffer.
 */
#include "util/Files.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace qr {
namespace {

TEST(Files, AtomicWriteCreatesTheFolderAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    const auto path = dir.Path() / "a" / "b" / "file.txt";
    // The second write replaces the first, and no ".tmp" file may be left beside the target.
    ASSERT_TRUE(files::WriteAtomic(path, "first"));
    ASSERT_TRUE(files::WriteAtomic(path, "second"));
    EXPECT_EQ(files::ReadAll(path), "second");
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST(Files, AFileLargerThanTheLimitIsNotRead) {
    test::TempDir dir;
    const auto path = dir.Path() / "ten.txt";
    ASSERT_TRUE(files::WriteAtomic(path, "0123456789"));
    // The limit is inclusive: the ten-byte file reads at limit 10 and yields nullopt at 9.
    EXPECT_EQ(files::ReadAll(path, 10), "0123456789");
    EXPECT_EQ(files::ReadAll(path, 9), std::nullopt);
    EXPECT_EQ(files::ReadAll(dir.Path() / "missing.txt"), std::nullopt);
}

TEST(Files, AKeptBufferHoldsExactlyTheFileLastRead) {
    test::TempDir dir;
    ASSERT_TRUE(files::WriteAtomic(dir.Path() / "long.txt", "a longer text than the next"));
    ASSERT_TRUE(files::WriteAtomic(dir.Path() / "short.txt", "short"));
    ASSERT_TRUE(files::WriteAtomic(dir.Path() / "empty.txt", ""));
    std::string buffer;
    ASSERT_TRUE(files::ReadInto(dir.Path() / "long.txt", buffer));
    EXPECT_EQ(buffer, "a longer text than the next");
    // The shorter file must replace the buffer's contents, not overwrite its start and leave the
    // longer text's tail.
    ASSERT_TRUE(files::ReadInto(dir.Path() / "short.txt", buffer));
    EXPECT_EQ(buffer, "short");
    ASSERT_TRUE(files::ReadInto(dir.Path() / "empty.txt", buffer));
    EXPECT_EQ(buffer, "");
    // The 27-byte file exceeds limit 10, so the read fails.
    EXPECT_FALSE(files::ReadInto(dir.Path() / "long.txt", buffer, 10));
    EXPECT_FALSE(files::ReadInto(dir.Path() / "missing.txt", buffer));
}

}  // namespace
}  // namespace qr
