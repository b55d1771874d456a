#include "world/SlotFile.h"

#include <memory>

#include "util/Rounding.h"
#include "util/Utf8.h"
#include "world/CharacterCodes.h"
#include "util/Language.h"
#include "util/Numerals.h"

namespace qr {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr size_t kHexGroup = 4;

std::optional<unsigned> ReadHexGroup(std::string_view group) {
    unsigned value = 0;
    for (const char c : group) {
        const char* digit = std::char_traits<char>::find(kHexDigits, 16, c);
        if (!digit) return std::nullopt;
        value = value << 4 | static_cast<unsigned>(digit - kHexDigits);
    }
    return value;
}

// ---------------------------------------------------------------- field layout

// The oldest horses keep the class they had the year before: it no longer
// follows from their earnings, which a last place in an open race lowers. As
// the class is not a stored field, it would be lost with every save; the digit
// of the always-zero `reservedB` carries it for these horses instead.
bool KeepsItsClass(const HorseRecord& horse) { return horse.age == kAgeBands.back().age; }

// The layouts below are written once and run both ways: a Writer appends each
// field's digits, a Reader takes them back. Every field has the range the game
// gives it; the writer refuses a value outside it as the reader would.

// The first thing that went wrong, for a person.
class FieldErrors {
public:
    void Fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
    }
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

protected:
    // False, after noting it, when the value lies outside min..max.
    bool InRange(const char* name, int64_t value, int64_t min, int64_t max) {
        if (value >= min && value <= max) return true;
        Fail(std::string(name) + " " + std::to_string(value) + " is outside " + std::to_string(min) + ".." +
             std::to_string(max));
        return false;
    }

private:
    std::string error_;
};

class Writer : public FieldErrors {
public:
    explicit Writer(std::string& out) : out_(out) {}

    template <class T>
    void Int(const char* name, int width, int64_t min, int64_t max, const T& field) {
        // Every range lies within what its digits hold (-1 only in one digit).
        const int64_t value = static_cast<int64_t>(field);
        if (InRange(name, value, min, std::min(max, Base75Max(width)))) AppendBase75(out_, value, width);
    }

    // A horse's base ability is kept to four decimals. Rounded to the nearest
    // step rather than cut, so that the value read back writes the same digits
    // again: a float such as 5.22f is a hair below 5.22, and cutting would lose
    // a step at every save.
    void Speed(const char* name, int width, int64_t min, int64_t max, const float& speed) {
        Int(name, width, min, max, RoundEven(static_cast<double>(speed) * kSpeedScale));
    }

    void KeptClass(const HorseRecord& horse) {
        Int("reservedB", 1, 0, kHorseClassOpen, KeepsItsClass(horse) ? horse.horseClass : horse.reservedB);
    }

    static constexpr double kSpeedScale = 10000.0;

private:
    std::string& out_;
};

class Reader : public FieldErrors {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    template <class T>
    void Int(const char* name, int width, int64_t min, int64_t max, T& field) {
        const auto digits = Take(static_cast<size_t>(width), name);
        if (!digits) return;
        const int64_t value = ReadBase75(*digits);
        if (InRange(name, value, min, max)) field = static_cast<T>(value);
    }

    void Speed(const char* name, int width, int64_t min, int64_t max, float& speed) {
        int64_t steps = 0;
        Int(name, width, min, max, steps);
        if (Ok()) speed = static_cast<float>(static_cast<double>(steps) / Writer::kSpeedScale);
    }

    void KeptClass(HorseRecord& horse) {
        uint8_t value = 0;
        Int("reservedB", 1, 0, kHorseClassOpen, value);
        (KeepsItsClass(horse) ? horse.horseClass : horse.reservedB) = value;
    }

    // The next `count` characters; nothing (and the read fails) past the end.
    std::optional<std::string_view> Take(size_t count, const char* what) {
        if (!Ok()) return std::nullopt;
        if (count > text_.size() - pos_) {
            Fail(std::string("the file ends inside ") + what);
            return std::nullopt;
        }
        const std::string_view part = text_.substr(pos_, count);
        pos_ += count;
        return part;
    }

    size_t Position() const { return pos_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

constexpr int64_t kByteMax = 255;
constexpr int64_t kMinSpeedSteps = 10000;  // 1.0: slower horses would hardly leave the gate
constexpr int64_t kMaxSpeedSteps = 99999;  // 9.9999: far above any horse the world breeds
constexpr int kFillerMinLength = 10;
constexpr int kFillerLengthSpread = 40;
constexpr int kFillerDigitSpread = 150;  // draws of 74 and above all write "z"
constexpr int kLengthWidth = 2;
constexpr char kOccupied = 'o';
constexpr char kEmpty = 'x';

template <class Codec, class World>
void Header(Codec& c, World& world) {
    c.Int("year", 2, 1, Base75Max(2), world.clock.year);
    c.Int("month", 1, 1, kMonthsPerYear, world.clock.month);
    c.Int("week", 2, 1, kWeeksPerMonth, world.clock.week);
    c.Int("raceViewMode", 1, 0, 2, world.settings.raceViewMode);
    c.Int("musicOff", 1, 0, 1, world.settings.musicOff);
    c.Int("soundOff", 1, 0, 1, world.settings.soundOff);
    c.Int("level", 1, kLevelEasy, kLevelSerious, world.gameLevel);
    for (auto& owner : world.patronOwners) c.Int("patron owner", 2, 0, kOwnerCount - 1, owner);
}

template <class Codec, class Jockey>
void JockeyCounters(Codec& c, Jockey& jockey) {
    c.Int("yearRides", 2, 0, Base75Max(2), jockey.yearRides);
    c.Int("yearWins", 2, 0, Base75Max(2), jockey.yearWins);
    c.Int("yearSeconds", 2, 0, Base75Max(2), jockey.yearSeconds);
    c.Int("careerRides", 4, 0, Base75Max(4), jockey.careerRides);
    c.Int("careerWins", 4, 0, Base75Max(4), jockey.careerWins);
    c.Int("careerSeconds", 4, 0, Base75Max(4), jockey.careerSeconds);
    for (size_t s = 0; s < kStyleCount; ++s) {
        c.Int("ridesByStyle", 4, 0, Base75Max(4), jockey.ridesByStyle[s]);
        c.Int("winsByStyle", 4, 0, Base75Max(4), jockey.winsByStyle[s]);
        c.Int("secondsByStyle", 4, 0, Base75Max(4), jockey.secondsByStyle[s]);
    }
}

// Column by column: value (k, i) at 3 x (k + 41 x i).
template <class Codec, class Spare>
void SpareValues(Codec& c, Spare& spare) {
    for (size_t i = 0; i < kSpareColumns; ++i)
        for (size_t k = 0; k < kSpareRows; ++k) c.Int("spare value", 3, 0, Base75Max(3), spare[k][i]);
}

// The 38 characters of an occupied horse's payload before its history.
template <class Codec, class Horse>
void HorseFields(Codec& c, Horse& horse) {
    c.Int("owner", 3, 0, kFeaturedOwner, horse.owner);
    c.Int("nameIndex", 3, 0, kNameFragmentCount - 1, horse.nameIndex);
    c.Int("crownAfter", 1, 0, 1, horse.crownAfter);
    c.Int("age", 1, kAgeBands.front().age, kAgeBands.back().age, horse.age);
    c.Int("sex", 1, 0, 1, horse.sex);
    c.Int("peakGroup", 1, 0, kPeakGroupCount - 1, horse.peakGroup);
    c.Speed("baseSpeed", 4, kMinSpeedSteps, kMaxSpeedSteps, horse.baseSpeed);
    c.Int("distanceType", 1, 0, 6, horse.distanceType);
    c.Int("stable", 1, 0, kStableCount - 1, horse.stable);
    c.Int("coat", 1, 0, 5, horse.coat);
    c.Int("styleCode", 1, 0, 59, horse.styleCode);
    c.Int("overlay1", 1, 0, kNoOverlay, horse.overlay1);
    c.Int("overlay2", 1, 0, kNoOverlay, horse.overlay2);
    c.Int("overlay3", 1, 0, kNoOverlay, horse.overlay3);
    c.Int("plannedRace", 3, 0, Base75Max(3), horse.plannedRace);
    c.Int("starts", 2, 0, kByteMax, horse.starts);
    c.Int("wins", 2, 0, kByteMax, horse.wins);
    c.Int("earnings", 4, 0, Base75Max(4), horse.earnings);
    c.Int("reservedA", 2, 0, kByteMax, horse.reservedA);
    c.KeptClass(horse);
    for (auto& jockey : horse.preferredJockeys) c.Int("preferred jockey", 1, kNoJockey, kPlayerJockey, jockey);
}

bool IsCalendarRace(int32_t code) {
    const int month = RaceCodeMonth(code), week = RaceCodeWeek(code), index = RaceCodeIndex(code);
    return month >= 1 && month <= kMonthsPerYear && week >= 1 && week <= kWeeksPerMonth && index >= 0 &&
           index < kRacesPerWeek && code == RaceCode(month, week, index);
}

bool IsSoundRecord(const HistoryRecord& r) {
    return IsCalendarRace(r.raceCode) && r.runners >= 1 && r.runners <= kMaxRunners && r.place >= 1 &&
           r.place <= r.runners && r.popularity >= 1 && r.popularity <= r.runners && r.jockey >= 0 &&
           r.jockey < kJockeyCount;
}

// What the single fields cannot say: the age of the horse's band and one its
// group still races at, an owner or name index that names a table entry, a
// planned race of the calendar, and a history of whole sound records.
std::optional<std::string> HorseFault(const HorseRecord& horse, int index) {
    if (const int bandAge = AgeBandOf(index).age; horse.age != bandAge)
        return "age " + std::to_string(horse.age) + " in the band of age " + std::to_string(bandAge);
    if (horse.age > horse.peakGroup + 4)
        return "age " + std::to_string(horse.age) + " beyond the career of peak group " + std::to_string(horse.peakGroup);
    if (horse.owner >= kOwnerCount && !IsFeatured(horse)) return "owner " + std::to_string(horse.owner) + " is no owner";
    if (IsFeatured(horse) && horse.nameIndex >= kFeaturedHorseCount)
        return "nameIndex " + std::to_string(horse.nameIndex) + " is no featured horse";
    if (horse.plannedRace != kNoRaceFound && !IsCalendarRace(horse.plannedRace))
        return "plannedRace " + std::to_string(horse.plannedRace) + " is no race of the calendar";
    if (horse.history.size() % kHistoryRecordLength != 0) return "the history is not made of whole records";
    for (int i = 0; i < HistoryCount(horse.history); ++i) {
        const auto record = HistoryAt(horse.history, i);
        if (!record || !IsSoundRecord(*record)) return "history record " + std::to_string(i + 1) + " is not sound";
    }
    return std::nullopt;
}

std::string HorseWhere(int index) { return "horse " + std::to_string(index) + ": "; }

bool IsSlotCharacter(char c) { return c >= kBase75MinusOne && c <= 'z'; }

// The line without its break (a Windows line break is accepted too); nothing
// when the text is not exactly one line of slot characters.
std::optional<std::string_view> SingleLine(std::string_view text, std::string& why) {
    if (text.empty() || text.back() != '\n') {
        why = "the file does not end with a line break";
        return std::nullopt;
    }
    text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsSlotCharacter(text[i])) {
            why = "character " + std::to_string(i + 1) + " is not a slot character";
            return std::nullopt;
        }
    }
    return text;
}

void ReadHorse(Reader& reader, HorseRecord& horse, int index, const RestoreLooks& restoreLooks) {
    const auto marker = reader.Take(1, "a horse's marker");
    int length = 0;
    reader.Int("length", kLengthWidth, 0, Base75Max(kLengthWidth), length);
    if (!reader.Ok()) return;
    horse = HorseRecord{};
    if ((*marker)[0] == kEmpty) {
        reader.Take(static_cast<size_t>(length), "an empty slot's filler");
        return;
    }
    if ((*marker)[0] != kOccupied) {
        reader.Fail("marker \"" + std::string(*marker) + "\" is neither \"o\" nor \"x\"");
        return;
    }
    if (static_cast<size_t>(length) < kHorsePayloadFixedLength) {
        reader.Fail("payload length " + std::to_string(length) + " is shorter than a horse");
        return;
    }
    const size_t before = reader.Position();
    HorseFields(reader, horse);
    if (!reader.Ok()) return;
    const auto history = reader.Take(static_cast<size_t>(length) - (reader.Position() - before), "a history");
    if (!history) return;
    horse.history = std::string(*history);
    if (const auto fault = HorseFault(horse, index)) {
        reader.Fail(*fault);
        return;
    }
    if (!restoreLooks(horse)) reader.Fail("its owner and name index name no horse");
}

}  // namespace

// ---------------------------------------------------------------- Base75Text

void AppendBase75(std::string& out, int64_t value, int width) {
    if (width == 1 && value == -1) {
        out += kBase75MinusOne;
        return;
    }
    for (int i = width - 1; i >= 0; --i) {
        const int64_t place = Base75Max(i) + 1;
        const int64_t digit = value / place;
        value %= place;
        out += digit > kBase75 - 1 ? 'z' : static_cast<char>(kBase75Zero + digit);
    }
}

std::string Base75Text(int64_t value, int width) {
    std::string text;
    AppendBase75(text, value, width);
    return text;
}

int64_t ReadBase75(std::string_view digits) {
    int64_t value = 0;
    for (const char c : digits) value = value * kBase75 + (c - kBase75Zero);
    return value;
}

// ---------------------------------------------------------------- the player's name

std::optional<std::string> EncodeNameField(std::string_view name) {
    const std::vector<std::string> characters = utf8::Split(name);
    if (characters.size() > static_cast<size_t>(kNameCharacters)) return std::nullopt;
    std::string field;
    for (const std::string& character : characters) {
        const auto code = CharacterCode(character);
        if (!code) return std::nullopt;
        for (int shift = 12; shift >= 0; shift -= 4) field += kHexDigits[(*code >> shift) & 0xF];
    }
    field.resize(kNameFieldLength, '0');
    return field;
}

bool IsStorableName(std::string_view name) { return EncodeNameField(name).has_value(); }

std::optional<std::string> DecodeNameField(std::string_view field) {
    if (field.size() != kNameFieldLength) return std::nullopt;
    std::string name;
    for (size_t g = 0; g < kNameFieldLength; g += kHexGroup) {
        const auto code = ReadHexGroup(field.substr(g, kHexGroup));
        if (!code) return std::nullopt;
        if (*code == 0) continue;
        const auto character = CharacterOfCode(*code);
        if (!character) return std::nullopt;
        name += *character;
    }
    return name;
}

// ---------------------------------------------------------------- slot files

int SlotChecksum(std::string_view sections) {
    int64_t sum = 0;
    for (const char c : sections) sum += c - kChecksumOffset;
    return static_cast<int>(sum % kChecksumModulus);
}

SlotResult FormatSlot(const WorldState& world, Rng& rng, std::string& text, const HorseProgress& progress) {
    text.clear();
    std::string out;
    out.reserve(kSlotHeadLength + kSpareSectionLength + kHorseCount * 64);
    Writer writer(out);
    Header(writer, world);
    const auto name = EncodeNameField(world.jockeys[kPlayerJockey].name);
    if (!name) return SlotResult::Failed("the player's name cannot be stored in the code page");
    out += *name;
    for (const JockeyRecord& jockey : world.jockeys) JockeyCounters(writer, jockey);
    SpareValues(writer, world.spareTable);
    if (!writer.Error().empty()) return SlotResult::Failed(writer.Error());

    std::string payload;
    for (int i = 0; i < kHorseCount; ++i) {
        const HorseRecord& horse = world.horses[static_cast<size_t>(i)];
        if (IsEmpty(horse)) {
            // The filler carries nothing; it only keeps two saves of one game apart.
            const int length = kFillerMinLength + rng.Below(kFillerLengthSpread);
            out += kEmpty;
            AppendBase75(out, length, kLengthWidth);
            for (int k = 0; k < length; ++k) AppendBase75(out, rng.Below(kFillerDigitSpread), 1);
        } else {
            payload.clear();
            Writer horseWriter(payload);
            HorseFields(horseWriter, horse);
            if (const auto fault = HorseFault(horse, i)) horseWriter.Fail(*fault);
            payload += horse.history;
            if (!FitsBase75(static_cast<int64_t>(payload.size()), kLengthWidth))
                horseWriter.Fail("the history is too long for the file");
            if (!horseWriter.Error().empty()) return SlotResult::Failed(HorseWhere(i) + horseWriter.Error());
            out += kOccupied;
            AppendBase75(out, static_cast<int64_t>(payload.size()), kLengthWidth);
            out += payload;
        }
        if (progress) progress(i);
    }
    AppendBase75(out, SlotChecksum(out), static_cast<int>(kChecksumLength));
    out += '\n';
    text = std::move(out);
    return {};
}

SlotResult ParseSlot(std::string_view text, WorldState& world, const RestoreLooks& restoreLooks,
                     const HorseProgress& progress) {
    std::string why;
    const auto line = SingleLine(text, why);
    if (!line) return SlotResult::Failed(why);
    if (line->size() < kSlotHeadLength + kSpareSectionLength + kChecksumLength)
        return SlotResult::Failed("the file is too short");
    const std::string_view sections = line->substr(0, line->size() - kChecksumLength);
    if (ReadBase75(line->substr(sections.size())) != SlotChecksum(sections))
        return SlotResult::Failed("the checksum does not match");

    // Everything is read into a copy first, so a failure leaves the world as it was.
    auto staged = std::make_unique<WorldState>(world);
    Reader reader(sections);
    Header(reader, *staged);
    if (const auto field = reader.Take(kNameFieldLength, "the player's name")) {
        const auto name = DecodeNameField(*field);
        if (name) staged->jockeys[kPlayerJockey].name = *name;
        else reader.Fail("the player's name is not a name of the code page");
    }
    for (JockeyRecord& jockey : staged->jockeys) JockeyCounters(reader, jockey);
    SpareValues(reader, staged->spareTable);
    if (!reader.Ok()) return SlotResult::Failed(reader.Error());

    for (int i = 0; i < kHorseCount; ++i) {
        ReadHorse(reader, staged->horses[static_cast<size_t>(i)], i, restoreLooks);
        if (!reader.Ok()) return SlotResult::Failed(HorseWhere(i) + reader.Error());
        if (progress) progress(i);
    }
    if (reader.Position() != sections.size())
        return SlotResult::Failed(std::to_string(sections.size() - reader.Position()) +
                                  " characters follow the last horse");
    world = std::move(*staged);
    return {};
}

std::string DescribeSlotHead(std::string_view head, int slot) {
    if (head.size() < kSlotHeadLength) return {};
    head = head.substr(0, kSlotHeadLength);
    for (const char c : head)
        if (!IsSlotCharacter(c)) return {};
    const auto name = DecodeNameField(head.substr(kHeaderLength, kNameFieldLength));
    const int64_t year = ReadBase75(head.substr(0, 2));
    const int64_t month = ReadBase75(head.substr(2, 1));
    const int64_t week = ReadBase75(head.substr(3, 2));
    constexpr size_t kCareerWinsAt = 10;  // within the jockey record
    const int64_t wins =
        ReadBase75(head.substr(kHeaderLength + kNameFieldLength + kPlayerJockey * kJockeyRecordLength + kCareerWinsAt, 4));
    if (!name || year < 0 || month < 0 || week < 0 || wins < 0) return {};
    // The list has room for two digits of a year, two of a month and one of a week.
    const std::string monthText = InEnglish() && month >= 1 && month <= 12 ? ShortMonthWord(static_cast<int>(month))
                                                                           : std::to_string(month).substr(0, 2);
    return Fill(Tr("[File{1}]{2}　{3}年目{4}月{5}週　通算 {6}勝"),
                {std::to_string(slot + 1), InEnglish() ? utf8::HalfWidthAscii(*name) : *name, std::to_string(year).substr(0, 2), monthText,
                 std::to_string(week).substr(0, 1), std::to_string(wins)});
}

}  // namespace qr
