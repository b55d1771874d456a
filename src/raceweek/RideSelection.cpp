#include "raceweek/RideSelection.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frame/Game.h"
#include "gfx/Colours.h"
#include "presentation/Menus.h"
#include "raceweek/HorseInfo.h"
#include "raceweek/RaceCard.h"
#include "raceweek/RecordTables.h"
#include "raceweek/WeekScreen.h"
#include "season/Calendar.h"
#include "season/Names.h"
#include "util/Language.h"
#include "util/Numerals.h"
#include "util/Utf8.h"

namespace qr {

namespace {

constexpr int kRaceSelectButton = 19;  // "騎乗馬選択" on the week screen
constexpr int kDetailsButton = 16;     // "詳細"
constexpr int kDecideButton = 18;      // "決定"
constexpr int kNoMountButton = 19;     // "騎乗無し"

// A past race's name: six characters of the Japanese, or as many full-width
// characters' room for a Latin name (two letters to a character).
constexpr int kPastRaceNameCharacters = 6, kPastLatinRaceNameCharacters = 7;

const Pixel kLightGreen = PaletteColour(10);
const Pixel kYellow = PaletteColour(14);

// A count in two full-width characters, a blank tens place below ten: "１２",
// "　７". An old horse's starts can pass 99 (the counter holds 255); those
// take a third character, which the panel has room for: "１２６".
std::string CountCharacters(int count) {
    static const std::array<const char*, 10> kTens = {"　", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    const int shown = std::max(count, 0);
    if (InEnglish()) return std::to_string(shown);
    if (shown >= 100) return utf8::FullWidthDigits(shown);
    return std::string(kTens[static_cast<size_t>(shown / 10)]) + utf8::FullWidthDigits(shown % 10);
}

// Seconds with one decimal from tenths, as the workout report writes them: " 9.5", "54.2", "67.0".
std::string WorkoutSeconds(int tenths) {
    if (tenths % 10 != 0) {
        const std::string text = "    " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
        return text.substr(text.size() - 4);
    }
    const std::string text = "  " + std::to_string(tenths / 10);
    return text.substr(text.size() - 2) + ".0";
}

// Furlong offsets in tenths by distance type: sprinters are quickest early,
// stayers late, the others in the middle.
std::array<int, 5> FurlongOffsets(int distanceType) {
    switch (distanceType) {
        case 0: return {0, 3, 6, 9, 12};
        case 1: return {3, 0, 3, 6, 9};
        case 3: return {9, 6, 3, 0, 3};
        case 4: return {12, 9, 6, 3, 0};
        default: return {6, 3, 0, 3, 6};
    }
}

Pixel RunnerNameColour(const WorldState& world, int race, int runner) {
    if (world.playerMount[static_cast<size_t>(race)] == runner) return kYellow;
    if (IsOfferedRide(world.weekCard[static_cast<size_t>(race)], runner)) return kLightGreen;
    return kWhite;
}

// The offered rides of the mount choice, the chosen one set apart.
void MarkMountButtons(Game& game, const WeekRace& race, int chosen) {
    for (int i = 0; i <= race.lastRunner && i < kMaxRunners; ++i) {
        std::optional<ButtonBar::Mark> mark;
        if (i == chosen) mark = ButtonBar::Mark{kYellow, true};
        else if (IsOfferedRide(race, i)) mark = ButtonBar::Mark{kLightGreen, false};
        game.buttons.SetMark(i, mark);
    }
}

const WeekRace& SelectedRace(const Game& game) {
    return game.world.weekCard[game.world.selectedRace % kRacesPerWeek];
}

void ReturnToWeekScreen(Game& game) {
    ShowWeekScreen(game);
    ShowRacePanel(game, game.world.selectedRace % kRacesPerWeek);
    game.Refresh();
}

}  // namespace

std::optional<ButtonBar::Mark> RaceButtonMark(const WorldState& world, int race) {
    if (race < 0 || race >= kRacesPerWeek) return std::nullopt;
    const WeekRace& card = world.weekCard[static_cast<size_t>(race)];
    const int16_t mount = world.playerMount[static_cast<size_t>(race)];
    if (mount >= 0 && mount <= card.lastRunner) return ButtonBar::Mark{kYellow, false};
    for (int i = 0; i <= card.lastRunner && i < kMaxRunners; ++i)
        if (IsOfferedRide(card, i)) return ButtonBar::Mark{kLightGreen, false};
    return std::nullopt;
}

void ShowRacePanel(Game& game, int race) {
    if (race < 0 || race >= kRacesPerWeek) return;
    WorldState& world = game.world;
    const WeekRace& card = world.weekCard[static_cast<size_t>(race)];
    DrawPanelFrame(game, 277, 50, 633, 436);
    game.PrintText("●" + RaceTitle(race, ShownRaceName(card.name)) + "●", 16, kYellow, 280, 53);
    const std::string label =
        ShownRaceName(LookupRace(world.clock.month, world.clock.week, race, NamingMode::Label).name);
    game.PrintText("(" + label + ")" + std::to_string(card.distance) + "m", 16, kYellow, 280, 73);

    bool hasRide = false;
    for (int i = 0; i <= card.lastRunner && i < kMaxRunners; ++i) {
        const Pixel colour = RunnerNameColour(world, race, i);
        hasRide = hasRide || colour != kWhite;
        const HorseRecord& horse = world.horses[static_cast<size_t>(card.runners[static_cast<size_t>(i)])];
        game.PrintText(ShownHorseName(horse), 14, colour, 280, 113 + 20 * i);
    }
    if (hasRide) game.ShowButton(kRaceSelectButton, Tr("騎乗馬選択"), 280, 440, 350, 30);
    else game.buttons.Hide(kRaceSelectButton);
    world.selectedRace = static_cast<uint8_t>(race);
}

void EnterMountChoice(Game& game) {
    BeginTitledScreen(game, "Data/Back_02.dat", Tr("騎乗馬を選んでください。"), 10, 10);
    const WeekRace& race = SelectedRace(game);
    for (int i = 0; i <= race.lastRunner && i < kMaxRunners; ++i) {
        const HorseRecord& horse = game.world.horses[static_cast<size_t>(race.runners[static_cast<size_t>(i)])];
        game.ShowButton(i, ShownHorseName(horse), 10 + 310 * (i / 8), 50 + 30 * (i % 8), 310, 30);
        game.buttons.SetEnabled(i, IsOfferedRide(race, i));
    }
    const int16_t mount = game.world.playerMount[game.world.selectedRace % kRacesPerWeek];
    MarkMountButtons(game, race, mount);
    if (mount >= 0) ShowMountPanel(game, mount);
    game.ShowButton(kNoMountButton, Tr("騎乗無し"), 430, 440, 200, 30);
    game.Refresh();
    game.sceneCode = scene::kMountChoice;
}

void MountChoiceClick(Game& game, int index) {
    const WeekRace& race = SelectedRace(game);
    if (index >= 0 && index < kMaxRunners) {
        // Only offered rides can be chosen: the other horses' buttons are disabled.
        if (index > race.lastRunner || !IsOfferedRide(race, index)) return;
        ShowMountPanel(game, index);
        game.Refresh();
    } else if (index == kDetailsButton) {
        // Shown only once a horse is chosen; its information returns here, the choice kept.
        const int16_t mount = game.world.playerMount[game.world.selectedRace % kRacesPerWeek];
        if (mount >= 0 && mount <= race.lastRunner)
            EnterHorseInfo(game, race.runners[static_cast<size_t>(mount)], scene::kMountChoice, EnterMountChoice);
    } else if (index == kDecideButton) {
        ReturnToWeekScreen(game);
    } else if (index == kNoMountButton) {
        game.world.playerMount[game.world.selectedRace % kRacesPerWeek] = kNoMount;
        ReturnToWeekScreen(game);
    }
}

void ShowMountPanel(Game& game, int runner) {
    WorldState& world = game.world;
    const WeekRace& race = SelectedRace(game);
    if (runner < 0 || runner > race.lastRunner || runner >= kMaxRunners) return;
    const HorseRecord& horse = world.horses[static_cast<size_t>(race.runners[static_cast<size_t>(runner)])];
    // The choice counts at once; "決定" only goes back to the week screen.
    world.playerMount[world.selectedRace % kRacesPerWeek] = static_cast<int16_t>(runner);
    MarkMountButtons(game, race, runner);

    DrawPanelFrame(game, 17, 297, 623, 383);
    game.PrintSpaced(MountSummaryLine(horse), kWhite, 20, 300);
    if (horse.starts > 0) {
        const int records = HistoryCount(horse.history);
        for (int k = 0; k < 3 && k < records; ++k) {
            if (const auto record = HistoryAt(horse.history, records - 1 - k))
                game.PrintText(PastRaceLine(world, *record, k), 12, kWhite, 20, 320 + 20 * k);
        }
    } else {
        game.PrintText(Tr("最終追い切り結果"), 12, kWhite, 20, 320);
        game.PrintText(FinalWorkoutText(horse), 12, kWhite, 20, 340);
    }
    game.ShowButton(kDetailsButton, Tr("詳細"), 540, 300, 80, 20);
    game.ShowButton(kDecideButton, Tr("決定"), 10, 440, 400, 30);
}

std::string MountSummaryLine(const HorseRecord& horse) {
    return Fill(Tr("{1}　{2}戦　{3}勝　{4}"), {ShownHorseName(horse), CountCharacters(horse.starts),
                                             CountCharacters(horse.wins),
                                             Tr(std::string(RunningStyleName(RunningStyle(horse.styleCode))))});
}

std::string PastRaceLine(const WorldState& world, const HistoryRecord& record, int racesAgo) {
    const int month = RaceCodeMonth(record.raceCode);
    const int week = RaceCodeWeek(record.raceCode);
    const int index = RaceCodeIndex(record.raceCode);
    const RaceProgramEntry race = LookupRace(month, week, index, NamingMode::Card);
    // A Latin race name stands whole where it has room, else in its brief form.
    const std::string name = ShownRaceName(race.name, InEnglish() ? kPastLatinRaceNameCharacters : kPastRaceNameCharacters);
    return Fill(Tr("{1}走前[{2}　{3}]　 {4}ｍ　{5}着／{6}頭　{7}人気　{8}騎乗"),
                {Digits(racesAgo + 1), RaceDateText(month, week, index), name, std::to_string(race.distance),
                 RankNumber(record.place), RunnersNumber(record.runners), RankNumber(record.popularity),
                 ShownJockeyName(world, record.jockey)});
}

std::string FinalWorkoutText(const HorseRecord& horse) {
    // The single-precision speed is widened before the arithmetic, so 4.9
    // (stored as slightly more) gives 129, not 130.
    const int base = 120 + static_cast<int>(std::floor((5.4 - static_cast<double>(horse.speed)) * 20));
    const std::array<int, 5> offsets = FurlongOffsets(horse.distanceType);
    // Cumulative times counted back from the finish: c[0] is the last furlong.
    std::array<int, 5> fromFinish{};
    int sum = 0;
    for (int k = 0; k < 5; ++k) {
        sum += base + offsets[static_cast<size_t>(4 - k)];
        fromFinish[static_cast<size_t>(k)] = sum;
    }
    std::string times;
    for (int k = 4; k >= 0; --k) {
        times += WorkoutSeconds(fromFinish[static_cast<size_t>(k)]);
        if (k > 0) times += "-";
    }
    return Fill(Tr("単走、5F付け[{1}]"), {times});
}

}  // namespace qr
