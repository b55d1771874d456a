#include "presentation/NameEntry.h"

#include <algorithm>

#include "frame/Game.h"
#include "frame/PadNavigation.h"
#include "util/Utf8.h"
#include "world/SlotFile.h"
#include "util/Language.h"

namespace qr {

namespace {
constexpr double kNamePoints = 24;
constexpr double kCaptionPoints = 14.25;
constexpr int kPanelInset = 4;  // inside the panel's two rims
// Inside the box's sunken rim the text starts 4 pixels in and keeps as far
// from the right edge; the caret is 2 pixels wide.
constexpr int kRim = 2, kTextInset = 4, kCaretWidth = 2;
// Typing stops here; a name above three characters is refused at OK anyway.
constexpr size_t kMaxTyped = 16;
constexpr int kOk = 0;
constexpr int kYes = 0;

}  // namespace

std::string ToFullWidthName(const std::string& typed) {
    std::vector<char32_t> out;
    for (char32_t c : utf8::Decode(typed)) {
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) out.push_back(c + 0xFEE0);  // "Ａ" is "A" + 0xFEE0
        else if (c == U' ') out.push_back(U'　');
        else out.push_back(c);
    }
    return utf8::Encode(out);
}

std::optional<std::string> ProposedPlayerName(const std::string& typed) {
    if (utf8::Length(typed) > 3) return std::nullopt;
    return typed.empty() ? std::string("ＹＯＵ") : ToFullWidthName(typed);
}

NameEntryDialog::NameEntryDialog(Font* font) : font_(font) {
    okButton_.Show(kOk, "OK", kLeft + 8, kTop + 160, 369, 33);
}

void NameEntryDialog::Draw(Surface& frame) const {
    const int right = kLeft + kWidth - 1, bottom = kTop + kHeight - 1;
    // A dark panel with a light rim and the caption strip.
    for (int y = kTop; y <= bottom; ++y) {
        const int shade = 40 + (y - kTop) * 50 / kHeight;
        FillRect(frame, kLeft, y, kWidth, 1, Rgb(shade / 2, shade / 2, shade + 40));
    }
    DrawBox(frame, kLeft, kTop, right, bottom, kWhite);
    DrawBox(frame, kLeft + 2, kTop + 2, right - 2, bottom - 2, Rgb(128, 128, 160));
    if (font_) {
        const std::vector<PlacedText> texts = Texts();
        const PlacedText& caption = texts[0];
        const PlacedText& prompt = texts[1];
        font_->Print(frame, caption.text, caption.points, kBlack, caption.x + 1, caption.y + 1);
        font_->Print(frame, caption.text, caption.points, kWhite, caption.x, caption.y);
        font_->Print(frame, prompt.text, prompt.points, Rgb(224, 224, 255), prompt.x, prompt.y);
    }
    // The text box, sunken.
    const int bx = kBoxLeft, by = kBoxTop;
    FillRect(frame, bx, by, kBoxWidth, kBoxHeight, kWhite);
    DrawLine(frame, bx, by, bx + kBoxWidth - 1, by, Rgb(128, 128, 128));
    DrawLine(frame, bx, by, bx, by + kBoxHeight - 1, Rgb(128, 128, 128));
    DrawLine(frame, bx + 1, by + 1, bx + kBoxWidth - 2, by + 1, kBlack);
    DrawLine(frame, bx + 1, by + 1, bx + 1, by + kBoxHeight - 2, kBlack);
    DrawTyped(frame);
    okButton_.Draw(frame, font_);
    if (gridShown_) grid_.Draw(frame, font_, !okFocused_);
    if (message_) message_->Draw(frame);
}

std::vector<PlacedText> NameEntryDialog::Texts() const {
    const int right = kLeft + kWidth - kPanelInset;
    return {{"Name", kCaptionPoints, kLeft + 12, kTop + 12, TextBox{kLeft + kPanelInset, kTop + kPanelInset, right, kTop + 48}},
            {Tr("騎手名を入力して下さい（３文字まで）"), 12, kLeft + 64, kTop + 50, TextBox{kLeft + kPanelInset, kTop + 48, right, kBoxTop}}};
}

// The typed text inside the box's rim, clipped to it; a text too long for the
// box is scrolled left so that its end and the caret stay in sight. English
// shows the letters as the game will show the name.
void NameEntryDialog::DrawTyped(Surface& frame) const {
    if (!font_) return;
    const std::string shown = ShownTyped(typed_);
    Surface inside(kBoxWidth - 2 * kRim, kBoxHeight - 2 * kRim, kWhite);
    const int caretX = kTextInset + font_->TextWidth(shown, kNamePoints) + 1;
    const int scroll = std::max(0, caretX + kCaretWidth + kTextInset - inside.Width());
    const int textY = (kBoxHeight - font_->LineHeight(kNamePoints)) / 2 - kRim;
    font_->Print(inside, shown, kNamePoints, kBlack, kTextInset - scroll, textY);
    if (!message_) FillRect(inside, caretX - scroll, 6 - kRim, kCaretWidth, kBoxHeight - 12, kBlack);
    Blit(frame, kBoxLeft + kRim, kBoxTop + kRim, inside);
}

void NameEntryDialog::PressOk() {
    const auto proposed = ProposedPlayerName(typed_);
    if (!proposed) {
        message_ = std::make_unique<MessageBoxView>(font_, MessageId::NameTooLong);
        return;
    }
    // A saved game keeps the name in the Japanese code page: a character it
    // cannot hold is refused now rather than lost at the first save.
    if (!IsStorableName(*proposed)) {
        message_ = std::make_unique<MessageBoxView>(font_, MessageId::NameUnstorable);
        return;
    }
    proposed_ = *proposed;
    message_ = std::make_unique<MessageBoxView>(font_, MessageId::ConfirmName, ShownTyped(proposed_));
}

void NameEntryDialog::Answer(int button) {
    // A refusal or a "No" returns to the box with the text as typed.
    const bool confirming = message_ && message_->ButtonCount() == 2;
    message_.reset();
    if (confirming && button == kYes) {
        accepted_ = proposed_;
        closed_ = true;
    }
}

void NameEntryDialog::OnMouseDown(Point at) {
    if (message_) message_->OnMouseDown(at);
    else okButton_.Press(at);
}

void NameEntryDialog::OnMouseUp(Point at) {
    if (message_) {
        if (const auto chosen = message_->OnMouseUp(at)) Answer(*chosen);
    } else if (okButton_.Release(at) == kOk) {
        PressOk();
    }
}

void NameEntryDialog::OnMouseMove(Point at) {
    okButton_.ShowFocus(false);
    if (message_) message_->OnMouseMove(at);
    else okButton_.Track(at);
}

void NameEntryDialog::OnKeyDown(int keyCode, int /*shift*/) {
    if (message_) {
        if (const auto chosen = message_->OnKeyDown(keyCode)) Answer(*chosen);
        return;
    }
    if (keyCode == vk::kReturn) {
        PressOk();
    } else if (keyCode == vk::kBack) {
        utf8::EraseLast(typed_);
    }
}

void NameEntryDialog::OnPadButton(PadButton button) {
    if (message_) {
        if (const auto chosen = message_->OnPadButton(button)) Answer(*chosen);
        return;
    }
    // The grid types into the same box, and "決定" is OK with the same checks.
    gridShown_ = true;
    if (const auto direction = DpadDirection(button)) {
        MovePadFocus(*direction);
    } else if (button == PadButton::A && okFocused_) {
        PressOk();
    } else if (button == PadButton::A) {
        const NameGrid::Press press = grid_.PressFocused();
        if (press.ok) PressOk();
        else utf8::AppendTyped(typed_, press.character, kMaxTyped);
    } else if (button == PadButton::B) {
        utf8::EraseLast(typed_);
    } else if (button == PadButton::Start) {
        PressOk();
    }
    okButton_.ShowFocus(okFocused_);
}

void NameEntryDialog::MovePadFocus(FocusDirection direction) {
    // OK lies above the grid: down from it the grid's focus is where it was.
    if (okFocused_) {
        if (direction == FocusDirection::Down) okFocused_ = false;
        return;
    }
    if (!grid_.MoveFocus(direction) && direction == FocusDirection::Up) okFocused_ = true;
}

void NameEntryDialog::OnTextInput(const std::string& utf8Text) {
    if (TakesTypedText()) utf8::AppendTyped(typed_, utf8Text, kMaxTyped);
}

void NameEntryDialog::OnScriptClick(int index) {
    if (message_) {
        if (index >= 0 && index < message_->ButtonCount()) Answer(index);
    } else if (index == kOk) {
        PressOk();
    }
}

bool EnterPlayerName(Game& game) {
    NameEntryDialog dialog(game.font.get());
    if (!game.RunModal(dialog)) return false;
    game.playerName = dialog.AcceptedName();
    return true;
}

}  // namespace qr
