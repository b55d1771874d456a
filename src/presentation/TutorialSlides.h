#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/Tutorial.h"

// Chapters 1 and 2 of the tutorial: pages of text typed into the panel, over
// the menu's background (chapter 1 and the start of chapter 2) or over
// pictures of the game's own screens, Data/T_2_01.dat .. T_2_13.dat, with a
// red frame blinking round the part a page explains.

namespace qr {

class Game;

struct FrameRect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool Empty() const { return x2 <= x1 || y2 <= y1; }
};

// Where the panel stands: over the middle of the screen, higher and to the
// right, on the left, low, clear of what the upper half shows, or at the top,
// clear of what the lower half shows.
inline constexpr int kPanelMiddleX = 78, kPanelMiddleY = 148;
inline constexpr int kPanelHighX = 150, kPanelHighY = 70;
inline constexpr int kPanelLeftX = 10, kPanelLeftY = 148;
inline constexpr int kPanelLowX = 78, kPanelLowY = 294;
inline constexpr int kPanelTopX = 78, kPanelTopY = 4;
struct PanelPlace {
    int x = kPanelMiddleX;
    int y = kPanelMiddleY;
};
inline constexpr PanelPlace kMiddle{kPanelMiddleX, kPanelMiddleY};
inline constexpr PanelPlace kHigh{kPanelHighX, kPanelHighY};
inline constexpr PanelPlace kLeft{kPanelLeftX, kPanelLeftY};
inline constexpr PanelPlace kLow{kPanelLowX, kPanelLowY};
inline constexpr PanelPlace kTop{kPanelTopX, kPanelTopY};

struct SlidePage {
    int picture = 0;  // 1..13: this screen's picture first; 0: what is shown stays
    PanelPlace place;
    std::string_view text;  // wrapped into the panel's lines; "\n" starts a new line
    FrameRect frame{};      // blinks while the page is shown; empty: none
    int columns = kPanelLineLength;  // characters a line: fewer for a narrower panel
    int rows = kPanelLines;          // lines: fewer for a lower panel
};

inline constexpr int kTutorialPictures = 13;
// "Data/T_2_01.dat" .. "Data/T_2_13.dat".
std::string TutorialPicture(int number);

// The pages of chapter 1 or 2.
std::span<const SlidePage> ChapterPages(int chapter);

// The page's text broken into the panel's lines of at most `columns`
// characters: at "\n", and where a line is full, never leaving a closing mark
// (、。」 and the like) to begin the next line.
std::vector<std::string> WrapPanelLines(std::string_view text, int columns = kPanelLineLength);

// The page's text in the current language printed as words, broken into the
// panel's lines by their width.
std::vector<std::string> PageWords(Game& game, const SlidePage& page);

// Runs entry `entry` of chapter 1 or 2. Each page is a few entries: its text
// (after its picture), the panel opening (with the frame blinking), waiting
// for "Next", and the panel closing; a page with a frame is drawn again
// without it before the panel closes.
EntryOutcome RunSlideEntry(Game& game, int chapter, int entry);

}  // namespace qr
