#include "raceweek/HorseInfo.h"

#include <algorithm>

#include "frame/Game.h"
#include "gfx/Bmp.h"
#include "gfx/Colours.h"
#include "presentation/Menus.h"
#include "presentation/Sprites.h"
#include "raceweek/RecordTables.h"
#include "season/Calendar.h"
#include "season/Names.h"
#include "util/Language.h"
#include "util/Numerals.h"

namespace qr {

namespace {

constexpr int kBackButton = 0;
constexpr int kUpButton = 1;
constexpr int kDownButton = 2;
constexpr int kPaletteYellow = 14;
constexpr double kLinePoints = 12;

// The race list's frame and the area its lines are drawn in.
constexpr int kListLeft = 20, kListTop = 200, kListRight = 620, kListBottom = 400;
constexpr int kListRowHeight = 40;
constexpr int kArrowsLeft = 580;  // the scroll buttons stand over the list's right end

// The horse the screen shows, or nullptr when the caller named none.
const HorseRecord* ShownHorse(const Game& game) {
    const WorldState& world = game.world;
    int32_t index = game.horseInfo.infoHorse;
    if (game.returnScene == scene::kRaceCard) {
        if (world.preparedRace >= kRacesPerWeek) return nullptr;
        const WeekRace& race = world.weekCard[world.preparedRace];
        if (index < 0 || index > race.lastRunner) return nullptr;
        index = race.runners[static_cast<size_t>(index)];
    }
    if (index < 0 || index >= kHorseCount) return nullptr;
    const HorseRecord& horse = world.horses[static_cast<size_t>(index)];
    return IsEmpty(horse) ? nullptr : &horse;
}

// What the horse information puts over its background picture, both into
// picTEMP (the walking horse restores its corner from there) and onto the
// window: the paddock the horse walks in and the dark panel behind the profile.
constexpr int kPaddockX = 8, kPaddockY = 98;
constexpr int kProfileLeft = 104, kProfileTop = 106, kProfileRight = 630, kProfileBottom = 192;
constexpr Pixel kProfileFill = Rgb(8, 16, 24);
constexpr Pixel kProfileRim = Rgb(46, 74, 96);

void DrawPaddockAndProfilePanel(Game& game) {
    Surface& background = game.picTemp;
    if (background.Empty()) return;
    if (const auto paddock = bmp::Load(game.paths.Asset("Info_00.dat"))) Blit(background, kPaddockX, kPaddockY, *paddock);
    FillBox(background, kProfileLeft, kProfileTop, kProfileRight, kProfileBottom, kProfileFill);
    DrawBox(background, kProfileLeft, kProfileTop, kProfileRight, kProfileBottom, kProfileRim);
    Blit(game.window, kPaddockX, kPaddockY, kProfileRight + 1 - kPaddockX, kProfileBottom + 1 - kPaddockY, background,
         kPaddockX, kPaddockY);
}

// An unraced horse's list says so, in the middle of the space left of the arrows.
void PrintNoStarts(Game& game) {
    const std::string text = Tr("出走歴なし");
    const int width = game.font ? game.font->TextWidth(text, kLinePoints) : 0;
    const int height = game.font ? game.font->LineHeight(kLinePoints) : 0;
    game.PrintText(text, kLinePoints, kWhite, (kListLeft + kArrowsLeft - width) / 2, (kListTop + kListBottom - height) / 2);
}

void DrawRaceList(Game& game, const HorseRecord& horse) {
    game.FillBox(kListLeft, kListTop, kListRight, kListBottom, kBlack);
    const int count = HistoryCount(horse.history);
    if (count == 0) PrintNoStarts(game);
    for (int k = 0; k < kRaceListRows; ++k) {
        const int racesBack = game.screenPage + k + 1;
        if (racesBack > count) break;
        const auto record = HistoryAt(horse.history, count - racesBack);
        if (!record) continue;  // a damaged record keeps its place, empty
        const int y = kListTop + kListRowHeight * k;
        game.PrintText(RaceLine(*record, racesBack), kLinePoints, PaletteColour(kPaletteYellow), kListLeft, y);
        game.PrintText(RunLine(*record, game.world), kLinePoints, kWhite, 100, y + 20);
    }
    game.buttons.SetEnabled(kUpButton, game.screenPage > 0);
    game.buttons.SetEnabled(kDownButton, RaceListCanScrollDown(horse, game.screenPage));
}

// The walking horse needs its sprite: the race card's field has it already,
// any other horse is composed as a lone runner 0.
void ComposeWalker(Game& game, const HorseRecord& horse) {
    HorseInfoState& info = game.horseInfo;
    if (game.returnScene == scene::kRaceCard) {
        info.spriteColumn = info.infoHorse;
        return;
    }
    Runner& runner = game.field[0];
    runner.horse = horse;
    runner.horseIndex = info.infoHorse;
    ComposeSprites(game, 0);
    info.spriteColumn = 0;
}

}  // namespace

std::string HorseClassName(int horseClass) {
    static constexpr const char* kNames[] = {"新馬", "未勝利", "500万下", "1000万下", "1600万下", "オープン"};
    return horseClass >= 0 && horseClass < 6 ? kNames[horseClass] : "";
}

std::string ProfileLine(const HorseRecord& horse) {
    return Fill(Tr("{1}歳　{2}　{3}戦　{4}勝　収得本賞金{5}万円"),
                {SexAgeText(horse.sex, horse.age), Tr(std::string(RunningStyleName(RunningStyle(horse.styleCode)))),
                 std::to_string(horse.starts), std::to_string(horse.wins), MoneyText(horse.earnings)});
}

std::string ClassAndStableLine(const HorseRecord& horse, const WorldState& world) {
    const std::string stable = ShownStableName(world, horse.stable);
    return Fill(Tr("現在のクラス[{1}]　所属厩舎[{2}厩舎]"), {Tr(HorseClassName(horse.horseClass)), stable});
}

std::string NextRaceLine(const HorseRecord& horse) {
    const int32_t c = horse.plannedRace;
    if (c < 1) return Tr("次走予定[未定]");
    const int month = (c / 1000) % 100, week = (c / 100) % 10, index = c % 100;
    return Fill(Tr("次走予定[{1}月{2}週{3}R　{4}]"), {MonthWord(month), std::to_string(week), std::to_string(index + 1),
                                                ShownRaceName(LookupRace(month, week, index, NamingMode::Card).name)});
}

std::string RaceLine(const HistoryRecord& record, int racesBack) {
    const int month = RaceCodeMonth(record.raceCode), week = RaceCodeWeek(record.raceCode);
    const int index = RaceCodeIndex(record.raceCode);
    const std::string name = ShownRaceName(LookupRace(month, week, index, NamingMode::Plain).name);
    const std::string label = ShownRaceName(LookupRace(month, week, index, NamingMode::Label).name);
    return Fill(Tr("{1}走前[{2}　{3}({4})]"), {PaddedNumber(racesBack, 3), RaceDateText(month, week, index), name, label});
}

std::string RunLine(const HistoryRecord& record, const WorldState& world) {
    const RaceSlot& slot = CalendarSlot(record.raceCode);
    // The distance stands after a space, as a signed number would.
    return Fill(Tr(" {1}ｍ　{2}着／{3}頭　{4}人気　{5}　{6}騎乗"),
                {std::to_string(slot.distance), RankNumber(record.place), RunnersNumber(record.runners),
                 RankNumber(record.popularity), FinishTimeText(record.finishTime), ShownJockeyName(world, record.jockey)});
}

bool RaceListCanScrollDown(const HorseRecord& horse, int skipped) {
    return skipped + kRaceListRows < HistoryCount(horse.history);
}

void EnterHorseInfo(Game& game, int32_t horse, uint8_t from, std::function<void(Game&)> back) {
    game.returnScene = from;
    game.horseInfo.infoHorse = horse;
    game.horseInfo.back = std::move(back);
    const HorseRecord* shown = ShownHorse(game);
    if (shown == nullptr) {
        HorseInfoClick(game, kBackButton);
        return;
    }
    BeginTitledScreen(game, "Data/Back_01.dat", Fill(Tr("{1}の情報"), {ShownHorseName(*shown)}), 10, 10, 20);
    DrawPaddockAndProfilePanel(game);
    game.PrintOutlined(ProfileLine(*shown), kLinePoints, 109, 113);
    game.PrintOutlined(ClassAndStableLine(*shown, game.world), kLinePoints, 109, 143);
    // A runner on the race card is about to run: its next race is this one.
    if (from != scene::kRaceCard) game.PrintOutlined(NextRaceLine(*shown), kLinePoints, 109, 173);
    DrawPanelFrame(game, kListLeft - 3, kListTop - 3, kListRight + 3, kListBottom + 3);  // round the race list
    game.ShowButton(kUpButton, "↑", kArrowsLeft, 200, 40, 100);
    game.ShowButton(kDownButton, "↓", kArrowsLeft, 300, 40, 100);
    game.RestartScreenClock();
    DrawRaceList(game, *shown);
    ComposeWalker(game, *shown);
    ShowBottomButton(game, kBackButton, Tr("戻る"));
    game.Refresh();
    game.sceneCode = scene::kHorseInfo;
}

void HorseInfoClick(Game& game, int index) {
    if (index == kBackButton) {
        // A copy: the screen it returns to may open another horse.
        const std::function<void(Game&)> back = game.horseInfo.back;
        if (back) back(game);
        return;
    }
    const HorseRecord* shown = ShownHorse(game);
    if (shown == nullptr || (index != kUpButton && index != kDownButton)) return;
    if (index == kUpButton && game.screenPage > 0) --game.screenPage;
    if (index == kDownButton && RaceListCanScrollDown(*shown, game.screenPage)) ++game.screenPage;
    DrawRaceList(game, *shown);
    game.Refresh();
}

}  // namespace qr
