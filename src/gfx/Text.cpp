/*
 * Draws text in three styles on top of Font::Print, and lays text out. The outlined styles print
 * shifted copies in black (and grey) and then one white copy, so each later print covers the
 * earlier ones. The spaced styles walk the UTF-8 characters and move a cell position on by 20
 * pixels per character, or by the font's measured width for runs of one-byte characters;
 * SpacedWordsWidth does the same sums without drawing. WrapToWidth splits at "\n" and fills each
 * paragraph's lines greedily with the caller's measure. TextsOutsideTheirBoxes compares each
 * text's measured extent with its box.
 */
#include "gfx/Text.h"

#include "util/Utf8.h"

namespace qr {

namespace {

constexpr Pixel kOutlineGrey = Rgb(85, 85, 85);
constexpr double kSpacedPoints = 12;
// kSpacedCellWidth is 20, so character n's cell starts at x + 20 (n - 1).
constexpr int kSpacedCell = kSpacedCellWidth;

// A size-12 glyph never reaches back over a whole cell, so once the cells
// pass the right edge the rest of the text cannot show.
bool PastRightEdge(const Surface& dst, long long cellX) {
    // On a 640-wide surface a cell at 660 is still printed and one at 661 stops the text.
    return cellX > static_cast<long long>(dst.Width()) + kSpacedCell;
}

// side x side copies at (x + i mod side, y + i div side), i = 0 .. side² - 1.
void PrintBlock(Font& font, Surface& dst, std::string_view text, double points, Pixel colour, int x, int y,
                int side) {
    // With side 3 the offsets run (0, 0), (1, 0), (2, 0), (0, 1) … (2, 2): nine prints, so the
    // cost grows with the square of side.
    for (int i = 0; i < side * side; ++i) font.Print(dst, text, points, colour, x + i % side, y + i / side);
}

}  // namespace

void PrintOutlined(Font& font, Surface& dst, std::string_view text, double points, int x, int y) {
    PrintBlock(font, dst, text, points, kBlack, x, y, 3);
    // Printed last so that it lands on the centre of the black block and covers it.
    font.Print(dst, text, points, kWhite, x + 1, y + 1);
}

void PrintHeavyOutlined(Font& font, Surface& dst, std::string_view text, double points, int x, int y) {
    PrintBlock(font, dst, text, points, kBlack, x, y, 5);
    // The grey block's offsets 1..3 lie inside the black block's 0..4, and the white copy at 2 is
    // the centre of both.
    PrintBlock(font, dst, text, points, kOutlineGrey, x + 1, y + 1, 3);
    font.Print(dst, text, points, kWhite, x + 2, y + 2);
}

void PrintSpaced(Font& font, Surface& dst, std::string_view text, Pixel colour, int x, int y) {
    // Held as long long so that the 20-pixel steps are summed without int overflow.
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
        // The position moves on even when the word was past the edge; the edge check at the next
        // cell then ends the loop.
        cellX += font.TextWidth(word, kSpacedPoints);
        word.clear();
    };
    for (const std::string& character : utf8::Split(text)) {
        // Half-width: the one-byte characters, ASCII.
        if (character.size() == 1) {
            word += character;
            continue;
        }
        // The waiting word is printed first, so it comes before this character's cell.
        printWord();
        if (PastRightEdge(dst, cellX)) break;
        font.Print(dst, character, kSpacedPoints, colour, static_cast<int>(cellX), y);
        cellX += kSpacedCell;
    }
    // A run of one-byte characters at the end of the text is still waiting here.
    printWord();
}

int SpacedWordsWidth(Font& font, std::string_view text) {
    int width = 0;
    std::string word;
    for (const std::string& character : utf8::Split(text)) {
        if (character.size() == 1) {
            word += character;
            continue;
        }
        // For "ab", one multi-byte character and "c", the width is TextWidth("ab") + 20 +
        // TextWidth("c"). Unlike PrintSpacedWords, nothing stops at an edge.
        width += font.TextWidth(word, kSpacedPoints) + kSpacedCell;
        word.clear();
    }
    return width + font.TextWidth(word, kSpacedPoints);
}

namespace {

// Breaks one paragraph (no "\n") into lines.
void WrapParagraph(std::string_view paragraph, int maxWidth, const TextMeasure& width, LongWords longWords,
                   std::vector<std::string>& lines) {
    std::string line;
    const auto addWord = [&](const std::string& word) {
        const std::string joined = line.empty() ? word : line + " " + word;
        // A word is always taken onto an empty line, so under Keep a word wider than maxWidth gets
        // a line of its own.
        if (line.empty() || width(joined) <= maxWidth) {
            line = joined;
        } else {
            lines.push_back(line);
            line = word;
        }
        // Cut pushes the longest prefix that fits, at least one character, until the rest fits or
        // is one character long. With maxWidth 30 and 10-pixel characters, a 7-character word
        // gives lines of 3 and 3 and leaves 1.
        while (longWords == LongWords::Cut && utf8::Length(line) > 1 && width(line) > maxWidth) {
            size_t fit = 1;
            while (fit + 1 < utf8::Length(line) && width(utf8::Substr(line, 0, fit + 1)) <= maxWidth) ++fit;
            lines.push_back(utf8::Substr(line, 0, fit));
            line = utf8::Substr(line, fit);
        }
    };
    size_t start = 0;
    // Because of <=, the piece after a trailing space is still visited; empty pieces from repeated
    // spaces are skipped below. The loop ends when start reaches size + 1.
    while (start <= paragraph.size()) {
        const size_t space = paragraph.find(' ', start);
        const size_t end = space == std::string_view::npos ? paragraph.size() : space;
        if (end > start) addWord(std::string(paragraph.substr(start, end - start)));
        start = end + 1;
    }
    // The last line is always pushed, so an empty paragraph, such as the one between two "\n",
    // still gives one empty line.
    lines.push_back(line);
}

}  // namespace

std::vector<std::string> WrapToWidth(std::string_view text, int maxWidth, const TextMeasure& width,
                                     LongWords longWords) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t newline = text.find('\n', start);
        WrapParagraph(text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start),
                      maxWidth, width, longWords, lines);
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return lines;
}

std::vector<std::string> TextsOutsideTheirBoxes(Font& font, const std::vector<PlacedText>& texts) {
    const auto describe = [](const TextBox& b) {
        std::string text(1, '(');
        text.append(std::to_string(b.left)).append(", ").append(std::to_string(b.top)).append(")-(");
        return text.append(std::to_string(b.right)).append(", ").append(std::to_string(b.bottom)).append(")");
    };
    std::vector<std::string> outside;
    for (const PlacedText& t : texts) {
        // Right and bottom are the first pixels outside, as in TextBox: x plus the text's width, y
        // plus the line height.
        const TextBox drawn{t.x, t.y, t.x + font.TextWidth(t.text, t.points), t.y + font.LineHeight(t.points)};
        const TextBox& box = t.box;
        // A text that ends exactly on the box's right or bottom edge still counts as inside.
        if (drawn.left >= box.left && drawn.top >= box.top && drawn.right <= box.right && drawn.bottom <= box.bottom)
            continue;
        std::string line(1, '"');
        line.append(t.text).append("\" covers ").append(describe(drawn)).append(", its box is ").append(describe(box));
        outside.push_back(std::move(line));
    }
    return outside;
}

}  // namespace qr
