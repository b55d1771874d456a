/*
 * Tests for composing the race sprite surface from the horse, jockey and equipment sheets, for
 * drawing one composed cell over a background, and for reading the text shape tables. Most
 * composing tests run the same `Compose` helper over either `Hand()`, a small set of sheets whose
 * every colour is known, or `Real()`, the game's own data loaded once from `QR_DATA_DIR`. `Look`
 * builds a runner's appearance and `CellPixel` reads that runner's cell, so a test can set silks
 * or equipment colours and check single pixels. The fixture tests call the game's `ComposeSprites`
 * wrapper after `LoadSheets`. The shape-text tests cover parsing, formatting, per-file problem
 * reports and how missing or damaged files leave empty entries.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gfx/Bmp.h"
#include "gfx/Colours.h"
#include "presentation/SheetFiles.h"
#include "presentation/Sheets.h"
#include "presentation/Sprites.h"
#include "season/Calendar.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"
#include "util/Files.h"

namespace qr {
namespace {

// No sheet uses this colour, so a pixel that still holds it after composing is one the composer
// never wrote.
constexpr Pixel kMarker = Rgb(1, 2, 3);  // what the sprite surface held before composing

// --- A small hand-made set of sheets -----------------------------------------
// Horse: the lower 24 rows of each cell, one colour per coat and pose.
// Jockey: a 16 x 16 block at (14, 0), one colour per row. Equipment pieces:
// white inside a one-pixel black border. Shapes: two body pixels, one sleeve
// pixel, one pattern pixel over each, two leg pixels.
constexpr int kHorseTop = 8;
// Each pixel lies where the hand-made sheets paint something: body and sleeve on the jockey block,
// the leg in the horse's lower rows.
constexpr CellPoint kBodyA{16, 8}, kBodyB{17, 8}, kSleeve{20, 10}, kLeg{5, 30};

// Coat and pose each change a different channel, so every coat and pose pair has its own colour
// and a wrong cell choice shows up in a pixel.
Pixel HorseColour(int coat, int pose) { return Rgb(40 + 30 * coat, 10 + 20 * pose, 200); }
// Each sprite row gets its own jockey colour, so a jockey taken from the wrong row differs in the
// blue channel.
Pixel JockeyColour(int row) { return Rgb(230, 230, 10 + row); }

// Sheets laid out in the same cells as the game's: 42-pixel-wide columns and 32-row bands.
struct HandMade {
    Surface horses{252, 224};
    // The mask starts white everywhere and is blackened only under the horse, so white marks
    // pixels the figure leaves transparent.
    Surface horseMasks{42, 224, kWhite};
    // Each sprite row has a 42-pixel column; its upper 32 rows hold the jockey image and its lower
    // 32 rows the jockey mask.
    Surface jockeys{840, 64};
    // The large piece sits in an 11-pixel square and the small piece in a 5-pixel square beside
    // it; each has its mask above its image.
    Surface equipment{16, 22};
    ShapeTables shapes;

    HandMade() {
        for (int pose = 0; pose < kHorsePoses; ++pose) {
            for (int coat = 0; coat < kHorseCoats; ++coat)
                FillRect(horses, 42 * coat, 32 * pose + kHorseTop, 42, 32 - kHorseTop, HorseColour(coat, pose));
            // One mask band per pose only, since the mask does not depend on the coat.
            FillRect(horseMasks, 0, 32 * pose + kHorseTop, 42, 32 - kHorseTop, kBlack);
            // Every pose gets the same two leg pixels, so the leg check works for whichever pose a
            // row uses.
            shapes.legs[static_cast<size_t>(pose)] = {kLeg, {6, 30}};
        }
        for (int row = 0; row < kSpriteRows; ++row) {
            FillRect(jockeys, 42 * row + 14, 0, 16, 16, JockeyColour(row));
            // Jockey mask: white everywhere but a black block under the jockey image, which
            // matches the block painted in the upper half.
            FillRect(jockeys, 42 * row, 32, 42, 32, kWhite);
            FillRect(jockeys, 42 * row + 14, 32, 16, 16, kBlack);
            const auto r = static_cast<size_t>(row);
            // The pattern shapes cover only kBodyB and kSleeve, so kBodyA always keeps the plain
            // body colour and shows whether a pattern spilled over.
            shapes.body[r] = {kBodyA, kBodyB};
            shapes.sleeve[r] = {kSleeve};
            for (size_t p = 0; p < kSilksPatterns; ++p) {
                shapes.bodyPattern[p][r] = {kBodyB};
                shapes.sleevePattern[p][r] = {kSleeve};
            }
        }
        // The mask has a white border round a black interior; the image below repeats the interior
        // in white, so the piece's centre is painted.
        FillRect(equipment, 0, 0, 11, 11, kWhite);  // large piece mask and image
        FillRect(equipment, 1, 1, 9, 9, kBlack);
        FillRect(equipment, 1, 12, 9, 9, kWhite);
        FillRect(equipment, 11, 0, 5, 5, kWhite);  // small piece mask and image
        FillRect(equipment, 12, 1, 3, 3, kBlack);
        FillRect(equipment, 12, 6, 3, 3, kWhite);
    }
    // Both art sets hand out their sheets the same way, which lets the `Compose` template take
    // either.
    SpriteSheets Sheets() const { return {horses, horseMasks, jockeys, equipment}; }
};

// Built on first use and shared by every test.
const HandMade& Hand() {
    static const HandMade hand;
    return hand;
}

// --- The game's own Data ------------------------------------------------------
struct RealSprites {
    Surface horses, horseMasks, jockeys, equipment;
    ShapeTables shapes;
    SpriteSheets Sheets() const { return {horses, horseMasks, jockeys, equipment}; }
};

// Loaded once on first use; a missing sheet fails the calling test but yields an empty surface, so
// later tests still run.
const RealSprites& Real() {
    static const RealSprites real = [] {
        const std::filesystem::path data = QR_DATA_DIR;
        auto sheet = [&](const char* name) {
            auto picture = bmp::Load(data / name);
            EXPECT_TRUE(picture) << "missing " << name << " in " << data;
            return picture ? *picture : Surface();
        };
        RealSprites r{sheet(sheetfiles::kHorseSheet), sheet(sheetfiles::kHorseMaskSheet),
                      sheet(sheetfiles::kJockeySheet), sheet(sheetfiles::kEquipmentSheet), {}};
        const ShapeTableLoad load = LoadShapeTables(data);
        // Any problem reading the game's shape tables fails the test that first touches `Real()`.
        EXPECT_EQ(load.problems, std::vector<std::string>{});
        r.shapes = load.tables;
        return r;
    }();
    return real;
}

// `Art` is `HandMade` or `RealSprites`: anything with `Sheets()` and `shapes`.
template <typename Art>
Surface Compose(const Art& art, const std::vector<SpriteLook>& looks, std::string_view brackets = "") {
    // Prefilled with `kMarker`, so cells the composer skips stay recognisable.
    Surface surface(kSpriteSurfaceWidth, kSpriteSurfaceHeight, kMarker);
    ComposeSpriteSurface(surface, art.Sheets(), art.shapes, looks, brackets);
    return surface;
}

// The silks array reads as body colour, body pattern, body pattern colour, sleeve colour, sleeve
// pattern, sleeve pattern colour, as the silks tests below use it. The coat is fixed at 2 and the
// three equipment overlays share one colour; by default that is the first colour that draws no
// piece.
SpriteLook Look(std::array<int, 6> silks, int overlay = kFirstNoPieceColour) {
    SpriteLook look;
    look.coat = 2;
    look.overlay1 = look.overlay2 = look.overlay3 = overlay;
    look.silks = silks;
    return look;
}

// Pixel (p) of runner's cell in row.
Pixel CellPixel(const Surface& s, int runner, int row, CellPoint p) {
    // Column 0 holds the combined mask, so runner n sits in column n + 1.
    return s.Get(kSpriteCellWidth * (runner + 1) + p.x, kSpriteCellHeight * row + p.y);
}

// Copies one 42 x 32 cell out of a composed surface so whole cells can be compared.
Surface Cell(const Surface& s, int column, int row) {
    Surface cell(kSpriteCellWidth, kSpriteCellHeight);
    Blit(cell, 0, 0, kSpriteCellWidth, kSpriteCellHeight, s, kSpriteCellWidth * column, kSpriteCellHeight * row);
    return cell;
}

// What a silks or equipment colour index paints.
Pixel Painted(int index) { return index >= 0 && index <= 13 ? SilksColour(index) : kBlack; }

// --- Fixed facts --------------------------------------------------------------

TEST(Sprites, PoseOfEachRow) {
    // Rows 0 to 16 cycle among poses 0 to 3; rows 17 to 19 are the only ones with poses 4, 5 and
    // 6.
    const int expected[kSpriteRows] = {0, 1, 2, 3, 0, 1, 0, 0, 1, 2, 3, 2, 3, 0, 1, 2, 3, 4, 5, 6};
    for (int row = 0; row < kSpriteRows; ++row) EXPECT_EQ(PoseOfRow(row), expected[row]) << row;
    // 714 is 17 columns of 42 (the mask and sixteen runners) and 640 is 20 rows of 32.
    EXPECT_EQ(kSpriteSurfaceWidth, 714);
    EXPECT_EQ(kSpriteSurfaceHeight, 640);
}

// --- Composing ------------------------------------------------------------------

TEST(Sprites, EquipmentColourFrom14OnDrawsNoPiece) {
    struct Case {
        int colour;
        bool drawn;
    };
    // Colours 0 and 13 paint the pieces and legs; 14, 15 and 255 leave the horse showing through.
    for (const Case c : {Case{0, true}, Case{13, true}, Case{14, false}, Case{15, false}, Case{255, false}}) {
        const Surface s = Compose(Hand(), {Look({}, c.colour)});
        for (int row = 0; row < kSpriteRows; ++row) {
            const int pose = PoseOfRow(row);
            // Offsets 5 and 2 hit the centres of the 11-pixel large and 9-pixel-interior piece and
            // of the small piece.
            const CellPoint large{LargePieceOffset(pose).x + 5, LargePieceOffset(pose).y + 5};
            const CellPoint small{SmallPieceOffset(pose).x + 2, SmallPieceOffset(pose).y + 2};
            for (const CellPoint p : {large, small, kLeg}) {
                // Coat 2 of `Look` picks the third 42-pixel column of the horse sheet.
                const Pixel horse = Hand().horses.Get(42 * 2 + p.x, 32 * pose + p.y);
                EXPECT_EQ(CellPixel(s, 0, row, p), c.drawn ? SilksColour(c.colour) : horse)
                    << "colour " << c.colour << " row " << row << " at " << p.x << "," << p.y;
            }
        }
    }
}

TEST(Sprites, SilksColourOutsideThePalettePaintsBlack) {
    constexpr int kNoPattern = 99;
    for (const int colour : {0, 7, 13, 14, 200, -1}) {
        // Plain body and sleeves in this colour, then patterns in it over plain colour 1.
        const Surface plain = Compose(Hand(), {Look({colour, kNoPattern, 0, colour, kNoPattern, 0})});
        // The plain colour is 1 here, while the pattern (0) carries the colour under test onto
        // kBodyB and kSleeve.
        const Surface patterned = Compose(Hand(), {Look({1, 0, colour, 1, 0, colour})});
        for (int row = 0; row < kSpriteRows; ++row) {
            EXPECT_EQ(CellPixel(plain, 0, row, kBodyA), Painted(colour)) << colour;
            EXPECT_EQ(CellPixel(plain, 0, row, kSleeve), Painted(colour)) << colour;
            EXPECT_EQ(CellPixel(patterned, 0, row, kBodyA), SilksColour(1)) << "the pattern only covers its pixels";
            EXPECT_EQ(CellPixel(patterned, 0, row, kBodyB), Painted(colour)) << colour;
            EXPECT_EQ(CellPixel(patterned, 0, row, kSleeve), Painted(colour)) << colour;
        }
    }
}

TEST(Sprites, PatternNumberOutsideTheTableDrawsNothing) {
    // Numbers past the pattern table and negative ones alike must leave body and sleeve in their
    // plain colours 1 and 3.
    for (const int pattern : {18, 99, 255, -1}) {
        const Surface s = Compose(Hand(), {Look({1, pattern, 2, 3, pattern, 4})});
        for (int row = 0; row < kSpriteRows; ++row) {
            EXPECT_EQ(CellPixel(s, 0, row, kBodyB), SilksColour(1)) << pattern;
            EXPECT_EQ(CellPixel(s, 0, row, kSleeve), SilksColour(3)) << pattern;
        }
    }
}

TEST(Sprites, CoatOutsideTheSheetIsDrawnAsTheFirstCoat) {
    SpriteLook odd = Look({});
    // Coat 9 lies past the hand-made sheet's columns; the whole composed surface must match coat
    // 0.
    odd.coat = 9;
    SpriteLook first = odd;
    first.coat = 0;
    EXPECT_EQ(Compose(Hand(), {odd}), Compose(Hand(), {first}));
}

// With the game's tables: body patterns 5 and 17 and every sleeve pattern but
// 0 and 1 leave the plain colour, so their pattern colour makes no difference.
TEST(Sprites, PlainPatternsLeaveThePlainColours) {
    constexpr int kNoPattern = 99;
    for (int pattern = 0; pattern < kSilksPatterns; ++pattern) {
        // Only the pattern colour differs between each pair, so identical surfaces mean the
        // pattern painted no pixel.
        const bool plainBody = pattern == 5 || pattern == 17;
        const bool plainSleeves = pattern != 0 && pattern != 1;
        // The body-pattern colour is 2 in one look and 1, the plain colour, in the other; 99 keeps
        // the sleeves plain.
        const Surface bodyInColour = Compose(Real(), {Look({1, pattern, 2, 3, kNoPattern, 0})});
        const Surface bodyPlain = Compose(Real(), {Look({1, pattern, 1, 3, kNoPattern, 0})});
        EXPECT_EQ(bodyInColour == bodyPlain, plainBody) << "body pattern " << pattern;
        const Surface sleevesInColour = Compose(Real(), {Look({1, kNoPattern, 0, 3, pattern, 4})});
        const Surface sleevesPlain = Compose(Real(), {Look({1, kNoPattern, 0, 3, pattern, 3})});
        EXPECT_EQ(sleevesInColour == sleevesPlain, plainSleeves) << "sleeve pattern " << pattern;
    }
}

TEST(Sprites, SixteenRunnersFillTheWholeSurface) {
    const std::vector<SpriteLook> field(16, Look({1, 0, 2, 3, 0, 4}));
    // Sixteen looks with sixteen brackets; afterwards no marker pixel may remain anywhere on the
    // surface.
    const Surface s = Compose(Hand(), field, BracketPattern(15));
    EXPECT_EQ(std::count(s.Pixels().begin(), s.Pixels().end(), kMarker), 0);
    EXPECT_EQ(s.Width(), 714);

    // A smaller field leaves the columns of absent runners as they were, and
    // looks beyond sixteen are not drawn anywhere.
    const Surface three = Compose(Hand(), {field.begin(), field.begin() + 3});
    // With three runners, row 5's cells stay all marker exactly in columns past 3, the mask column
    // and the three runner columns being drawn.
    for (int column = 0; column < kSpriteColumns; ++column)
        EXPECT_EQ(Cell(three, column, 5) == Surface(42, 32, kMarker), column > 3) << column;
    // Twenty looks still give a surface of the fixed size, with the four extra looks dropped.
    const std::vector<SpriteLook> crowd(20, Look({}));
    const Surface s20 = Compose(Hand(), crowd);
    EXPECT_EQ(s20.Width(), 714);
    EXPECT_EQ(s20.Height(), 640);
}

TEST(Sprites, CapsWearTheBracketColourOfTheirDigit) {
    const std::vector<SpriteLook> field(4, Look({}));
    const Surface s = Compose(Hand(), field, "27x");  // runner 2: not a digit; runner 3: none
    // The digits 2 and 7 give the first two caps their bracket colours; the letter and the runner
    // past the text both fall back to bracket 0.
    const int expected[] = {2, 7, 0, 0};
    for (int runner = 0; runner < 4; ++runner)
        for (int row = 0; row < kSpriteRows; ++row)
            EXPECT_EQ(CellPixel(s, runner, row, {CapOffset(row).x + 3, CapOffset(row).y + 1}),
                      BracketColour(expected[runner]))
                << runner << " row " << row;
    EXPECT_EQ(BracketOfRunner("0123", 2), 2);
    EXPECT_EQ(BracketOfRunner("", 0), 0);
    // An index before the text also reads as bracket 0.
    EXPECT_EQ(BracketOfRunner("01", -1), 0);
}

TEST(Sprites, MaskColumnIsTheHorseMaskAndTheJockeyMask) {
    const Surface s = Compose(Real(), {Look({1, 0, 2, 3, 0, 4})});
    for (int row = 0; row < kSpriteRows; ++row) {
        int figure = 0;
        for (int y = 0; y < kSpriteCellHeight; ++y)
            for (int x = 0; x < kSpriteCellWidth; ++x) {
                const Pixel horse = Real().horseMasks.Get(x, 32 * PoseOfRow(row) + y);
                const Pixel jockey = Real().jockeys.Get(42 * row + x, 32 + y);
                // The mask column is the bitwise AND of the horse mask for the row's pose and the
                // jockey mask for the row, so a pixel is black where either mask is black.
                ASSERT_EQ(s.Get(x, 32 * row + y), horse & jockey) << "row " << row << " at " << x << "," << y;
                figure += (horse & jockey) == kBlack;
            }
        // More than 200 black pixels per row keeps an empty mask from passing the comparison
        // above.
        EXPECT_GT(figure, 200) << "row " << row;
    }
}

// Every runner of a varied field, in every row, laid over a patterned ground:
// the ground shows exactly where the mask is white, the composed figure
// everywhere else, and nothing outside the cell changes.
TEST(Sprites, ComposedSpriteDrawsTheFigureOverTheBackground) {
    std::vector<SpriteLook> field;
    for (int i = 0; i < 16; ++i) {
        // Each runner differs in colours, patterns, coat and overlays; 14 leaves an overlay out,
        // so the field mixes drawn and absent pieces.
        SpriteLook look = Look({i % 14, i, (i + 3) % 14, (i + 5) % 14, i % 3, (i + 7) % 14});
        look.coat = i % kHorseCoats;
        look.overlay1 = i % 2 ? i % 14 : 14;
        look.overlay2 = i % 3 ? 14 : i % 14;
        look.overlay3 = i % 4 ? 14 : 13 - i % 14;
        field.push_back(look);
    }
    const Surface sprites = Compose(Real(), field, BracketPattern(15));
    Surface ground(60, 50);
    for (int y = 0; y < ground.Height(); ++y)
        for (int x = 0; x < ground.Width(); ++x) ground.SetPixel(x, y, Rgb(4 * x, 5 * y, 77));
    // Drawing at an offset inside a patterned ground checks that nothing outside the 42 x 32 cell
    // is touched.
    constexpr int kAtX = 7, kAtY = 9;
    for (int runner = 0; runner < 16; ++runner)
        for (int row = 0; row < kSpriteRows; ++row) {
            Surface target = ground;
            DrawComposedSprite(target, sprites, runner, row, kAtX, kAtY);
            int faults = 0;
            for (int y = 0; y < target.Height(); ++y)
                for (int x = 0; x < target.Width(); ++x) {
                    const int cx = x - kAtX, cy = y - kAtY;
                    const bool inCell = cx >= 0 && cy >= 0 && cx < kSpriteCellWidth && cy < kSpriteCellHeight;
                    Pixel expected = ground.Get(x, y);
                    // The mask column decides: black shows the runner's composed pixel, anything
                    // else keeps the ground's pixel.
                    if (inCell && sprites.Get(cx, 32 * row + cy) == kBlack) expected = CellPixel(sprites, runner, row, {cx, cy});
                    faults += target.Get(x, y) != expected;
                }
            EXPECT_EQ(faults, 0) << "runner " << runner << " row " << row;
        }
}

// --- The game's wrapper -----------------------------------------------------------

class ComposeSpritesInGame : public test::GameFixture {
protected:
    // Loads the game's sheets and shape tables before each test, so `ComposeSprites` works on real
    // data.
    ComposeSpritesInGame() { LoadSheets(*game); }

    // Reads a pixel one in from the top-left corner of the row's cap.
    Pixel Cap(int runner, int row) const {
        const CellPoint cap = CapOffset(row);
        return CellPixel(game->spriteSurface, runner, row, {cap.x + 1, cap.y + 1});
    }
};

TEST_F(ComposeSpritesInGame, StartUpLoadsTheShapeTables) {
    // The tables the game loaded must equal a fresh load from the same directory.
    EXPECT_TRUE(game->shapes == LoadShapeTables(QR_DATA_DIR).tables);
    EXPECT_FALSE(game->shapes.body[0].empty());
}

TEST_F(ComposeSpritesInGame, FullFieldKeepsItsBracketText) {
    for (int i = 0; i < 16; ++i) game->field[i].horse.silks = {static_cast<uint8_t>(i % 14), 5, 0, 2, 5, 0};
    // The argument is the last gate's index: 15 means sixteen runners.
    ComposeSprites(*game, 15);
    // Sixteen runners pair off into eight brackets, so runner n wears bracket n / 2.
    EXPECT_EQ(game->raceBracketText, "0011223344556677");
    for (int runner = 0; runner < 16; ++runner)
        for (int row = 0; row < kSpriteRows; ++row)
            EXPECT_EQ(Cap(runner, row), BracketColour(runner / 2)) << runner << " row " << row;
}

TEST_F(ComposeSpritesInGame, LoneRunnerWearsTheWhiteCap) {
    ComposeSprites(*game, 15);
    // A single runner is composed at index 0 after another field was composed, so a stale bracket
    // text would show.
    game->field[0] = game->field[15];  // the horse of the last gate, shown on its own
    game->field[0].horse.silks = {3, 0, 1, 4, 1, 2};
    ComposeSprites(*game, 0);
    EXPECT_EQ(game->raceBracketText, "");
    for (int row = 0; row < kSpriteRows; ++row) EXPECT_EQ(Cap(0, row), kWhite) << "row " << row;
    // The first body pixel of row 0 carries silks colour 3, the lone runner's body colour.
    EXPECT_EQ(CellPixel(game->spriteSurface, 0, 0, game->shapes.body[0].front()), SilksColour(3));
}

TEST_F(ComposeSpritesInGame, FieldOutsideTheGatesIsClamped) {
    // A last gate past 15 is held to sixteen runners' brackets.
    ComposeSprites(*game, 40);
    EXPECT_EQ(game->raceBracketText, BracketPattern(15));
    // A negative last gate gives no bracket text and leaves the surface at its fixed width.
    ComposeSprites(*game, -1);
    EXPECT_EQ(game->raceBracketText, "");
    EXPECT_EQ(game->spriteSurface.Width(), 714);
}

// --- Shape tables -------------------------------------------------------------------

TEST(ShapeText, GoodAndDamagedEntries) {
    struct Case {
        std::string text;
        std::optional<PixelList> pixels;
    };
    // Entries are four-digit groups, two digits of x then two of y; x must stay below 42 and y
    // below 32, so 4131 is the far corner and 4200 or 0032 are refused.
    const Case cases[] = {
        {"", PixelList{}},
        {"1607170717081709", PixelList{{16, 7}, {17, 7}, {17, 8}, {17, 9}}},
        {"00004131", PixelList{{0, 0}, {41, 31}}},  // both corners of the cell
        {"160", std::nullopt},                      // a broken group
        {"16071", std::nullopt},
        {"16a7", std::nullopt},
        {"-107", std::nullopt},
        {" 1607", std::nullopt},
        {"4200", std::nullopt},  // x past the cell
        {"0032", std::nullopt},  // y past the cell
        {"9999", std::nullopt},
        {std::string("16\0" "7", 4), std::nullopt},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(ParseShape(c.text, &error), c.pixels) << "\"" << c.text << "\"";
        // A refusal always fills `error`, and an accepted text leaves it empty.
        EXPECT_EQ(error.empty(), c.pixels.has_value()) << "a refusal says why: \"" << c.text << "\"";
    }
    const PixelList pixels{{16, 7}, {4, 21}, {41, 31}};
    // Formatting writes the same four-digit groups, so the text parses back to the same list.
    EXPECT_EQ(FormatShape(pixels), "160704214131");
    EXPECT_EQ(ParseShape(FormatShape(pixels)), pixels);
}

TEST(ShapeText, TableLinesAndTheirFaults) {
    struct Case {
        std::string text;
        std::vector<PixelList> entries;
        size_t problems;
    };
    const PixelList a{{16, 7}}, b{{4, 21}, {5, 21}};
    // One line per entry: a short file leaves trailing entries empty, extra lines are dropped, and
    // each fault adds one problem.
    const Case cases[] = {
        {"1607\n\n04210521\n", {a, {}, b}, 0},
        {"1607\r\n\r\n04210521\r\n", {a, {}, b}, 0},  // Windows line ends
        {"1607\n\n04210521", {a, {}, b}, 0},          // no final line break
        {"1607\n", {a, {}, {}}, 1},                   // short: the rest stay empty
        {"", {{}, {}, {}}, 1},
        {"1607\n\n04210521\n1607\n", {a, {}, b}, 1},  // extra line ignored
        {"1607\n16x7\n04210521\n", {a, {}, b}, 1},    // a damaged line stays empty
        {"160\n9999\n04210521\n", {{}, {}, b}, 2},
    };
    for (const auto& c : cases) {
        std::vector<PixelList> entries(3, PixelList{{1, 1}});  // stale contents must not survive
        const auto problems = ParseShapeTable(c.text, entries, "Test.txt");
        EXPECT_EQ(entries, c.entries) << c.text;
        EXPECT_EQ(problems.size(), c.problems) << c.text;
        // Each problem text begins with the file name it was given.
        for (const auto& p : problems) EXPECT_EQ(p.rfind("Test.txt", 0), 0u) << p;
    }
}

TEST(ShapeText, MissingFilesLeaveEmptyTables) {
    test::TempDir empty;
    const ShapeTableLoad load = LoadShapeTables(empty.Path());
    // One problem for each of the five table files, with every table left at its default.
    EXPECT_EQ(load.problems.size(), 5u);
    EXPECT_TRUE(load.tables == ShapeTables{});
}

TEST(ShapeText, DamagedFileIsReportedAndTheRestLoads) {
    test::TempDir dir;
    const std::filesystem::path data = QR_DATA_DIR;
    // Every table file is copied from the game's data, then the leg file alone is overwritten.
    for (const char* name : {sheetfiles::kBodyShapes, sheetfiles::kSleeveShapes, sheetfiles::kBodyPatternShapes,
                             sheetfiles::kSleevePatternShapes, sheetfiles::kLegShapes})
        std::filesystem::copy_file(data / name, dir.Path() / name);
    // Seven bytes: a first line of non-digit bytes, a line break, then "1607".
    ASSERT_TRUE(files::WriteAtomic(dir.Path() / sheetfiles::kLegShapes, std::string("\xff\x00\n1607", 7)));
    const ShapeTableLoad load = LoadShapeTables(dir.Path());
    // Two lines where a full table is expected give a line-count problem, and the first line gives
    // a parse problem.
    ASSERT_EQ(load.problems.size(), 2u) << ::testing::PrintToString(load.problems);  // the line count and the damaged line
    for (const auto& p : load.problems) EXPECT_NE(p.find(sheetfiles::kLegShapes), std::string::npos) << p;
    // The damaged first line leaves pose 0 empty while the good second line still loads pose 1.
    EXPECT_TRUE(load.tables.legs[0].empty());
    EXPECT_EQ(load.tables.legs[1], (PixelList{{16, 7}}));
    EXPECT_EQ(load.tables.body, Real().shapes.body);
}

TEST(ShapeText, PatternFilesHoldTwentyRowsPerPattern) {
    test::TempDir dir;
    std::string lines;
    for (int line = 0; line < kSilksPatterns * kSpriteRows; ++line)
        lines += line == 20 * 3 + 5 ? "0102\n" : "\n";
    ASSERT_TRUE(files::WriteAtomic(dir.Path() / sheetfiles::kBodyPatternShapes, lines));
    const ShapeTableLoad load = LoadShapeTables(dir.Path());
    // "0102" parses as x 1, y 2, and lands in the swapped slot [5][3] only if the index order were
    // wrong.
    EXPECT_EQ(load.tables.bodyPattern[3][5], (PixelList{{1, 2}}));
    EXPECT_TRUE(load.tables.bodyPattern[5][3].empty());
    // The written file has the full line count, so it adds no problem of its own.
    EXPECT_EQ(load.problems.size(), 4u) << "only the four other files are missing";
}

}  // namespace
}  // namespace qr
