#include "gfx/Colours.h"

#include <array>
#include <string_view>

namespace qr {

namespace {

template <size_t N>
Pixel Lookup(const std::array<Pixel, N>& table, int index) {
    return index >= 0 && static_cast<size_t>(index) < N ? table[static_cast<size_t>(index)] : kBlack;
}

constexpr std::array<Pixel, 16> kPalette = {
    Rgb(0, 0, 0),       Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
    Rgb(128, 0, 0),     Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
    Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255),
};

constexpr std::array<Pixel, 8> kBrackets = {
    Rgb(255, 255, 255), Rgb(0, 0, 0),     Rgb(255, 0, 0),   Rgb(0, 0, 255),
    Rgb(255, 255, 0),   Rgb(0, 128, 0),   Rgb(255, 165, 0), Rgb(255, 20, 147),
};

// One palette number per bracket, written as hexadecimal digits: black text
// on the white and yellow brackets, white on the rest.
constexpr std::string_view kBracketTextDigits = "0fff0fff";

constexpr std::array<Pixel, 14> kSilks = {
    Rgb(255, 255, 255), Rgb(0, 0, 0),       Rgb(255, 0, 0),     Rgb(0, 0, 255),   Rgb(255, 255, 0),
    Rgb(0, 160, 0),     Rgb(128, 0, 192),   Rgb(255, 128, 255), Rgb(0, 255, 255), Rgb(128, 96, 0),
    Rgb(160, 0, 0),     Rgb(192, 128, 255), Rgb(160, 160, 160), Rgb(255, 160, 0),
};

int HexDigit(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }

}  // namespace

Pixel PaletteColour(int number) { return Lookup(kPalette, number); }

Pixel BracketColour(int bracket) { return Lookup(kBrackets, bracket); }

Pixel BracketTextColour(int bracket) {
    // A bracket outside 0..7 is framed in black, so its text is white to stay readable.
    if (bracket < 0 || static_cast<size_t>(bracket) >= kBracketTextDigits.size()) return PaletteColour(15);
    return PaletteColour(HexDigit(kBracketTextDigits[static_cast<size_t>(bracket)]));
}

Pixel SilksColour(int index) { return Lookup(kSilks, index); }

}  // namespace qr
