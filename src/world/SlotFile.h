#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "util/Rng.h"
#include "world/WorldState.h"

// A saved game is one line of plain text: every stored field of the world as
// fixed-width base-75 digits, section after section, closed by a checksum.
//
//   header (19)   year 2, month 1, week 2, raceViewMode, musicOff, soundOff, level, 5 patron owners x 2
//   name (12)     the player's name: three groups of 4 hex digits of its CP932 codes, "0000" unused
//   jockeys       31 x 66: year rides/wins/seconds x 2, career x 4, then per style rides/wins/seconds x 4
//   spare (246)   the spare table, column by column, 3 digits a value
//   horses        1000 records: "o" + payload length (2) + payload, or "x" + length (2) + filler
//   checksum (2)  then the line break
//
// The always-zero digit of `reservedB` carries the class of an eight-year-old,
// which keeps the class it had at seven and cannot derive it again.
//
// The first three sections always take 2077 characters, so the slot lists
// read only the head of a file. Fields are taken by position and width; a
// file is trusted only after its checksum and every field's range have passed.

namespace qr {

// ---------------------------------------------------------------- Base75Text

inline constexpr int kBase75 = 75;
inline constexpr char kBase75Zero = '0';    // digit 0; digit d is '0' + d, up to 'z' for 74
inline constexpr char kBase75MinusOne = '/';  // a one-digit field holding -1

// The largest value `width` digits hold: 75^width - 1.
constexpr int64_t Base75Max(int width) {
    int64_t limit = 1;
    for (int i = 0; i < width; ++i) limit *= kBase75;
    return limit - 1;
}

// Whether `value` is written faithfully in `width` digits: 0 up to Base75Max,
// and -1 in a one-digit field.
constexpr bool FitsBase75(int64_t value, int width) {
    return (value >= 0 && value <= Base75Max(width)) || (width == 1 && value == -1);
}

// Appends `value` as `width` digits, most significant first. A digit above 74
// saturates at "z", so a value that does not fit is not reduced (callers check
// FitsBase75 first); -1 in a one-digit field is "/".
void AppendBase75(std::string& out, int64_t value, int width);
std::string Base75Text(int64_t value, int width);

// The value of a digit text: the sum of (code - 48) x 75^place, the last
// character being the units. "/" counts as -1.
int64_t ReadBase75(std::string_view digits);

// ---------------------------------------------------------------- the player's name

inline constexpr int kNameCharacters = 3;
inline constexpr size_t kNameFieldLength = 12;

// Whether every character of a UTF-8 name has a code in the Japanese code page
// (CP932) that reads back as the same character, and the name has at most three
// characters: only such a name survives a save.
bool IsStorableName(std::string_view name);

// The 12-character name field; nothing when the name is not storable.
std::optional<std::string> EncodeNameField(std::string_view name);

// The UTF-8 name of a 12-character field; nothing when a group is not upper-case
// hexadecimal or does not name exactly one character of the code page.
std::optional<std::string> DecodeNameField(std::string_view field);

// ---------------------------------------------------------------- slot files

inline constexpr int kSlotCount = 5;
// "Data/File1.dat" .. "Data/File5.dat" for slots 0..4, relative to where the game writes.
inline std::string SlotFileName(int slot) { return "Data/File" + std::to_string(slot + 1) + ".dat"; }
inline constexpr size_t kHeaderLength = 19;
inline constexpr size_t kJockeyRecordLength = 66;
inline constexpr size_t kSlotHeadLength = kHeaderLength + kNameFieldLength + kJockeyCount * kJockeyRecordLength;  // 2077
inline constexpr size_t kSpareSectionLength = kSpareRows * kSpareColumns * 3;  // 246
inline constexpr size_t kHorsePayloadFixedLength = 38;  // the payload before the history
inline constexpr size_t kChecksumLength = 2;
// The longest file the layout allows (every horse at the longest payload, and a
// Windows line break): anything larger is no slot file and is not read at all.
inline constexpr size_t kLargestSlotFile = kSlotHeadLength + kSpareSectionLength +
                                           kHorseCount * (3 + static_cast<size_t>(Base75Max(2))) + kChecksumLength + 2;

// Every character of the sections counts its code less the offset (so each adds
// 0..75); the sum is kept modulo the largest prime that two digits can hold, so
// that changing any one character always changes the checksum.
inline constexpr int kChecksumOffset = 47;
inline constexpr int kChecksumModulus = 5623;
static_assert(kChecksumModulus <= Base75Max(2) + 1);
static_assert(kChecksumModulus > 'z' - kChecksumOffset);

// The checksum of the section text (everything before the two checksum digits).
int SlotChecksum(std::string_view sections);

// Called after each horse is written or read, with its HorseTable index.
using HorseProgress = std::function<void(int horse)>;

// Rebuilds what a horse's stored fields do not hold (its name and silks) from
// the content tables; false when they name no entry.
using RestoreLooks = std::function<bool(HorseRecord&)>;

struct SlotResult {
    bool ok = true;
    std::string error;  // for a person: what does not fit, and where

    static SlotResult Failed(std::string why) { return SlotResult{false, std::move(why)}; }
};

// The whole slot file, line break included, into `text`. Fails, leaving `text`
// empty, when a value does not fit its field (a year above 5624, a history too
// long for its length field, a name the code page cannot store ...): a file
// that would load into another world is never written. Draws the filler of
// empty horse slots from `rng`.
SlotResult FormatSlot(const WorldState& world, Rng& rng, std::string& text, const HorseProgress& progress = {});

// Reads a whole slot file into `world`: the clock, level, settings, patron
// owners, the player's name, the jockeys' counters, the spare table and every
// horse's stored fields, each occupied horse's looks rebuilt by `restoreLooks`
// and each empty slot cleared. The fields not stored (the rosters, the derived
// horse fields, the week card) are left for the caller to rebuild. On any
// failure -- a checksum that does not match, a section cut short, a field out of
// its range, anything after the line break -- `world` is left exactly as it was.
SlotResult ParseSlot(std::string_view text, WorldState& world, const RestoreLooks& restoreLooks,
                     const HorseProgress& progress = {});

// The slot list's text for a file head of at least 2077 characters, e.g.
// "[File1]ＹＯＵ　2年目4月3週　通算 15勝"; "" when the head is short or unreadable.
// `slot` is 0..4.
std::string DescribeSlotHead(std::string_view head, int slot);

}  // namespace qr
