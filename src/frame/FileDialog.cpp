/*
 * A modal file chooser drawn over the frame. It lists the current folder's subfolders, then its
 * files with the wanted extension, each group sorted by name, with ".." first whenever a parent
 * exists. Mouse, keys, pad and script clicks all feed the same Press, Choose and PressOk steps;
 * while a MessageBoxView is open it takes every input first and hands its answer to Answer.
 * Setting closed_ ends the dialog, and only an accepted OK or a confirmed overwrite sets chosen_.
 * RunFileDialog runs the dialog through game.RunModal.
 */
#include "frame/FileDialog.h"

#include <algorithm>

#include "frame/Game.h"
#include "frame/PadNavigation.h"
#include "util/Utf8.h"
#include "util/Language.h"

namespace qr {

namespace {
constexpr double kPoints = 12;
constexpr int kWidth = FileDialog::kWidth, kHeight = FileDialog::kHeight;
constexpr int kLeft = FileDialog::kLeft, kTop = FileDialog::kTop;
constexpr int kTitleHeight = kDialogTitleHeight;
// The list is 10 rows of 18 px, 180 px tall; its width leaves 24 px of margin and 24 px for the
// scroll buttons on its right. The name box sits 12 px below it, and the filter box 28 px lower.
constexpr int kListX = kLeft + 12, kListY = kTop + 60, kListWidth = kWidth - 24 - 24, kRowHeight = 18, kRows = 10;
constexpr int kNameY = kListY + kRows * kRowHeight + 12;
constexpr int kFilterY = kNameY + 28;
constexpr int kLabelWidth = 136;  // the labels' column, left of the boxes
constexpr int kBoxX = kLeft + kLabelWidth, kBoxWidth = kWidth - kLabelWidth - 12;
constexpr size_t kFolderTextLength = 36;  // code points of the folder shown before it is shortened
constexpr size_t kNameTextLength = 40;    // the same for the name typed
constexpr int kLabelX = kLeft + 12;
constexpr int kRowTextInset = 20;         // a row's name, right of the folder mark
constexpr int kFieldHeight = 22, kFieldInset = 4;
constexpr Pixel kFolderColour = Rgb(128, 96, 0);
constexpr Pixel kWalkedColour = Rgb(200, 212, 236);  // the pad's entry: a pale selection under its name

// Values from kFirstRowButton up are not bar buttons: Press maps 5 to 14 onto the ten visible list
// rows.
enum Button { kOk = 0, kCancel = 1, kUp = 2, kScrollUp = 3, kScrollDown = 4, kFirstRowButton = 5 };
// Index of the message box's Yes button.
enum Answer { kYes = 0 };

// White fill with grey edges only at the top and left, giving the sunken look.
void SunkenBox(Surface& frame, int x, int y, int w, int h) {
    FillRect(frame, x, y, w, h, kWhite);
    DrawLine(frame, x, y, x + w - 1, y, Rgb(128, 128, 128));
    DrawLine(frame, x, y, x, y + h - 1, Rgb(128, 128, 128));
}

// The end of a path or a name: at most `length` characters and `room`
// pixels, led by "…" where its front is cut.
std::string ShortenedFront(Font& font, const std::string& text, size_t length, int room) {
    // Keeps the last `length` code points, prefixed with "…" once anything is dropped, then drops
    // one more from the front until it fits `room`. At kept 0 it returns "…" whatever its width,
    // or "" for empty text.
    const auto points = utf8::Decode(text);
    for (size_t kept = std::min(length, points.size());; --kept) {
        const std::string end = utf8::Encode(std::vector<char32_t>(points.end() - static_cast<long>(kept), points.end()));
        const std::string shown = kept == points.size() ? end : "…" + end;
        if (kept == 0 || font.TextWidth(shown, kPoints) <= room) return shown;
    }
}

// The start of a name that fits `room` pixels, ended by "…" where it is cut.
std::string ShortenedBack(Font& font, const std::string& text, int room) {
    // Text that fits is returned whole. Otherwise the first try drops the last code point and adds
    // "…", and each later try drops one more; when nothing fits, a bare "…" is returned even if it
    // is too wide.
    if (font.TextWidth(text, kPoints) <= room) return text;
    const auto points = utf8::Decode(text);
    for (size_t kept = points.size(); kept > 0; --kept) {
        const std::string shown = utf8::Encode(std::vector<char32_t>(points.begin(), points.begin() + static_cast<long>(kept - 1))) + "…";
        if (font.TextWidth(shown, kPoints) <= room) return shown;
    }
    return "…";
}
}  // namespace

// Refuses empty, ".", "..", names over kMaxFileNameLength code points, slashes of either kind and
// bytes below 0x20. Bytes of 0x80 and above pass, so UTF-8 names are accepted.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || utf8::Length(name) > kMaxFileNameLength) return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

// Errors from create_directories are swallowed into ec; if the folder still cannot be listed,
// EnterFolder leaves the list empty apart from a possible "..".
FileDialog::FileDialog(Font* font, FileDialogOptions options) : font_(font), options_(std::move(options)) {
    name_ = options_.suggestedName;
    const std::string ok = options_.saving ? Tr("保存") : Tr("開く");
    buttons_.Show(kOk, ok, kLeft + kWidth - 224, kTop + kHeight - 40, 100, 28);
    buttons_.Show(kCancel, Tr("キャンセル"), kLeft + kWidth - 112, kTop + kHeight - 40, 100, 28);
    buttons_.Show(kUp, Tr("上へ"), kLeft + kWidth - 72, kTop + kTitleHeight + 8, 60, 24);
    buttons_.Show(kScrollUp, "▲", kListX + kListWidth, kListY, 24, kRows * kRowHeight / 2);
    buttons_.Show(kScrollDown, "▼", kListX + kListWidth, kListY + kRows * kRowHeight / 2, 24, kRows * kRowHeight / 2);
    std::error_code ec;
    std::filesystem::create_directories(options_.startFolder, ec);
    EnterFolder(options_.startFolder);
}

// Falls back to the folder as given when weakly_canonical fails. Scroll and walked row reset
// because the old indices mean nothing in the new list. An error while listing ends the loop
// quietly, keeping what was read so far.
void FileDialog::EnterFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
    folder_ = ec ? folder : canonical;
    entries_.clear();
    firstRow_ = 0;
    walked_.reset();
    std::vector<Entry> folders, files;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Names starting with '.' are hidden, which also keeps "." and ".." from the listing
        // itself.
        if (name.empty() || name[0] == '.') continue;
        std::error_code kindError;
        // An entry whose kind cannot be read is treated as a file and kept only if its extension
        // matches.
        if (it->is_directory(kindError)) folders.push_back({name, true});
        else if (it->path().extension() == options_.extension) files.push_back({name, false});
    }
    // Plain byte order of the names, so "Zeta" sorts before "alpha".
    const auto byName = [](const Entry& a, const Entry& b) { return a.name < b.name; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    // A root folder is its own parent, so it gets no ".." row.
    if (folder_.has_parent_path() && folder_.parent_path() != folder_) entries_.push_back({"..", true});
    entries_.insert(entries_.end(), folders.begin(), folders.end());
    entries_.insert(entries_.end(), files.begin(), files.end());
}

// Without a font only the dialog frame is drawn. The buttons come after the rows and boxes, then
// the list focus, and the message box last, on top of everything.
void FileDialog::Draw(Surface& frame) const {
    DrawDialogFrame(frame, font_, kLeft, kTop, kWidth, kHeight, options_.title);
    if (!font_) return;
    SunkenBox(frame, kListX, kListY, kListWidth, kRows * kRowHeight);
    for (int row = 0; row < kRows; ++row) {
        const size_t k = static_cast<size_t>(firstRow_ + row);
        if (k >= entries_.size()) break;
        const int y = kListY + row * kRowHeight + 2;
        if (walked_ == k) FillRect(frame, kListX + 2, y - 1, kListWidth - 4, kRowHeight - 2, kWalkedColour);
        if (entries_[k].folder) FillRect(frame, kListX + 4, y + 3, 12, 9, kFolderColour);
    }
    SunkenBox(frame, kBoxX, kNameY, kBoxWidth, kFieldHeight);
    SunkenBox(frame, kBoxX, kFilterY, kBoxWidth, kFieldHeight);
    const std::vector<PlacedText> texts = Texts();
    // texts[0] is the title, which DrawDialogFrame has already drawn.
    for (size_t k = 1; k < texts.size(); ++k)  // the title is the frame's
        font_->Print(frame, texts[k].text, texts[k].points, kBlack, texts[k].x, texts[k].y);
    // The caret goes one pixel right of the shown name's end, and is hidden while a message box is
    // open.
    if (!message_) FillRect(frame, kBoxX + kFieldInset + 1 + font_->TextWidth(ShownName(), kPoints), kNameY + 3, 1, 16, kBlack);
    buttons_.Draw(frame, font_);
    DrawListFocus(frame);
    if (message_) message_->Draw(frame);
}

std::string FileDialog::ShownName() const {
    return font_ ? ShortenedFront(*font_, name_, kNameTextLength, kBoxWidth - 2 * kFieldInset - 2) : name_;
}

// The order matters: the title must stay first, because Draw skips index 0. Only the rows
// currently in sight are included, and folders other than ".." are shown in brackets.
std::vector<PlacedText> FileDialog::Texts() const {
    const int locationY = kTop + kTitleHeight + 12;
    const TextBox locationRow{kLabelX, kTop + kTitleHeight, kBoxX, kListY};
    const auto field = [](int y) { return TextBox{kBoxX + 2, y, kBoxX + kBoxWidth - 2, y + kFieldHeight}; };
    const auto label = [](int y) { return TextBox{kLabelX, y, kBoxX, y + kFieldHeight}; };
    // The folder text stops at the Up button's left edge.
    const int folderRoom = buttons_.Get(kUp).left - kBoxX - kFieldInset;
    const std::string folder =
        font_ ? ShortenedFront(*font_, folder_.string(), kFolderTextLength, folderRoom) : folder_.string();
    std::vector<PlacedText> texts{
        DialogTitle(options_.title, kLeft, kTop, kWidth),
        {options_.saving ? Tr("保存する場所:") : Tr("ファイルの場所:"), kPoints, kLabelX, locationY, locationRow},
        {folder, kPoints, kBoxX, locationY, TextBox{kBoxX, locationRow.top, kBoxX + folderRoom, locationRow.bottom}}};
    const int rowRight = kListX + kListWidth - 2;
    for (int row = 0; row < kRows; ++row) {
        const size_t k = static_cast<size_t>(firstRow_ + row);
        if (k >= entries_.size()) break;
        const Entry& e = entries_[k];
        const std::string name = e.folder && e.name != ".." ? "[" + e.name + "]" : e.name;
        const int top = kListY + row * kRowHeight, x = kListX + kRowTextInset;
        texts.push_back({font_ ? ShortenedBack(*font_, name, rowRight - x) : name, kPoints, x, top + 2,
                         TextBox{x, top, rowRight, top + kRowHeight}});
    }
    texts.push_back({Tr("ファイル名:"), kPoints, kLabelX, kNameY + kFieldInset, label(kNameY)});
    texts.push_back({ShownName(), kPoints, kBoxX + kFieldInset, kNameY + kFieldInset, field(kNameY)});
    texts.push_back({Tr("ファイルの種類:"), kPoints, kLabelX, kFilterY + kFieldInset, label(kFilterY)});
    texts.push_back({options_.filterName, kPoints, kBoxX + kFieldInset, kFilterY + kFieldInset, field(kFilterY)});
    return texts;
}

// The list with the pad's focus: a dotted frame just inside its box, as the
// buttons' focus is drawn.
void FileDialog::DrawListFocus(Surface& frame) const {
    // Drawn only while the pad is in use, its focus is on the list rather than a button, and no
    // message box is open.
    if (!padFocusShown_ || focusedButton_ || message_) return;
    constexpr int kInset = 1;
    const int x1 = kListX + kInset, y1 = kListY + kInset;
    const int x2 = kListX + kListWidth - 1 - kInset, y2 = kListY + kRows * kRowHeight - 1 - kInset;
    for (int x = x1; x <= x2; x += 2) {
        frame.SetPixel(x, y1, kBlack);
        frame.SetPixel(x, y2, kBlack);
    }
    for (int y = y1; y <= y2; y += 2) {
        frame.SetPixel(x1, y, kBlack);
        frame.SetPixel(x2, y, kBlack);
    }
}

// last keeps the final page full: with 25 entries firstRow_ stays within 0 to 15, and with 10 or
// fewer it stays 0.
void FileDialog::Scroll(int rows) {
    const int last = std::max(0, static_cast<int>(entries_.size()) - kRows);
    firstRow_ = std::clamp(firstRow_ + rows, 0, last);
}

void FileDialog::Choose(size_t entry) {
    if (entry >= entries_.size()) return;
    // A copy, because EnterFolder clears entries_ while e is still needed.
    const Entry e = entries_[entry];
    if (e.name == "..") EnterFolder(folder_.parent_path());
    else if (e.folder) EnterFolder(folder_ / e.name);
    else name_ = e.name;
}

// An empty name is refused silently, and any other bad name gets a message. A name that turns out
// to be a folder opens it and clears the name. Only saving checks whether the file already exists.
void FileDialog::PressOk() {
    if (!IsPlainFileName(name_)) {
        if (!name_.empty())
            message_ = std::make_unique<MessageBoxView>(font_, MessageId::BadFileName, "", options_.title);
        return;
    }
    const std::filesystem::path path = folder_ / name_;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        EnterFolder(path);
        name_.clear();
        return;
    }
    if (options_.saving && std::filesystem::exists(path, ec)) {
        confirmingOverwrite_ = true;
        message_ = std::make_unique<MessageBoxView>(font_, MessageId::FileExists, name_, options_.title);
        return;
    }
    chosen_ = path;
    closed_ = true;
}

// Every answer closes the message box; only Yes to the overwrite question closes the dialog with
// the path. Answering the bad-name message just returns to the dialog.
void FileDialog::Answer(int button) {
    const bool overwrite = confirmingOverwrite_ && button == kYes;
    message_.reset();
    confirmingOverwrite_ = false;
    if (!overwrite) return;
    chosen_ = folder_ / name_;
    closed_ = true;
}

void FileDialog::Press(int button) {
    switch (button) {
    case kOk: PressOk(); break;
    case kCancel: closed_ = true; break;
    case kUp: EnterFolder(folder_.parent_path()); break;
    // The scroll buttons move half a page, 5 rows.
    case kScrollUp: Scroll(-kRows / 2); break;
    case kScrollDown: Scroll(kRows / 2); break;
    default:
        if (button >= kFirstRowButton && button < kFirstRowButton + kRows)
            Choose(static_cast<size_t>(firstRow_ + button - kFirstRowButton));
        break;
    }
}

void FileDialog::OnMouseDown(Point at) {
    if (message_) {
        message_->OnMouseDown(at);
        return;
    }
    // The bar's buttons get the first look at a press, including disabled ones, since Press
    // swallows those too.
    if (buttons_.Press(at)) return;
    // A list row is chosen on the press itself, not on the release.
    if (at.x >= kListX && at.x < kListX + kListWidth && at.y >= kListY && at.y < kListY + kRows * kRowHeight)
        Press(kFirstRowButton + (at.y - kListY) / kRowHeight);
}

void FileDialog::OnMouseUp(Point at) {
    if (message_) {
        if (const auto chosen = message_->OnMouseUp(at)) Answer(*chosen);
    } else if (const auto button = buttons_.Release(at)) {
        Press(*button);
    }
}

// Any mouse movement hides both the list focus and the button ring until the pad is used again.
void FileDialog::OnMouseMove(Point at) {
    padFocusShown_ = false;
    buttons_.ShowFocus(false);
    if (message_) message_->OnMouseMove(at);
    else buttons_.Track(at);
}

void FileDialog::OnKeyDown(int keyCode, int /*shift*/) {
    if (message_) {
        if (const auto chosen = message_->OnKeyDown(keyCode)) Answer(*chosen);
        return;
    }
    // Up and Down scroll the view by one row; they do not move the walked row, which only the pad
    // moves.
    if (keyCode == vk::kReturn) PressOk();
    else if (keyCode == vk::kEscape) closed_ = true;
    else if (keyCode == vk::kUp) Scroll(-1);
    else if (keyCode == vk::kDown) Scroll(1);
    else if (keyCode == vk::kBack) utf8::EraseLast(name_);
}

void FileDialog::OnPadButton(PadButton button) {
    if (message_) {
        if (const auto chosen = message_->OnPadButton(button)) Answer(*chosen);
        return;
    }
    padFocusShown_ = true;
    if (const auto direction = DpadDirection(button)) {
        MovePadFocus(*direction);
    } else if (button == PadButton::A) {
        if (focusedButton_) Press(*focusedButton_);
        else if (walked_ && entries_[*walked_].folder) Choose(*walked_);
        else PressOk();
    } else if (button == PadButton::B) {
        closed_ = true;
    }
    // The bar's ring is shown only while focus rests on a button, not on the list.
    buttons_.ShowFocus(focusedButton_.has_value());
}

// On the list, Up and Down walk the rows, while Left and Right leave the list for the buttons.
// From a button, the list joins the candidates at ListFocusPoint, and a nullopt target stands for
// it. Only buttons 0 to 4 are candidates. With nothing that way, the focus stays put.
void FileDialog::MovePadFocus(FocusDirection direction) {
    const bool vertical = direction == FocusDirection::Up || direction == FocusDirection::Down;
    if (!focusedButton_ && vertical) {
        Walk(direction == FocusDirection::Up ? -1 : 1);
        return;
    }
    // From the list to the buttons and between them; the list counts as one more.
    std::vector<std::optional<int>> targets;
    std::vector<Point> centres;
    for (int i = kOk; i <= kScrollDown; ++i) {
        if (i == focusedButton_ || !buttons_.IsClickable(i)) continue;
        const ButtonBar::Button& b = buttons_.Get(i);
        targets.push_back(i);
        centres.push_back(Point{b.left + b.width / 2, b.top + b.height / 2});
    }
    if (focusedButton_) {
        targets.push_back(std::nullopt);
        centres.push_back(ListFocusPoint());
    }
    Point origin = ListFocusPoint();
    if (focusedButton_) {
        const ButtonBar::Button& b = buttons_.Get(*focusedButton_);
        origin = Point{b.left + b.width / 2, b.top + b.height / 2};
    }
    const auto nearest = NearestThatWay(origin, direction, centres);
    if (!nearest) return;
    focusedButton_ = targets[*nearest];
    // FocusOn keeps the bar's own focus in step, so its ring is drawn on the same button.
    if (focusedButton_) buttons_.FocusOn(*focusedButton_);
}

Point FileDialog::ListFocusPoint() const {
    // A walked row outside the view is clamped to the nearest visible row; with no walked row it
    // is row 5, giving y = kListY + 90 + 9.
    const int row = walked_ ? std::clamp(static_cast<int>(*walked_) - firstRow_, 0, kRows - 1) : kRows / 2;
    return Point{kListX + kListWidth / 2, kListY + row * kRowHeight + kRowHeight / 2};
}

void FileDialog::Walk(int step) {
    if (entries_.empty()) return;
    const int last = static_cast<int>(entries_.size()) - 1;
    // The first step lands on the first row in sight.
    const int at = walked_ ? std::clamp(static_cast<int>(*walked_) + step, 0, last) : std::min(firstRow_, last);
    walked_ = static_cast<size_t>(at);
    // Walking onto a file copies its name into name_; folders leave the name alone.
    if (!entries_[*walked_].folder) name_ = entries_[*walked_].name;
    // The walked entry stays in sight.
    if (at < firstRow_) Scroll(at - firstRow_);
    // Walking to entry 10 with firstRow_ 0 scrolls by 1, making it the bottom row.
    if (at >= firstRow_ + kRows) Scroll(at - firstRow_ - kRows + 1);
}

void FileDialog::OnTextInput(const std::string& utf8Text) {
    // The typed text is capped at kMaxFileNameLength.
    if (TakesTypedText()) utf8::AppendTyped(name_, utf8Text, kMaxFileNameLength);
}

void FileDialog::OnScriptClick(int index) {
    if (message_) {
        // With a message open, an index outside its buttons is dropped; otherwise the index goes
        // to Press, which also accepts the row numbers 5 to 14.
        if (index >= 0 && index < message_->ButtonCount()) Answer(index);
    } else {
        Press(index);
    }
}

// nullopt when RunModal reports failure; otherwise Chosen(), which is left unset by Cancel, Escape
// and B, since only PressOk and Answer set chosen_.
std::optional<std::filesystem::path> RunFileDialog(Game& game, FileDialogOptions options) {
    FileDialog dialog(game.font.get(), std::move(options));
    if (!game.RunModal(dialog)) return std::nullopt;
    return dialog.Chosen();
}

}  // namespace qr
