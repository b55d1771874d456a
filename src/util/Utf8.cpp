/*
 * Converts between UTF-8 bytes and code points, and builds the game's text operations on that:
 * counting, cutting, splitting, width conversion, script detection and text-box editing. Each
 * operation decodes the whole string into code points, works on those and encodes them back. As a
 * result, a malformed byte comes out as U+FFFD in any text that passes through.
 */
#include "util/Utf8.h"

namespace qr::utf8 {

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        // The lead byte's high bits give the sequence length and its payload bits. A stray
        // continuation byte, or a lead of 0xF8 or above, is replaced and skipped.
        if (lead < 0x80) { cp = lead; }
        else if ((lead & 0xE0) == 0xC0) { cp = lead & 0x1F; extra = 1; }
        else if ((lead & 0xF0) == 0xE0) { cp = lead & 0x0F; extra = 2; }
        else if ((lead & 0xF8) == 0xF0) { cp = lead & 0x07; extra = 3; }
        else { out.push_back(U'\uFFFD'); ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // A sequence cut short by the end of the text, or by a byte without 10 in its top
            // bits, gives U+FFFD for the lead byte only. Decoding resumes at the very next byte,
            // so a valid character right after it is kept.
            if (i + k >= text.size()) { ok = false; break; }
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) { out.push_back(U'\uFFFD'); ++i; continue; }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string Encode(const std::vector<char32_t>& codePoints) {
    std::string out;
    for (char32_t cp : codePoints) out += Encode(cp);
    return out;
}

size_t Length(std::string_view text) { return Decode(text).size(); }

std::string Substr(std::string_view text, size_t start, size_t count) {
    const auto cps = Decode(text);
    if (start >= cps.size()) return {};
    // A count of npos, or one running past the end, stops at the last character; a start at or
    // past the end gives an empty string.
    const size_t end = (count == std::string_view::npos || start + count > cps.size()) ? cps.size() : start + count;
    return Encode(std::vector<char32_t>(cps.begin() + static_cast<long>(start), cps.begin() + static_cast<long>(end)));
}

std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> out;
    for (char32_t cp : Decode(text)) out.push_back(Encode(cp));
    return out;
}

std::string HalfWidthForms(std::string_view text) {
    constexpr char32_t kFirstFullWidth = U'！', kLastFullWidth = U'～';  // "!" .. "~" moved up by 0xFEE0
    constexpr char32_t kFullWidthOffset = U'！' - U'!';
    std::vector<char32_t> out = Decode(text);
    for (char32_t& c : out) {
        // The full-width block U+FF01..U+FF5E sits 0xFEE0 above ASCII, so Ｓ (U+FF33) becomes S
        // (U+0053).
        if (c >= kFirstFullWidth && c <= kLastFullWidth) c -= kFullWidthOffset;
        else if (c == U'　') c = U' ';
    }
    return Encode(out);
}

std::string FullWidthDigits(long long value) {
    // The full-width minus goes before the digits of the magnitude.
    if (value < 0) return "－" + FullWidthDigits(-value);
    std::string digits = std::to_string(value);
    std::string out;
    for (char d : digits) out += Encode(U'０' + static_cast<char32_t>(d - '0'));
    return out;
}

bool HoldsJapanese(std::string_view text) {
    for (char32_t c : Decode(text)) {
        const bool punctuationOrKana = c >= 0x3000 && c <= 0x30FF;
        const bool kanji = c >= 0x3400 && c <= 0x9FFF;
        const bool fullWidthForm = c >= 0xFF00 && c <= 0xFFEF;
        if (punctuationOrKana || kanji || fullWidthForm) return true;
    }
    return false;
}

void AppendTyped(std::string& text, std::string_view typed, size_t maxLength) {
    size_t length = Length(text);
    for (char32_t c : Decode(typed)) {
        // Characters past maxLength are skipped rather than ending the loop, so control characters
        // and overflow alike are dropped. The limit counts the characters already in text.
        if (c < 0x20 || c == 0x7F || length >= maxLength) continue;
        text += Encode(c);
        ++length;
    }
}

void EraseLast(std::string& text) {
    auto points = Decode(text);
    if (points.empty()) return;
    points.pop_back();
    text = Encode(points);
}

}  // namespace qr::utf8
