#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/Font.h"
#include "gfx/Surface.h"

namespace qr {

// Titles and labels that must read on any picture: nine black copies in a
// 3 x 3 block around one white copy at (x + 1, y + 1).
void PrintOutlined(Font& font, Surface& dst, std::string_view text, double points, int x, int y);

// The video room's title and the race name: 25 black copies (5 x 5), nine
// grey (85, 85, 85) copies from (x + 1, y + 1), one white at (x + 2, y + 2).
void PrintHeavyOutlined(Font& font, Surface& dst, std::string_view text, double points, int x, int y);

inline constexpr int kSpacedCellWidth = 20;

// Size 12, character n (from 1) in its own 20-pixel cell at x + 20 (n - 1),
// so digits and labels line up in columns whatever their width.
void PrintSpaced(Font& font, Surface& dst, std::string_view text, Pixel colour, int x, int y);

// PrintSpaced for running text: a run of half-width characters is printed
// as one word at its own width ("Race Start", not "R a c e  S t a r t"),
// and the next character's cell follows it.
void PrintSpacedWords(Font& font, Surface& dst, std::string_view text, Pixel colour, int x, int y);

// The width PrintSpacedWords gives text: its words at their own width, each
// other character in a 20-pixel cell.
int SpacedWordsWidth(Font& font, std::string_view text);

// How wide a line is, in pixels, as the text will be printed.
using TextMeasure = std::function<int(std::string_view)>;

// What becomes of a word wider than a whole line: cut between characters
// where it reaches the edge, or kept whole on a line of its own.
enum class LongWords { Cut, Keep };

// Running text broken into lines no wider than maxWidth: between words and
// at each "\n". Spaces at a break are dropped.
std::vector<std::string> WrapToWidth(std::string_view text, int maxWidth, const TextMeasure& width,
                                     LongWords longWords = LongWords::Cut);

// A rectangle of the window: right and bottom are the first pixels outside it.
struct TextBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A line of text where a dialog prints it (its cell's top left at x, y) and
// the box it has to stay inside, so that a layout can be checked in any language.
struct PlacedText {
    std::string text;
    double points = 12;
    int x = 0, y = 0;
    TextBox box;
};

// A description of each text that leaves its box; empty when all fit.
std::vector<std::string> TextsOutsideTheirBoxes(Font& font, const std::vector<PlacedText>& texts);

}  // namespace qr
