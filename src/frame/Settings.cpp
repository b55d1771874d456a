#include "frame/Game.h"
#include "frame/LanguageChoice.h"
#include "frame/Screens.h"
#include "presentation/Menus.h"
#include "util/Language.h"
#include "util/Utf8.h"

namespace qr {

namespace {
// Each settings line is printed outlined from its base row (59, 139, 219)
// over its strip restored from the background's rows 59..79: the outline's
// top row included, so that no black pixel of the text it replaces is left
// behind.
constexpr int kLineStripTop = 59, kLineStripHeight = 21;
void ShowLine(Game& game, const std::string& text, int baseRow) {
    Blit(game.window, 0, baseRow, 640, kLineStripHeight, game.picTemp, 0, kLineStripTop);
    game.PrintOutlined(text, 16, 0, baseRow);
}

// A choice padded to its column in Japanese; the translation has no padding.
std::string Choice(std::string_view choices, int index, size_t width) {
    return Tr(utf8::Substr(choices, static_cast<size_t>(index) * width, width));
}

constexpr std::string_view kViewChoices = "見る　　　　レース前確認見ない　　　";
constexpr std::string_view kOnOffChoices = "ＯＮ　ＯＦＦ　　　";

// The language line, under the three of the game's own settings: each
// language's button is captioned in that language.
constexpr int kJapaneseButton = 9, kEnglishButton = 10;
constexpr int kLanguageRow = 299, kLanguageButtonsTop = 320;
void ShowLanguageLine(Game& game) {
    ShowLine(game, Fill(Tr("言語　　　　　　［現在：{1}］"), {Tr("日本語")}), kLanguageRow);
}
}  // namespace

void EnterSettings(Game& game) {
    BeginTitledScreen(game, "Data/Back_02.dat", Tr("各種設定"));
    SettingsClick(game, game.world.settings.raceViewMode);
    game.ShowButton(0, Tr("見る"), 50, 80, 180, 30);
    game.ShowButton(1, Tr("レース前確認"), 230, 80, 180, 30);
    game.ShowButton(2, Tr("見ない"), 410, 80, 180, 30);
    SettingsClick(game, game.world.settings.musicOff + 3);
    game.ShowButton(3, "ON", 50, 160, 180, 30);
    game.ShowButton(4, "OFF", 230, 160, 180, 30);
    SettingsClick(game, game.world.settings.soundOff + 6);
    game.ShowButton(6, "ON", 50, 240, 180, 30);
    game.ShowButton(7, "OFF", 230, 240, 180, 30);
    ShowLanguageLine(game);
    game.ShowButton(kJapaneseButton, "日本語", 50, kLanguageButtonsTop, 180, 30);
    game.ShowButton(kEnglishButton, "English", 230, kLanguageButtonsTop, 180, 30);
    game.DoEvents();
    game.ShowButton(19, Tr("戻る"), 10, 440, 620, 33);
    game.Refresh();
    game.sceneCode = scene::kSettings;
}

void SettingsClick(Game& game, int index) {
    GameSettings& settings = game.world.settings;
    if (index >= 0 && index <= 2) {
        settings.raceViewMode = static_cast<uint8_t>(index);
        ShowLine(game, Fill(Tr("騎乗しないレース［現在：{1}］"), {Choice(kViewChoices, index, 6)}), 59);
    } else if (index >= 3 && index <= 5) {
        settings.musicOff = static_cast<uint8_t>(index - 3);
        if (settings.musicOff == 0) game.PlayMusic("", SoundSystem::kMusicResume);
        else if (settings.musicOff == 1) game.PlayMusic("", SoundSystem::kMusicStop);
        ShowLine(game, Fill(Tr("ＢＧＭ再生　　　［現在：{1}］"), {Choice(kOnOffChoices, settings.musicOff, 3)}), 139);
    } else if (index >= 6 && index <= 8) {
        settings.soundOff = static_cast<uint8_t>(index - 6);
        if (settings.soundOff == 1) game.PlaySoundEffect("", SoundSystem::kSoundCutOff);
        ShowLine(game, Fill(Tr("効果音再生　　　［現在：{1}］"), {Choice(kOnOffChoices, settings.soundOff, 3)}), 219);
    } else if (index == kJapaneseButton || index == kEnglishButton) {
        // The whole screen is drawn again in the language chosen.
        const Language chosen = index == kEnglishButton ? Language::English : Language::Japanese;
        if (chosen != CurrentLanguage() && ChooseLanguage(game.paths, chosen)) EnterSettings(game);
        return;
    } else if (index == 19) {
        EnterSystemMenu(game);
        return;
    } else {
        return;
    }
    if (game.sceneCode == scene::kSettings) game.Refresh();
}

}  // namespace qr
