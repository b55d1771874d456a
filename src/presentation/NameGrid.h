#pragma once
#include <string>
#include <vector>

#include "frame/Buttons.h"
#include "gfx/Font.h"
#include "gfx/Surface.h"
#include "gfx/Text.h"

namespace qr {

// The characters a pad types a name with, on a panel below the name window:
// pages of full-width katakana, hiragana, Latin letters and digits, and a few
// marks, with a row of keys that turn to each page and "決定" (OK).
class NameGrid {
public:
    NameGrid();

    // What pressing the focused cell asks of the name window.
    struct Press {
        std::string character;  // a character to add, or empty
        bool ok = false;        // "決定"
    };

    // False when no cell lies that way (the focus stays).
    bool MoveFocus(FocusDirection direction);
    // A page key turns the page here and asks nothing more.
    Press PressFocused();
    // The focused cell is ringed while the grid holds the focus.
    void Draw(Surface& frame, Font* font, bool focusShown) const;
    // Each cell's character or key where it is printed, its cell its room:
    // for checking the layout.
    std::vector<PlacedText> Texts(Font& font) const;

    static constexpr int kTop = 346;  // below the name window

private:
    struct Cell {
        std::string text;
        int left = 0, top = 0, width = 0, height = 0;
        int turnsTo = -1;  // a page key: the page it turns to
        bool ok = false;
    };
    void Lay(int page);

    std::vector<Cell> cells_;
    size_t focused_ = 0;
    int page_ = 0;
};

}  // namespace qr
