/*
 * Lays out and runs a grid of characters for typing a name with a pad. Only one page of characters
 * is shown at a time, in rows of 18 cells, with a row of keys below it: one key per page and a
 * confirm key. cells_ holds the characters first and the keys last, and a key is told apart by its
 * turnsTo or ok field. MoveFocus finds the nearest cell in line through NearestThatWay.
 * PressFocused returns a character or an OK press; pressing a page key instead turns the page,
 * which rebuilds cells_. Draw and Texts walk cells_ in the same order, so texts[i] belongs to
 * cells_[i].
 */
#include "presentation/NameGrid.h"

#include <iterator>

#include "util/Utf8.h"
#include "util/Language.h"

namespace qr {

namespace {
constexpr int kColumns = 18, kCellWidth = 32, kCellHeight = 20;
// 18 columns of 32 pixels take 576 pixels, so the grid starts at x 32 and is centred in 640.
constexpr int kLeft = (640 - kColumns * kCellWidth) / 2;
constexpr int kKeyRowGap = 4;
constexpr double kPoints = 12;

struct GridPage {
    const char* key;
    const char* characters;
};
constexpr GridPage kPages[] = {
    {"カナ",
     "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"
     "ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポァィゥェォッャュョー"},
    {"かな",
     "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
     "がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽぁぃぅぇぉっゃゅょー"},
    {"英数", "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ"
             "０１２３４５６７８９"},
    {"記号", "・ー！？＆．＋＃☆★♪々"},
};
constexpr int kPageCount = static_cast<int>(std::size(kPages));
constexpr int kLetterPage = 2;
// The kana pages hold 81 characters, which need 5 rows of 18, so the key row is always placed
// below five rows whatever page is shown.
constexpr int kCharacterRows = 5;
constexpr int kKeysTop = NameGrid::kTop + kCharacterRows * kCellHeight + kKeyRowGap;
// 576 / 5 = 115 with integer division, so the key row ends one pixel short of the character rows.
constexpr int kKeyWidth = kColumns * kCellWidth / (kPageCount + 1);

constexpr Pixel kFocusRing = Rgb(255, 220, 64);

Point CentreOf(int left, int top, int width, int height) { return Point{left + width / 2, top + height / 2}; }
}  // namespace

// A player of the English game most likely spells his name in Latin letters.
NameGrid::NameGrid() { Lay(InEnglish() ? kLetterPage : 0); }

// Page keys get the index of the page they show, and the last key is the confirm key. PressFocused
// treats a cell with ok false and turnsTo below zero as a character. focused_ is not reset here,
// so a caller that lays a different page must place the focus itself.
void NameGrid::Lay(int page) {
    page_ = page;
    cells_.clear();
    const std::vector<char32_t> characters = utf8::Decode(kPages[page].characters);
    for (size_t i = 0; i < characters.size(); ++i) {
        const int row = static_cast<int>(i) / kColumns, column = static_cast<int>(i) % kColumns;
        cells_.push_back({utf8::Encode(characters[i]), kLeft + column * kCellWidth, kTop + row * kCellHeight,
                          kCellWidth, kCellHeight});
    }
    for (int key = 0; key <= kPageCount; ++key) {
        Cell cell{Tr(key < kPageCount ? kPages[key].key : "決定"), kLeft + key * kKeyWidth, kKeysTop, kKeyWidth,
                  kCellHeight};
        if (key < kPageCount) cell.turnsTo = key;
        else cell.ok = true;
        cells_.push_back(cell);
    }
}

bool NameGrid::MoveFocus(FocusDirection direction) {
    // On the grid the focus moves along its rows and columns and stops at
    // their ends: only cells in line with the focused one are candidates.
    const Cell& from = cells_[focused_];
    const Point origin = CentreOf(from.left, from.top, from.width, from.height);
    const bool across = direction == FocusDirection::Left || direction == FocusDirection::Right;
    std::vector<size_t> ahead;
    std::vector<Point> centres;
    for (size_t i = 0; i < cells_.size(); ++i) {
        const Cell& c = cells_[i];
        // The test is an overlap of the cells' spans, not a match of centres. A 115-pixel key
        // moving up therefore has every character column above it as a candidate, and
        // NearestThatWay picks among them.
        const bool inLine = across ? c.top < from.top + from.height && c.top + c.height > from.top
                                   : c.left < from.left + from.width && c.left + c.width > from.left;
        if (!inLine) continue;
        ahead.push_back(i);
        centres.push_back(CentreOf(c.left, c.top, c.width, c.height));
    }
    const auto nearest = NearestThatWay(origin, direction, centres);
    // False when nothing lies that way. NameEntryDialog then moves its focus from the grid's top
    // row up to OK.
    if (!nearest) return false;
    focused_ = ahead[*nearest];
    return true;
}

NameGrid::Press NameGrid::PressFocused() {
    // A copy, not a reference: Lay clears cells_ below, which would leave a reference dangling.
    const Cell cell = cells_[focused_];
    if (cell.ok) return Press{"", true};
    if (cell.turnsTo < 0) return Press{cell.text, false};
    // The page turns; the focus stays on its key.
    Lay(cell.turnsTo);
    // Keys are the last kPageCount + 1 cells, so key k sits at size - 1 - (4 - k). Example:
    // turning to page 1 gives 81 characters plus 5 keys, size 86, and focus index 86 - 1 - 3 = 82.
    focused_ = cells_.size() - 1 - static_cast<size_t>(kPageCount - cell.turnsTo);
    return Press{};
}

void NameGrid::Draw(Surface& frame, Font* font, bool focusShown) const {
    const int right = kLeft + kColumns * kCellWidth + 3, bottom = kKeysTop + kCellHeight + 3;
    FillRect(frame, kLeft - 4, kTop - 4, right - kLeft + 5, bottom - kTop + 5, Rgb(30, 30, 70));
    DrawBox(frame, kLeft - 4, kTop - 4, right, bottom, kWhite);
    // Without a font no text is printed; the panel, the key rims and the focus ring are still
    // drawn.
    const std::vector<PlacedText> texts = font ? Texts(*font) : std::vector<PlacedText>{};
    for (size_t i = 0; i < cells_.size(); ++i) {
        const Cell& c = cells_[i];
        const bool key = c.ok || c.turnsTo >= 0;
        if (key) DrawBox(frame, c.left + 1, c.top, c.left + c.width - 2, c.top + c.height - 1, Rgb(128, 128, 160));
        // Character cells never match page_ through turnsTo, so only the current page's key is
        // coloured like the focus ring.
        if (font) font->Print(frame, texts[i].text, kPoints, c.turnsTo == page_ ? kFocusRing : kWhite, texts[i].x, texts[i].y);
        if (focusShown && i == focused_) DrawBox(frame, c.left, c.top, c.left + c.width - 1, c.top + c.height - 1, kFocusRing);
    }
}

std::vector<PlacedText> NameGrid::Texts(Font& font) const {
    // A character shows as the game will show the name it goes into.
    std::vector<PlacedText> texts;
    for (const Cell& c : cells_) {
        // The centring uses the shown form, so a character's width on screen is the one that is
        // measured.
        const std::string shown = ShownTyped(c.text);
        texts.push_back({shown, kPoints, c.left + (c.width - font.TextWidth(shown, kPoints)) / 2,
                         c.top + (c.height - font.LineHeight(kPoints)) / 2,
                         TextBox{c.left, c.top, c.left + c.width, c.top + c.height}});
    }
    return texts;
}

}  // namespace qr
