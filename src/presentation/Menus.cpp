/*
 * Draws the menu screens around the game: the title, the system menu with its clock panel, the two
 * yes/no confirmations and the video room. Each Enter function first puts the scene in kBusy,
 * either itself or through BeginTitledScreen. It then clears the window, stretches a background
 * picture over it, shows numbered buttons and pumps events. It sets the screen's own scene code
 * only at the end. SystemMenuClock is meant to be called repeatedly while the system menu stands,
 * and redraws the clock field that EnterSystemMenu leaves black.
 */
#include "presentation/Menus.h"

#include <cstdio>

#include "frame/Game.h"
#include "presentation/RoomVideoExport.h"
#include "presentation/ShownRace.h"
#include "util/Numerals.h"
#include "util/Utf8.h"
#include "util/Language.h"

namespace qr {

namespace {
// One button of a vertical menu column; the caption is untranslated here and goes through Tr when
// shown.
struct MenuButton {
    int index;
    const char* caption;
    int y;
};

// Every button of the column shares x, width and height; only index, caption and y differ.
void ShowMenuButtons(Game& game, std::initializer_list<MenuButton> menu, int x, int width, int height) {
    for (const MenuButton& b : menu) game.ShowButton(b.index, Tr(b.caption), x, b.y, width, height);
}

// A plain menu screen: the menu background stretched and the title outlined.
void BeginMenuScreen(Game& game, const std::string& title, int titleX, int titleY) {
    BeginTitledScreen(game, "Data/Back_02.dat", title, titleX, titleY);
}

// Button 0 returns to the system menu and button 1 carries the caller's yes caption, so a scene
// handler can tell the answers apart by index alone. `code` becomes the scene only after the
// screen is drawn and events pumped.
void EnterConfirmation(Game& game, const std::string& question, const std::string& yesCaption, uint8_t code) {
    BeginMenuScreen(game, question, 10, 10);
    game.ShowButton(0, Tr("システムメニューに戻る"), 80, 195, 480, 30);
    game.ShowButton(1, yesCaption, 80, 255, 480, 30);
    game.Refresh();
    game.DoEvents();
    game.sceneCode = code;
}
}  // namespace

// The scene is made busy before anything is drawn, so that nothing reacts to the half-built
// screen; the caller sets the real scene code when it has finished.
void BeginTitledScreen(Game& game, const std::string& picture, const std::string& title, int titleX, int titleY,
                       double titlePoints, int titleRight) {
    game.sceneCode = scene::kBusy;
    game.ClearWindow();
    game.DrawPicture(picture, kPictureStretched);
    game.HideButtons();
    game.PrintOutlined(title, titlePoints, titleX, titleY, titleRight);
}

// The saved career is left before anything is drawn, so the title never stands while a career is
// still open. The screen clock restarts last, after the buttons are shown.
void EnterTitle(Game& game) {
    game.ShowEmblemOnly();
    game.savedCareer.Leave();  // the career, saved or not, has been left
    game.PlayMainTheme();
    game.ClearWindow();
    game.DrawPicture("Data/Back_05.dat", kPictureStretched);
    game.DoEvents();
    ShowMenuButtons(game,
                    {{0, "初めから", 280}, {1, "続きから", 320}, {2, "ビデオルーム", 360}, {3, "チュートリアル", 400},
                     {4, "終了", 440}},
                    10, 620, 33);
    game.Refresh();
    game.sceneCode = scene::kTitle;
    game.RestartScreenClock();
}

void EnterSystemMenu(Game& game) {
    BeginMenuScreen(game, Tr("システム"), 10, 10);
    // The clock panel: nested white and black frames around a black field.
    game.DrawBox(347, 12, 633, 38, kWhite);
    game.DrawBox(348, 13, 632, 37, kBlack);
    game.DrawBox(349, 14, 631, 36, kWhite);
    game.FillBox(350, 15, 630, 35, kBlack);
    ShowMenuButtons(game,
                    {{0, "記録", 100}, {1, "読み込み", 140}, {2, "設定", 180}, {3, "タイトルに戻る", 220},
                     {4, "ゲーム終了", 260}},
                    80, 480, 30);
    game.DoEvents();
    // The back button has index 19, apart from the column's 0 to 4, and spans nearly the whole
    // width at the bottom.
    game.ShowButton(19, Tr("戻る"), 10, 440, 620, 33);
    game.Refresh();
    game.sceneCode = scene::kSystemMenu;
}

// Requires at least ten digit characters; std::stoi throws on a field that is not a number.
// Example "0403090507": month field "04" becomes MonthWord(4) in English, day "03" becomes "3",
// and hour, minute and second stay "09", "05", "07". Otherwise every digit of every field is made
// full-width one at a time.
std::string ClockPanelText(const std::string& tenDigits) {
    // Two digits each: month, day, hour, minute, second.
    const auto field = [&](size_t k) { return tenDigits.substr(k * 2, 2); };
    const auto twoDigits = [&](size_t k) {
        return InEnglish() ? field(k) : utf8::FullWidthDigits(field(k)[0] - '0') + utf8::FullWidthDigits(field(k)[1] - '0');
    };
    const std::string month = InEnglish() ? MonthWord(std::stoi(field(0))) : twoDigits(0);
    const std::string day = InEnglish() ? std::to_string(std::stoi(field(1))) : twoDigits(1);
    return Fill(Tr("{1}月{2}日{3}：{4}．{5}"), {month, day, twoDigits(2), twoDigits(3), twoDigits(4)});
}

void SystemMenuClock(Game& game) {
    const LocalTime t = game.platform.Now();
    // Room for the ten digits and the terminator. The modulo keeps each field within two digits
    // for non-negative values.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d%02d%02d%02d%02d", t.month % 100, t.day % 100, t.hour % 100,
                  t.minute % 100, t.second % 100);
    // Remembered for the whole run: re-entering within the same second shows
    // the empty panel until the next second.
    if (game.systemClockShown == digits) return;
    // The field is blanked first so the previous second's text does not show through the new one.
    game.FillBox(350, 15, 630, 35, kBlack);
    game.PrintSpaced(ClockPanelText(digits), kWhite, 352, 17);
    game.systemClockShown = digits;
    game.Refresh();
}

void EnterBackToTitle(Game& game) {
    EnterConfirmation(game, Tr("タイトルに戻ってもよろしいですか？"), Tr("タイトルに戻る"), scene::kBackToTitle);
}

void EnterQuit(Game& game) { EnterConfirmation(game, Tr("終了してもよろしいですか？"), Tr("終了"), scene::kQuit); }

// This screen does not use BeginTitledScreen because it prints two heavy-outlined lines of
// different sizes instead of one outlined title.
void EnterVideoRoom(Game& game) {
    game.sceneCode = scene::kBusy;
    game.ClearWindow();
    game.HideButtons();
    PlayRaceTune(game);
    game.DrawPicture("Data/Back_04.dat", kPictureStretched);
    game.PrintHeavyOutlined(Tr("ビデオルーム"), 20, 18, 8);
    game.PrintHeavyOutlined(Tr("←を押してVTRを選択して下さい"), 12, 123, 85);
    // The race-view and course-map areas of the replay player.
    game.FillBox(80, 123, 559, 322, kBlack);
    game.FillBox(239, 331, 558, 410, kBlack);
    game.ShowButton(0, Tr("タイトルに戻る"), 20, 440, 600, 30);
    game.ShowButton(1, "VTR", 80, 85, 40, 34);
    game.ShowButton(2, Tr("再生"), 20, 340, 100, 30);
    game.ShowButton(3, Tr("巻戻し"), 125, 340, 100, 30);
    game.ShowButton(4, Tr("倍速再生"), 20, 375, 100, 30);
    game.ShowButton(5, Tr("カメラ"), 125, 375, 100, 30);
    // Playback needs a replay: these wait until one is loaded.
    for (int i = 2; i <= 5; ++i) game.buttons.SetEnabled(i, false);
    ShowVideoExportButton(game);
    game.Refresh();
    game.DoEvents();
    game.sceneCode = scene::kVideoRoom;
}

}  // namespace qr
