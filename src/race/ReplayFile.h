#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "race/RaceField.h"
#include "race/RaceRecorder.h"

// The replay file: a text file of CR LF lines. A header (race name, last
// runner, distance, venue, start section), one line per runner in gate order
// with what the sprites need (horse name, rider name, coat, six silks codes,
// three overlays), then one line per race tick with position, lane, riding
// action and stride frame of every runner. Numbers carry the leading space of
// a non-negative number; fields are separated by commas.

namespace qr {

inline constexpr const char* kReplayTempFile = "Data/Temp_Vtr.dat";

struct ReplayHeader {
    std::string raceName;
    int lastRunner = -1;
    int32_t raceDistance = 0;
    int venue = 0;
    int courseSection = 0;
};

struct ReplayRunner {
    std::string horseName;
    std::string riderName;
    uint8_t coat = 0;
    std::array<uint8_t, kSilksCount> silks{};
    uint8_t overlay1 = kNoOverlay;
    uint8_t overlay2 = kNoOverlay;
    uint8_t overlay3 = kNoOverlay;
};

// Where one runner is in one tick.
struct ReplayFrame {
    int32_t position = 0;
    int32_t lane = 0;
    int urgeState = kHandsStill;
    int strideFrame = 0;
};
using ReplayTick = std::array<ReplayFrame, kMaxRunners>;

// The header and runner lines of a replay.
struct ReplayIntro {
    ReplayHeader header;
    std::array<ReplayRunner, kMaxRunners> runners{};
};

// A number as the file writes it: " 15", "-3".
std::string ReplayNumber(int64_t value);
// A name as a field: a comma would split it when read back, so it becomes
// the full-width comma; line breaks would end the line, so they become blanks.
std::string ReplayName(std::string_view name);

std::string ReplayHeaderLine(const RaceField& field);
std::string ReplayRunnerLine(const Runner& runner, std::string_view riderName);
std::string ReplayTickLine(const RaceField& field);

// Records a shown race into a replay file, which stays open from the start
// of the race to its end. The rider names come from the jockey table.
class ReplayFileRecorder final : public RaceRecorder {
public:
    ReplayFileRecorder(std::filesystem::path path, const WorldState& world);
    ~ReplayFileRecorder() override;
    ReplayFileRecorder(const ReplayFileRecorder&) = delete;
    ReplayFileRecorder& operator=(const ReplayFileRecorder&) = delete;

    bool Open(const RaceField& field) override;
    void RecordTick(const RaceField& field) override;
    int32_t WriteOffset() const override;
    void Close() override;
    bool IsOpen() const { return file_ != nullptr; }

private:
    void Write(const std::string& line);

    std::filesystem::path path_;
    const WorldState& world_;
    std::FILE* file_ = nullptr;
};

// Reads a replay back. The whole file is held in memory (a replay is a few
// hundred kilobytes; anything beyond kMaxBytes is refused), and offsets are
// byte offsets into it, as the recorder's WriteOffset reports them.
class ReplayReader {
public:
    static constexpr size_t kMaxBytes = size_t{16} << 20;
    static constexpr size_t kMaxNameLength = 64;  // code points of a race, horse or rider name

    // False when the file is missing, unreadable or too big; the reader is
    // then closed and Refusal() says which.
    bool Open(const std::filesystem::path& path);
    void OpenText(std::string text);
    void Close();
    bool IsOpen() const { return open_; }

    // From the start of the file: the header and the runner lines. Nothing
    // when they are damaged: a last runner outside 5..15 or beyond the lines
    // present, a name too long, a field that is not a number, a value out of
    // its range. On success the reader stands at the first tick line;
    // otherwise Refusal() says which line is damaged.
    std::optional<ReplayIntro> ReadIntro();

    // Why the last Open or ReadIntro refused the file ("the header line is
    // damaged"); empty when it did not.
    const std::string& Refusal() const { return refusal_; }

    // The next tick line for runners 0..lastRunner; false at the end of the
    // file. Missing or non-numeric fields read as 0, and every value is kept
    // within what the race view can draw.
    bool ReadTick(int lastRunner, int32_t raceDistance, ReplayTick& tick);

    // Whether one of the tick lines from here on has a runner at the line: a
    // recording cut short before anybody finished does not hold the race's
    // end. The reader stays where it was.
    bool ReachesTheLine(int lastRunner, int32_t raceDistance);

    bool AtEnd() const { return offset_ >= text_.size(); }
    int64_t Offset() const { return static_cast<int64_t>(offset_); }
    int64_t Length() const { return static_cast<int64_t>(text_.size()); }
    // Goes to an offset, kept within the file.
    void Seek(int64_t offset);

private:
    std::optional<std::string_view> NextLine();
    std::optional<ReplayIntro> Refuse(std::string why);

    std::string text_;
    size_t offset_ = 0;
    bool open_ = false;
    std::string refusal_;
};

}  // namespace qr
