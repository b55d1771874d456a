#include <fstream>

#include "frame/Game.h"
#include "frame/MessageBox.h"
#include "frame/Screens.h"
#include "presentation/CourseSheetLayout.h"
#include "presentation/Menus.h"
#include "raceweek/WeekScreen.h"
#include "season/Career.h"
#include "util/Files.h"
#include "util/Numerals.h"
#include "util/Utf8.h"
#include "world/SlotFile.h"
#include "util/Language.h"

namespace qr {

namespace {

constexpr int kSlotsBackButton = 19;

// Where the course sheet's progress bar goes on the screen.
constexpr int kFrameScreenX = 218, kFrameScreenY = 228;
constexpr int kFillScreenX = 220, kFillScreenY = 230;
constexpr int kHorsesPerPixel = 5;
// A window that waits for the display at every refresh would take seconds to
// show all 200 steps; between two pictures at least this long passes.
constexpr uint32_t kProgressRefreshMs = 20;

std::filesystem::path SlotPath(const Game& game, int slot) { return game.paths.Writable(SlotFileName(slot)); }

// The busy screen of saving and loading: the title and the empty bar.
void BeginProgressScreen(Game& game, const std::string& title) {
    BeginTitledScreen(game, "Data/Back_02.dat", title);
    Blit(game.window, kFrameScreenX, kFrameScreenY, course::kProgressFrameWidth, course::kProgressFrameHeight,
         game.courseSurface, course::kProgressFrameX, course::kProgressFrameY);
    game.Refresh();
}

// Grows the bar after every fifth horse.
HorseProgress ProgressBar(Game& game) {
    return [&game, shown = game.Now()](int horse) mutable {
        if (horse % kHorsesPerPixel != 0) return;
        Blit(game.window, kFillScreenX, kFillScreenY, horse / kHorsesPerPixel, course::kProgressFillHeight,
             game.courseSurface, course::kProgressFillX, course::kProgressFillY);
        if (game.Now() - shown < kProgressRefreshMs && horse + kHorsesPerPixel < kHorseCount) return;
        game.Refresh();
        shown = game.Now();
    };
}

// A slot that holds a game is written over only when the player says so.
bool OverwriteAgreed(Game& game, int slot) {
    if (DescribeSlot(game.paths, slot).empty()) return true;
    MessageBoxDialog box(game.font.get(), MessageId::OverwriteSlot);
    return game.RunModal(box) && box.Chosen() == 0;
}

void ShowFailure(Game& game, MessageId failure) {
    MessageBoxDialog box(game.font.get(), failure);
    game.RunModal(box);
}

// The slot list of both screens: a button per slot, or only for the slots
// that hold a game.
void ShowSlotScreen(Game& game, const std::string& title, bool emptySlotsToo, uint8_t code) {
    BeginTitledScreen(game, "Data/Back_02.dat", title);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::string description = DescribeSlot(game.paths, slot);
        if (description.empty() && !emptySlotsToo) continue;
        game.ShowButton(slot, description.empty() ? "No data" : description, 80, 100 + 30 * slot, 480, 30);
    }
    game.ShowButton(kSlotsBackButton, Tr("戻る"), 10, 440, 620, 33);
    game.Refresh();
    game.sceneCode = code;
}

}  // namespace

std::string DescribeSlot(const GamePaths& paths, int slot) {
    std::ifstream in(paths.Writable(SlotFileName(slot)), std::ios::binary);
    if (!in) return {};
    std::string head(kSlotHeadLength, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    return DescribeSlotHead(head, slot);
}

std::string SavedNotice(int slot) {
    return Fill(Tr("ファイル{1}に記録しました（{2}）"), {Digits(slot + 1), SlotFileName(slot)});
}

void ShowSaveScreen(Game& game) { ShowSlotScreen(game, Tr("記録するファイルを選んで下さい。"), true, scene::kSaveList); }

void ShowLoadScreen(Game& game) { ShowSlotScreen(game, Tr("読み込むファイルを選んで下さい。"), false, scene::kLoadList); }

void OpenLoadScreen(Game& game, uint8_t returnScene) {
    game.returnScene = returnScene;
    ShowLoadScreen(game);
}

void SaveGame(Game& game, int index) {
    if (index == kSlotsBackButton) {
        EnterSystemMenu(game);
        return;
    }
    if (index < 0 || index >= kSlotCount) return;
    if (!OverwriteAgreed(game, index)) return;
    BeginProgressScreen(game, Tr("記録中．．．"));
    std::string text;
    // The file is written whole or not at all: a save that fails leaves the
    // slot's previous game as it was, and says so.
    const bool saved = FormatSlot(game.world, game.rng, text, ProgressBar(game)).ok &&
                       files::WriteAtomic(SlotPath(game, index), text);
    if (saved) game.savedCareer.Record(game.world);
    else ShowFailure(game, MessageId::SaveFailed);
    ShowSaveScreen(game);
    if (saved) game.ShowNotice(SavedNotice(index));
}

void LoadGame(Game& game, int index) {
    if (index == kSlotsBackButton) {
        if (game.returnScene == scene::kTitle) EnterTitle(game);
        else EnterSystemMenu(game);
        return;
    }
    if (index < 0 || index >= kSlotCount) return;
    BeginProgressScreen(game, Tr("読み込み中．．．"));
    const auto text = files::ReadAll(SlotPath(game, index), kLargestSlotFile);
    if (!text || !ResumeCareer(*text, game.world, game.rng, game.SeasonHooksForWindow(), ProgressBar(game)).ok) {
        ShowFailure(game, MessageId::LoadFailed);
        ShowLoadScreen(game);
        return;
    }
    game.savedCareer.Record(game.world);
    if (game.world.settings.musicOff == 1) game.PlayMusic("", SoundSystem::kMusicStop);
    ShowWeekScreen(game);
}

}  // namespace qr
