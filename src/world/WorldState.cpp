/*
 * Converts a horse's race history between its text form, back-to-back 17-digit records, and
 * HistoryRecord values. Formatting fills a string of zeros and writes each field, zero-padded, at
 * its fixed offset. Parsing checks the length and that every character is a digit before reading
 * the fields back. Indexed access slices the history at multiples of the record length, and
 * appending adds one formatted record.
 */
#include "world/WorldState.h"

#include <algorithm>

namespace qr {

namespace {

// Width in digits of each history field, in record order.
struct HistoryField {
    size_t offset;
    size_t width;
};
// Each offset is the previous offset plus its width: 0+5=5, 5+2=7, 7+2=9, 9+2=11, 11+2=13, and
// 13+4=17 equals kHistoryRecordLength.
constexpr HistoryField kRaceCodeField{0, 5};
constexpr HistoryField kPlaceField{5, 2};
constexpr HistoryField kPopularityField{7, 2};
constexpr HistoryField kJockeyField{9, 2};
constexpr HistoryField kRunnersField{11, 2};
constexpr HistoryField kTimeField{13, 4};

// The value is clamped to 0..10^width-1 and written right to left, so every digit of the field is
// written. With width 2, place 3 becomes "03" and 150 becomes "99".
void WriteDigits(std::string& out, HistoryField field, long long value) {
    long long largest = 1;
    for (size_t i = 0; i < field.width; ++i) largest *= 10;
    value = std::clamp(value, 0LL, largest - 1);
    // Counting down with `i-- > 0` visits width-1 down to 0 without the unsigned index wrapping.
    for (size_t i = field.width; i-- > 0;) {
        out[field.offset + i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// Does no checks of its own, so it relies on the caller having confirmed 17 decimal digits.
int ReadDigits(std::string_view text, HistoryField field) {
    int value = 0;
    for (size_t i = 0; i < field.width; ++i) value = value * 10 + (text[field.offset + i] - '0');
    return value;
}

}  // namespace

std::string_view RunningStyleName(int style) {
    static constexpr std::string_view kNames[kStyleCount] = {"逃げ", "先行", "差し", "追込"};
    // A style outside 0..3 gives an empty view.
    return style >= 0 && style < kStyleCount ? kNames[style] : std::string_view{};
}

std::string FormatHistoryRecord(const HistoryRecord& record) {
    // The string is pre-sized so that every field offset exists before WriteDigits indexes it.
    std::string text(kHistoryRecordLength, '0');
    WriteDigits(text, kRaceCodeField, record.raceCode);
    WriteDigits(text, kPlaceField, record.place);
    WriteDigits(text, kPopularityField, record.popularity);
    WriteDigits(text, kJockeyField, record.jockey);
    WriteDigits(text, kRunnersField, record.runners);
    WriteDigits(text, kTimeField, record.finishTime);
    return text;
}

std::optional<HistoryRecord> ParseHistoryRecord(std::string_view text) {
    // The length check comes first so ReadDigits can never read past the end.
    if (text.size() != kHistoryRecordLength) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    HistoryRecord record;
    record.raceCode = ReadDigits(text, kRaceCodeField);
    record.place = ReadDigits(text, kPlaceField);
    record.popularity = ReadDigits(text, kPopularityField);
    record.jockey = ReadDigits(text, kJockeyField);
    record.runners = ReadDigits(text, kRunnersField);
    record.finishTime = ReadDigits(text, kTimeField);
    return record;
}

std::string_view HistoryRecordText(std::string_view history, int i) {
    // HistoryCount rounds down, so a trailing partial record can't be reached.
    if (i < 0 || i >= HistoryCount(history)) return {};
    return history.substr(static_cast<size_t>(i) * kHistoryRecordLength, kHistoryRecordLength);
}

std::optional<HistoryRecord> HistoryAt(std::string_view history, int i) {
    const std::string_view text = HistoryRecordText(history, i);
    if (text.empty()) return std::nullopt;
    return ParseHistoryRecord(text);
}

std::optional<HistoryRecord> LastHistory(std::string_view history) {
    // With an empty history the index is -1, which is out of range, so the result is nullopt.
    return HistoryAt(history, HistoryCount(history) - 1);
}

void AppendHistory(std::string& history, const HistoryRecord& record) {
    history += FormatHistoryRecord(record);
}

}  // namespace qr
