/*
 * Checks the generated music pieces and the generator's music tools. Each piece's Data file is
 * read back as MIDI and held to its format, note balance, length and the freepats instrument and
 * drum sets. Further tests feed ParseMusic small scores built on Piece's header and trace the
 * ticks and keys it yields. Another round-trips a hand-made Score through WriteMidi and ReadMidi.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Freepats.h"
#include "GeneratedAssets.h"
#include "Midi.h"
#include "MusicText.h"

namespace qr {
namespace {

using test::Generated;

// Channel 9 is the drum channel: it may not change program, its keys must be freepats drum keys,
// and only the other channels need a program before they play.
TEST(MusicAssets, EveryPieceParsesAndUsesOnlyFreepatsInstruments) {
    for (const auto& name : assetgen::MusicNames()) {
        SCOPED_TRACE(name);
        const auto summary = assetgen::ReadMidi(Generated().File(name + ".dat"));
        EXPECT_EQ(summary.format, 1);
        EXPECT_GE(summary.trackCount, 3);
        EXPECT_TRUE(summary.notesBalanced);
        EXPECT_GT(summary.noteCount, 100);
        for (const auto& [channel, programs] : summary.programsByChannel) {
            EXPECT_NE(channel, 9) << "no program change on the drum channel";
            for (int program : programs) EXPECT_TRUE(assetgen::FreepatsPrograms().count(program)) << "program " << program;
        }
        for (int key : summary.drumKeys) EXPECT_TRUE(assetgen::FreepatsDrumKeys().count(key)) << "drum key " << key;
        for (int channel : summary.channelsWithNotes)
            if (channel != 9) {
                EXPECT_TRUE(summary.programsByChannel.count(channel)) << "channel " << channel << " plays without a program";
            }
    }
}

TEST(MusicAssets, PiecesLastThirtyToNinetySeconds) {
    for (const auto& name : assetgen::MusicNames()) {
        const auto summary = assetgen::ReadMidi(Generated().File(name + ".dat"));
        EXPECT_GE(summary.seconds, 30) << name;
        EXPECT_LE(summary.seconds, 90) << name;
        // The file ends on the loop point, the last bar line, where the game starts it again.
        const auto score = assetgen::BuildMusic(QR_ASSETGEN_SOURCE_DIR, name);
        // The end tick must be a whole number of bars, with a bar being ticksPerQuarter times
        // beatsPerBar ticks.
        EXPECT_EQ(score.endTick % (score.ticksPerQuarter * score.beatsPerBar), 0) << name;
        EXPECT_NEAR(summary.seconds, score.Seconds(), 0.01) << name;  // tempo is stored in whole microseconds
    }
}

// The freepats list the generator checks against is the set installed with
// the game's MIDI player, where that set is at hand.
TEST(MusicAssets, FreepatsListMatchesTheInstalledSet) {
    std::ifstream cfg("/etc/timidity/freepats.cfg");
    if (!cfg) GTEST_SKIP() << "freepats is not installed here";
    std::set<int> programs, drums;
    std::set<int>* section = nullptr;
    // "drumset" and "bank" lines switch which set later numbered lines go into; numbered lines
    // before either header and comment lines are skipped.
    for (std::string line; std::getline(cfg, line);) {
        std::istringstream in(line);
        std::string first;
        if (!(in >> first) || first[0] == '#') continue;
        if (first == "drumset") section = &drums;
        else if (first == "bank") section = &programs;
        else if (section && std::isdigit(static_cast<unsigned char>(first[0]))) section->insert(std::stoi(first));
    }
    EXPECT_EQ(programs, assetgen::FreepatsPrograms());
    EXPECT_EQ(drums, assetgen::FreepatsDrumKeys());
}

// The header gives a lead on program 73, a drum kit and a pattern p, so each test adds only its
// sections and form.
std::string Piece(const std::string& body) {
    return "title t\ntempo 120\nmeter 4\ninstrument lead 73 100 64\ninstrument drums kit 90 64\npattern p 4 1 3 5 8\n" + body;
}

TEST(MusicAssets, NoteListsBecomeNotes) {
    // With 480 ticks a quarter, c5/4 sits at 0 and e5/8 at 480, and g5 keeps the eighth, so it
    // sits at 720. One section yields five lead notes, b4 with its tie being the fifth, and form A
    // A gives ten. The repeat starts at two bars, 3840 ticks, and the score ends at four.
    const auto score = assetgen::ParseMusic(Piece("section A\nchords | C | G7 |\nlead | c5/4 e5/8 g5 c6/2 | b4/2. _/4 |\nend\nform A A\n"), "t");
    ASSERT_EQ(score.tracks.size(), 2u);
    const auto& notes = score.tracks[0].notes;
    ASSERT_EQ(notes.size(), 10u);
    EXPECT_EQ(notes[0].key, 72);
    EXPECT_EQ(notes[1].key, 76);
    EXPECT_EQ(notes[1].tick, 480);
    EXPECT_EQ(notes[2].tick, 720);
    EXPECT_EQ(notes[4].key, 71);
    EXPECT_GT(notes[4].length, 1800) << "the tie holds b4 to the bar's end";
    EXPECT_EQ(notes[5].tick, 4 * 480 * 2) << "the section repeats";
    EXPECT_EQ(score.endTick, 4 * 480 * 4);
    EXPECT_EQ(score.tracks[1].channel, 9);
}

TEST(MusicAssets, PatternsFollowTheChords) {
    const auto score = assetgen::ParseMusic(
        "title t\ntempo 120\nmeter 4\ninstrument bass 33 100 64 octave 2\npattern walk 4 1 3 5 8\n"
        "section A\nchords | C | Am |\nbass play walk\nend\nform A\n", "t");
    std::vector<int> keys;
    for (const auto& n : score.tracks[0].notes) keys.push_back(n.key);
    // The expected keys are the chord tones C, E, G, C upward from 36, then A, C, E, A upward from
    // 33.
    EXPECT_EQ(keys, (std::vector<int>{36, 40, 43, 48, 33, 36, 40, 45}));
}

TEST(MusicAssets, FaultsAreReportedWithTheirLine) {
    const std::string faults[] = {
        Piece("section A\nlead | c5/4 d5 e5 |\nend\nform A\n"),               // a bar one beat short
        "title t\ntempo 120\nmeter 4\ninstrument x 3 100 64\nsection A\nx | c5/1 |\nend\nform A\n",  // no such patch
        Piece("section A\ndrums | kick/4 cannon kick kick |\nend\nform A\n"),  // no such drum
        Piece("section A\nlead | h5/1 |\nend\nform A\n"),                     // no such pitch
        Piece("section A\nlead | c5/1 |\nend\nform B\n"),                     // no such section
        Piece("section A\nchords | Cxyz |\nlead play p\nend\nform A\n"),      // no such chord
    };
    // Each text holds exactly the one fault named beside it, and ParseMusic must throw on it.
    for (const auto& text : faults) EXPECT_THROW(assetgen::ParseMusic(text, "t"), std::runtime_error) << text;
}

TEST(MusicAssets, MidiFilesReadBackWhatWasWritten) {
    assetgen::Score score;
    score.tempo = 90;
    score.endTick = 480 * 8;
    assetgen::ScoreTrack track;
    track.channel = 2;
    track.program = 40;
    track.notes = {{0, 480, 60, 90}, {480, 960, 64, 80}};
    score.tracks.push_back(track);
    const auto summary = assetgen::ReadMidi(assetgen::WriteMidi(score));
    EXPECT_EQ(summary.trackCount, 2);
    EXPECT_EQ(summary.noteCount, 2);
    EXPECT_EQ(summary.programsByChannel.at(2), std::set<int>{40});
    // 480 * 8 ticks is eight quarters, and at 90 a minute they last 8 * 60 / 90, about 5.33
    // seconds.
    EXPECT_NEAR(summary.seconds, 8 * 60.0 / 90, 1e-4);
    EXPECT_THROW(assetgen::ReadMidi("MThd"), std::runtime_error);
    // A bare header tag and a file cut off at 40 bytes must both throw rather than read as short
    // pieces.
    EXPECT_THROW(assetgen::ReadMidi(assetgen::WriteMidi(score).substr(0, 40)), std::runtime_error);
}

}  // namespace
}  // namespace qr
