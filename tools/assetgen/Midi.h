#pragma once
// Standard MIDI Files: the score the music sources are turned into, its
// writer, and a reader that tells what a file holds (for the checks).
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qr::assetgen {

struct NoteEvent {
    int tick = 0;
    int length = 0;
    int key = 60;
    int velocity = 90;
};

struct ScoreTrack {
    std::string name;
    int channel = 0;   // 0..15; 9 is the drum kit
    int program = 0;   // General MIDI program 0..127 (ignored on channel 9)
    int volume = 100;  // controller 7
    int pan = 64;      // controller 10
    int reverb = 40;   // controller 91
    std::vector<NoteEvent> notes;
};

struct Score {
    std::string title;
    int ticksPerQuarter = 480;
    double tempo = 120;  // quarter notes per minute
    int beatsPerBar = 4;
    int endTick = 0;  // the loop point: the file ends here
    std::vector<ScoreTrack> tracks;

    double Seconds() const { return endTick / static_cast<double>(ticksPerQuarter) * 60.0 / tempo; }
};

// Format 1: a conductor track (title, tempo, metre) and one track per part.
std::string WriteMidi(const Score& score);

// What a MIDI file holds, as far as the game's player cares.
struct MidiSummary {
    int format = -1;
    int trackCount = 0;
    int division = 0;
    double seconds = 0;        // time of the last event
    std::map<int, std::set<int>> programsByChannel;  // program changes seen
    std::set<int> drumKeys;    // keys struck on channel 10
    std::set<int> channelsWithNotes;
    int noteCount = 0;
    bool notesBalanced = true;  // every note-on has its note-off
};

// Throws std::runtime_error when the bytes are not a well-formed file.
MidiSummary ReadMidi(std::string_view bytes);

}  // namespace qr::assetgen
