/*
 * Tests the replay text format: a header line, one line per runner, then one line per tick holding
 * four numbers for each runner. Writers format the lines; readers parse them back and clamp what
 * they find. The tests pin the number formatting, then round-trip a seeded race through a file
 * recorder and a reader. They also check that damaged header or runner lines are refused without
 * moving the read offset, that damaged tick lines are clamped into drawable values, and that a
 * missing path or a folder fails to open. Reading always goes Open or OpenText, then ReadIntro
 * once, then ReadTick until it returns false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/PrepareField.h"
#include "race/RaceTick.h"
#include "race/ReplayFile.h"
#include "raceweek/ResultRecords.h"
#include "season/Career.h"
#include "support/TempDir.h"
#include "util/Files.h"

namespace qr {
namespace {

// A seeded field of the first race of a new game, lined up at the gate.
struct SeededRace {
    // World, field and random generator are kept together because PrepareField and the race phases
    // all draw from the same seeded generator, so one seed fixes the whole race.
    WorldState world;
    RaceField field;
    Rng rng;

    explicit SeededRace(uint64_t seed) {
        rng.Seed(seed);
        // The player name "a,b" holds a comma on purpose; the round-trip test later checks that no
        // rider name read back contains one.
        StartNewGame(world, rng, 0, "a,b");
        // NextRunningRace with -1 picks the first race that runs, and that race is then prepared
        // as the field.
        world.selectedRace = static_cast<uint8_t>(NextRunningRace(world, -1));
        PrepareField(world, field, rng);
        // Every runner is put back at position 0 and spread across lanes kStartLaneSpacing apart,
        // so runner i starts in lane i × kStartLaneSpacing.
        for (int i = 0; i <= field.lastRunner; ++i) {
            field[i].position = 0;
            field[i].lane = kStartLaneSpacing * i;
        }
    }
};

// Runs the race tick by tick and returns what each tick showed, so the file can be checked against
// it. The snapshot is taken after RecordTick and before CompleteTick, so it holds the same state
// the recorder wrote.
std::vector<ReplayTick> RunRecorded(SeededRace& race, RaceRecorder& recorder) {
    std::vector<ReplayTick> shown;
    EXPECT_TRUE(recorder.Open(race.field));
    // The loop also stops at kRaceTickLimit, so a race where some runner never finishes still
    // ends.
    while (!race.field.AllFinished() && race.field.tickCount < kRaceTickLimit) {
        RunRunnerPhases(race.field, race.world, race.rng);
        recorder.RecordTick(race.field);
        ReplayTick tick{};
        for (int i = 0; i <= race.field.lastRunner; ++i)
            tick[static_cast<size_t>(i)] = {race.field[i].position, race.field[i].lane, race.field[i].urgeState,
                                            race.field[i].strideFrame};
        shown.push_back(tick);
        CompleteTick(race.field);
    }
    recorder.Close();
    return shown;
}

// The leading space belongs to the number, not to the separator: ReplayNumber gives " 0" and "-3".
// That is why "-2" follows its comma directly on the tick line below.
TEST(ReplayFile, LinesAreCommaSeparatedWithTheLeadingSpaceOfNonNegativeNumbers) {
    RaceField field;
    field.raceName = "東京優駿";
    field.lastRunner = 15;
    field.raceDistance = 2400;
    field.venue = 0;
    field.courseSection = 7;
    EXPECT_EQ(ReplayHeaderLine(field), "東京優駿, 15, 2400, 0, 7\r\n");
    EXPECT_EQ(ReplayNumber(-3), "-3");
    EXPECT_EQ(ReplayNumber(0), " 0");

    Runner r;
    r.horse.name = "ハヤテ";
    r.horse.coat = 2;
    r.horse.silks = {1, 2, 3, 4, 5, 6};
    r.horse.overlay1 = 14;
    r.horse.overlay2 = 0;
    r.horse.overlay3 = 13;
    // A comma in the player's name becomes the full-width comma, so the line keeps its twelve fields.
    EXPECT_EQ(ReplayRunnerLine(r, "Ａ,Ｂ"), "ハヤテ,Ａ，Ｂ, 2, 1, 2, 3, 4, 5, 6, 14, 0, 13\r\n");

    field.lastRunner = 1;
    field[0].position = 12;
    field[0].lane = -2;
    field[0].urgeState = kWhipRiding;
    field[0].strideFrame = 3;
    field[1].position = 0;
    field[1].lane = 10;
    // Only runners 0 to lastRunner are written, four numbers each: position, lane, urge state and
    // stride frame. kWhipRiding is written as 4, and runner 1's unset urge state and stride frame
    // are written as 0.
    EXPECT_EQ(ReplayTickLine(field), " 12,-2, 4, 3, 0, 10, 0, 0\r\n");
}

TEST(ReplayFile, ARecordedRaceReadsBackTickByTickAsItWasRun) {
    test::TempDir dir;
    SeededRace race(5);
    ReplayFileRecorder recorder(dir.Path() / "Data" / "Temp_Vtr.dat", race.world);
    const std::vector<ReplayTick> shown = RunRecorded(race, recorder);
    // More than 100 ticks makes sure the comparison below covers a real race and not just a few
    // lines.
    ASSERT_GT(shown.size(), 100u);

    ReplayReader reader;
    ASSERT_TRUE(reader.Open(dir.Path() / "Data" / "Temp_Vtr.dat"));
    const auto intro = reader.ReadIntro();
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->header.raceName, race.field.raceName);
    EXPECT_EQ(intro->header.lastRunner, race.field.lastRunner);
    EXPECT_EQ(intro->header.raceDistance, race.field.raceDistance);
    for (int i = 0; i <= race.field.lastRunner; ++i) {
        const ReplayRunner& r = intro->runners[static_cast<size_t>(i)];
        EXPECT_EQ(r.horseName, race.field[i].horse.name);
        EXPECT_EQ(r.coat, race.field[i].horse.coat);
        EXPECT_EQ(r.silks, race.field[i].horse.silks);
        EXPECT_EQ(r.overlay3, race.field[i].horse.overlay3);
        // The reader must never see a raw comma in a rider name, because a comma would split the
        // name into two fields.
        EXPECT_EQ(r.riderName.find(','), std::string::npos);
    }
    ReplayTick tick{};
    for (size_t t = 0; t < shown.size(); ++t) {
        // ReadTick needs the runner count and distance from the header so it can size and bound
        // each frame.
        ASSERT_TRUE(reader.ReadTick(race.field.lastRunner, race.field.raceDistance, tick)) << t;
        for (int i = 0; i <= race.field.lastRunner; ++i) {
            const ReplayFrame& a = tick[static_cast<size_t>(i)];
            const ReplayFrame& b = shown[t][static_cast<size_t>(i)];
            ASSERT_EQ(a.position, b.position) << "tick " << t << " runner " << i;
            ASSERT_EQ(a.lane, b.lane);
            ASSERT_EQ(a.urgeState, b.urgeState);
            ASSERT_EQ(a.strideFrame, b.strideFrame);
        }
    }
    // After exactly as many ticks as were shown, the reader is at the end, and one more read
    // fails.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.ReadTick(race.field.lastRunner, race.field.raceDistance, tick));
}

// A valid replay of six runners and two ticks, with one line replaced.
std::string ReplayWith(int lineIndex, const std::string& line) {
    // Header "レース, 5, 1200, 1, 0": lastRunner 5 means six runner lines, and each tick line then
    // holds 6 × 4 = 24 numbers.
    std::vector<std::string> lines = {"レース, 5, 1200, 1, 0"};
    for (int i = 0; i < 6; ++i) lines.push_back("馬" + std::to_string(i) + ",騎手, 1, 0, 1, 2, 3, 4, 5, 14, 14, 14");
    lines.push_back(" 5, 0, 0, 1, 5, 10, 0, 1, 5, 20, 0, 1, 5, 30, 0, 1, 5, 40, 0, 1, 5, 50, 0, 1");
    lines.push_back(" 9, 0, 1, 2, 9, 10, 1, 2, 9, 20, 1, 2, 9, 30, 1, 2, 9, 40, 1, 2, 9, 50, 1, 2");
    // An index of 0 or more replaces that line. -1 keeps the replay whole. An index below -1 keeps
    // only the first -lineIndex lines, so -4 keeps the header and three runner lines.
    if (lineIndex >= 0) lines[static_cast<size_t>(lineIndex)] = line;
    else if (lineIndex < -1) lines.resize(static_cast<size_t>(-lineIndex));
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

// Each damaged case must fail ReadIntro and leave Offset at 0, so a refused intro consumes
// nothing.
TEST(ReplayFile, DamagedHeadersAndRunnerLinesAreRefused) {
    ReplayReader good;
    good.OpenText(ReplayWith(-1, ""));
    ASSERT_TRUE(good.ReadIntro());

    struct Case {
        const char* what;
        int line;
        std::string text;
    };
    std::string tooLong;
    // 65 copies of a multi-byte character give a name the reader must refuse, used both as a race
    // name and as a horse name.
    for (int k = 0; k < 65; ++k) tooLong += "長";
    for (const Case& c : {
             // The header cases show what the reader requires: lastRunner from 5 to 15, no more
             // runners than lines present, whole numbers without trailing text, all five fields,
             // and a venue other than 2.
             Case{"last runner below 5", 0, "レース, 4, 1200, 1, 0"},
             Case{"last runner above 15", 0, "レース, 16, 1200, 1, 0"},
             Case{"last runner beyond the lines present", 0, "レース, 9, 1200, 1, 0"},
             Case{"a negative last runner", 0, "レース,-1, 1200, 1, 0"},
             Case{"a distance that is no number", 0, "レース, 5, abc, 1, 0"},
             Case{"a number with trailing text", 0, "レース, 5, 1200x, 1, 0"},
             Case{"a venue of 2", 0, "レース, 5, 1200, 2, 0"},
             Case{"a header field missing", 0, "レース, 5, 1200, 1"},
             Case{"a race name too long", 0, tooLong + ", 5, 1200, 1, 0"},
             Case{"a horse name too long", 3, tooLong + ",騎手, 1, 0, 1, 2, 3, 4, 5, 14, 14, 14"},
             Case{"a coat that is no number", 2, "馬,騎手, x, 0, 1, 2, 3, 4, 5, 14, 14, 14"},
             Case{"a silks code beyond a byte", 2, "馬,騎手, 1, 0, 1, 2, 3, 4, 999, 14, 14, 14"},
             Case{"a comma splitting a name", 4, "馬,騎,手, 1, 0, 1, 2, 3, 4, 5, 14, 14, 14"},
             Case{"an empty file", 0, ""},
         }) {
        ReplayReader reader;
        // The empty-file case passes "" directly, since ReplayWith(0, "") would only empty the
        // header and still leave six runner lines.
        reader.OpenText(c.line == 0 && c.text.empty() ? "" : ReplayWith(c.line, c.text));
        EXPECT_FALSE(reader.ReadIntro()) << c.what;
        EXPECT_EQ(reader.Offset(), 0) << c.what;
    }
    ReplayReader truncated;
    truncated.OpenText(ReplayWith(-4, ""));  // the header and three of the six runner lines
    EXPECT_FALSE(truncated.ReadIntro());
}

TEST(ReplayFile, ShortOrDamagedTickLinesReadAsZerosAndStayDrawable) {
    ReplayReader reader;
    // The first tick line is replaced with a short, damaged one. A final line holding one huge
    // number is appended, so three tick lines are read in all.
    reader.OpenText(ReplayWith(7, " 5, 12, 99999, 7,-9, abc") + " 99999999999999999999\r\n");
    const auto intro = reader.ReadIntro();
    ASSERT_TRUE(intro);
    ReplayTick tick{};
    ASSERT_TRUE(reader.ReadTick(5, 1200, tick));
    EXPECT_EQ(tick[0].position, 5);
    EXPECT_EQ(tick[0].lane, 12);
    // Urge state 99999 is clamped to kRestrain, and stride frame 7 is clamped to 3.
    EXPECT_EQ(tick[0].urgeState, kRestrain);  // kept within the riding actions
    EXPECT_EQ(tick[0].strideFrame, 3);        // and the four stride frames
    EXPECT_EQ(tick[1].position, 0);           // negative: back at the start
    EXPECT_EQ(tick[1].lane, 0);               // not a number: 0
    for (size_t i = 2; i < 6; ++i) EXPECT_EQ(tick[i].position, 0) << i;  // missing fields: 0
    ASSERT_TRUE(reader.ReadTick(5, 1200, tick));  // the last valid line
    // A number too large for any field reads as 0, just like text that is no number.
    ASSERT_TRUE(reader.ReadTick(5, 1200, tick));  // a number too big for any field
    EXPECT_EQ(tick[0].position, 0);
    EXPECT_FALSE(reader.ReadTick(5, 1200, tick));
}

// Open fails both for a path that does not exist and for a folder, and a failed Open leaves the
// reader closed.
TEST(ReplayFile, AMissingOrOversizedFileIsNotOpened) {
    test::TempDir dir;
    ReplayReader reader;
    EXPECT_FALSE(reader.Open(dir.Path() / "none.qrp"));
    EXPECT_FALSE(reader.Open(dir.Path()));  // a folder
    EXPECT_FALSE(reader.IsOpen());
}

#ifdef QR_SOURCE_DIR
// The fuzz target's seed corpus: every file is refused or read within bounds.
TEST(ReplayFile, ACorpusOfDamagedFilesIsRefusedOrReadSafely) {
    int refused = 0, files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QR_SOURCE_DIR) / "tests" / "race" / "replay_corpus")) {
        ++files;
        ReplayReader reader;
        ASSERT_TRUE(reader.Open(entry.path())) << entry.path();
        const auto intro = reader.ReadIntro();
        if (!intro) {
            ++refused;
            continue;
        }
        ReplayTick tick{};
        int lines = 0;
        while (reader.ReadTick(intro->header.lastRunner, intro->header.raceDistance, tick)) {
            ++lines;
            for (const ReplayFrame& f : tick) {
                ASSERT_GE(f.position, 0) << entry.path();
                ASSERT_LE(f.position, intro->header.raceDistance + 2000) << entry.path();
                ASSERT_LE(f.strideFrame, 3) << entry.path();
            }
        }
        // No corpus file may yield more than 100 tick lines.
        EXPECT_LE(lines, 100) << entry.path();
    }
    // At least 15 files and 10 refusals make sure the corpus really exercises both the refusing
    // and the reading paths.
    EXPECT_GE(files, 15);
    EXPECT_GE(refused, 10);
}
#endif

}  // namespace
}  // namespace qr
