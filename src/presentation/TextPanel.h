#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/Surface.h"

// The tutorial's two drawing helpers: the grey text panel that opens from
// its middle, types its lines in and folds away again, and the blinking red
// frame that points at what a page explains.

namespace qr {

class Game;

// The panel: 484 x 184 pixels, six lines of 24 characters. A page whose
// subject leaves no room for that takes a narrower panel of shorter lines.
inline constexpr int kPanelWidth = 484;
inline constexpr int kPanelHeight = 184;
inline constexpr int kPanelLines = 6;
inline constexpr int kPanelLineLength = 24;
inline constexpr int kPanelCell = 20;  // pixels a character
inline constexpr double kPanelPoints = 12;  // the size its lines are printed at
// The width of a panel whose lines hold `columns` characters: 484 for 24.
constexpr int PanelWidth(int columns) { return kPanelCell * columns + 4; }
// The height of a panel of `rows` lines (6, 4 or 2, so that it opens and
// folds in whole pixels): 184 for 6; a shorter one ends as far below its lines.
constexpr int PanelHeight(int rows) { return kPanelHeight - kPanelCell * (kPanelLines - rows); }
// The "Next" button the panel shows once it has opened.
inline constexpr int kPanelNextButton = 18;

struct TextPanelState {
    std::vector<std::string> lines;  // as printed, from the top
    int x = 0;
    int y = 0;
    int phase = 0;  // passes of the opening or closing so far
    int columns = kPanelLineLength;
    int rows = kPanelLines;
    int indent = 0;  // pixels the lines stand in from where a character's cell begins
};

struct BlinkState {
    int phase = 0;
    Surface snapshot;  // the window without the frame, which the fast blink puts back
};

enum class PanelMode {
    Open,    // one pass of opening and typing; done after nine, with "Next" shown
    Close,   // one pass of folding away; done after six, the background restored
    Redraw,  // the open panel drawn again at once; always done
};

// The page text for the panel from up to six lines of up to `columns`
// characters: each line padded to the panel's width with ideographic spaces.
std::string PanelText(const std::vector<std::string_view>& lines, int columns = kPanelLineLength);

// Keeps the panel's text, its top-left corner, its line length and its
// number of lines for the passes that follow. Line i of the text is its
// characters c i .. c i + c - 1, c = columns.
void StorePanel(Game& game, std::string_view text, int x, int y, int columns = kPanelLineLength,
                int rows = kPanelLines);
// The same for words (a translation) already broken into lines, which
// stand in from the panel's edges as the cells' own margins keep Japanese.
void StorePanelWords(Game& game, std::vector<std::string> lines, int x, int y, int columns = kPanelLineLength,
                     int rows = kPanelLines);

// Room for words on a line of the panel: its characters' cells less the margins.
inline constexpr int kPanelWordsIndent = 6;
constexpr int PanelWordsWidth(int columns) { return kPanelCell * columns - 2 * kPanelWordsIndent; }

// One pass of the panel in `mode` (its state is game.tutorial.panel); true
// when the mode's work is done. The background it restores is picTEMP's.
bool TextPanel(Game& game, PanelMode mode);

// The red frame round (x1, y1)-(x2, y2), one pass of its blinking (its
// state is game.tutorial.blink). Slow: on for ten passes, then the area is
// restored from picTEMP and stays off for ten. Fast: on and off on every
// pass, off being the whole window put back from the snapshot. True when the
// pass drew anything; the caller shows it.
bool BlinkBox(Game& game, int x1, int y1, int x2, int y2, bool fast);

}  // namespace qr
