#include "frame/Notice.h"

#include "frame/Game.h"

namespace qr {

namespace {

constexpr int kNoticeMargin = 8;  // from the window's edges
constexpr int kClearance = 4;  // between the notice and any button
// Between the frame and the text: low enough that a notice fits between the
// race screen's course map and a bottom button.
constexpr int kPaddingX = 6, kPaddingY = 4;
constexpr int kStep = 4;       // of the search down an edge

bool Touches(const NoticeBox& box, const ButtonBar::Button& b) {
    return box.left < b.left + b.width + kClearance && b.left < box.left + box.width + kClearance &&
           box.top < b.top + b.height + kClearance && b.top < box.top + box.height + kClearance;
}

bool ClearOfButtons(const ButtonBar& buttons, const NoticeBox& box) {
    for (int i = 0; i < ButtonBar::kCount; ++i) {
        const ButtonBar::Button& b = buttons.Get(i);
        if (b.visible && Touches(box, b)) return false;
    }
    return true;
}

}  // namespace

bool Notice::Expire(uint32_t now) {
    if (text_.empty() || ShownAt(now)) return false;
    text_.clear();
    return true;
}

std::optional<NoticeBox> PlaceNotice(const ButtonBar& buttons, int width, int height) {
    const int right = Game::kWidth - kNoticeMargin - width;
    for (const int left : {right, kNoticeMargin}) {
        for (int top = Game::kHeight - kNoticeMargin - height; top >= kNoticeMargin; top -= kStep) {
            const NoticeBox box{left, top, width, height};
            if (ClearOfButtons(buttons, box)) return box;
        }
    }
    return std::nullopt;
}

void Notice::Draw(Surface& frame, Font& font, const ButtonBar& buttons) const {
    const int width = font.TextWidth(text_, kPoints) + 2 * kPaddingX;
    const int height = font.LineHeight(kPoints) + 2 * kPaddingY;
    const auto box = PlaceNotice(buttons, width, height);
    if (!box) return;
    // The look of the game's panels: black, framed twice in white.
    const int x2 = box->left + box->width - 1, y2 = box->top + box->height - 1;
    FillBox(frame, box->left, box->top, x2, y2, kBlack);
    DrawBox(frame, box->left, box->top, x2, y2, kWhite);
    DrawBox(frame, box->left + 2, box->top + 2, x2 - 2, y2 - 2, kWhite);
    font.Print(frame, text_, kPoints, kWhite, box->left + kPaddingX, box->top + kPaddingY);
}

}  // namespace qr
