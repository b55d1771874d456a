#pragma once
// Every message a message box shows, in one list: its title, its text, its
// icon and its answers, in Japanese (the texts are the translations' ids).
// A box is made from its entry here, so each message can be laid out and
// checked in every language the game speaks.
#include <array>
#include <cstddef>

namespace qr {

enum class MessageIcon { None, Stop, Question, Exclamation };

// "OK" alone, or "はい" (chosen by Enter) and "いいえ" (by Esc).
enum class Answers { Ok, YesNo };

enum class MessageId {
    QuitUnsaved,            // the desktop or Alt+F4 ends a career not saved
    OverwriteSlot,          // saving into a slot that holds a game
    SaveFailed,
    LoadFailed,
    NameTooLong,            // the name window's refusals and its question
    NameUnstorable,
    ConfirmName,
    BadFileName,            // the file dialog's refusal and its question
    FileExists,
    ReplayUnreadable,
    ReplayNotSaved,
    VideoReplayUnfinished,  // the video room's export
    VideoNotWritten,
    Count
};

struct Message {
    // The title bar's text; none for a message over a dialog, which bears
    // that dialog's title.
    const char* title;
    // "{1}" is the one value filled in when the box is shown: a name.
    const char* text;
    MessageIcon icon;
    Answers answers;
};

inline constexpr const char* kGameTitle = "Quellrun";

// In the order of MessageId.
inline constexpr std::array<Message, static_cast<size_t>(MessageId::Count)> kMessages{{
    {kGameTitle, "セーブしていないデータは失われます。終了しますか？", MessageIcon::Question, Answers::YesNo},
    {kGameTitle, "上書きしますか？", MessageIcon::Question, Answers::YesNo},
    {kGameTitle, "記録に失敗しました・・・", MessageIcon::Exclamation, Answers::Ok},
    {kGameTitle, "読み込みに失敗しました・・・", MessageIcon::Exclamation, Answers::Ok},
    {"入力エラー", "3文字まででお願いします", MessageIcon::Stop, Answers::Ok},
    {"入力エラー", "使えない文字が含まれています", MessageIcon::Stop, Answers::Ok},
    {"最終確認", "「{1}」でよろしいですか？", MessageIcon::Question, Answers::YesNo},
    {nullptr, "ファイル名が正しくありません", MessageIcon::Stop, Answers::Ok},
    {nullptr, "{1} は既に存在します。上書きしますか？", MessageIcon::Question, Answers::YesNo},
    {"VTRを読み込む", "このファイルはVTRとして読み込めません", MessageIcon::Stop, Answers::Ok},
    {"VTRを保存する", "VTRを保存できませんでした", MessageIcon::Stop, Answers::Ok},
    {"MP4で保存", "このVTRはゴールまで記録されていません", MessageIcon::Stop, Answers::Ok},
    {"MP4で保存", "動画ファイルを書き込めませんでした", MessageIcon::Stop, Answers::Ok},
}};

constexpr const Message& MessageFor(MessageId id) { return kMessages[static_cast<size_t>(id)]; }

}  // namespace qr
