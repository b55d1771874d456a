/*
 * Lays out and draws the game's message box: a framed dialog with a title bar, an optional stop,
 * question or exclamation icon, the message text and a centred row of OK or Yes/No buttons. The
 * constructor works out every position once: the wrapped lines, the box's size, its place in the
 * window and the buttons. Draw and Texts only read that layout, and Texts gives each string with
 * the box it must fit, at the spots where Draw prints them. Keys and pad buttons answer with a
 * button index: 0 is the first caption and the last index is the refusing one.
 */
#include "frame/MessageBox.h"

#include <algorithm>

#include "frame/Game.h"
#include "util/Language.h"

namespace qr {

namespace {
constexpr double kTextPoints = 12;
constexpr int kIconSize = 32;
constexpr int kMargin = 16;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
constexpr int kButtonGap = 10;
constexpr int kTitleInset = 8;  // the title's left edge in its bar, and as much room right of it
// A box keeps this far from the window's sides: a longer text breaks into lines.
constexpr int kWindowMargin = 20;
constexpr Pixel kBoxFace = Rgb(212, 208, 200);
constexpr Pixel kTitleBar = Rgb(0, 0, 128);

// The icon's disc, centred in the kIconSize square at (x, y), with a two-pixel rim.
void DrawRimmedDisc(Surface& s, int x, int y, Pixel fill, Pixel rim) {
    // The loop covers exactly the 32-pixel square. Pixels inside radius 16 are drawn, and those
    // inside radius 14 take the fill colour, so the rim is two pixels wide.
    const int r = kIconSize / 2, cx = x + r, cy = y + r;
    for (int dy = -r; dy < r; ++dy)
        for (int dx = -r; dx < r; ++dx)
            if (dx * dx + dy * dy < r * r) s.SetPixel(cx + dx, cy + dy, dx * dx + dy * dy < (r - 2) * (r - 2) ? fill : rim);
}

void DrawStopIcon(Surface& s, int x, int y) {
    const int r = kIconSize / 2, cx = x + r, cy = y + r;
    DrawRimmedDisc(s, x, y, Rgb(220, 0, 0), Rgb(96, 0, 0));
    // Two diagonals, each three pixels wide and 15 rows tall, cross at the centre to make the X.
    for (int k = -7; k <= 7; ++k)
        for (int w = -1; w <= 1; ++w) {
            s.SetPixel(cx + k + w, cy + k, kWhite);
            s.SetPixel(cx + k + w, cy - k, kWhite);
        }
}

// A yellow warning triangle with a black rim and a black "!".
void DrawExclamationIcon(Surface& s, int x, int y) {
    const int cx = x + kIconSize / 2;
    for (int row = 0; row < kIconSize - 2; ++row) {
        // The half-width grows by one every two rows, from 1 at row 0 to 16 at row 29. The bottom
        // row and the two outermost pixels of each row form the rim.
        const int half = (row + 1) / 2 + 1;
        for (int dx = -half; dx <= half; ++dx) {
            const bool rim = row == kIconSize - 3 || dx <= -half + 1 || dx >= half - 1;
            s.SetPixel(cx + dx, y + 1 + row, rim ? kBlack : Rgb(255, 224, 0));
        }
    }
    FillRect(s, cx - 1, y + 10, 3, 11, kBlack);
    FillRect(s, cx - 1, y + 23, 3, 3, kBlack);
}

std::vector<std::string> Captions(Answers answers) {
    // Answers::Ok gives a single untranslated "OK". Any other value gives two translated captions,
    // so Escape or B then picks the second one.
    if (answers == Answers::Ok) return {"OK"};
    return {Tr("はい"), Tr("いいえ")};
}

void DrawQuestionIcon(Surface& s, Font* font, int x, int y) {
    const int r = kIconSize / 2, cx = x + r, cy = y + r;
    DrawRimmedDisc(s, x, y, kWhite, Rgb(0, 0, 160));
    // Without a font, only the disc is drawn.
    if (font) font->Print(s, "?", 18, Rgb(0, 0, 160), cx - font->TextWidth("?", 18) / 2, cy - font->LineHeight(18) / 2);
}
}  // namespace

PlacedText DialogTitle(const std::string& title, int left, int top, int width) {
    // The title's box starts inside the 3-pixel border and stops kTitleInset short of the right
    // edge. This is why the box width allows the title plus twice that inset.
    return {title, kTextPoints, left + kTitleInset, top + 5,
            TextBox{left + 3, top + 3, left + width - kTitleInset, top + kDialogTitleHeight + 1}};
}

void DrawDialogFrame(Surface& frame, Font* font, int left, int top, int width, int height, const std::string& title) {
    // Right and bottom are inclusive edges. The face comes first, then a black outer line, a white
    // inner line and the title bar.
    const int right = left + width - 1, bottom = top + height - 1;
    FillBox(frame, left, top, right, bottom, kBoxFace);
    DrawBox(frame, left, top, right, bottom, kBlack);
    DrawBox(frame, left + 1, top + 1, right - 1, bottom - 1, kWhite);
    FillBox(frame, left + 3, top + 3, right - 3, top + kDialogTitleHeight, kTitleBar);
    const PlacedText shown = DialogTitle(title, left, top, width);
    if (font) font->Print(frame, shown.text, shown.points, kWhite, shown.x, shown.y);
}

MessageBoxView::MessageBoxView(Font* font, MessageId message, std::string_view value, std::string_view dialogTitle)
    : font_(font), icon_(MessageFor(message).icon), captions_(Captions(MessageFor(message).answers)) {
    const Message& m = MessageFor(message);
    // A message with no title of its own takes the caller's dialogTitle.
    title_ = m.title ? Tr(m.title) : std::string(dialogTitle);
    const std::string text = Fill(Tr(m.text), {value});
    const auto width = [this](std::string_view line) { return font_ ? font_->TextWidth(line, kTextPoints) : 0; };
    const int iconWidth = icon_ == MessageIcon::None ? 0 : kIconSize + kMargin;
    // With an icon, the room is 640 - 40 - 32 - 48 = 520 pixels, and 568 without one. Without a
    // font every width is 0, so the text never wraps.
    const int textRoom = Game::kWidth - 2 * kWindowMargin - 2 * kMargin - iconWidth;
    lines_ = width(text) <= textRoom ? std::vector<std::string>{text} : WrapToWidth(text, textRoom, width);
    int textWidth = 0;
    for (const std::string& line : lines_) textWidth = std::max(textWidth, width(line));
    lineHeight_ = font_ ? font_->LineHeight(kTextPoints) : 0;
    const int textHeight = static_cast<int>(lines_.size()) * lineHeight_;
    const int bodyHeight = std::max(kIconSize, textHeight);

    const int buttonsWidth = ButtonCount() * kButtonWidth + (ButtonCount() - 1) * kButtonGap;
    // Two buttons alone need 2*88 + 10 + 32 = 218 pixels, so even a short Yes/No box is at least
    // that wide.
    width_ = std::max({iconWidth + textWidth + 2 * kMargin, buttonsWidth + 2 * kMargin, width(title_) + 2 * kTitleInset});
    // The body is at least as tall as the icon, even for a single short line.
    height_ = kDialogTitleHeight + kMargin + bodyHeight + kMargin + kButtonHeight + kMargin;
    left_ = (Game::kWidth - width_) / 2;
    top_ = (Game::kHeight - height_) / 2;
    textX_ = left_ + kMargin + iconWidth;
    // Text shorter than the icon is centred beside it. A 16-pixel line, for example, starts 8
    // pixels lower.
    textY_ = top_ + kDialogTitleHeight + kMargin + (bodyHeight - textHeight) / 2;
    // The buttons are centred as a row and sit one margin above the box's bottom.
    int x = left_ + (width_ - buttonsWidth) / 2;
    for (int i = 0; i < ButtonCount(); ++i, x += kButtonWidth + kButtonGap)
        buttons_.Show(i, captions_[static_cast<size_t>(i)], x, top_ + height_ - kMargin - kButtonHeight, kButtonWidth,
                      kButtonHeight);
}

std::vector<PlacedText> MessageBoxView::Texts() const {
    std::vector<PlacedText> texts{DialogTitle(title_, left_, top_, width_)};
    // The body box ends one margin above the buttons' top. Text checked against it must stay clear
    // of the button row.
    const TextBox body{textX_, top_ + kDialogTitleHeight + kMargin, left_ + width_ - kMargin,
                       top_ + height_ - 2 * kMargin - kButtonHeight};
    for (size_t k = 0; k < lines_.size(); ++k)
        texts.push_back({lines_[k], kTextPoints, textX_, textY_ + static_cast<int>(k) * lineHeight_, body});
    return texts;
}

void MessageBoxView::Draw(Surface& frame) const {
    DrawDialogFrame(frame, font_, left_, top_, width_, height_, title_);
    const int iconX = left_ + kMargin, iconY = top_ + kDialogTitleHeight + kMargin;
    if (icon_ == MessageIcon::Stop) DrawStopIcon(frame, iconX, iconY);
    if (icon_ == MessageIcon::Question) DrawQuestionIcon(frame, font_, iconX, iconY);
    if (icon_ == MessageIcon::Exclamation) DrawExclamationIcon(frame, iconX, iconY);
    if (font_)
        for (size_t k = 0; k < lines_.size(); ++k)
            font_->Print(frame, lines_[k], kTextPoints, kBlack, textX_, textY_ + static_cast<int>(k) * lineHeight_);
    buttons_.Draw(frame, font_);
}

std::optional<int> MessageBoxView::OnKeyDown(int keyCode) const {
    // Return and Space pick the first button and Escape the last. With a single OK button, both
    // give 0.
    if (keyCode == vk::kReturn || keyCode == vk::kSpace) return 0;
    if (keyCode == vk::kEscape) return ButtonCount() - 1;
    return std::nullopt;
}

std::optional<int> MessageBoxView::OnPadButton(PadButton button) {
    // Any pad button first shows the focus ring. Left and right move it, A presses the focused
    // button, and B answers like Escape.
    buttons_.ShowFocus(true);
    switch (button) {
    case PadButton::DpadLeft: buttons_.MoveFocus(ButtonBar::Direction::Left); break;
    case PadButton::DpadRight: buttons_.MoveFocus(ButtonBar::Direction::Right); break;
    case PadButton::A: return buttons_.Focused();
    case PadButton::B: return ButtonCount() - 1;
    default: break;
    }
    return std::nullopt;
}

}  // namespace qr
