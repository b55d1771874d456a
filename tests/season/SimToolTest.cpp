// The season simulator run as a program, as a person or a script runs it.
#ifdef QR_SIM_EXE

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "race/QuickRaceDay.h"
#include "season/Career.h"
#include "season/Rosters.h"
#include "season/WorldJson.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"
#include "util/Files.h"

namespace qr {
namespace {

using test::CommandResult;
using test::Lines;

// Runs the built simulator with these arguments and drops its error stream, so output holds
// standard output only; tests that check an error message call test::RunSim with
// ErrorStream::Merged instead.
CommandResult RunSim(const std::string& arguments) { return test::RunSim(arguments, test::ErrorStream::Discarded); }

TEST(SimToolTest, CalendarPrintsEverySlot) {
    const CommandResult run = RunSim("--calendar");
    ASSERT_EQ(run.exitCode, 0);
    const auto lines = Lines(run.output);
    // There is one line per calendar slot: 12 months times 4 weeks times 12 races gives 576.
    ASSERT_EQ(lines.size(), 576u);
    EXPECT_EQ(lines.front(), "1\t1\t1\t3歳未勝利\t10\t1200\t0");
    // A slot's index is ((month - 1) * 4 + (week - 1)) * 12 + (race - 1), so (5 * 4 + 1) * 12 + 11
    // is month 6, week 2, race 12, matching the first three fields.
    EXPECT_EQ(lines[(5 * 4 + 1) * 12 + 11], "6\t2\t12\tダービー\t12\t2400\t1");
    EXPECT_EQ(lines[(11 * 4 + 3) * 12 + 8], "12\t4\t9\t1600万下\t22\t1200\t3");
    EXPECT_EQ(lines[(11 * 4 + 0) * 12 + 11], "12\t1\t12\t2歳女王杯\t84\t1600\t1");
    EXPECT_EQ(lines.back(), "12\t4\t12\tターフグランプリ\t23\t2400\t1");
    for (const std::string& line : lines) {
        int tabs = 0;
        for (char c : line) tabs += c == '\t' ? 1 : 0;
        // Every line has seven fields, so it must hold exactly six tabs.
        EXPECT_EQ(tabs, 6) << line;
    }
}

// The simulator's world equals the one the same calls give in this process.
TEST(SimToolTest, JsonHoldsTheSeededWorld) {
    test::TempDir dir;
    const std::string path = (dir.Path() / "world.json").string();
    const CommandResult run = RunSim("--level 2 --seed 99 --weeks 60 --json '" + path + "'");
    ASSERT_EQ(run.exitCode, 0);
    const auto written = files::ReadAll(path);
    ASSERT_TRUE(written.has_value());

    // The simulator's run is rebuilt in this process from the same seed, in the same order: fill
    // the rosters, start the game, then advance 60 weeks. The same Rng must feed every step, or
    // the draws diverge and the JSON differs. --level 2 is matched here by kLevelHard, and the
    // name by kDefaultPlayerName because no --name was given.
    auto world = std::make_unique<WorldState>();
    auto field = std::make_unique<RaceField>();
    WeekWinners winners;
    const WeekHooks hooks = UnseenRaceWeek(*field, winners);
    Rng rng(99);
    FillRosters(*world);
    StartNewGame(*world, rng, kLevelHard, kDefaultPlayerName);
    for (int week = 0; week < 60; ++week) AdvanceWeek(*world, rng, hooks);
    // Sixty weeks after year 1, July, week 1 is one 48-week year plus 12 weeks, which reaches year
    // 2, October, week 1.
    EXPECT_EQ(world->clock.year, 2);
    EXPECT_EQ(*written, WorldToJson(*world));

    const std::string& json = *written;
    EXPECT_EQ(json.rfind(R"({"clock":{"year":2,"month":10,"week":1},"level":2,"patronOwners":[)", 0), 0u);
    for (const char* key : {"\"horses\":[", "\"jockeys\":[", "\"stables\":[", "\"weekCard\":[", "\"silks\":[",
                            "\"preferredJockeys\":[", "\"ridesByStyle\":[", "\"runners\":[", "\"riders\":["}) {
        EXPECT_NE(json.find(key), std::string::npos) << key;
    }
    size_t indices = 0;
    // Each search restarts one character past the last match, so every "index" key is counted
    // once.
    for (size_t at = json.find("\"index\":"); at != std::string::npos; at = json.find("\"index\":", at + 1)) ++indices;
    EXPECT_EQ(indices, 1000u + 31u + 20u);
    // With no --name, the player is written as ＹＯＵ.
    EXPECT_NE(json.find(R"("name":"ＹＯＵ")"), std::string::npos);
}

TEST(SimToolTest, JsonToStandardOutput) {
    const CommandResult run = RunSim("--seed 4 --json -");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output.rfind(R"({"clock":{"year":1,"month":7,"week":1},"level":1,)", 0), 0u);
    EXPECT_EQ(run.output.back(), '\n');
}

TEST(SimToolTest, BadOptionsAreRefused) {
    // Each of these command lines must exit with 2. They are: no options, level 4, negative weeks,
    // a non-numeric seed, an unknown option, --json or --save with no path, the names ＡＢＣＤ and 한,
    // and --load together with --level or --name.
    for (const char* arguments : {"", "--level 4 --json -", "--weeks -1 --json -", "--seed x --json -", "--frobnicate",
                                  "--json", "--name ＡＢＣＤ --json -", "--name 한 --json -", "--save",
                                  "--load x.dat --level 2 --json -", "--load x.dat --name Ann --json -"}) {
        EXPECT_EQ(RunSim(arguments).exitCode, 2) << arguments;
    }
    // --help exits with 0, unlike the empty command line.
    EXPECT_EQ(RunSim("--help").exitCode, 0);
}

// The part of the world JSON between two keys.
std::string JsonSection(const std::string& json, const std::string& from, const std::string& to) {
    // Returns the text from the start of `from` up to, but not including, `to`. If either key is
    // missing, it returns an empty string.
    const size_t begin = json.find(from), end = json.find(to);
    return begin == std::string::npos || end == std::string::npos ? std::string() : json.substr(begin, end - begin);
}

TEST(SimToolTest, ACareerSavedAtTheEndOfOneRunGoesOnInTheNext) {
    test::TempDir dir;
    const std::string first = (dir.Path() / "first.dat").string(), second = (dir.Path() / "second.dat").string();
    const std::string firstJson = (dir.Path() / "first.json").string(), loadedJson = (dir.Path() / "loaded.json").string();
    ASSERT_EQ(RunSim("--level 3 --seed 5 --years 1 --weeks 50 --name Ann --save '" + first + "' --json '" + firstJson + "'")
                  .exitCode,
              0);
    const auto saved = files::ReadAll(first);
    ASSERT_TRUE(saved);
    EXPECT_EQ(Lines(*saved).size(), 1u);

    // Loaded and run for no week: the same jockeys, clock, level and name.
    ASSERT_EQ(RunSim("--load '" + first + "' --json '" + loadedJson + "'").exitCode, 0);
    // value_or("") turns a missing JSON file into empty sections, so the comparisons fail instead
    // of crashing.
    const std::string before = files::ReadAll(firstJson).value_or(""), after = files::ReadAll(loadedJson).value_or("");
    // Only the header before "horses" and the jockeys section must match; other sections are not
    // compared.
    EXPECT_EQ(JsonSection(before, "{\"clock\"", "\"horses\""), JsonSection(after, "{\"clock\"", "\"horses\""));
    EXPECT_EQ(JsonSection(before, "\"jockeys\"", "\"stables\""), JsonSection(after, "\"jockeys\"", "\"stables\""));
    EXPECT_NE(after.find(R"("name":"Ann")"), std::string::npos);

    // Loaded and run on: the weeks continue from the saved one, and save again.
    const CommandResult run = RunSim("--load '" + first + "' --weeks 4 --save '" + second + "' --json -");
    ASSERT_EQ(run.exitCode, 0);
    // Four weeks after the save, the clock is at year 2, August, week 3. So the first run stopped
    // at year 2, July, week 3, which is 50 weeks after year 1, July, week 1.
    EXPECT_EQ(run.output.rfind(R"({"clock":{"year":2,"month":8,"week":3},"level":3,)", 0), 0u);
    EXPECT_TRUE(files::ReadAll(second));
}

TEST(SimToolTest, AFileThatCannotBeLoadedEndsTheRunWithOneLine) {
    test::TempDir dir;
    const std::string good = (dir.Path() / "good.dat").string(), bad = (dir.Path() / "bad.dat").string();
    ASSERT_EQ(RunSim("--seed 2 --save '" + good + "'").exitCode, 0);
    std::string text = files::ReadAll(good).value_or("");
    ASSERT_GT(text.size(), 3000u);
    // 'z' becomes 'y' and any other character goes up by one, so byte 3000 always changes.
    text[3000] = text[3000] == 'z' ? 'y' : static_cast<char>(text[3000] + 1);
    ASSERT_TRUE(files::WriteAtomic(bad, text));
    for (const std::string& path : {bad, (dir.Path() / "missing.dat").string()}) {
        // The error stream is merged, so the single line checked is the error message. Its exit
        // code is 1, not the 2 given for bad options.
        const CommandResult run = test::RunSim("--load '" + path + "' --weeks 1", test::ErrorStream::Merged);
        EXPECT_EQ(run.exitCode, 1) << path;
        ASSERT_EQ(Lines(run.output).size(), 1u) << run.output;
        EXPECT_EQ(run.output.rfind("quellrun-sim: cannot load ", 0), 0u) << run.output;
    }
}

}  // namespace
}  // namespace qr

#endif  // QR_SIM_EXE
