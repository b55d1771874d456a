// The season simulator with its races, run as a program at every level.
#ifdef QR_SIM_EXE

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "race/QuickRaceDay.h"
#include "raceweek/ResultRecords.h"
#include "season/Calendar.h"
#include "season/Career.h"
#include "season/Rosters.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"
#include "util/Files.h"

namespace qr {
namespace {

constexpr int kYears = 3;
constexpr uint64_t kSeed = 7;

using test::Lines;

using test::RunSim;
using RunResult = test::CommandResult;

// One runner of a race line.
struct RaceRunner {
    // Gate, horse index, jockey, popularity, finishing place and time as one race line gives them;
    // odds stays text.
    int gate, horse, jockey, popularity, place, time;
    std::string odds;
};

struct SimRaceLine {
    int year, month, week, raceIndex, raceCode;
    std::vector<RaceRunner> runners;
};

// Reads the race fields from the fixed opening. It then finds each runner object by searching for
// its opening key and reads each with a fixed pattern. Odds take at most 4 digits or underscores,
// into a buffer of 5. The line must end in "]}".
bool ParseRaceLine(const std::string& text, SimRaceLine& race) {
    if (std::sscanf(text.c_str(), R"({"year":%d,"month":%d,"week":%d,"raceIndex":%d,"raceCode":%d,"runners":[)",
                    &race.year, &race.month, &race.week, &race.raceIndex, &race.raceCode) != 5)
        return false;
    for (size_t at = text.find(R"({"gate":)"); at != std::string::npos; at = text.find(R"({"gate":)", at + 1)) {
        RaceRunner r;
        char odds[5] = {};
        if (std::sscanf(text.c_str() + at,
                        R"({"gate":%d,"horse":%d,"jockey":%d,"popularity":%d,"odds":"%4[0-9_]","place":%d,"time":%d})",
                        &r.gate, &r.horse, &r.jockey, &r.popularity, odds, &r.place, &r.time) != 7)
            return false;
        r.odds = odds;
        race.runners.push_back(r);
    }
    return text.size() > 2 && text.substr(text.size() - 2) == "]}";
}

// Where the year end moves a horse: every band up by one, the retiring horses
// (the first 40 of each band from age 4 on) gone. -1 for a retiring horse.
int ShiftedIndex(int index) {
    // Horses come in bands of 200; each band moves up 200 places minus 40 more for each band
    // retired from. For example 450 goes to 610, while 420 falls in the retiring 400 to 439 and
    // gives -1.
    if (index < 400) return index + 200;
    if (index < 440) return -1;
    if (index < 600) return index + 160;
    if (index < 640) return -1;
    if (index < 760) return index + 120;
    if (index < 800) return -1;
    if (index < 880) return index + 80;
    if (index < 920) return -1;
    if (index < 960) return index + 40;
    return -1;
}

// A horse's record as the race lines tell it.
struct Recomputed {
    std::string history;
    int starts = 0;
    int wins = 0;
    int64_t earnings = 0;
};

class SimRunTest : public ::testing::TestWithParam<int> {};

TEST_P(SimRunTest, YearsOfRacesKeepTheWorldSoundAndExplainEveryRecord) {
    const int level = GetParam();
    test::TempDir dir;
    const std::string racesPath = (dir.Path() / "races.jsonl").string();
    const RunResult run = RunSim("--level " + std::to_string(level) + " --seed " + std::to_string(kSeed) + " --years " +
                                 std::to_string(kYears) + " --races '" + racesPath + "'");
    // Options are passed to the built program, and exit code 0 is required before its output is
    // read.
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // One line per game year, the last one cut short at the end of the run.
    const auto summary = Lines(run.output);
    ASSERT_EQ(summary.size(), static_cast<size_t>(kYears + 1)) << run.output;
    for (int year = 1; year <= kYears; ++year) {
        EXPECT_EQ(summary[year - 1].rfind("year " + std::to_string(year) + ": races ", 0), 0u) << summary[year - 1];
        EXPECT_NE(summary[year - 1].find("leading jockey "), std::string::npos);
    }
    EXPECT_EQ(summary.back().rfind("year " + std::to_string(kYears + 1) + " (so far): races ", 0), 0u);

    // Replay the race lines into every horse's record, moving the horses at each year end.
    const auto written = files::ReadAll(racesPath);
    ASSERT_TRUE(written.has_value());
    std::array<Recomputed, kHorseCount> horses{};
    int year = 1;
    long races = 0;
    // Each year end moves the horses up the table as the turnover does.
    const auto turnYearsUntil = [&](int untilYear) {
        for (; year < untilYear; ++year) {
            std::array<Recomputed, kHorseCount> moved{};
            for (int h = 0; h < kHorseCount; ++h) {
                const int to = ShiftedIndex(h);
                if (to >= 0) moved[to] = horses[h];
            }
            horses = moved;
        }
    };
    for (const std::string& text : Lines(*written)) {
        SimRaceLine race;
        ASSERT_TRUE(ParseRaceLine(text, race)) << text;
        ++races;
        turnYearsUntil(race.year);
        // Each race code must match RaceCode for its month, week and index, so the calendar slot
        // read next is the right one.
        ASSERT_EQ(race.raceCode, RaceCode(race.month, race.week, race.raceIndex));
        const RaceSlot& slot = CalendarSlot(race.month, race.week, race.raceIndex);
        const int count = static_cast<int>(race.runners.size());
        ASSERT_GE(count, kMinRunners);
        ASSERT_LE(count, kMaxRunners);
        for (int gate = 0; gate < count; ++gate) {
            const RaceRunner& r = race.runners[gate];
            ASSERT_EQ(r.gate, gate);
            ASSERT_EQ(r.odds.size(), 4u);
            Recomputed& horse = horses[r.horse];
            AppendHistory(horse.history, {.raceCode = race.raceCode, .place = r.place, .popularity = r.popularity,
                                          .jockey = r.jockey, .runners = count, .finishTime = r.time});
            ++horse.starts;
            if (r.place == 1) ++horse.wins;
            // RacePrize takes the place and runner count as zero-based values and the horse's
            // earnings so far, so the earnings must be summed in race order.
            horse.earnings += RacePrize(r.place - 1, count - 1, slot.classCode, slot.grade,
                                        static_cast<int32_t>(horse.earnings));
        }
    }
    EXPECT_GT(races, 500);

    // The same career in this process ends in the same world.
    auto world = std::make_unique<WorldState>();
    // The same seed, level and player name run in this process with UnseenRaceWeek hooks over
    // kYears × kWeeksPerYear weeks, and must give every horse the record rebuilt from the file.
    auto field = std::make_unique<RaceField>();
    WeekWinners winners;
    Rng rng(kSeed);
    FillRosters(*world);
    StartNewGame(*world, rng, static_cast<uint8_t>(level), kDefaultPlayerName);
    const WeekHooks hooks = UnseenRaceWeek(*field, winners);
    for (int week = 0; week < kYears * kWeeksPerYear; ++week) AdvanceWeek(*world, rng, hooks);
    // The world's clock has moved into a later year, so the rebuilt records are shifted until that
    // year before they are compared horse by horse.
    turnYearsUntil(world->clock.year);
    for (int h = 0; h < kHorseCount; ++h) {
        const HorseRecord& horse = world->horses[h];
        EXPECT_EQ(horse.history, horses[h].history) << "horse " << h;
        EXPECT_EQ(horse.starts, horses[h].starts) << "horse " << h;
        EXPECT_EQ(horse.wins, horses[h].wins) << "horse " << h;
        EXPECT_EQ(horse.earnings, horses[h].earnings) << "horse " << h;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SimRunTest, ::testing::Values(0, 1, 2, 3));

TEST(SimRunTest, YearsAndRacesOptions) {
    // Bad option values, and --races without a path, end with exit code 2.
    EXPECT_EQ(RunSim("--years -1").exitCode, 2);
    EXPECT_EQ(RunSim("--years x").exitCode, 2);
    EXPECT_EQ(RunSim("--races").exitCode, 2);
    // With --races - the race lines go to the output, which is empty when no week runs.
    const RunResult quiet = RunSim("--years 0 --races -");
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.output, "") << "no week run: no race and no year line";

    // --weeks stops the career earlier than --years.
    const RunResult weeks = RunSim("--years 5 --weeks 30 --races -");
    ASSERT_EQ(weeks.exitCode, 0);
    const auto lines = Lines(weeks.output);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind(R"({"year":1,"month":7,"week":1,"raceIndex":)", 0), 0u) << lines.front();
    EXPECT_EQ(lines.back().rfind(R"({"year":2,"month":2,"week":2,)", 0), 0u) << lines.back();
}

}  // namespace
}  // namespace qr

#endif  // QR_SIM_EXE
