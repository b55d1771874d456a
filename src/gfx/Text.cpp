#include "gfx/Text.h"

#include "util/Utf8.h"

namespace qr {

namespace {

constexpr Pixel kOutlineGrey = Rgb(85, 85, 85);
constexpr double kSpacedPoints = 12;
constexpr int kSpacedCell = 20;

// A size-12 glyph never reaches back over a whole cell, so once the cells
// pass the right edge the rest of the text cannot show.
bool PastRightEdge(const Surface& dst, long long cellX) {
    return cellX > static_cast<long long>(dst.Width()) + kSpacedCell;
}

// side x side copies at (x + i mod side, y + i div side), i = 0 .. side² - 1.
void PrintBlock(Font& font, Surface& dst, std::string_view text, double points, Pixel colour, int x, int y,
                int side) {
    for (int i = 0; i < side * side; ++i) font.Print(dst, text, points, colour, x + i % side, y + i / side);
}

}  // namespace

void PrintOutlined(Font& font, Surface& dst, std::string_view text, double points, int x, int y) {
    PrintBlock(font, dst, text, points, kBlack, x, y, 3);
    font.Print(dst, text, points, kWhite, x + 1, y + 1);
}

void PrintHeavyOutlined(Font& font, Surface& dst, std::string_view text, double points, int x, int y) {
    PrintBlock(font, dst, text, points, kBlack, x, y, 5);
    PrintBlock(font, dst, text, points, kOutlineGrey, x + 1, y + 1, 3);
    font.Print(dst, text, points, kWhite, x + 2, y + 2);
}

void PrintSpaced(Font& font, Surface& dst, std::string_view text, Pixel colour, int x, int y) {
    long long cellX = x;
    for (const std::string& character : utf8::Split(text)) {
        if (PastRightEdge(dst, cellX)) break;
        font.Print(dst, character, kSpacedPoints, colour, static_cast<int>(cellX), y);
        cellX += kSpacedCell;
    }
}

void PrintSpacedWords(Font& font, Surface& dst, std::string_view text, Pixel colour, int x, int y) {
    long long cellX = x;
    std::string word;
    const auto printWord = [&] {
        if (word.empty()) return;
        if (!PastRightEdge(dst, cellX)) font.Print(dst, word, kSpacedPoints, colour, static_cast<int>(cellX), y);
        cellX += font.TextWidth(word, kSpacedPoints);
        word.clear();
    };
    for (const std::string& character : utf8::Split(text)) {
        // Half-width: the one-byte characters, ASCII.
        if (character.size() == 1) {
            word += character;
            continue;
        }
        printWord();
        if (PastRightEdge(dst, cellX)) break;
        font.Print(dst, character, kSpacedPoints, colour, static_cast<int>(cellX), y);
        cellX += kSpacedCell;
    }
    printWord();
}

}  // namespace qr
