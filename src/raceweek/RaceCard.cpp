#include "raceweek/RaceCard.h"

#include <string>
#include <vector>

#include "frame/Game.h"
#include "gfx/Colours.h"
#include "presentation/CourseSheetLayout.h"
#include "presentation/Menus.h"
#include "presentation/ShownParade.h"
#include "presentation/ShownRace.h"
#include "presentation/Sprites.h"
#include "race/PrepareField.h"
#include "race/QuickRace.h"
#include "raceweek/HorseInfo.h"
#include "raceweek/RaceResult.h"
#include "raceweek/RecordTables.h"
#include "season/Calendar.h"
#include "gfx/Text.h"
#include "season/Names.h"
#include "util/Language.h"
#include "util/Numerals.h"
#include "util/Utf8.h"

namespace qr {

namespace {

constexpr int kOddsButton = 16;
constexpr int kStartButton = 17;  // "Race Start": the player rides
constexpr int kLookButton = 18;   // "Race Look": watched
constexpr int kSkipButton = 19;   // "Race Skip": a quick race with a progress bar
constexpr uint8_t kViewNever = 2; // raceViewMode "見ない"

constexpr int kTableLeft = 8;
constexpr int kTableRight = 548;
constexpr int kTableTop = 60;
constexpr int kRowHeight = 20;
constexpr int kPopularityX = 410;
constexpr int kOddsCellWidth = 97;       // the popularity / odds cell from its text's x
constexpr int kRiderColumnWidth = 60;  // to where the next column's text begins

constexpr int kWalkX = 550;          // the walking column beside the table
constexpr int kWalkWidth = 84;       // two columns of 42-pixel sprites
constexpr uint32_t kWalkFrameMs = 80;
constexpr int kWalkFrames = 4;

// Row of runner (or place) i: its top edge, and where its texts start.
int RowTop(int i) { return kTableTop + kRowHeight * i; }
int RowTextY(int i) { return RowTop(i) + 2; }

std::string CardTitle(const Game& game) {
    std::string title = RaceTitle(game.world.selectedRace, ShownRaceName(game.field.raceName));
    title += "(";
    title += std::to_string(game.field.raceDistance);
    title += "m)";
    return title;
}

void DrawColumnLine(Game& game, int x, int row) { game.DrawLine(x, RowTop(row), x, RowTop(row + 1), kBlack); }

void DrawCardRow(Game& game, int i) {
    const Runner& runner = game.field[i];
    const int bracket = RunnerBracket(game.field, i);
    const Pixel text = BracketTextColour(bracket);
    const int y = RowTextY(i);
    game.FillBox(kTableLeft + 1, RowTop(i) + 1, kTableRight - 1, RowTop(i + 1) - 1, BracketColour(bracket));
    PrintRowNumber(game, bracket + 1, text, 10, 10, y);
    DrawColumnLine(game, 28, i);
    PrintRowNumber(game, i + 1, text, 40, 30, y);
    DrawColumnLine(game, 68, i);
    game.PrintSpaced(ShownHorseName(runner.horse), text, 70, y, 268);
    DrawColumnLine(game, 268, i);
    game.PrintSpaced(SexAgeText(runner.horse.sex, runner.horse.age), text, 270, y, 308);
    DrawColumnLine(game, 308, i);
    game.PrintSpaced(Tr(std::string(RunningStyleName(RunningStyle(runner.horse.styleCode)))), text, 310, y, 348);
    DrawColumnLine(game, 348, i);
    PrintRiderName(game, ShownJockeyColumnName(game.world, runner.jockey), text, 350, y);
    DrawColumnLine(game, 408, i);
    ShowPopularity(game, kPopularityX, y, i);
    DrawColumnLine(game, 508, i);
    game.ShowButton(i, "?", 510, RowTop(i) + 1, 36, 18);
}

// What the card offers: the player's own race is ridden; another is watched,
// or under "レース前確認" watched or skipped.
void ShowRaceButtons(Game& game) {
    if (game.field.PlayerRides()) {
        game.ShowButton(kStartButton, "Race Start", 10, 440, 620, 33);
    } else if (game.world.settings.raceViewMode == 0) {
        game.ShowButton(kLookButton, "Race Look", 10, 440, 620, 33);
    } else {
        game.ShowButton(kLookButton, "Race Look", 10, 440, 310, 33);
        game.ShowButton(kSkipButton, "Race Skip", 320, 440, 310, 33);
    }
}

int WalkColumnHeight(int lastRunner) { return 20 * lastRunner - 12 * (lastRunner % 2) + 32; }

// The shown race, ridden or watched, ends at the result, after its replay offer.
void PrepareShownRace(Game& game) {
    game.field.quickRace = false;
    game.field.noContact = false;
    game.afterRace = EnterResult;
}

// "Race Start": the week's 12th race, when it is a G1 the player rides,
// opens with the post parade.
void StartRaceOrParade(Game& game) {
    const WorldState& world = game.world;
    const RaceProgramEntry entry = LookupRace(world.clock.month, world.clock.week, world.selectedRace, NamingMode::Card);
    game.paradeRace = world.selectedRace == kRacesPerWeek - 1 && entry.grade == 1;
    if (game.paradeRace) StartParade(game);
    else StartRace(game, false);
}

// "Race Skip", and every unseen race: the race is computed as a quick race.
// A shown one puts up "競走中" with the empty progress bar first.
void SkipRace(Game& game) {
    game.afterRace = EnterResult;
    if (IsUnseenRace(game.world, game.field)) {
        BeginQuickRace(game.field);
        game.sceneCode = scene::kRace;
        return;
    }
    BeginTitledScreen(game, "Data/Back_03.dat", Fill(Tr("{1}競走中"), {CardTitle(game)}), 10, 10, 20);
    BeginQuickRace(game.field);
    game.DoEvents();
    // The quick race's progress bar, empty: the race fills it as it runs.
    Blit(game.window, 218, 228, course::kProgressFrameWidth, course::kProgressFrameHeight, game.courseSurface,
         course::kProgressFrameX, course::kProgressFrameY);
    game.Refresh();
    game.lastTick = game.Now();
    game.sceneCode = scene::kRace;
}

// Paints the popularity / odds cell of a runner over with its bracket's
// colour, erasing the view shown before.
void RepaintOddsCell(Game& game, int x, int y, int bracket) {
    game.FillBox(x - 1, y - 1, x + 97, y + 17, BracketColour(bracket));
}

}  // namespace

bool IsUnseenRace(const WorldState& world, const RaceField& field) { return !FieldIsShown(world, field); }

void EnterRaceCard(Game& game) {
    game.sceneCode = scene::kBusy;
    WorldState& world = game.world;
    if (world.playerMount[world.selectedRace % kRacesPerWeek] == kNoMount && world.settings.raceViewMode == kViewNever) {
        // No card: the next tick runs the race unseen. The buttons of the
        // screen before must not reach the card's handler meanwhile.
        game.HideButtons();
        game.DoEvents();
        PrepareField(world, game.field, game.rng);
        game.sceneCode = scene::kRaceCard;
        return;
    }
    game.ShowEmblemOnly();  // stays up while the field is prepared
    if (PrepareField(world, game.field, game.rng)) ComposeSprites(game, game.field.lastRunner);

    const int last = game.field.lastRunner;
    BeginTitledScreen(game, "Data/Back_03.dat", CardTitle(game), 10, 10, 20);
    game.FillBox(kTableLeft, kTableTop, kTableRight, RowTop(last + 1), kBlack);
    for (int i = 0; i <= last; ++i) DrawCardRow(game, i);
    game.ShowButton(kOddsButton, Tr("オッズ"), 408, RowTop(last + 1) + 1, 100, 30);
    // The walking column's background, taken after the table so that the
    // horses never smear it.
    game.picTemp.Reset(kWalkWidth, WalkColumnHeight(last));
    Blit(game.picTemp, 0, 0, kWalkWidth, WalkColumnHeight(last), game.window, kWalkX, kTableTop);
    ShowRaceButtons(game);
    game.Refresh();
    game.DoEvents();
    game.sceneCode = scene::kRaceCard;
    game.RestartScreenClock();  // popularity shown (page 0)
}

void RaceCardTick(Game& game) {
    if (IsUnseenRace(game.world, game.field)) {
        RaceCardClick(game, kSkipButton);
        return;
    }
    const uint32_t now = game.Now();
    if (now - game.lastTick <= kWalkFrameMs) return;
    game.lastTick = now;
    game.animPhase = (game.animPhase + 1) % kWalkFrames;

    Blit(game.window, kWalkX, kTableTop, game.picTemp);
    const RaceField& field = game.field;
    for (int i = 0; i <= field.lastRunner; ++i) {
        // Two zig-zag columns, each horse out of step with its neighbours.
        const int x = kWalkX + 42 * (i % 2);
        const int y = RowTop(i) - 12 * (i % 2);
        DrawComposedSprite(game.window, game.spriteSurface, i, (i + game.animPhase) % kWalkFrames, x, y);
    }
    if (field.PlayerRides()) {
        const int row = field.playerRunner;
        game.DrawBox(kTableLeft, RowTop(row), kTableRight, RowTop(row + 1), PaletteColour(15 * (game.animPhase % 2)));
    }
    game.Refresh();
}

void RaceCardClick(Game& game, int index) {
    const bool rides = game.field.PlayerRides();
    switch (index) {
        case kOddsButton: ToggleOddsView(game, kOddsButton, kPopularityX, OddsRows::ByGate); break;
        case kStartButton:
            if (!rides) break;
            PrepareShownRace(game);
            StartRaceOrParade(game);
            break;
        case kLookButton:
            // A watched race never has the post parade.
            if (rides) break;
            PrepareShownRace(game);
            game.paradeRace = false;
            StartRace(game, false);
            break;
        case kSkipButton:
            if (!rides) SkipRace(game);
            break;
        default:
            // "?" of a runner: its information, and back to this card.
            if (index >= 0 && index <= game.field.lastRunner)
                EnterHorseInfo(game, index, scene::kRaceCard, EnterRaceCard);
            break;
    }
}

bool RaceDayRunsOn(const Game& game) {
    if (game.input.suspended) return false;
    switch (game.sceneCode) {
        case scene::kRaceCard:
        case scene::kResult: return IsUnseenRace(game.world, game.field);
        case scene::kRace: return game.field.quickRace;
        default: return false;
    }
}

std::string RaceTitle(int race, const std::string& name) {
    std::string title = "[";
    title += std::to_string(race + 1);
    title += "R]";
    title += name;
    return title;
}

int RunnerBracket(const RaceField& field, int runner) {
    return BracketOfRunner(BracketPattern(field.lastRunner), runner);
}

void PrintPopularity(Game& game, int x, int y, int runner) {
    const Pixel text = BracketTextColour(RunnerBracket(game.field, runner));
    const int rank = PopularityRank(game.field, runner) + 1;
    if (InEnglish()) {
        game.PrintSpaced(Fill(Tr("{1}番人気"), {EnglishOrdinal(rank)}), text, x, y, x + kOddsCellWidth);
        return;
    }
    PrintRowNumber(game, rank, text, x + 20, x, y);
    game.PrintSpaced("番人気", text, x + 40, y);
}


void ShowPopularity(Game& game, int x, int y, int runner) {
    RepaintOddsCell(game, x, y, RunnerBracket(game.field, runner));
    PrintPopularity(game, x, y, runner);
}

void ShowOdds(Game& game, int x, int y, int runner) {
    const int bracket = RunnerBracket(game.field, runner);
    const Pixel text = BracketTextColour(bracket);
    RepaintOddsCell(game, x, y, bracket);
    // Four characters, "_" for the blank places: "__45" is 4.5.
    const std::string& odds = game.field[runner].oddsText;
    if (odds.size() != 4) return;
    if (InEnglish()) {
        std::string digits;
        for (const char c : odds.substr(0, 3))
            if (c >= '0' && c <= '9') digits += c;
        if (digits.empty()) digits += '0';
        digits += '.';
        digits += odds[3] >= '0' && odds[3] <= '9' ? odds[3] : '0';
        game.PrintSpacedRight(digits, text, x + kOddsCellWidth - kCellsRightGap, y);
        return;
    }
    for (int k = 0; k < 3; ++k) {
        const char c = odds[static_cast<size_t>(k)];
        if (c >= '0' && c <= '9') game.PrintSpaced(utf8::FullWidthDigits(c - '0'), text, x + 20 * k, y);
    }
    game.PrintSpaced("．", text, x + 60, y);
    if (odds[3] >= '0' && odds[3] <= '9') game.PrintSpaced(utf8::FullWidthDigits(odds[3] - '0'), text, x + 80, y);
}

void ToggleOddsView(Game& game, int button, int x, OddsRows rows) {
    const bool toOdds = game.screenPage == 0;
    const RaceField& field = game.field;
    for (int k = 0; k <= field.lastRunner; ++k) {
        const int runner = rows == OddsRows::ByFinish ? field.finishOrder[static_cast<size_t>(k)] : k;
        if (toOdds) ShowOdds(game, x, RowTextY(k), runner);
        else ShowPopularity(game, x, RowTextY(k), runner);
    }
    game.buttons.SetCaption(button, toOdds ? Tr("人気") : Tr("オッズ"));
    game.screenPage = toOdds ? 1 : 0;
    game.Refresh();
}

void PrintRiderName(Game& game, const std::string& name, Pixel colour, int x, int y) {
    const std::vector<std::string> characters = utf8::Split(name);
    if (InEnglish()) {
        // A Latin name is printed as a word, whatever its length.
        game.PrintSpaced(name, colour, x, y, x + kRiderColumnWidth);
    } else if (characters.size() == 1) {
        game.PrintSpaced(name, colour, x + 20, y);
    } else if (characters.size() == 2) {
        // A blank cell between the two characters.
        game.PrintSpaced(characters[0], colour, x, y);
        game.PrintSpaced(characters[1], colour, x + 40, y);
    } else {
        game.PrintSpaced(name, colour, x, y);
    }
}

void PrintRowNumber(Game& game, int number, Pixel colour, int singleX, int doubleX, int y) {
    if (InEnglish()) {
        // Centred where a one-digit number's cell stands.
        const std::string digits = std::to_string(number);
        game.PrintSpaced(digits, colour, singleX + kSpacedCellWidth / 2 - game.SpacedWidth(digits) / 2, y);
        return;
    }
    game.PrintSpaced(utf8::FullWidthDigits(number), colour, number < 10 ? singleX : doubleX, y);
}

}  // namespace qr
