#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "frame/Buttons.h"
#include "gfx/Font.h"
#include "gfx/Surface.h"

// A short message that tells the player what the game has just written (a
// saved game, a replay, a screenshot). It stands for a moment over the
// picture that is shown, never in the window's own image, so no screen keeps
// it and no screenshot catches it; it blocks nothing and never covers a button.

namespace qr {

struct NoticeBox {
    int left = 0, top = 0, width = 0, height = 0;
};

class Notice {
public:
    static constexpr uint32_t kShownMs = 2000;
    static constexpr double kPoints = 12;

    void Show(std::string text, uint32_t now) {
        text_ = std::move(text);
        until_ = now + kShownMs;
    }
    bool ShownAt(uint32_t now) const { return !text_.empty() && static_cast<int32_t>(until_ - now) > 0; }
    // True once when a shown notice has run its time (the picture must be shown again without it).
    bool Expire(uint32_t now);
    // Milliseconds until the notice goes; 0 when none is shown.
    uint32_t RemainingMs(uint32_t now) const { return ShownAt(now) ? until_ - now : 0; }
    const std::string& Text() const { return text_; }

    // Draws the notice over frame, clear of every visible button.
    void Draw(Surface& frame, Font& font, const ButtonBar& buttons) const;

private:
    std::string text_;
    uint32_t until_ = 0;
};

// Where a notice of this size goes: the bottom right corner (titles stand at
// the top), else the first place up the right edge and then up the left edge
// that no visible button touches; none when the buttons leave no room.
std::optional<NoticeBox> PlaceNotice(const ButtonBar& buttons, int width, int height);

}  // namespace qr
