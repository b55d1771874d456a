#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qr::utf8 {

// Game text is UTF-8; a "character" is one code point.

// Decodes text into code points; a malformed byte becomes U+FFFD.
std::vector<char32_t> Decode(std::string_view text);
std::string Encode(char32_t codePoint);
std::string Encode(const std::vector<char32_t>& codePoints);

// Number of characters.
size_t Length(std::string_view text);

// Characters [start, start + count) as in Mid$: start is 0-based here.
std::string Substr(std::string_view text, size_t start, size_t count = std::string_view::npos);

// Each character as its own string, in order.
std::vector<std::string> Split(std::string_view text);

// Text boxes: appends what was typed, character by character, leaving out
// control characters and stopping at maxLength characters; removes the last character.
void AppendTyped(std::string& text, std::string_view typed, size_t maxLength);
void EraseLast(std::string& text);

// Full-width digits "０１２３４５６７８９" for a non-negative number.
std::string FullWidthDigits(long long value);

// The full-width forms of ASCII (letters, digits, marks: "Ｓａｍ！") and the
// full-width blank as their half-width selves ("Sam!"); every other
// character, kana and kanji among them, as it is.
std::string HalfWidthForms(std::string_view text);

// Whether the text holds Japanese script: kana, kanji, the ideographic space
// and punctuation, or the full-width forms.
bool HoldsJapanese(std::string_view text);

}  // namespace qr::utf8
