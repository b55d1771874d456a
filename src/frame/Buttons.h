#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/Font.h"
#include "gfx/Surface.h"
#include "gfx/Text.h"
#include "platform/Platform.h"

namespace qr {

enum class FocusDirection { Left, Right, Up, Down };

// Of the centres given, the nearest that lies `direction` of `origin`; one
// off to the side counts four times as far as one straight ahead, and those
// more to the side than ahead only when nothing else lies that way. Its index.
std::optional<size_t> NearestThatWay(Point origin, FocusDirection direction, const std::vector<Point>& centres);

// The window's 20 command buttons. Every screen hides them all, then places,
// captions and shows the ones it needs. A click counts when the left button
// is released inside the button it was pressed on, as with any push button.
class ButtonBar {
public:
    static constexpr int kCount = 20;
    static constexpr double kCaptionPoints = 14.25;
    // A caption keeps this much of its button's width clear: two pixels of
    // the raised edge each side, and a lamp's room on both sides, as the
    // caption stays centred.
    static constexpr int kCaptionMargin = 4;
    static constexpr int kLampRoom = 2 * (6 + 10);  // the lamp's inset and size, each side
    // Width of the caption's widest line.
    static int CaptionWidth(Font& font, std::string_view caption);

    // A mark that a screen sets on a button: a lamp of its colour at the
    // button's left end, and for the one chosen among several a tinted face.
    struct Mark {
        Pixel lamp = kBlack;
        bool chosen = false;
    };

    struct Button {
        std::string caption;  // "\r\n" splits a two-line caption
        int left = 0, top = 0, width = 0, height = 0;
        bool visible = false;
        bool enabled = true;
        std::optional<Mark> mark;
    };

    void HideAll();
    void Hide(int index);
    // Sets caption and placement, then makes the button visible, enabled and unmarked.
    void Show(int index, const std::string& caption, int left, int top, int width, int height);
    void SetEnabled(int index, bool enabled);
    void SetMark(int index, std::optional<Mark> mark);
    // A toggle names what its next press shows: the caption changes in place.
    void SetCaption(int index, const std::string& caption);
    const Button& Get(int index) const { return buttons_[static_cast<size_t>(index)]; }
    bool IsClickable(int index) const;

    // Mouse routing. Press answers whether a button took the press; Release
    // answers the clicked button, if the press ended inside the same one.
    bool Press(Point at);
    // True while a button holds the mouse (its press has not been released yet).
    bool Captured() const { return pressed_.has_value(); }
    std::optional<int> Release(Point at);
    void Track(Point at) { lastMouse_ = at; }

    // The visible button at a point, the topmost where buttons overlap.
    std::optional<int> ButtonAt(Point at) const { return HitTest(at); }
    // The pad's focus: one visible enabled button at a time, its ring shown
    // only while the pad is in use. Until the player moves it, it rests on
    // the screen's first button in reading order.
    using Direction = FocusDirection;
    void MoveFocus(Direction direction);
    void FocusOn(int index) { focused_ = index; }
    std::optional<int> Focused() const;
    // Whether any button is shown: a bar with none draws nothing.
    bool AnyVisible() const;
    // Where the focus starts when a screen's main button is not its first in
    // reading order.
    void SetFocus(int index) {
        if (index >= 0 && index < kCount) focused_ = index;
    }
    void ShowFocus(bool shown) { focusShown_ = shown; }
    bool FocusShown() const { return focusShown_; }
    // The visible enabled button with this caption, if any.
    std::optional<int> FindCaption(std::string_view caption) const;

    // Draws every visible button over dst in the classic raised look.
    void Draw(Surface& dst, Font* font) const;
    // A description of each visible button whose caption is wider than its
    // room, and of one that leaves `frame`; empty when all fit.
    std::vector<std::string> CaptionsTooWide(Font& font, const TextBox& frame) const;

private:
    std::optional<int> HitTest(Point at) const;
    std::optional<int> FirstClickable() const;
    void DrawOne(Surface& dst, Font* font, const Button& button, bool sunken) const;
    void DrawFocusRing(Surface& dst, const Button& button) const;

    std::array<Button, kCount> buttons_{};
    std::optional<int> pressed_;
    Point lastMouse_;
    std::optional<int> focused_;
    bool focusShown_ = false;
};

}  // namespace qr
