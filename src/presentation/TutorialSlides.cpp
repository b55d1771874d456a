/*
 * Holds the pages of tutorial chapters 1 and 2 and plays them through the text panel. Each page
 * names a picture (0 keeps what is on screen), where its panel stands, its text with its own line
 * breaks, an optional frame to blink, and the panel's columns and rows. ExpandPages turns each
 * page into a fixed run of script entries: store the text, open the panel, wait for "Next", redraw
 * when a frame was blinking, close. RunSlideEntry runs one entry a pass and reports Again until
 * that entry's panel or blink work is done. Japanese text is wrapped by character cells, a
 * translation by the font's measured width.
 */
#include "presentation/TutorialSlides.h"

#include <array>
#include <cstdio>

#include "frame/Game.h"
#include "gfx/Text.h"
#include "util/Language.h"
#include "util/Utf8.h"

namespace qr {

namespace {

// ---------------------------------------------------------------- the pages

// Right of the week's race list, which takes the left of the screen from top
// to bottom: lines of 18 characters.
constexpr int kBesideListColumns = 18;
// The panel's right edge stands 8 pixels in from the window's; PanelWidth(18) is 20 x 18 + 4 = 364
// pixels.
constexpr PanelPlace kBesideList{Game::kWidth - 8 - PanelWidth(kBesideListColumns), kPanelMiddleY};
// Under the week's results, whose table takes the screen down to y 322: four lines.
constexpr int kUnderTableRows = 4;
// Six pixels below the table; four rows make the panel 184 - 20 x 2 = 144 pixels high.
constexpr PanelPlace kUnderTable{kPanelMiddleX, 328};

// Page fields in order: picture number, panel place, text, frame, then columns and rows where a
// page needs other than 24 and 6.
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
     "記録していない進み具合があるときは、\n"
     "終了してよいか先に確かめます。"},
    {0, kMiddle,
     "Ｅｓｃキーを押すと、ゲームはタスクバーに\n"
     "最小化されます。\n"
     "タスクバーから元に戻せば、続きから\n"
     "遊べます。レース中なら一時停止するので、\n"
     "Ｆ１２キーで再開して下さい。"},
    // The title.
    {1, kHigh,
     "ここはタイトル画面です。\n"
     "「初めから」を押すと、新しいゲームを\n"
     "始めます。",
     {8, 278, 631, 314}},
    {0, kHigh,
     "「続きから」では、記録しておいたゲームを\n"
     "読み込んで、続きから遊べます。",
     {8, 318, 631, 354}},
    {0, kHigh,
     "「ビデオルーム」では、保存しておいた\n"
     "レースのリプレイを見ることができます。",
     {8, 358, 631, 394}},
    // A new game.
    {2, kTop,
     "新しいゲームでは、まずあなたの名前を\n"
     "決めます。騎手名は３文字まで入力できます。\n"
     "入力したら「ＯＫ」を押して下さい。",
     {129, 214, 504, 336}},
    {3, kLow,
     "次に、ゲームの難易度を選びます。\n"
     "難しくなるほど、ライバル騎手たちが\n"
     "手強くなります。\n"
     "初めての方は「簡単」がお勧めです。",
     {78, 98, 561, 281}},
    // The week.
    // The race list runs down the left the whole height: a narrower panel beside it.
    {4, kBesideList,
     "ここは今週、施行される\n"
     "レースの一覧です。\n"
     "レースのボタンを押すと、\n"
     "そのレースの内容が\n"
     "右側に表示されます。",
     {8, 48, 261, 412}, kBesideListColumns},
    {0, kMiddle,
     "乗る馬を決めたら「開始」を押します。\n"
     "今週のレースが順番に行われます。",
     {278, 3, 631, 39}},
    {0, kMiddle,
     "「データ」では騎手や馬の成績を見ることが\n"
     "できます。「システム」では、ゲームの記録や\n"
     "設定を行います。",
     {8, 438, 261, 474}},
    {5, kLow,
     "レースのボタンを押すと、レースの名前と\n"
     "距離、出走する馬たちが表示されます。",
     {278, 51, 502, 93}},
    {0, kLow,
     "緑色の馬は、あなたに騎乗を依頼している\n"
     "馬です。依頼はいつも来るとは限りません。\n"
     "勝ち星を重ねるほど、依頼も増えていきます。",
     {278, 171, 432, 193}},
    {0, kHigh,
     "依頼を受けるには「騎乗馬選択」を押して、\n"
     "乗る馬を選びます。",
     {278, 438, 631, 471}},
    {6, kLow,
     "依頼してきた馬だけが選べます。\n"
     "馬のボタンを押すと、下にその馬の\n"
     "成績が表示されます。",
     {8, 138, 321, 171}},
    {0, kHigh,
     "ここには、馬の戦績と最近三走の成績が\n"
     "表示されます。「詳細」を押すと、馬の\n"
     "詳しい情報を見ることができます。",
     {15, 295, 625, 385}},
    {0, kMiddle,
     "「決定」で騎乗が決まります。\n"
     "乗らない時は「騎乗無し」を押します。",
     {8, 438, 631, 471}},
    // The race day.
    {7, kLow,
     "「開始」を押すと、レースごとに出走表が\n"
     "表示されます。あなたの騎乗馬は、白い枠で\n"
     "囲まれています。\n"
     "人気は、その馬がどれだけ期待されて\n"
     "いるかを表します。",
     {6, 118, 550, 142}},
    {0, kLeft,
     "「？」を押すと、その馬の情報を\n"
     "見ることができます。\n"
     "右には、出走する馬たちの姿が並びます。",
     {508, 59, 547, 300}},
    {0, kHigh,
     "「オッズ」を押すと、各馬のオッズを\n"
     "確かめられます。",
     {406, 299, 509, 332}},
    {0, kMiddle,
     "準備ができたら「Race Start」を押して、\n"
     "レースを始めます。\n"
     "乗らないレースでは、「Race Look」で\n"
     "観戦したり、「Race Skip」で結果だけを\n"
     "見たりできます。",
     {8, 438, 631, 474}},
    {8, kLow,
     "レースでは、白い枠で囲まれているのが\n"
     "あなたの馬です。マウスで馬を操り、\n"
     "ゴールを目指します。詳しい操作方法は\n"
     "「レースでの操作方法」で説明します。",
     {297, 159, 343, 195}},
    {0, kLow,
     "上には、馬の名前と脚質、スタミナ、\n"
     "ゴールまでの残り距離などが表示されます。",
     {74, 82, 564, 121}},
    {0, kHigh,
     "下のコース図では、馬がコースのどこを\n"
     "走っているかが分かります。",
     {237, 329, 560, 412}},
    {9, kLow,
     "レースが終わると、結果が表示されます。\n"
     "あなたの馬の成績は、枠で囲まれています。",
     {48, 78, 592, 102}},
    {0, kMiddle,
     "レースがまだ残っている時は、\n"
     "「Next race」で次のレースへ進みます。\n"
     "その週の最後のレースなら、\n"
     "「Week end」で週を締めくくります。",
     {8, 438, 631, 474}},
    // The table of the week's twelve races leaves room only for a lower panel under it.
    {10, kUnderTable,
     "今週のレースが全て終わると、各レースの\n"
     "勝ち馬と騎乗者の一覧が表示されます。",
     {78, 58, 562, 322}, kPanelLineLength, kUnderTableRows},
    {0, kMiddle,
     "「Next week」を押すと、次の週へ\n"
     "進みます。毎週これを繰り返して、\n"
     "騎手としての成績を積み上げていきます。",
     {8, 438, 631, 474}},
    // The system menu and the records.
    {11, kLow,
     "週の画面で「システム」を押すと、この\n"
     "メニューが開きます。「記録」でゲームを\n"
     "保存し、「読み込み」で保存したゲームを\n"
     "読み込みます。",
     {78, 98, 561, 171}},
    {0, kLow,
     "「設定」では、音楽や効果音、騎乗しない\n"
     "レースを見るかどうかなどを変えられます。",
     {78, 178, 561, 211}},
    {12, kLow,
     "「データ」を押すと、データルームが\n"
     "開きます。あなたの詳しい成績、\n"
     "リーディングジョッキー、現役馬の情報を\n"
     "見ることができます。",
     {108, 98, 531, 233}},
    {13, kLow,
     "馬の情報では、性別と年齢、脚質、成績、\n"
     "本賞金、クラス、所属厩舎などが分かります。",
     {102, 104, 632, 194}},
    {0, kTop,
     "下には、これまでのレースの成績が\n"
     "並びます。「↑」「↓」で表示を\n"
     "送ることができます。",
     {15, 195, 624, 405}},
    {0, kMiddle,
     "以上で、ゲームの流れの説明は終わりです。\n"
     "あとは実際に遊びながら、少しずつ\n"
     "覚えていきましょう。"},
};

// ---------------------------------------------------------------- the entries

enum class SlideEntryKind { Text, Open, Wait, Redraw, Close };

// One script entry: what to do and the index of the page, within its chapter, that it does it for.
struct SlideEntry {
    SlideEntryKind kind;
    int page;
};

// A chapter's entry k is step 1000 n + k; entry 0 is the first page's Text. A page without a frame
// gives four entries, one with a frame five, so chapter 1's four plain pages make 16 entries and
// entry 16 leaves the chapter.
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

// Built once, on the first call; any chapter but 1 gets chapter 2's entries.
const std::vector<SlideEntry>& ChapterEntries(int chapter) {
    static const std::array<std::vector<SlideEntry>, 2> entries = {ExpandPages(ChapterPages(1)),
                                                                   ExpandPages(ChapterPages(2))};
    return entries[chapter == 1 ? 0 : 1];
}

// Characters that may not begin a line.
bool ClosesALine(std::string_view character) {
    // Punctuation and small kana; WrapPanelLines keeps these from starting a line.
    static constexpr std::string_view kClosing[] = {"、", "。", "，", "．", "」", "』", "）", "！", "？", "ー", "…",
                                                    "ゃ", "ゅ", "ょ", "っ", "ャ", "ュ", "ョ", "ッ", "ァ", "ィ", "ゥ",
                                                    "ェ", "ォ", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ"};
    for (const std::string_view c : kClosing)
        if (c == character) return true;
    return false;
}

// True when the pass drew the frame or took it away.
bool BlinkPageFrame(Game& game, const SlidePage& page) {
    // A page without a frame draws nothing and reports false.
    const FrameRect& f = page.frame;
    return !f.Empty() && BlinkBox(game, f.x1, f.y1, f.x2, f.y2, false);
}

// The page's text into the panel, after its picture: Japanese in the
// panel's character cells, a translation as words wrapped by their width.
void ShowPageText(Game& game, const SlidePage& page) {
    // The buttons of the last screen shown go, so the picture and panel stand alone.
    game.HideButtons();
    // Picture 0 draws nothing, leaving the last page's picture under the new panel.
    if (page.picture > 0) game.DrawPicture(TutorialPicture(page.picture), kPictureStretched);
    game.Refresh();
    if (InEnglish()) {
        StorePanelWords(game, PageWords(game, page), page.place.x, page.place.y, page.columns, page.rows);
    } else {
        std::vector<std::string_view> lines;
        // The lines are wrapped at the panel's columns and PanelText pads each one out to the
        // panel's width.
        const std::vector<std::string> wrapped = WrapPanelLines(page.text, page.columns);
        for (const std::string& line : wrapped) lines.push_back(line);
        StorePanel(game, PanelText(lines, page.columns), page.place.x, page.place.y, page.columns, page.rows);
    }
    // Each page's frame starts its slow blink from the beginning.
    game.tutorial.blink.phase = 0;
}

}  // namespace

std::string TutorialPicture(int number) {
    char name[32];
    // Picture 4, for example, is "Data/T_2_04.dat"; the number is always written with two digits.
    std::snprintf(name, sizeof name, "Data/T_2_%02d.dat", number);
    return name;
}

std::span<const SlidePage> ChapterPages(int chapter) {
    if (chapter == 1) return kChapter1;
    return kChapter2;
}

std::vector<std::string> PageWords(Game& game, const SlidePage& page) {
    const std::string text = Tr(std::string(page.text));
    // Without a font each byte is taken as half a cell, 10 pixels wide.
    Font* font = game.font.get();
    // With 24 columns the room is 20 x 24 - 2 x 6 = 468 pixels, which is 46 bytes when there is no
    // font.
    return WrapToWidth(
        text, PanelWordsWidth(page.columns),
        [font](std::string_view line) {
            return font ? font->TextWidth(line, kPanelPoints) : static_cast<int>(line.size()) * kPanelCell / 2;
        },
        LongWords::Keep);
}

std::vector<std::string> WrapPanelLines(std::string_view text, int columns) {
    // The list starts with one empty line for the first character to join.
    std::vector<std::string> lines(1);
    size_t length = 0;
    for (const std::string& character : utf8::Split(text)) {
        // The page's own breaks start a new line whatever room is left.
        if (character == "\n") {
            lines.emplace_back();
            length = 0;
            continue;
        }
        // The current line already holds `columns` characters, counted as UTF-8 characters rather
        // than bytes.
        if (length == static_cast<size_t>(columns)) {
            // A full line: the next begins here, or one character earlier
            // when this one is a closing mark.
            std::string carried;
            if (ClosesALine(character)) {
                const size_t n = utf8::Length(lines.back());
                // Example with 24 columns: when a full line is followed by "。", its 24th character
                // moves down, the line keeps 23, and the new line begins with that character and
                // then the mark, length 2.
                carried = utf8::Substr(lines.back(), n - 1);
                lines.back() = utf8::Substr(lines.back(), 0, n - 1);
            }
            lines.push_back(carried);
            length = utf8::Length(carried);
        }
        lines.back() += character;
        ++length;
    }
    // A text ending in a break leaves an empty last line, which is dropped; an empty text gives no
    // lines.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

EntryOutcome RunSlideEntry(Game& game, int chapter, int entry) {
    const std::vector<SlideEntry>& entries = ChapterEntries(chapter);
    // The entry after the last one ends the chapter and TutorialStep puts the menu back.
    if (entry < 0 || static_cast<size_t>(entry) >= entries.size()) return EntryOutcome::Leave;
    const SlideEntry& e = entries[static_cast<size_t>(entry)];
    // Every page index comes from ExpandPages over the same chapter's pages, so it lies within
    // ChapterPages.
    const SlidePage& page = ChapterPages(chapter)[static_cast<size_t>(e.page)];
    switch (e.kind) {
    case SlideEntryKind::Text: ShowPageText(game, page); return EntryOutcome::Done;
    case SlideEntryKind::Open:
        // The frame blinks while the panel opens; TextPanel's Open is done after nine passes, with
        // "Next" shown.
        BlinkPageFrame(game, page);
        return TextPanel(game, PanelMode::Open) ? EntryOutcome::Done : EntryOutcome::Again;
    case SlideEntryKind::Wait:
        // "Next" moves the script on; meanwhile the frame blinks.
        if (BlinkPageFrame(game, page)) game.Refresh();
        return EntryOutcome::Again;
    case SlideEntryKind::Redraw:
        // Taking the whole window back from picTemp removes a frame the blink may have left on,
        // and the open panel is drawn over it again, so it closes over a clean picture.
        Blit(game.window, 0, 0, game.picTemp);
        TextPanel(game, PanelMode::Redraw);
        return EntryOutcome::Done;
    // Folding away takes six passes, after which TextPanel has restored the background.
    case SlideEntryKind::Close: return TextPanel(game, PanelMode::Close) ? EntryOutcome::Done : EntryOutcome::Again;
    }
    return EntryOutcome::Leave;
}

}  // namespace qr
