/*
 * Parses the music text format into a Score. Run strips comments and hands each line to Line,
 * which records settings, instruments and patterns, and fills the section opened by 'section' and
 * closed by 'end' with chords, note bars and pattern assignments. Once all text is read, Build
 * lays sections out in form order, repeats short parts, renders patterns against each section's
 * chords and checks keys against the freepats set. It then articulates the notes and appends them
 * to one track per instrument. Errors raised while reading a line are thrown again with the source
 * name and line number.
 */
#include "MusicText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include "Drawing.h"
#include "Freepats.h"
#include "SourceText.h"

namespace qr::assetgen {

namespace {

constexpr int kTicksPerQuarter = 480;

// Drum names a kit part may use, mapped to their MIDI keys on channel 9.
const std::map<std::string, int>& DrumKeys() {
    static const std::map<std::string, int> keys = {
        {"roll", 25},     {"kick2", 35},   {"kick", 36},    {"stick", 37},   {"snare", 38},    {"clap", 39},
        {"snare2", 40},   {"tomlo", 41},   {"hat", 42},     {"tomlo2", 43},  {"pedal", 44},    {"tommid", 45},
        {"ohat", 46},     {"tommid2", 47}, {"tomhi", 48},   {"crash", 49},   {"tomhi2", 50},   {"ride", 51},
        {"china", 52},    {"bell", 53},    {"tamb", 54},    {"splash", 55},  {"cowbell", 56},  {"crash2", 57},
        {"ride2", 59},    {"bongo", 60},   {"bongolo", 61}, {"conga", 63},   {"congalo", 64},  {"timbale", 65},
        {"agogo", 67},    {"cabasa", 69},  {"maracas", 70}, {"whistle", 71}, {"guiro", 73},    {"claves", 75},
        {"block", 76},    {"blocklo", 77}, {"triangle", 81}, {"shaker", 82}, {"belltree", 84},
    };
    return keys;
}

// One instrument line's settings; AddInstrument assigns channel, and a kit always gets 9.
struct Instrument {
    std::string name;
    bool kit = false;
    int program = 0, volume = 100, pan = 64, velocity = 90, octave = 4, reverb = 40, channel = 0;
};

struct Pattern {
    int step = 0;  // ticks
    std::vector<std::string> tones;
};

// Intervals are semitones above root; bass differs from root only for a slash chord.
struct Chord {
    int start = 0, length = 0;  // ticks from the section's start
    int root = 0, bass = 0;     // pitch classes
    std::vector<int> intervals;
};

// Notes one instrument holds in one section. bars counts bars read over all its lines, and carried
// is the length reused by a token without '/LENGTH', a quarter at first.
struct Part {
    std::vector<NoteEvent> notes;  // ticks from the section's start, lengths unarticulated
    int bars = 0;
    int carried = kTicksPerQuarter;
};

// chords and chordBars grow with each chords line; plays maps an instrument name to the pattern it
// accompanies with.
struct Section {
    std::vector<Chord> chords;
    int chordBars = 0;
    std::map<std::string, Part> parts;
    std::map<std::string, std::string> plays;
};

int PitchClass(char letter) {
    static const int classes[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    return classes[letter - 'a'];
}

class ScoreParser {
public:
    ScoreParser(std::string_view text, const std::string& source) : text_(text), source_(source) {}

    // lineNumber_ counts from 1 as lines are read, so Fail reports the line being handled, or the
    // last line once the loop is done.
    Score Run() {
        std::istringstream lines{std::string(text_)};
        for (std::string line; std::getline(lines, line);) {
            ++lineNumber_;
            // A comment starts with '#' at the start of a word; inside a word '#' is a sharp.
            for (size_t i = 0; i < line.size(); ++i)
                if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                    line.erase(i);
                    break;
                }
            const auto words = Words(line);
            if (words.empty()) continue;
            try {
                Line(line, words);
            } catch (const std::runtime_error& e) {
                Fail(e.what());
            }
        }
        if (form_.empty()) Fail("no form line");
        return Build();
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(source_ + ":" + std::to_string(lineNumber_) + ": " + what);
    }

    int BarTicks() const { return beats_ * kTicksPerQuarter; }

    // Settings, instruments, patterns, section, end and form are taken anywhere; any other line is
    // rejected outside a section. Inside one, a line is chords, 'NAME play PATTERN', or bars for
    // the instrument named first.
    void Line(const std::string& line, const std::vector<std::string>& w) {
        const std::string& head = w[0];
        if (head == "title") score_.title = line.substr(line.find("title") + 6);
        else if (head == "tempo") score_.tempo = std::stod(w.at(1));
        else if (head == "meter") beats_ = std::stoi(w.at(1));
        else if (head == "instrument") AddInstrument(w);
        else if (head == "pattern") AddPattern(w);
        else if (head == "section") {
            if (section_) throw std::runtime_error("section inside a section");
            // Naming a section again reopens the same Section, so its chords and bars continue
            // where they stopped.
            section_ = &sections_[w.at(1)];
        } else if (head == "end") {
            if (!section_) throw std::runtime_error("end outside a section");
            section_ = nullptr;
        } else if (head == "form") form_.assign(w.begin() + 1, w.end());
        else if (!section_) throw std::runtime_error("'" + head + "' outside a section");
        else if (head == "chords") ReadChords(line.substr(line.find("chords") + 6));
        else if (w.size() >= 3 && w[1] == "play") {
            FindInstrument(head);
            if (!patterns_.count(w[2])) throw std::runtime_error("no pattern " + w[2]);
            section_->plays[head] = w[2];
        } else {
            const Instrument& instrument = FindInstrument(head);
            ReadBars(instrument, section_->parts[head], line.substr(line.find(head) + head.size()));
        }
    }

    const Instrument& FindInstrument(const std::string& name) const {
        for (const auto& i : instruments_)
            if (i.name == name) return i;
        throw std::runtime_error("no instrument " + name);
    }

    void AddInstrument(const std::vector<std::string>& w) {
        if (w.size() < 5) throw std::runtime_error("instrument NAME PROGRAM|kit VOLUME PAN ...");
        Instrument in;
        in.name = w[1];
        in.kit = w[2] == "kit";
        if (!in.kit) {
            in.program = std::stoi(w[2]);
            if (!FreepatsPrograms().count(in.program))
                throw std::runtime_error("program " + w[2] + " is not in the freepats set");
        }
        in.volume = std::stoi(w[3]);
        in.pan = std::stoi(w[4]);
        for (size_t i = 5; i + 1 < w.size(); i += 2) {
            const int value = std::stoi(w[i + 1]);
            if (w[i] == "velocity") in.velocity = value;
            else if (w[i] == "octave") in.octave = value;
            else if (w[i] == "reverb") in.reverb = value;
            else throw std::runtime_error("unknown instrument setting " + w[i]);
        }
        // Melodic instruments take the channel after the highest melodic one so far, skipping 9,
        // which the kit owns; so up to fifteen fit on 0–8 and 10–15, while any number of kits
        // share 9.
        int channel = 0;
        for (const auto& other : instruments_) {
            if (other.name == in.name) throw std::runtime_error("instrument " + in.name + " given twice");
            if (!other.kit) channel = std::max(channel, other.channel + 1);
        }
        if (channel == 9) channel = 10;
        in.channel = in.kit ? 9 : channel;
        if (in.channel > 15) throw std::runtime_error("too many instruments");
        instruments_.push_back(in);
    }

    void AddPattern(const std::vector<std::string>& w) {
        if (w.size() < 4) throw std::runtime_error("pattern NAME STEP TONES...");
        Pattern p;
        // The step is ticks per note of that division: 8 gives 1920 / 8 = 240 ticks, an eighth.
        p.step = 4 * kTicksPerQuarter / std::stoi(w[2]);
        p.tones.assign(w.begin() + 3, w.end());
        patterns_[w[1]] = p;
    }

    // A symbol is a capital root with any sharps or flats, a quality from the table and an
    // optional /bass note; 'F#m7/C#' gives root 6, intervals 0 3 7 10 and bass 1.
    static Chord ParseChord(const std::string& symbol) {
        Chord chord;
        size_t i = 0;
        auto readNote = [&](int& pc) {
            if (i >= symbol.size() || symbol[i] < 'A' || symbol[i] > 'G') throw std::runtime_error("bad chord " + symbol);
            pc = PitchClass(static_cast<char>(symbol[i++] - 'A' + 'a'));
            while (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b')) pc += symbol[i++] == '#' ? 1 : -1;
            // Wraps accidentals into 0..11, so Cb becomes 11 and B# becomes 0.
            pc = (pc % 12 + 12) % 12;
        };
        readNote(chord.root);
        const size_t slash = symbol.find('/', i);
        const std::string quality = symbol.substr(i, slash == std::string::npos ? std::string::npos : slash - i);
        static const std::map<std::string, std::vector<int>> kQualities = {
            {"", {0, 4, 7}},          {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},     {"maj7", {0, 4, 7, 11}},
            {"m7", {0, 3, 7, 10}},    {"dim", {0, 3, 6}},       {"dim7", {0, 3, 6, 9}},   {"aug", {0, 4, 8}},
            {"sus4", {0, 5, 7}},      {"sus2", {0, 2, 7}},      {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},
            {"add9", {0, 4, 7, 14}},  {"9", {0, 4, 7, 10, 14}}, {"m9", {0, 3, 7, 10, 14}}, {"7sus4", {0, 5, 7, 10}},
            {"m7b5", {0, 3, 6, 10}},  {"5", {0, 7, 12}},
        };
        const auto q = kQualities.find(quality);
        if (q == kQualities.end()) throw std::runtime_error("unknown chord quality in " + symbol);
        chord.intervals = q->second;
        chord.bass = chord.root;
        if (slash != std::string::npos) {
            i = slash + 1;
            readNote(chord.bass);
        }
        return chord;
    }

    // "| C | Am F | G*3 A7*1 |"
    void ReadChords(const std::string& text) {
        // Bars number on from earlier chords lines of this section. The empty text before a
        // leading '|' and blank text after the last '|' are let pass; an empty bar between two
        // others is an error.
        int bar = section_->chordBars;
        std::stringstream in(text);
        std::string segment;
        bool first = true;
        while (std::getline(in, segment, '|')) {
            const auto symbols = Words(segment);
            if (symbols.empty()) {
                if (!first && in.peek() != EOF) throw std::runtime_error("empty bar in chords");
                first = false;
                continue;
            }
            first = false;
            std::vector<std::pair<Chord, int>> weighted;
            int total = 0;
            for (const auto& s : symbols) {
                const size_t star = s.find('*');
                const int weight = star == std::string::npos ? 1 : std::stoi(s.substr(star + 1));
                weighted.emplace_back(ParseChord(s.substr(0, star)), weight);
                total += weight;
            }
            int at = bar * BarTicks();
            for (auto& [chord, weight] : weighted) {
                chord.start = at;
                // A bar is shared by weight with integer division: in 4/4, 'G*3 A7*1' gives G 1440
                // and A7 480 ticks, and three equal chords get 640 each.
                chord.length = BarTicks() * weight / total;
                at += chord.length;
                section_->chords.push_back(chord);
            }
            ++bar;
        }
        section_->chordBars = bar;
    }

    // A length is a division of the whole note with an optional '.' (half as long again) or 't'
    // (two thirds): /8 is 240 ticks, /8. is 360, /8t is 160. Empty text reuses the carried length.
    int NoteLength(const std::string& text, int carried) const {
        if (text.empty()) return carried;
        size_t digits = 0;
        while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
        const int value = std::stoi(text.substr(0, digits));
        // The division must split 1920 ticks evenly, so /3 (640 ticks) passes but /7 does not.
        if (value <= 0 || 4 * kTicksPerQuarter % value) throw std::runtime_error("bad length /" + text);
        int ticks = 4 * kTicksPerQuarter / value;
        const std::string rest = text.substr(digits);
        if (rest == ".") ticks = ticks * 3 / 2;
        else if (rest == "t") ticks = ticks * 2 / 3;
        else if (!rest.empty()) throw std::runtime_error("bad length /" + text);
        return ticks;
    }

    // Splits a '+'-joined chord into keys: drum names for a kit, otherwise a letter, accidentals
    // and one octave digit, giving 12 × (octave + 1) + pitch class, so c#4 is 61 and bb3 is 58.
    std::vector<int> Keys(const Instrument& instrument, const std::string& text) const {
        std::vector<int> keys;
        std::stringstream in(text);
        for (std::string one; std::getline(in, one, '+');) {
            if (instrument.kit) {
                const auto it = DrumKeys().find(one);
                if (it == DrumKeys().end()) throw std::runtime_error("unknown drum " + one);
                keys.push_back(it->second);
                continue;
            }
            if (one.size() < 2 || one[0] < 'a' || one[0] > 'g') throw std::runtime_error("bad pitch " + one);
            int pc = PitchClass(one[0]);
            size_t i = 1;
            while (i < one.size() && (one[i] == '#' || one[i] == 'b') && i + 1 < one.size()) pc += one[i++] == '#' ? 1 : -1;
            if (i + 1 != one.size() || !std::isdigit(static_cast<unsigned char>(one[i]))) throw std::runtime_error("bad pitch " + one);
            keys.push_back(12 * (one[i] - '0' + 1) + pc);
        }
        return keys;
    }

    // Each '|' segment with tokens is one bar, appended after the part's bars so far. A token is
    // WHAT[/LENGTH] with trailing '!' (+14 velocity each) or '?' (−18 each); WHAT is r, _ or keys.
    // Each bar must total exactly one bar's ticks.
    void ReadBars(const Instrument& instrument, Part& part, const std::string& text) {
        std::stringstream in(text);
        std::string segment;
        bool any = false;
        std::vector<size_t> lastNotes;
        while (std::getline(in, segment, '|')) {
            const auto tokens = Words(segment);
            if (tokens.empty()) continue;
            int at = part.bars * BarTicks(), used = 0;
            for (std::string token : tokens) {
                int accent = 0;
                while (!token.empty() && (token.back() == '!' || token.back() == '?')) {
                    accent += token.back() == '!' ? 14 : -18;
                    token.pop_back();
                }
                const size_t slash = token.find('/');
                const std::string what = token.substr(0, slash);
                const int length = NoteLength(slash == std::string::npos ? "" : token.substr(slash + 1), part.carried);
                part.carried = length;
                if (what == "_") {
                    // A tie lengthens every key of the last chord struck and still advances time;
                    // a rest clears that list, so a '_' after it holds nothing.
                    for (size_t n : lastNotes) part.notes[n].length += length;
                } else if (what != "r") {
                    lastNotes.clear();
                    for (int key : Keys(instrument, what)) {
                        lastNotes.push_back(part.notes.size());
                        part.notes.push_back({at + used, length, key, std::clamp(instrument.velocity + accent, 1, 127)});
                    }
                } else {
                    lastNotes.clear();
                }
                used += length;
            }
            if (used != BarTicks())
                throw std::runtime_error("bar " + std::to_string(part.bars + 1) + " of " + instrument.name + " holds " +
                                         std::to_string(used) + " ticks, not " + std::to_string(BarTicks()));
            ++part.bars;
            any = true;
        }
        if (!any) throw std::runtime_error("no bars for " + instrument.name);
    }

    // Places a pitch class near the octave's C, within centre − 5 to centre + 6: for octave 4
    // (centre 60) A becomes 57 and F becomes 65.
    static int Place(int pitchClass, int octave) {
        const int centre = 12 * (octave + 1);
        int key = centre + pitchClass;
        if (key > centre + 6) key -= 12;
        return key;
    }

    // Turns a degree into a key above root from the chord's intervals, with fallbacks for short
    // chords: on a triad, 7 gives the octave and 9 gives 14. A negative degree drops an octave, so
    // −3 on root 60 of C major gives 52.
    static int Degree(const Chord& chord, int root, int degree) {
        const int octave = degree < 0 ? -12 : 0;
        const int d = std::abs(degree);
        const auto& iv = chord.intervals;
        auto at = [&](size_t i, int fallback) { return i < iv.size() ? iv[i] : fallback; };
        int interval;
        switch (d) {
        case 1: interval = iv[0]; break;
        case 3: interval = at(1, 4); break;
        case 5: interval = at(2, 7); break;
        case 7: interval = at(3, 12); break;
        case 8: interval = 12; break;
        case 9: interval = at(4, 14); break;
        case 10: interval = at(1, 4) + 12; break;
        case 12: interval = at(2, 7) + 12; break;
        default: throw std::runtime_error("unknown chord degree " + std::to_string(degree));
        }
        return root + interval + octave;
    }

    // Steps through each bar, the tone index restarting at every bar: 'b' is the bass, 'C' the
    // bass an octave down plus the whole chord, 'c' the whole chord, '.' a rest, '_' a hold, any
    // other tone a degree. Notes land at offset plus their tick within the section.
    void RenderPattern(const Instrument& instrument, const Pattern& pattern, const Section& section, int bars,
                       std::vector<NoteEvent>& out, int offset) const {
        std::vector<size_t> last;
        for (int bar = 0; bar < bars; ++bar)
            for (int step = 0; step * pattern.step < BarTicks(); ++step) {
                const int at = bar * BarTicks() + step * pattern.step;
                const std::string& tone = pattern.tones[static_cast<size_t>(step) % pattern.tones.size()];
                if (tone == "_") {
                    // A hold lengthens the last step's notes by one step, never past the end of
                    // the current bar.
                    for (size_t n : last) out[n].length = std::min(out[n].length + pattern.step, (bar + 1) * BarTicks() - (out[n].tick - offset));
                    continue;
                }
                last.clear();
                if (tone == ".") continue;
                const Chord* chord = ChordAt(section, at);
                if (!chord) continue;
                const int root = Place(chord->root, instrument.octave);
                std::vector<int> keys;
                if (tone == "b" || tone == "C") keys.push_back(Place(chord->bass, instrument.octave) - (tone == "C" ? 12 : 0));
                if (tone == "c" || tone == "C")
                    for (int interval : chord->intervals) keys.push_back(root + interval);
                if (keys.empty()) keys.push_back(Degree(*chord, root, std::stoi(tone)));
                // Downbeats a little stronger, off-beats a little lighter.
                const int lift = at % BarTicks() == 0 ? 6 : (at % kTicksPerQuarter == 0 ? 0 : -6);
                // A step never sounds past its bar, whatever the pattern's step.
                const int length = std::min(pattern.step, (bar + 1) * BarTicks() - at);
                for (int key : keys) {
                    last.push_back(out.size());
                    out.push_back({offset + at, length, key, std::clamp(instrument.velocity + lift, 1, 127)});
                }
            }
    }

    // The tick wraps by the chords' total span, so two bars of chords serve a four-bar section
    // twice.
    static const Chord* ChordAt(const Section& section, int tick) {
        if (section.chords.empty()) return nullptr;
        const int cycle = section.chords.back().start + section.chords.back().length;
        const int t = tick % cycle;
        for (const Chord& c : section.chords)
            if (t >= c.start && t < c.start + c.length) return &c;
        return nullptr;
    }

    // A 480-tick note becomes 450 (the cut is a tenth, at most 30), a 120-tick note 108, a
    // 480-tick drum 120. Velocity moves by a hash of tick and key taken modulo 7 less 3, so a
    // given note always gets the same change.
    static void Articulate(std::vector<NoteEvent>& notes, bool kit) {
        for (NoteEvent& n : notes) {
            // A small breath between notes, so repeated notes are heard as such;
            // drums are struck short.
            n.length = kit ? std::min(n.length, kTicksPerQuarter / 4) : std::max(1, n.length - std::min(n.length / 10, 30));
            // Players are never perfectly even: a slight, repeatable variation.
            const int wobble = static_cast<int>(Hash(static_cast<uint32_t>(n.tick), static_cast<uint32_t>(n.key)) % 7) - 3;
            n.velocity = std::clamp(n.velocity + wobble, 1, 127);
        }
    }

    // Tracks are made in instruments_ order, so track t below belongs to instrument t. A section
    // lasts as many bars as the longest of its chords and parts.
    Score Build() {
        score_.ticksPerQuarter = kTicksPerQuarter;
        score_.beatsPerBar = beats_;
        for (const auto& instrument : instruments_) {
            ScoreTrack track;
            track.name = instrument.name;
            track.channel = instrument.channel;
            track.program = instrument.program;
            // Volume acts on the square of the level: a trim of t dB scales it by 10^(t/40).
            const double trim = instrument.kit ? 0.0 : FreepatsLevelTrim(instrument.program);
            // Volume 100 with a trim of −6 dB gives 100 × 10^(−0.15), rounded to 71.
            track.volume = std::clamp(static_cast<int>(std::lround(instrument.volume * std::pow(10.0, trim / 40))), 1, 127);
            track.pan = instrument.pan;
            track.reverb = instrument.reverb;
            score_.tracks.push_back(track);
        }
        int offset = 0;
        for (const auto& name : form_) {
            const auto it = sections_.find(name);
            if (it == sections_.end()) Fail("form names an unknown section " + name);
            const Section& section = it->second;
            int bars = section.chordBars;
            for (const auto& [part, notes] : section.parts) bars = std::max(bars, notes.bars);
            if (bars == 0) Fail("section " + name + " is empty");
            for (size_t t = 0; t < instruments_.size(); ++t) {
                const Instrument& instrument = instruments_[t];
                std::vector<NoteEvent> notes;
                // Bars win over a play line; an instrument with neither is silent in this section.
                if (const auto part = section.parts.find(instrument.name); part != section.parts.end()) {
                    // A part shorter than its section repeats, as a riff or a beat does.
                    const int span = part->second.bars * BarTicks();
                    // The part is laid down again every span ticks; copies whose notes start at or
                    // past the section's end are dropped, so a 3-bar part in a 4-bar section plays
                    // once whole and then its first bar.
                    for (int start = 0; start < bars * BarTicks(); start += span)
                        for (NoteEvent n : part->second.notes) {
                            n.tick += start + offset;
                            if (n.tick < offset + bars * BarTicks()) notes.push_back(n);
                        }
                } else if (const auto play = section.plays.find(instrument.name); play != section.plays.end()) {
                    if (section.chords.empty()) Fail("section " + name + " plays a pattern without chords");
                    RenderPattern(instrument, patterns_.at(play->second), section, bars, notes, offset);
                }
                for (const NoteEvent& n : notes) {
                    if (n.key < 0 || n.key > 127) Fail("note out of range in " + instrument.name);
                    if (instrument.kit && !FreepatsDrumKeys().count(n.key)) Fail("drum key without a freepats patch");
                }
                Articulate(notes, instrument.kit);
                auto& dst = score_.tracks[t].notes;
                dst.insert(dst.end(), notes.begin(), notes.end());
            }
            // The next section starts where this one ends; the total becomes endTick, the loop
            // point WriteMidi ends every track on.
            offset += bars * BarTicks();
        }
        score_.endTick = offset;
        return score_;
    }

    std::string_view text_;
    const std::string& source_;
    int lineNumber_ = 0;
    int beats_ = 4;
    Score score_;
    std::vector<Instrument> instruments_;
    std::map<std::string, Pattern> patterns_;
    std::map<std::string, Section> sections_;
    // Points into sections_, a std::map, whose elements keep their address as more are added.
    Section* section_ = nullptr;
    std::vector<std::string> form_;
};

}  // namespace

Score ParseMusic(std::string_view text, const std::string& source) { return ScoreParser(text, source).Run(); }

}  // namespace qr::assetgen
