/*
 * Turns a Score into Standard MIDI File bytes, and reads such bytes back into a MidiSummary for
 * checks. WriteMidi builds a format-1 file: a header chunk, a conductor track with title, tempo
 * and metre, then one track per ScoreTrack. Each track starts as Events at absolute ticks, which
 * TrackChunk sorts and encodes as delta times ending in an end-of-track event. ReadMidi walks the
 * chunks with bounds-checked cursor lambdas and counts programs, notes and drum keys. It also
 * tracks open notes, then turns the last event's tick into seconds through the tempo changes it
 * found.
 */
#include "Midi.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

#include "util/Bytes.h"

namespace qr::assetgen {

namespace {

// Writes v as a MIDI variable-length number: 7 bits per byte, most significant group first, high
// bit set on every byte but the last. Groups are gathered low first and emitted in reverse, so 200
// gives 0x48 then 0x81, written 0x81 0x48.
void PutVarLen(std::string& out, uint32_t v) {
    char bytes[5];
    int n = 0;
    bytes[n++] = static_cast<char>(v & 0x7F);
    while (v >>= 7) bytes[n++] = static_cast<char>((v & 0x7F) | 0x80);
    while (n) out += bytes[--n];
}

struct Event {
    int tick;
    int order;  // at one tick: note-offs before controllers before note-ons
    std::string bytes;
};

// A chunk is the four-character id, the body length as a big-endian 32-bit number, then the body.
std::string Chunk(const char* id, const std::string& body) {
    std::string out(id, 4);
    bytes::AppendBigEndian32(out, static_cast<uint32_t>(body.size()));
    return out + body;
}

// Events are taken by value so they can be sorted here; stable_sort keeps insertion order among
// equal (tick, order) pairs, such as the conductor's three tick-0 meta events.
std::string TrackChunk(std::vector<Event> events, int endTick) {
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return std::tie(a.tick, a.order) < std::tie(b.tick, b.order); });
    std::string body;
    int now = 0;
    for (const Event& e : events) {
        PutVarLen(body, static_cast<uint32_t>(e.tick - now));
        body += e.bytes;
        now = e.tick;
    }
    // End-of-track sits at endTick, or at the last event if that is later, so every track ends on
    // the loop point.
    PutVarLen(body, static_cast<uint32_t>(std::max(0, endTick - now)));
    body += std::string("\xFF\x2F\x00", 3);
    return Chunk("MTrk", body);
}

std::string Meta(int type, const std::string& data) {
    std::string out;
    out += static_cast<char>(0xFF);
    out += static_cast<char>(type);
    PutVarLen(out, static_cast<uint32_t>(data.size()));
    return out + data;
}

std::string Message(int status, int a, int b) { return {static_cast<char>(status), static_cast<char>(a), static_cast<char>(b)}; }

}  // namespace

std::string WriteMidi(const Score& score) {
    std::string file = "MThd";
    bytes::AppendBigEndian32(file, 6);
    bytes::AppendBigEndian16(file, 1);
    bytes::AppendBigEndian16(file, static_cast<uint32_t>(score.tracks.size()) + 1);
    bytes::AppendBigEndian16(file, static_cast<uint32_t>(score.ticksPerQuarter));

    std::vector<Event> conductor;
    conductor.push_back({0, 0, Meta(0x03, score.title)});
    // The tempo event holds microseconds per quarter in three big-endian bytes: 120 quarters per
    // minute gives 500000, written 0x07 0xA1 0x20.
    const auto microseconds = static_cast<uint32_t>(std::lround(60000000.0 / score.tempo));
    std::string tempo;
    for (int shift = 16; shift >= 0; shift -= 8) tempo += static_cast<char>((microseconds >> shift) & 0xFF);
    conductor.push_back({0, 0, Meta(0x51, tempo)});
    // Time signature: numerator, denominator as a power of two (2 is a quarter), 24 MIDI clocks
    // per click, 8 thirty-seconds per quarter.
    conductor.push_back({0, 0, Meta(0x58, std::string{static_cast<char>(score.beatsPerBar), 2, 24, 8})});
    file += TrackChunk(conductor, score.endTick);

    for (const ScoreTrack& track : score.tracks) {
        std::vector<Event> events;
        const int ch = track.channel;
        events.push_back({0, 0, Meta(0x03, track.name)});
        // Channel 9 is the drum channel, so it gets no program change.
        if (ch != 9) events.push_back({0, 1, {static_cast<char>(0xC0 | ch), static_cast<char>(track.program)}});
        events.push_back({0, 1, Message(0xB0 | ch, 7, track.volume)});
        events.push_back({0, 1, Message(0xB0 | ch, 10, track.pan)});
        events.push_back({0, 1, Message(0xB0 | ch, 91, track.reverb)});
        for (const NoteEvent& n : track.notes) {
            events.push_back({n.tick, 2, Message(0x90 | ch, n.key, n.velocity)});
            // Note-offs are clamped to endTick so nothing sounds past the loop point; order 0 puts
            // them before a same-tick note-on, so a repeated key is not cut off.
            events.push_back({std::min(n.tick + n.length, score.endTick), 0, Message(0x80 | ch, n.key, 64)});
        }
        file += TrackChunk(events, score.endTick);
    }
    return file;
}

MidiSummary ReadMidi(std::string_view bytes) {
    size_t pos = 0;
    auto need = [&](size_t n) {
        if (pos + n > bytes.size()) throw std::runtime_error("MIDI file ends early");
    };
    auto u8 = [&]() {
        need(1);
        return static_cast<uint8_t>(bytes[pos++]);
    };
    auto u16 = [&]() { return (u8() << 8) | u8(); };
    auto u32 = [&]() { return (static_cast<uint32_t>(u16()) << 16) | static_cast<uint32_t>(u16()); };
    // Reads at most four bytes, so values stay within 28 bits; a fourth byte with its high bit set
    // is an error.
    auto varLen = [&]() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = u8();
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80)) return v;
        }
        throw std::runtime_error("variable-length number too long");
    };

    need(14);
    if (bytes.substr(0, 4) != "MThd") throw std::runtime_error("not a MIDI file");
    pos = 4;
    if (u32() != 6) throw std::runtime_error("bad header length");
    MidiSummary summary;
    summary.format = u16();
    const int declared = u16();
    summary.division = u16();
    // A division with the top bit set is SMPTE time, rejected along with zero.
    if (summary.division <= 0 || summary.division & 0x8000) throw std::runtime_error("only ticks per quarter are used");

    // Tempo changes by tick, to turn ticks into seconds at the end.
    std::vector<std::pair<uint64_t, double>> tempos;  // tick, microseconds per quarter
    uint64_t lastTick = 0;
    // Open notes per (channel, key): note-ons add one and note-offs take one away, so overlapping
    // notes of one key nest.
    std::map<std::pair<int, int>, int> sounding;
    while (pos < bytes.size()) {
        need(8);
        const std::string_view id = bytes.substr(pos, 4);
        pos += 4;
        const uint32_t length = u32();
        need(length);
        const size_t end = pos + length;
        if (id != "MTrk") {
            pos = end;
            continue;
        }
        ++summary.trackCount;
        // Ticks restart at zero in each track, and running status does not carry between tracks.
        uint64_t tick = 0;
        int status = 0;
        bool ended = false;
        while (pos < end) {
            tick += varLen();
            uint8_t first = u8();
            // The cursor steps back so this byte is read again as the first data byte of the
            // repeated status.
            if (first < 0x80) {  // running status
                if (!status) throw std::runtime_error("data byte without a status");
                --pos;
                first = static_cast<uint8_t>(status);
            } else if (first < 0xF0) {
                // Only channel messages set running status; meta and system-exclusive events leave
                // it as it was.
                status = first;
            }
            if (first == 0xFF) {
                const int type = u8();
                const uint32_t n = varLen();
                need(n);
                // A three-byte tempo event is stored with this track's absolute tick; all meta
                // payloads are then skipped by their length.
                if (type == 0x51 && n == 3)
                    tempos.emplace_back(tick, static_cast<double>((static_cast<uint8_t>(bytes[pos]) << 16) |
                                                                  (static_cast<uint8_t>(bytes[pos + 1]) << 8) |
                                                                  static_cast<uint8_t>(bytes[pos + 2])));
                if (type == 0x2F) ended = true;
                pos += n;
            } else if (first == 0xF0 || first == 0xF7) {
                const uint32_t n = varLen();
                need(n);
                pos += n;
            } else {
                const int kind = first & 0xF0, channel = first & 0x0F;
                const int a = u8();
                // Program change and channel pressure carry one data byte; the other channel
                // messages carry two.
                const int b = (kind == 0xC0 || kind == 0xD0) ? 0 : u8();
                if (a > 127 || b > 127) throw std::runtime_error("data byte above 127");
                if (kind == 0xC0) summary.programsByChannel[channel].insert(a);
                if (kind == 0x90 && b > 0) {
                    ++summary.noteCount;
                    summary.channelsWithNotes.insert(channel);
                    if (channel == 9) summary.drumKeys.insert(a);
                    ++sounding[{channel, a}];
                } else if (kind == 0x80 || (kind == 0x90 && b == 0)) {
                    if (--sounding[{channel, a}] < 0) summary.notesBalanced = false;
                }
            }
            lastTick = std::max(lastTick, tick);
        }
        // A track must be read exactly to its chunk length and must have held an end-of-track
        // event.
        if (pos != end || !ended) throw std::runtime_error("track does not end with its end-of-track event");
    }
    if (summary.trackCount != declared) throw std::runtime_error("track count differs from the header");
    for (const auto& [key, count] : sounding)
        if (count != 0) summary.notesBalanced = false;

    // Sorting merges the tempo changes of all tracks into one timeline.
    std::sort(tempos.begin(), tempos.end());
    // Before any tempo event the MIDI default of 500000 microseconds per quarter holds. Each span
    // adds ticks × microseconds / 1e6 / division: at division 480, 960 ticks at 500000 give 1
    // second.
    double seconds = 0, perQuarter = 500000;
    uint64_t at = 0;
    for (const auto& [tick, tempo] : tempos) {
        if (tick > lastTick) break;
        seconds += (tick - at) * perQuarter / 1e6 / summary.division;
        at = tick;
        perQuarter = tempo;
    }
    summary.seconds = seconds + (lastTick - at) * perQuarter / 1e6 / summary.division;
    return summary;
}

}  // namespace qr::assetgen
