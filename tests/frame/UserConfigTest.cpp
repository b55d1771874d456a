/*
 * Tests for the user settings file. ParseUserConfig reads "key = value" lines from a stream and
 * writes one message per skipped line, with the file name and line number, to a separate problems
 * stream. The resulting UserConfig answers Value lookups and Flag lookups. LoadUserConfig does the
 * same from a path and treats an absent file as no settings.
 */
#include "frame/UserConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace qr {
namespace {

TEST(UserConfig, ReadsKeyValueLinesKeepsUnknownKeysAndNamesBadLines) {
    // Both the comment line and the blank line count towards line numbers, so the two bad lines
    // are reported as 5 and 6. Spaces around keys and values, and the trailing carriage return,
    // are trimmed.
    std::istringstream in(
        "# the player's settings\n"
        "\n"
        "  stepped =  true  \r\n"
        "language=ja\n"
        "no equals sign here\n"
        "= value without a key\n"
        "future.option = 3 = three\n");
    std::ostringstream problems;
    const UserConfig config = ParseUserConfig(in, "quellrun.conf", problems);
    EXPECT_EQ(config.Value("stepped"), "true");
    EXPECT_EQ(config.Value("language"), "ja");              // kept for whoever reads it
    EXPECT_EQ(config.Value("future.option"), "3 = three");  // the first '=' splits
    EXPECT_FALSE(config.Value("missing"));
    // The comment line, the blank line and the two bad lines leave no entry, so only stepped,
    // language and future.option remain.
    EXPECT_EQ(config.entries.size(), 3u);
    EXPECT_EQ(problems.str(),
              "quellrun.conf:5: not a \"key = value\" line, skipped: no equals sign here\n"
              "quellrun.conf:6: not a \"key = value\" line, skipped: = value without a key\n");
}

// Each case parses one text, reads "stepped" with a fallback, and checks whether Flag wrote a
// complaint. Unrecognised words like "maybe" keep the fallback and complain, while a missing key
// keeps it silently. In the last case the second line wins: with fallback true the result is
// false.
TEST(UserConfig, FlagsTakeTheUsualWordsAndKeepTheirDefaultOtherwise) {
    struct Case {
        std::string text;
        bool fallback;
        bool expected;
        bool complains;
    };
    const Case cases[] = {
        {"stepped = true\n", false, true, false},   {"stepped = TRUE\n", false, true, false},
        {"stepped = on\n", false, true, false},     {"stepped = 1\n", false, true, false},
        {"stepped = no\n", true, false, false},     {"stepped = false\n", true, false, false},
        {"stepped = maybe\n", false, false, true},  {"stepped = maybe\n", true, true, true},
        {"other = true\n", false, false, false},    {"stepped = true\nstepped = false\n", true, false, false},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        std::ostringstream problems;
        const UserConfig config = ParseUserConfig(in, "x", problems);
        EXPECT_EQ(config.Flag("stepped", c.fallback, problems), c.expected) << c.text;
        EXPECT_EQ(!problems.str().empty(), c.complains) << c.text;
    }
}

// A missing file gives an empty config rather than an error. Once written, the same path loads its
// flag.
TEST(UserConfig, AMissingFileIsNoSettings) {
    test::TempDir dir;
    std::ostringstream problems;
    EXPECT_TRUE(LoadUserConfig(dir.Path() / "quellrun.conf", problems).entries.empty());
    std::ofstream(dir.Path() / "quellrun.conf") << "stepped = true\n";
    EXPECT_TRUE(LoadUserConfig(dir.Path() / "quellrun.conf", problems).Flag("stepped", false, problems));
    // Neither the missing file nor the good one may add a problem.
    EXPECT_TRUE(problems.str().empty());
}

}  // namespace
}  // namespace qr
