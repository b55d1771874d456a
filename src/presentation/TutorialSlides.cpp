#include "presentation/TutorialSlides.h"

#include <array>
#include <cstdio>

#include "frame/Game.h"
#include "util/Utf8.h"

namespace qr {

namespace {

// ---------------------------------------------------------------- the pages

constexpr SlidePage kChapter1[] = {
    {0, kMiddle,
     "Ｑｕｅｌｌｒｕｎの舞台は、世界のどこかにある\n"
     "競馬会です。\n"
     "あなたはこの競馬会にデビューしたばかりの\n"
     "新人騎手。三十人のライバル騎手たちと、\n"
     "毎週のレースで腕を競います。"},
    {0, kMiddle,
     "競馬会では毎週、たくさんのレースが\n"
     "行われます。馬の関係者から騎乗の依頼が\n"
     "届いたら、乗りたい馬を選んでレースに\n"
     "臨みましょう。\n"
     "レースではマウスを使い、あなた自身の手で\n"
     "馬を走らせます。"},
    {0, kMiddle,
     "勝てば勝ち星と賞金が記録に残ります。\n"
     "一年の終わりには表彰式が開かれ、騎手の\n"
     "ランキングと活躍した馬たちが発表されます。\n"
     "ゲームに終わりはありません。\n"
     "目指すは、歴史に名を残す名騎手です。"},
    {0, kMiddle,
     "新しいゲームを始める時に、難易度を\n"
     "四つの中から選びます。難しくなるほど、\n"
     "ライバル騎手たちの腕前が上がります。\n"
     "初めての方は、まず「簡単」から始める\n"
     "ことをお勧めします。"},
};

// Chapter 2: the two keys that work everywhere, then a walk through a
// career's screens. The frames are placed on the pictures the build takes
// of those screens.
constexpr SlidePage kChapter2[] = {
    {0, kMiddle,
     "はじめに、ゲームを進めるにあたって、\n"
     "基本的な操作方法を御説明します。\n"
     "このゲームの操作は、ほとんどがマウスで\n"
     "画面のボタンをクリックするだけです。"},
    {0, kMiddle,
     "Ａｌｔキーを押しながらＦ４キーを押すと、\n"
     "いつでもゲームを終了できます。\n"
     "ただし、記録していない進み具合は\n"
     "保存されないので気を付けて下さい。"},
    {0, kMiddle,
     "Ｅｓｃキーを押すと、ゲームはタスクバーに\n"
     "最小化されます。\n"
     "タスクバーから元に戻せば、続きから\n"
     "遊べます。レース中なら一時停止するので、\n"
     "Ｆ１２キーで再開して下さい。"},
};

// ---------------------------------------------------------------- the entries

enum class SlideEntryKind { Text, Open, Wait, Redraw, Close };

struct SlideEntry {
    SlideEntryKind kind;
    int page;
};

std::vector<SlideEntry> ExpandPages(std::span<const SlidePage> pages) {
    std::vector<SlideEntry> entries;
    for (size_t i = 0; i < pages.size(); ++i) {
        const int page = static_cast<int>(i);
        entries.push_back({SlideEntryKind::Text, page});
        entries.push_back({SlideEntryKind::Open, page});
        entries.push_back({SlideEntryKind::Wait, page});
        if (!pages[i].frame.Empty()) entries.push_back({SlideEntryKind::Redraw, page});
        entries.push_back({SlideEntryKind::Close, page});
    }
    return entries;
}

const std::vector<SlideEntry>& ChapterEntries(int chapter) {
    static const std::array<std::vector<SlideEntry>, 2> entries = {ExpandPages(ChapterPages(1)),
                                                                   ExpandPages(ChapterPages(2))};
    return entries[chapter == 1 ? 0 : 1];
}

// Characters that may not begin a line.
bool ClosesALine(std::string_view character) {
    static constexpr std::string_view kClosing[] = {"、", "。", "，", "．", "」", "』", "）", "！", "？", "ー", "…",
                                                    "ゃ", "ゅ", "ょ", "っ", "ャ", "ュ", "ョ", "ッ", "ァ", "ィ", "ゥ",
                                                    "ェ", "ォ", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ"};
    for (const std::string_view c : kClosing)
        if (c == character) return true;
    return false;
}

// True when the pass drew the frame or took it away.
bool BlinkPageFrame(Game& game, const SlidePage& page) {
    const FrameRect& f = page.frame;
    return !f.Empty() && BlinkBox(game, f.x1, f.y1, f.x2, f.y2, false);
}

// The page's text into the panel, after its picture.
void ShowPageText(Game& game, const SlidePage& page) {
    game.HideButtons();
    if (page.picture > 0) {
        game.tutorial.picture = page.picture;
        game.DrawPicture(TutorialPicture(page.picture), kPictureStretched);
    }
    game.Refresh();
    std::vector<std::string_view> lines;
    const std::vector<std::string> wrapped = WrapPanelLines(page.text);
    for (const std::string& line : wrapped) lines.push_back(line);
    TextPanel(game, PanelMode::Store, PanelText(lines), page.place.x, page.place.y);
    game.tutorial.blink.phase = 0;
}

}  // namespace

std::string TutorialPicture(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "Data/T_2_%02d.dat", number);
    return name;
}

std::span<const SlidePage> ChapterPages(int chapter) {
    if (chapter == 1) return kChapter1;
    return kChapter2;
}

std::vector<std::string> WrapPanelLines(std::string_view text) {
    std::vector<std::string> lines(1);
    size_t length = 0;
    for (const std::string& character : utf8::Split(text)) {
        if (character == "\n") {
            lines.emplace_back();
            length = 0;
            continue;
        }
        if (length == static_cast<size_t>(kPanelLineLength)) {
            // A full line: the next begins here, or one character earlier
            // when this one is a closing mark.
            std::string carried;
            if (ClosesALine(character)) {
                const size_t n = utf8::Length(lines.back());
                carried = utf8::Substr(lines.back(), n - 1);
                lines.back() = utf8::Substr(lines.back(), 0, n - 1);
            }
            lines.push_back(carried);
            length = utf8::Length(carried);
        }
        lines.back() += character;
        ++length;
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

EntryOutcome RunSlideEntry(Game& game, int chapter, int entry) {
    const std::vector<SlideEntry>& entries = ChapterEntries(chapter);
    if (entry < 0 || static_cast<size_t>(entry) >= entries.size()) return EntryOutcome::Leave;
    const SlideEntry& e = entries[static_cast<size_t>(entry)];
    const SlidePage& page = ChapterPages(chapter)[static_cast<size_t>(e.page)];
    switch (e.kind) {
    case SlideEntryKind::Text: ShowPageText(game, page); return EntryOutcome::Done;
    case SlideEntryKind::Open:
        BlinkPageFrame(game, page);
        return TextPanel(game, PanelMode::Open) ? EntryOutcome::Done : EntryOutcome::Again;
    case SlideEntryKind::Wait:
        // "Next" moves the script on; meanwhile the frame blinks.
        if (BlinkPageFrame(game, page)) game.Refresh();
        return EntryOutcome::Again;
    case SlideEntryKind::Redraw:
        Blit(game.window, 0, 0, game.picTemp);
        TextPanel(game, PanelMode::Redraw);
        return EntryOutcome::Done;
    case SlideEntryKind::Close: return TextPanel(game, PanelMode::Close) ? EntryOutcome::Done : EntryOutcome::Again;
    }
    return EntryOutcome::Leave;
}

}  // namespace qr
