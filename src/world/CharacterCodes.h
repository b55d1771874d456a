#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game's character codes are those of its save files: the Japanese code
// page CP932, one byte for ASCII and half-width katakana, two for the rest.
// Game text itself is UTF-8; these convert between the two.

namespace qr {

// The code of one character (one or two bytes, as a number), when it reads
// back as the same character. Several characters share a code (a wave dash
// and a full-width tilde, for one); those that would come back as another
// have none.
std::optional<unsigned> CharacterCode(const std::string& character);

// The character of a code, or nothing for a code of no character.
std::optional<std::string> CharacterOfCode(unsigned code);

// The codes of a text's characters in order: texts sorted by these compare
// character by character by their codes, so "ハーツ" (the long-vowel mark is
// 815B) comes before "ハツ" (ツ is 8363), unlike their UTF-8 bytes. A
// character without a code sorts after every one that has one.
std::vector<uint32_t> CharacterCodes(std::string_view text);

}  // namespace qr
