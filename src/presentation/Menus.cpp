#include "presentation/Menus.h"

#include <cstdio>

#include "frame/Game.h"
#include "presentation/RoomVideoExport.h"
#include "presentation/ShownRace.h"
#include "util/Utf8.h"

namespace qr {

namespace {
struct MenuButton {
    int index;
    const char* caption;
    int y;
};

void ShowMenuButtons(Game& game, std::initializer_list<MenuButton> menu, int x, int width, int height) {
    for (const MenuButton& b : menu) game.ShowButton(b.index, b.caption, x, b.y, width, height);
}

// A plain menu screen: the menu background stretched and the title outlined.
void BeginMenuScreen(Game& game, const std::string& title, int titleX, int titleY) {
    BeginTitledScreen(game, "Data/Back_02.dat", title, titleX, titleY);
}

void EnterConfirmation(Game& game, const std::string& question, const std::string& yesCaption, uint8_t code) {
    BeginMenuScreen(game, question, 10, 10);
    game.ShowButton(0, "システムメニューに戻る", 80, 195, 480, 30);
    game.ShowButton(1, yesCaption, 80, 255, 480, 30);
    game.Refresh();
    game.DoEvents();
    game.sceneCode = code;
}
}  // namespace

void BeginTitledScreen(Game& game, const std::string& picture, const std::string& title, int titleX, int titleY,
                       double titlePoints) {
    game.sceneCode = scene::kBusy;
    game.ClearWindow();
    game.DrawPicture(picture, kPictureStretched);
    game.HideButtons();
    game.PrintOutlined(title, titlePoints, titleX, titleY);
}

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
    BeginMenuScreen(game, "システム", 10, 10);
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
    game.ShowButton(19, "戻る", 10, 440, 620, 33);
    game.Refresh();
    game.sceneCode = scene::kSystemMenu;
}

std::string ClockPanelText(const std::string& tenDigits) {
    static const char* const kSeparators[] = {"月", "日", "：", "．", ""};
    std::string text;
    for (size_t field = 0; field < 5; ++field) {
        for (size_t k = 0; k < 2; ++k) text += utf8::FullWidthDigits(tenDigits[field * 2 + k] - '0');
        text += kSeparators[field];
    }
    return text;
}

void SystemMenuClock(Game& game) {
    const LocalTime t = game.platform.Now();
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d%02d%02d%02d%02d", t.month % 100, t.day % 100, t.hour % 100,
                  t.minute % 100, t.second % 100);
    // Remembered for the whole run: re-entering within the same second shows
    // the empty panel until the next second.
    if (game.systemClockShown == digits) return;
    game.FillBox(350, 15, 630, 35, kBlack);
    game.PrintSpaced(ClockPanelText(digits), kWhite, 352, 17);
    game.systemClockShown = digits;
    game.Refresh();
}

void EnterBackToTitle(Game& game) {
    EnterConfirmation(game, "タイトルに戻ってもよろしいですか？", "タイトルに戻る", scene::kBackToTitle);
}

void EnterQuit(Game& game) { EnterConfirmation(game, "終了してもよろしいですか？", "終了", scene::kQuit); }

void EnterVideoRoom(Game& game) {
    game.sceneCode = scene::kBusy;
    game.ClearWindow();
    game.HideButtons();
    PlayRaceTune(game);
    game.DrawPicture("Data/Back_04.dat", kPictureStretched);
    game.PrintHeavyOutlined("ビデオルーム", 20, 18, 8);
    game.PrintHeavyOutlined("←を押してVTRを選択して下さい", 12, 123, 85);
    // The race-view and course-map areas of the replay player.
    game.FillBox(80, 123, 559, 322, kBlack);
    game.FillBox(239, 331, 558, 410, kBlack);
    game.ShowButton(0, "タイトルに戻る", 20, 440, 600, 30);
    game.ShowButton(1, "VTR", 80, 85, 40, 34);
    game.ShowButton(2, "再生", 20, 340, 100, 30);
    game.ShowButton(3, "巻戻し", 125, 340, 100, 30);
    game.ShowButton(4, "倍速再生", 20, 375, 100, 30);
    game.ShowButton(5, "カメラ", 125, 375, 100, 30);
    // Playback needs a replay: these wait until one is loaded.
    for (int i = 2; i <= 5; ++i) game.buttons.SetEnabled(i, false);
    ShowVideoExportButton(game);
    game.Refresh();
    game.DoEvents();
    game.sceneCode = scene::kVideoRoom;
}

}  // namespace qr
