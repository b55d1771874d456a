/*
 * Implements the bar of twenty buttons that every screen reuses: screens set captions, placement,
 * marks and enabled state slot by slot, and the bar turns mouse and pad input into clicks and
 * focus moves. A press stores the button in pressed_, and the matching Release reports a click
 * only when it lands on that same button while it is still clickable. HideAll, Hide and SetEnabled
 * also clear pressed_, so a press never survives into another layout. Pad focus lives in focused_;
 * when that is unset or no longer clickable, it falls back to the first clickable button in
 * reading order, and MoveFocus picks its next target with NearestThatWay. Draw paints each visible
 * button raised or sunken, with its lamp and centred caption lines, and then the focus ring.
 */
#include "frame/Buttons.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace qr {

namespace {
// Colours of the raised look; kChosenFace replaces kFace only for a button whose mark has chosen
// set.
constexpr Pixel kFace = Rgb(212, 208, 200);
constexpr Pixel kHighlight = kWhite;
constexpr Pixel kLight = Rgb(232, 230, 226);
constexpr Pixel kShadow = Rgb(128, 128, 128);
constexpr Pixel kDarkShadow = kBlack;
constexpr Pixel kCaption = kBlack;
constexpr Pixel kDisabledCaption = Rgb(128, 128, 128);
constexpr Pixel kChosenFace = Rgb(255, 244, 176);
// These must stay equal to the 6 and 10 written into the header's kLampRoom, or CaptionsTooWide
// measures against the wrong room.
constexpr int kLampInset = 6, kLampSize = 10;

// Splits only on "\r\n", so a lone '\n' stays inside its line. The result is never empty: "" gives
// one empty line, "A\r\nB" gives "A" and "B", and a trailing "\r\n" adds an empty last line that
// DrawOne still counts in the block height.
std::vector<std::string_view> CaptionLines(std::string_view caption) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t br = caption.find("\r\n", start);
        lines.push_back(caption.substr(start, br == std::string_view::npos ? std::string_view::npos : br - start));
        if (br == std::string_view::npos) break;
        start = br + 2;
    }
    return lines;
}
}  // namespace

int ButtonBar::CaptionWidth(Font& font, std::string_view caption) {
    int widest = 0;
    for (std::string_view line : CaptionLines(caption)) widest = std::max(widest, font.TextWidth(line, kCaptionPoints));
    return widest;
}

// Room is the width less 4, and less 32 more when marked; a marked 100 px button leaves 64 px. The
// frame test treats right and bottom as one past the last pixel, so a button ending exactly at
// frame.right fits. One button can produce both messages.
std::vector<std::string> ButtonBar::CaptionsTooWide(Font& font, const TextBox& frame) const {
    std::vector<std::string> tooWide;
    for (int i = 0; i < kCount; ++i) {
        const Button& b = buttons_[static_cast<size_t>(i)];
        if (!b.visible) continue;
        const std::string name = "button " + std::to_string(i) + " \"" + b.caption + "\"";
        const int room = b.width - kCaptionMargin - (b.mark ? kLampRoom : 0);
        const int width = CaptionWidth(font, b.caption);
        if (width > room)
            tooWide.push_back(name + " is " + std::to_string(width) + " px wide, its button has room for " +
                              std::to_string(room));
        if (b.left < frame.left || b.top < frame.top || b.left + b.width > frame.right || b.top + b.height > frame.bottom)
            tooWide.push_back(name + " leaves its frame");
    }
    return tooWide;
}

// Clearing pressed_ keeps a press begun on the old screen from clicking whatever the new screen
// puts in that slot.
void ButtonBar::HideAll() {
    for (Button& b : buttons_) b.visible = false;
    pressed_.reset();
    focused_.reset();  // the next screen's focus starts on its first button
}

// focused_ is left alone; Focused skips it anyway once the button is hidden.
void ButtonBar::Hide(int index) {
    if (index < 0 || index >= kCount) return;
    buttons_[static_cast<size_t>(index)].visible = false;
    if (pressed_ == index) pressed_.reset();
}

// pressed_ and focused_ are kept, but the mark is cleared, so a screen has to set its marks after
// Show.
void ButtonBar::Show(int index, const std::string& caption, int left, int top, int width, int height) {
    if (index < 0 || index >= kCount) return;
    Button& b = buttons_[static_cast<size_t>(index)];
    b.caption = caption;
    b.left = left;
    b.top = top;
    b.width = width;
    b.height = height;
    b.visible = true;
    b.enabled = true;
    b.mark.reset();
}

void ButtonBar::SetMark(int index, std::optional<Mark> mark) {
    if (index < 0 || index >= kCount) return;
    buttons_[static_cast<size_t>(index)].mark = mark;
}

void ButtonBar::SetCaption(int index, const std::string& caption) {
    if (index < 0 || index >= kCount) return;
    buttons_[static_cast<size_t>(index)].caption = caption;
}

// Disabling a held button drops the press, so its release clicks nothing.
void ButtonBar::SetEnabled(int index, bool enabled) {
    if (index < 0 || index >= kCount) return;
    buttons_[static_cast<size_t>(index)].enabled = enabled;
    if (!enabled && pressed_ == index) pressed_.reset();
}

bool ButtonBar::IsClickable(int index) const {
    if (index < 0 || index >= kCount) return false;
    const Button& b = buttons_[static_cast<size_t>(index)];
    return b.visible && b.enabled;
}

// Ranges are half-open: a button at left 10, width 100 covers x 10 to 109. Disabled buttons still
// hit; only hidden ones are skipped.
std::optional<int> ButtonBar::HitTest(Point at) const {
    // Later buttons lie on top of earlier ones, as controls created later do.
    for (int i = kCount - 1; i >= 0; --i) {
        const Button& b = buttons_[static_cast<size_t>(i)];
        if (b.visible && at.x >= b.left && at.x < b.left + b.width && at.y >= b.top && at.y < b.top + b.height)
            return i;
    }
    return std::nullopt;
}

// lastMouse_ feeds Draw's sunken test. The result is true even over a disabled button, so callers
// such as FileDialog do not pass that press on to what lies underneath.
bool ButtonBar::Press(Point at) {
    lastMouse_ = at;
    const auto hit = HitTest(at);
    if (!hit) return false;
    // A disabled button still swallows the press, as a greyed control does.
    if (IsClickable(*hit)) pressed_ = hit;
    return true;
}

// The capture is cleared before any check, so every release ends it whatever it answers; a release
// over a different button answers nothing.
std::optional<int> ButtonBar::Release(Point at) {
    lastMouse_ = at;
    const auto pressed = pressed_;
    pressed_.reset();
    if (!pressed || !IsClickable(*pressed)) return std::nullopt;
    if (HitTest(at) != pressed) return std::nullopt;
    return pressed;
}

namespace {
// Integer halving: left 0, width 101 gives x 50.
Point Centre(const ButtonBar::Button& b) { return Point{b.left + b.width / 2, b.top + b.height / 2}; }
}  // namespace

bool ButtonBar::AnyVisible() const {
    for (const Button& b : buttons_)
        if (b.visible) return true;
    return false;
}

std::optional<int> ButtonBar::Focused() const {
    if (focused_ && IsClickable(*focused_)) return focused_;
    return FirstClickable();
}

// Compares centres: a smaller y wins, and equal y goes to the smaller x. Equal centres keep the
// lower index, since only a strict less replaces first.
std::optional<int> ButtonBar::FirstClickable() const {
    // The first in reading order: top to bottom, then left to right.
    std::optional<int> first;
    for (int i = 0; i < kCount; ++i) {
        if (!IsClickable(i)) continue;
        const Point c = Centre(Get(i));
        if (!first) {
            first = i;
            continue;
        }
        const Point f = Centre(Get(*first));
        if (c.y < f.y || (c.y == f.y && c.x < f.x)) first = i;
    }
    return first;
}

// Candidates level with or behind the origin (ahead <= 0) are skipped. Any in-cone candidate beats
// any outside it; within the same class the lower score wins, and ties keep the earlier index.
// Going Right from (0,0): (100,0) scores 100, (30,-20) scores 30+80=110, so the one straight along
// the row wins. Scores are computed in long.
std::optional<size_t> NearestThatWay(Point origin, FocusDirection direction, const std::vector<Point>& centres) {
    // Those more ahead than aside come first: on a grid, right goes along the
    // row even where the row above lies nearer.
    std::optional<size_t> best;
    long bestScore = 0;
    bool bestInCone = false;
    for (size_t i = 0; i < centres.size(); ++i) {
        const int dx = centres[i].x - origin.x, dy = centres[i].y - origin.y;
        int ahead = 0, aside = 0;
        switch (direction) {
        case FocusDirection::Left: ahead = -dx, aside = dy; break;
        case FocusDirection::Right: ahead = dx, aside = dy; break;
        case FocusDirection::Up: ahead = -dy, aside = dx; break;
        case FocusDirection::Down: ahead = dy, aside = dx; break;
        }
        if (ahead <= 0) continue;
        const bool inCone = std::abs(aside) <= ahead;
        const long score = ahead + 4L * std::abs(aside);
        if (best && bestInCone && !inCone) continue;
        if (!best || (inCone && !bestInCone) || score < bestScore) best = i, bestScore = score, bestInCone = inCone;
    }
    return best;
}

// others maps each position in centres back to its button index. With no candidate that way, focus
// stays where it was; a move also makes a fallback focus explicit.
void ButtonBar::MoveFocus(Direction direction) {
    const auto from = Focused();
    if (!from) return;
    std::vector<int> others;
    std::vector<Point> centres;
    for (int i = 0; i < kCount; ++i) {
        if (i == *from || !IsClickable(i)) continue;
        others.push_back(i);
        centres.push_back(Centre(Get(i)));
    }
    if (const auto nearest = NearestThatWay(Centre(Get(*from)), direction, centres)) focused_ = others[*nearest];
}

// Exact match, "\r\n" included; the lowest clickable index wins.
std::optional<int> ButtonBar::FindCaption(std::string_view caption) const {
    for (int i = 0; i < kCount; ++i)
        if (IsClickable(i) && Get(i).caption == caption) return i;
    return std::nullopt;
}

// A held button is drawn sunken only while the tracked mouse is still over it, which matches
// Release refusing a click elsewhere. The ring is drawn after all buttons so later buttons cannot
// cover its outer pixel.
void ButtonBar::Draw(Surface& dst, Font* font) const {
    for (int i = 0; i < kCount; ++i) {
        const Button& b = buttons_[static_cast<size_t>(i)];
        if (!b.visible) continue;
        const bool sunken = pressed_ == i && HitTest(lastMouse_) == i;
        DrawOne(dst, font, b, sunken);
    }
    if (const auto focused = Focused(); focused && focusShown_) DrawFocusRing(dst, Get(*focused));
}

// x2 and y2 are the last pixels inside; the dots fall on every second pixel, 4 px in.
void ButtonBar::DrawFocusRing(Surface& dst, const Button& b) const {
    // A dark frame round the button and a dotted one inside its face, as a
    // push button with the keyboard's focus shows.
    const int x1 = b.left, y1 = b.top, x2 = b.left + b.width - 1, y2 = b.top + b.height - 1;
    DrawBox(dst, x1 - 1, y1 - 1, x2 + 1, y2 + 1, kDarkShadow);
    constexpr int kInset = 4;
    for (int x = x1 + kInset; x <= x2 - kInset; x += 2) {
        dst.SetPixel(x, y1 + kInset, kDarkShadow);
        dst.SetPixel(x, y2 - kInset, kDarkShadow);
    }
    for (int y = y1 + kInset; y <= y2 - kInset; y += 2) {
        dst.SetPixel(x1 + kInset, y, kDarkShadow);
        dst.SetPixel(x2 - kInset, y, kDarkShadow);
    }
}

// Sunken shows two dark frames and no highlight. In the raised case the dark bottom and right
// lines come after the light ones, so the corners end up dark. Both lamp and caption shift 1 px
// down-right when sunken.
void ButtonBar::DrawOne(Surface& dst, Font* font, const Button& b, bool sunken) const {
    const int x1 = b.left, y1 = b.top, x2 = b.left + b.width - 1, y2 = b.top + b.height - 1;
    FillBox(dst, x1, y1, x2, y2, b.mark && b.mark->chosen ? kChosenFace : kFace);
    if (sunken) {
        DrawBox(dst, x1, y1, x2, y2, kDarkShadow);
        DrawBox(dst, x1 + 1, y1 + 1, x2 - 1, y2 - 1, kShadow);
    } else {
        // Raised: light top-left edges, dark bottom-right edges, two pixels each.
        DrawLine(dst, x1, y1, x2 - 1, y1, kHighlight);
        DrawLine(dst, x1, y1, x1, y2 - 1, kHighlight);
        DrawLine(dst, x1 + 1, y1 + 1, x2 - 2, y1 + 1, kLight);
        DrawLine(dst, x1 + 1, y1 + 1, x1 + 1, y2 - 2, kLight);
        DrawLine(dst, x1, y2, x2, y2, kDarkShadow);
        DrawLine(dst, x2, y1, x2, y2, kDarkShadow);
        DrawLine(dst, x1 + 1, y2 - 1, x2 - 1, y2 - 1, kShadow);
        DrawLine(dst, x2 - 1, y1 + 1, x2 - 1, y2 - 1, kShadow);
    }
    if (b.mark) {
        // The lamp: its colour in a black rim, centred on the button's height.
        const int lx = x1 + kLampInset + (sunken ? 1 : 0), ly = b.top + (b.height - kLampSize) / 2 + (sunken ? 1 : 0);
        FillBox(dst, lx, ly, lx + kLampSize - 1, ly + kLampSize - 1, kDarkShadow);
        FillBox(dst, lx + 1, ly + 1, lx + kLampSize - 2, ly + kLampSize - 2, b.mark->lamp);
    }
    // Without a font the faces and lamps are still drawn, only the captions are skipped.
    if (!font) return;
    const auto lines = CaptionLines(b.caption);
    const int lineHeight = font->LineHeight(kCaptionPoints);
    const int blockHeight = lineHeight * static_cast<int>(lines.size());
    const int shift = sunken ? 1 : 0;
    // Two lines of height 12 in a 28 px button start at top + (28-24)/2 = top+2. A block taller
    // than the button gives a negative offset and starts above the top.
    int y = b.top + (b.height - blockHeight) / 2 + shift;
    for (std::string_view line : lines) {
        const int x = b.left + (b.width - font->TextWidth(line, kCaptionPoints)) / 2 + shift;
        if (b.enabled) {
            font->Print(dst, line, kCaptionPoints, kCaption, x, y);
        } else {
            // Greyed caption: an etched look, white copy one pixel down-right.
            font->Print(dst, line, kCaptionPoints, kHighlight, x + 1, y + 1);
            font->Print(dst, line, kCaptionPoints, kDisabledCaption, x, y);
        }
        y += lineHeight;
    }
}

}  // namespace qr
