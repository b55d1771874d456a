/*
 * Writes and reads the text replay format. It has a header line (race name, last runner index,
 * distance, venue, course section), one line per runner (horse and rider names, then appearance
 * codes), and one line per tick with four numbers per runner. ReplayFileRecorder writes these
 * lines through a C file handle while a shown race runs. ReplayReader loads the whole file into
 * memory, checks the header and runner lines strictly in ReadIntro, then reads tick lines
 * leniently and clamps each value into a range that can be drawn.
 */
#include "race/ReplayFile.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "util/Files.h"
#include "util/Utf8.h"

namespace qr {

namespace {

// NextLine splits on '\n' alone and strips a trailing '\r', so files with either line ending read
// back the same.
constexpr std::string_view kLineEnd = "\r\n";
constexpr int kHeaderFields = 5;
// Horse name, rider name, then ten byte codes: coat, silks and three overlays.
constexpr int kRunnerFields = 12;
// Position, lane, urge state and stride frame, in that order, for each runner in gate order.
constexpr int kTickFieldsPerRunner = 4;

// What a replay may hold and still be drawn.
constexpr int kFewestLastRunner = kMinRunners - 1;
// Largest race distance a header may give; positions read from tick lines may go kRunOnPastLine
// beyond it.
constexpr int32_t kLongestRace = 9999;
constexpr int kSections = 16;
constexpr int32_t kRunOnPastLine = 2000;  // metres a runner may be shown beyond the line
// Lanes read from a tick line are clamped into this range.
constexpr int32_t kLowestLane = -20, kHighestLane = 200;
// Stride frames read back are clamped to 0..3, the range of Runner::strideFrame.
constexpr int kStrideFrames = 4;

// Splits at every comma without trimming, so n commas give n + 1 fields: "a,b," gives "a", "b" and
// "", and an empty line gives one empty field.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

// from_chars accepts no leading whitespace, and AddNumber writes a space before each non-negative
// number, so these spaces are skipped first.
std::string_view SkipSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

// A whole field that is a decimal number (spaces before it allowed), or nothing.
std::optional<int64_t> StrictNumber(std::string_view field) {
    field = SkipSpaces(field);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Trailing text, a '+' sign or an empty field all fail: " 12" gives 12, but "12x" and "" give
    // nothing.
    if (error != std::errc() || end != field.data() + field.size() || field.empty()) return std::nullopt;
    return value;
}

// The number a field begins with, 0 when it begins with none, as a tick line is read.
int64_t LenientNumber(std::string_view field) {
    field = SkipSpaces(field);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // "7x" gives 7, while "x", "" and a number too large for int64 give 0.
    return error == std::errc() ? value : 0;
}

std::optional<int64_t> NumberIn(std::string_view field, int64_t low, int64_t high) {
    const auto value = StrictNumber(field);
    // Both bounds are inclusive: with 0 and 1, " 1" passes and "2" fails.
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

std::optional<std::string> NameField(std::string_view field) {
    // The limit uses the length utf8::Length reports, and the name is kept exactly as written,
    // spaces included.
    if (utf8::Length(field) > ReplayReader::kMaxNameLength) return std::nullopt;
    return std::string(field);
}

std::optional<ReplayHeader> ParseHeader(std::string_view line) {
    const auto fields = SplitFields(line);
    if (fields.size() != kHeaderFields) return std::nullopt;
    const auto name = NameField(fields[0]);
    // The header's last runner index must leave at least kMinRunners runners. Any field that is
    // missing or out of range refuses the whole line.
    const auto last = NumberIn(fields[1], kFewestLastRunner, kMaxRunners - 1);
    const auto distance = NumberIn(fields[2], 1, kLongestRace);
    const auto venue = NumberIn(fields[3], 0, 1);
    const auto section = NumberIn(fields[4], 0, kSections - 1);
    if (!name || !last || !distance || !venue || !section) return std::nullopt;
    return ReplayHeader{*name, static_cast<int>(*last), static_cast<int32_t>(*distance), static_cast<int>(*venue),
                        static_cast<int>(*section)};
}

std::optional<ReplayRunner> ParseRunner(std::string_view line) {
    const auto fields = SplitFields(line);
    if (fields.size() != kRunnerFields) return std::nullopt;
    ReplayRunner runner;
    const auto horse = NameField(fields[0]);
    const auto rider = NameField(fields[1]);
    if (!horse || !rider) return std::nullopt;
    runner.horseName = *horse;
    runner.riderName = *rider;
    // Each of the ten codes after the two names must be a byte value from 0 to 255.
    std::array<uint8_t, 10> codes{};
    for (size_t k = 0; k < codes.size(); ++k) {
        const auto code = NumberIn(fields[k + 2], 0, 255);
        if (!code) return std::nullopt;
        codes[k] = static_cast<uint8_t>(*code);
    }
    // Codes are read in the order ReplayRunnerLine writes them: coat, then kSilksCount silks
    // codes, then the three overlays.
    runner.coat = codes[0];
    std::copy(codes.begin() + 1, codes.begin() + 1 + kSilksCount, runner.silks.begin());
    runner.overlay1 = codes[7];
    runner.overlay2 = codes[8];
    runner.overlay3 = codes[9];
    return runner;
}

// Appends "," and the number as the file writes it.
void AddNumber(std::string& line, int64_t value) {
    line += ',';
    // A non-negative number gets one space after the comma and a negative one gets none: 45 is
    // written ", 45" and -3 is written ",-3".
    if (value >= 0) line += ' ';
    line += std::to_string(value);
}

}  // namespace

// ---------------------------------------------------------------- writing

std::string ReplayNumber(int64_t value) {
    std::string text;
    AddNumber(text, value);
    // Only the comma is dropped, so the space stays: 45 gives " 45" and -3 gives "-3".
    return text.substr(1);
}

std::string ReplayName(std::string_view name) {
    std::string out;
    for (const char c : name) {
        // A comma would split the field and a line break would end the line, so each comma becomes
        // another character and CR or LF becomes a space.
        if (c == ',') out += "，";
        else if (c == '\r' || c == '\n') out += ' ';
        else out += c;
    }
    return out;
}

std::string ReplayHeaderLine(const RaceField& field) {
    // The name comes first with no comma before it; each number after it brings its own comma, in
    // the order ParseHeader reads.
    std::string line = ReplayName(field.raceName);
    for (const int64_t value : {int64_t{field.lastRunner}, int64_t{field.raceDistance}, int64_t{field.venue},
                                int64_t{field.courseSection}})
        AddNumber(line, value);
    return line.append(kLineEnd);
}

std::string ReplayRunnerLine(const Runner& runner, std::string_view riderName) {
    const HorseRecord& horse = runner.horse;
    std::string line = ReplayName(horse.name);
    // The two names are joined by a bare comma; the codes then follow through AddNumber in the
    // order ParseRunner reads them.
    line += ',';
    line += ReplayName(riderName);
    AddNumber(line, horse.coat);
    for (const uint8_t code : horse.silks) AddNumber(line, code);
    for (const uint8_t overlay : {horse.overlay1, horse.overlay2, horse.overlay3}) AddNumber(line, overlay);
    return line.append(kLineEnd);
}

std::string ReplayTickLine(const RaceField& field) {
    std::string line;
    for (int i = 0; i <= field.lastRunner; ++i) {
        const Runner& r = field[i];
        for (const int64_t value : {int64_t{r.position}, int64_t{r.lane}, int64_t{r.urgeState}, int64_t{r.strideFrame}})
            AddNumber(line, value);
    }
    // Only the comma is erased and its space stays, so a line starts like " 0, 12, 0, 0, ..."; a
    // field with no runners writes just the line end.
    if (!line.empty()) line.erase(0, 1);  // no comma before the first field
    return line.append(kLineEnd);
}

ReplayFileRecorder::ReplayFileRecorder(std::filesystem::path path, const WorldState& world)
    : path_(std::move(path)), world_(world) {}

// Closing here flushes and releases a recording that was never closed.
ReplayFileRecorder::~ReplayFileRecorder() { Close(); }

bool ReplayFileRecorder::Open(const RaceField& field) {
    // Any earlier recording is closed first, so reopening starts a new file.
    Close();
    std::error_code ec;
    // A failure to create the directories is ignored; it shows up as fopen failing.
    std::filesystem::create_directories(path_.parent_path(), ec);
    // "wb" empties any earlier replay at this path and writes bytes unchanged, so the CR LF
    // endings are kept.
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) return false;
    Write(ReplayHeaderLine(field));
    for (int i = 0; i <= field.lastRunner; ++i) {
        const int jockey = field[i].jockey;
        // A jockey index outside 0..kJockeyCount - 1 is written with an empty rider name.
        const bool known = jockey >= 0 && jockey < kJockeyCount;
        Write(ReplayRunnerLine(field[i], known ? world_.jockeys[static_cast<size_t>(jockey)].name : ""));
    }
    return true;
}

void ReplayFileRecorder::RecordTick(const RaceField& field) {
    // With no open file the tick is dropped, so a race whose Open failed runs unrecorded.
    if (file_) Write(ReplayTickLine(field));
}

int32_t ReplayFileRecorder::WriteOffset() const {
    // A byte offset from the start of the file, the same unit Seek uses on the loaded text; 0 when
    // no file is open.
    return file_ ? static_cast<int32_t>(std::ftell(file_)) : 0;
}

void ReplayFileRecorder::Close() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
}

// Callers reach this only with file_ open: Open writes after its fopen check, and RecordTick
// checks first.
void ReplayFileRecorder::Write(const std::string& line) { std::fwrite(line.data(), 1, line.size(), file_); }

// ---------------------------------------------------------------- reading

bool ReplayReader::Open(const std::filesystem::path& path) {
    // Any earlier text and refusal are cleared first, so a failed Open leaves the reader closed
    // with only the new reason set.
    Close();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        refusal_ = std::filesystem::exists(path, ec) ? "it is not a file" : "there is no such file";
        return false;
    }
    // ReadAll reads at most kMaxBytes. When it yields nothing, the file size tells an oversized
    // file from an unreadable one, and a size that cannot be read counts as not too big.
    auto text = files::ReadAll(path, kMaxBytes);
    if (!text) {
        const bool tooBig = std::filesystem::file_size(path, ec) > kMaxBytes && !ec;
        // The shift gives whole mebibytes: 8388608 >> 20 is 8.
        refusal_ = tooBig ? "it is larger than " + std::to_string(kMaxBytes >> 20) + " MB" : "it cannot be read";
        return false;
    }
    OpenText(std::move(*text));
    return true;
}

// Takes the text as the replay without any file checks; reading starts at its first byte.
void ReplayReader::OpenText(std::string text) {
    text_ = std::move(text);
    offset_ = 0;
    open_ = true;
    refusal_.clear();
}

void ReplayReader::Close() {
    refusal_.clear();
    text_.clear();
    // clear alone keeps the buffer's capacity; shrink_to_fit lets the memory of a large replay go.
    text_.shrink_to_fit();
    offset_ = 0;
    open_ = false;
}

void ReplayReader::Seek(int64_t offset) {
    // Negative offsets go to 0 and offsets past the end go to Length().
    offset_ = static_cast<size_t>(std::clamp<int64_t>(offset, 0, Length()));
}

// Only the end of the text gives nullopt; a blank line gives an empty view. The last line needs no
// newline. Views point into text_ and stay valid until it is replaced or cleared.
std::optional<std::string_view> ReplayReader::NextLine() {
    if (AtEnd()) return std::nullopt;
    const std::string_view rest = std::string_view(text_).substr(offset_);
    const size_t newline = rest.find('\n');
    std::string_view line = rest.substr(0, newline);
    offset_ = newline == std::string_view::npos ? text_.size() : offset_ + newline + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::optional<ReplayIntro> ReplayReader::Refuse(std::string why) {
    // Rewinding lets a later read start again from the header.
    offset_ = 0;
    refusal_ = std::move(why);
    return std::nullopt;
}

std::optional<ReplayIntro> ReplayReader::ReadIntro() {
    // Always starts from the first byte. On success offset_ is left at the first tick line, where
    // ReadTick goes on.
    offset_ = 0;
    refusal_.clear();
    ReplayIntro intro;
    const auto headerLine = NextLine();
    if (!headerLine) return Refuse("the file is empty");
    const auto header = ParseHeader(*headerLine);
    if (!header) return Refuse("the header line is damaged");
    intro.header = *header;
    for (int i = 0; i <= header->lastRunner; ++i) {
        const auto line = NextLine();
        // Gates in refusal messages count from 1, so runner index 0 is gate 1.
        const std::string gate = std::to_string(i + 1);
        if (!line) return Refuse("the runner lines end before gate " + gate);
        const auto runner = ParseRunner(*line);
        if (!runner) return Refuse("the runner line of gate " + gate + " is damaged");
        intro.runners[static_cast<size_t>(i)] = *runner;
    }
    return intro;
}

bool ReplayReader::ReadTick(int lastRunner, int32_t raceDistance, ReplayTick& tick) {
    const auto line = NextLine();
    if (!line) return false;
    const auto fields = SplitFields(*line);
    // Missing fields read as 0, so a short or blank line still makes a full tick; a blank line
    // gives all zeros.
    const auto field = [&](size_t k) { return k < fields.size() ? LenientNumber(fields[k]) : 0; };
    // Clamping the runner count keeps a bad lastRunner from writing past the end of tick.
    const int runners = std::clamp(lastRunner + 1, 0, kMaxRunners);
    for (int i = 0; i < runners; ++i) {
        const size_t k = static_cast<size_t>(i) * kTickFieldsPerRunner;
        ReplayFrame& f = tick[static_cast<size_t>(i)];
        // Out-of-range values are clamped, not refused: position 12000 in a 2000 m race becomes
        // 4000, and urge 9 becomes kRestrain.
        f.position = static_cast<int32_t>(std::clamp<int64_t>(field(k), 0, int64_t{raceDistance} + kRunOnPastLine));
        f.lane = static_cast<int32_t>(std::clamp<int64_t>(field(k + 1), kLowestLane, kHighestLane));
        f.urgeState = static_cast<int>(std::clamp<int64_t>(field(k + 2), kHandsStill, kRestrain));
        f.strideFrame = static_cast<int>(std::clamp<int64_t>(field(k + 3), 0, kStrideFrames - 1));
    }
    return true;
}

bool ReplayReader::ReachesTheLine(int lastRunner, int32_t raceDistance) {
    // Reads ahead from the current offset, not from the start, and stops at the first tick in
    // which any runner is at or past the distance.
    const size_t from = offset_;
    ReplayTick tick{};
    bool reached = false;
    while (!reached && ReadTick(lastRunner, raceDistance, tick))
        for (int i = 0; i <= lastRunner && i < kMaxRunners; ++i)
            reached = reached || tick[static_cast<size_t>(i)].position >= raceDistance;
    // Restoring the offset leaves the caller's reading position as it was before the check.
    offset_ = from;
    return reached;
}

}  // namespace qr
