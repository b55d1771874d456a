/*
 * Sets up, runs and reports a practice race. StartPracticeRace checks the options with
 * PracticeProblem and builds a throwaway world. It puts one calendar race of the asked distance
 * and venue into the week card's first slot, with runners drawn from the world's horses, then
 * prepares the field and starts the race, with or without the post parade. Setting afterRace sends
 * the race's end to EnterPracticeResult, whose only button, handled by PracticeResultClick,
 * returns to the title.
 */
#include "presentation/PracticeRace.h"

#include <algorithm>
#include <set>

#include "frame/Game.h"
#include "gfx/Colours.h"
#include "presentation/Menus.h"
#include "presentation/ShownParade.h"
#include "presentation/ShownRace.h"
#include "presentation/Sprites.h"
#include "race/PrepareField.h"
#include "season/Calendar.h"
#include "season/Career.h"
#include "season/Names.h"
#include "season/Rosters.h"
#include "util/Utf8.h"
#include "util/Language.h"
#include "util/Numerals.h"

namespace qr {

namespace {

constexpr uint8_t kPracticeRace = 0;  // the week card's slot the practice race takes

struct CalendarRace {
    int month = 0;
    int week = 0;
    int index = 0;
};

// Visits every slot of the calendar's months on `venue`, raced or not.
template <typename Visit>
void ForEachSlotOn(int venue, Visit visit) {
    // Months of the other venue are skipped whole; in the rest every week and race index is
    // visited, so unraced slots reach visit too and the callers filter by distance.
    for (int month = 1; month <= kMonthsPerYear; ++month) {
        if (VenueOf(month) != venue) continue;
        for (int week = 1; week <= kWeeksPerMonth; ++week)
            for (int index = 0; index < kRacesPerWeek; ++index)
                visit(CalendarRace{month, week, index}, CalendarSlot(month, week, index));
    }
}

// Every race of the calendar run over `distance` on `venue`.
std::vector<CalendarRace> CalendarRacesOver(int32_t distance, int venue) {
    std::vector<CalendarRace> races;
    ForEachSlotOn(venue, [&](const CalendarRace& race, const RaceSlot& slot) {
        if (slot.distance == distance) races.push_back(race);
    });
    return races;
}

template <typename T>
void Shuffle(std::vector<T>& items, Rng& rng) {
    // From the last position down, each item swaps with one that rng.Below picks among the
    // positions up to it; with fewer than two items nothing is drawn.
    for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[static_cast<size_t>(rng.Below(static_cast<int>(i)))]);
}

// Up to sixteen different horses of the world in a random gate order, those
// whose range suits the distance first.
std::vector<int32_t> PickRunners(const WorldState& world, int32_t distance, Rng& rng) {
    std::vector<int32_t> suited, others;
    for (int h = 0; h < kHorseCount; ++h) {
        const HorseRecord& horse = world.horses[static_cast<size_t>(h)];
        if (horse.name.empty() || horse.age == 0) continue;
        (horse.minDistance <= distance && distance <= horse.maxDistance ? suited : others).push_back(h);
    }
    // Each group is shuffled alone and then joined suited first, so the cut to kMaxRunners keeps
    // every suited horse while there are places for them: with 10 suited, 30 others and 16 places,
    // all 10 run beside 6 of the others. The last shuffle mixes the gate order so the suited
    // horses do not fill the first gates.
    Shuffle(suited, rng);
    Shuffle(others, rng);
    suited.insert(suited.end(), others.begin(), others.end());
    if (suited.size() > static_cast<size_t>(kMaxRunners)) suited.resize(kMaxRunners);
    Shuffle(suited, rng);
    return suited;
}

// The practice race in the week card's first slot: a calendar race of the
// distance on the venue, with the clock at its week so that it is run where
// and as the calendar runs it.
void EnterPracticeRace(WorldState& world, const PracticeOptions& options, Rng& rng) {
    const std::vector<CalendarRace> races = CalendarRacesOver(options.distance, options.venue);
    // Relies on races not being empty, which holds because StartPracticeRace refuses options that
    // PracticeProblem rejects.
    const CalendarRace& chosen = races[static_cast<size_t>(rng.Below(static_cast<int>(races.size())))];
    world.clock.month = static_cast<uint8_t>(chosen.month);
    world.clock.week = static_cast<uint8_t>(chosen.week);
    const RaceProgramEntry entry = LookupRace(chosen.month, chosen.week, chosen.index, NamingMode::Card);

    WeekRace& race = world.weekCard[kPracticeRace];
    // The slot is cleared first so nothing of the new game's own card for it survives beside the
    // copied fields.
    race = WeekRace{};
    race.name = entry.name;
    race.distance = entry.distance;
    race.classCode = entry.classCode;
    race.grade = entry.grade;
    const std::vector<int32_t> runners = PickRunners(world, options.distance, rng);
    // One less than the count: 16 runners give 15, and none gives -1, which StartPracticeRace
    // catches as an empty field.
    race.lastRunner = static_cast<int16_t>(runners.size()) - 1;
    std::copy(runners.begin(), runners.end(), race.runners.begin());

    // No slot keeps a mount except the practice slot when riding, where 0 puts the player on the
    // first runner; with watch set he rides none.
    world.playerMount.fill(kNoMount);
    if (!options.watch) world.playerMount[kPracticeRace] = 0;
    world.selectedRace = kPracticeRace;
    world.preparedRace = kNoPreparedRace;
}

// The table of the result screen.
constexpr int kTableLeft = 40, kTableRight = 600, kHeaderTop = 72, kRowHeight = 20;
constexpr int kPlaceX = 48, kHorseX = 116, kRiderX = 346, kTimeX = 468;
constexpr int kColumnLines[] = {110, 340, 450};
constexpr Pixel kHeaderColour = Rgb(32, 48, 96);
constexpr Pixel kBandColours[2] = {kWhite, Rgb(222, 222, 222)};

void DrawResultRow(Game& game, int place, int top) {
    const RaceField& field = game.field;
    const Runner& r = field[field.finishOrder[static_cast<size_t>(place)]];
    // The player's row keeps its own band; the others alternate, white on places 0, 2 and so on.
    const Pixel band = r.jockey == kPlayerJockey ? kPlayerRowBand : kBandColours[place % 2];
    game.FillBox(kTableLeft, top, kTableRight, top + kRowHeight - 1, band);
    // Places count from 0, so place 0 prints as 1st in English or as full-width 1 followed by 着.
    game.PrintSpaced(InEnglish() ? EnglishOrdinal(place + 1) : utf8::FullWidthDigits(place + 1) + "着", kBlack, kPlaceX,
                     top + 2, kColumnLines[0]);
    game.PrintText(ShownHorseName(r.horse), 12, kBlack, kHorseX, top + 2);
    // A jockey index outside the table leaves the rider column empty.
    if (r.jockey >= 0 && r.jockey < kJockeyCount)
        game.PrintText(ShownJockeyName(game.world, r.jockey), 12, kBlack, kRiderX, top + 2);
    game.PrintSpaced(RaceTimeText(r.finishTime), kBlack, kTimeX, top + 2);
}

}  // namespace

std::vector<int32_t> CalendarDistances(int venue) {
    std::set<int32_t> distances;
    ForEachSlotOn(venue, [&](const CalendarRace&, const RaceSlot& slot) {
        // A distance of 0 marks an unraced slot; the set drops repeats and keeps ascending order,
        // which the vector inherits.
        if (slot.distance > 0) distances.insert(slot.distance);
    });
    return {distances.begin(), distances.end()};
}

std::string PracticeProblem(const PracticeOptions& options) {
    // The first failing check gives the message; level and venue are unsigned, so only their upper
    // bounds are tested.
    if (options.level > 3) return "the level is 0, 1, 2 or 3";
    if (options.parade && options.watch) return "the post parade is ridden: --parade does not go with --watch";
    if (options.venue > 1) return "the venue is 0 or 1";
    // The message lists the venue's distances separated by spaces, such as 1200 1600 2000.
    if (CalendarRacesOver(options.distance, options.venue).empty()) {
        std::string list;
        for (const int32_t d : CalendarDistances(options.venue)) {
            if (!list.empty()) list += ' ';
            list += std::to_string(d);
        }
        return "no race of the calendar is run over " + std::to_string(options.distance) + " m on venue " +
               std::to_string(options.venue) + "; its distances are " + list;
    }
    return "";
}

void StartPracticeRace(Game& game, const PracticeOptions& options) {
    if (!PracticeProblem(options).empty()) {
        EnterTitle(game);
        return;
    }
    // The waiting message reaches the window before the new world is built.
    game.ShowEmblemOnly();
    game.PrintOutlined(Tr("初期設定中、少々お待ち下さい"), 24, 0, 0);
    game.Refresh();
    if (options.seed) game.rng.Seed(*options.seed);
    // The practice world is never saved: its rider is named in the language shown.
    StartNewGame(game.world, game.rng, options.level, Tr(kPracticeRiderName), game.SeasonHooksForWindow());
    EnterPracticeRace(game.world, options, game.rng);
    PrepareField(game.world, game.field, game.rng);
    // No runner could be prepared, so there is no race to show.
    if (game.field.lastRunner < 0) {
        EnterTitle(game);
        return;
    }
    ComposeSprites(game, game.field.lastRunner);
    game.afterRace = EnterPracticeResult;
    if (options.parade) {
        StartParade(game);  // its fanfare first; the race tune when the runners are in the gate
        return;
    }
    PlayRaceTune(game);
    StartRace(game, false);
}

void EnterPracticeResult(Game& game) {
    const RaceField& field = game.field;
    BeginTitledScreen(game, "Data/Back_03.dat", Tr("練習レース結果"), 10, 8);
    game.PrintOutlined(Fill(Tr("{1}　{2}ｍ"), {ShownRaceName(field.raceName), Digits(field.raceDistance)}), 14, 12, 46);

    game.FillBox(kTableLeft, kHeaderTop, kTableRight, kHeaderTop + kRowHeight - 1, kHeaderColour);
    game.PrintText(Tr("着順"), 12, kWhite, kPlaceX, kHeaderTop + 2, kColumnLines[0]);
    game.PrintText(Tr("馬名"), 12, kWhite, kHorseX, kHeaderTop + 2, kColumnLines[1]);
    game.PrintText(Tr("騎手"), 12, kWhite, kRiderX, kHeaderTop + 2, kColumnLines[2]);
    game.PrintText(Tr("タイム"), 12, kWhite, kTimeX, kHeaderTop + 2, kTableRight);
    // Rows stop at whichever is fewer, the runners that finished or the field's size.
    const int places = std::min(field.finishedCount, field.RunnerCount());
    for (int place = 0; place < places; ++place) DrawResultRow(game, place, kHeaderTop + kRowHeight * (place + 1));
    // Column lines and frame are drawn after the rows so they lie over the bands; with 16 rows
    // bottom is 72 + 20 × 17 − 1 = 411.
    const int bottom = kHeaderTop + kRowHeight * (places + 1) - 1;
    for (const int x : kColumnLines) game.DrawLine(x, kHeaderTop, x, bottom, kBlack);
    game.DrawBox(kTableLeft - 1, kHeaderTop - 1, kTableRight + 1, bottom + 1, kBlack);

    game.ShowButton(0, Tr("タイトルに戻る"), 10, 440, 620, 33);
    game.Refresh();
    game.DoEvents();
    game.sceneCode = scene::kPracticeResult;
    game.RestartScreenClock();
}

void PracticeResultClick(Game& game, int index) {
    // Only button 0, the one shown, has an action.
    if (index == 0) EnterTitle(game);
}

}  // namespace qr
