/*
 * Exercises the slot text format end to end: base-75 digits and the checksum, the player's name
 * field, the layout of the head and the horse records, full round trips of a multi-year career,
 * resuming, and refusal of damaged or out-of-range files. Worlds come from NewWorld, or from
 * CareerWorld, which runs whole years of unseen races. They are saved with a seeded Rng through
 * FormatSlot and loaded through ParseSlot into a roster-only BlankWorld. Each refused load is also
 * checked, through its JSON, to leave the target world exactly as it was. The SavedCareer fixture
 * builds one six-year career per suite for the tests that need one.
 */
#include "world/SlotFile.h"

#include <gtest/gtest.h>

#include <memory>

#include "race/QuickRaceDay.h"
#include "season/Career.h"
#include "season/Development.h"
#include "season/Generation.h"
#include "season/Rosters.h"
#include "season/WorldJson.h"
#include "util/Rounding.h"

namespace qr {
namespace {

// ---------------------------------------------------------------- helpers

std::unique_ptr<WorldState> NewWorld(uint8_t level, uint64_t seed, std::string_view name = "ＹＯＵ") {
    auto world = std::make_unique<WorldState>();
    Rng rng(seed);
    FillRosters(*world);
    StartNewGame(*world, rng, level, name);
    return world;
}

// A world after `years` whole years of racing, every race computed unseen.
std::unique_ptr<WorldState> CareerWorld(uint8_t level, uint64_t seed, int years) {
    auto world = NewWorld(level, seed);
    // The weeks use their own seed, apart from the one that started the game.
    Rng rng(seed + 1);
    auto field = std::make_unique<RaceField>();
    WeekWinners winners;
    // The hooks are built from `field` and `winners`, and both stay alive for the whole loop
    // below.
    const WeekHooks hooks = UnseenRaceWeek(*field, winners);
    // Six years of kWeeksPerYear weeks from year 1 give the year-7 clock that the round-trip test
    // asserts.
    for (int week = 0; week < years * kWeeksPerYear; ++week) AdvanceWeek(*world, rng, hooks);
    return world;
}

// A world of the same program with no game in it: the rosters only.
std::unique_ptr<WorldState> BlankWorld() {
    auto world = std::make_unique<WorldState>();
    FillRosters(*world);
    return world;
}

// A failed format is reported as a test failure, but whatever text there is still comes back to
// the caller.
std::string Save(const WorldState& world, uint64_t seed = 7) {
    Rng rng(seed);
    std::string text;
    const SlotResult result = FormatSlot(world, rng, text);
    EXPECT_TRUE(result.ok) << result.error;
    return text;
}

SlotResult Load(std::string_view text, WorldState& world) { return ParseSlot(text, world, RestoreNameAndSilks); }

// The sections of a slot text with a fresh checksum: a hand edit that the
// checksum does not catch.
std::string Resealed(std::string sections) {
    // The checksum is two base-75 digits over the sections, followed by the closing newline.
    sections += Base75Text(SlotChecksum(sections), 2);
    return sections + '\n';
}
// Drops the last three characters: the two checksum digits and the newline.
std::string Sections(const std::string& text) { return text.substr(0, text.size() - 3); }

// Where horse `index`'s record (its marker) starts.
size_t HorseAt(const std::string& text, int index) {
    // Horse records start after the head and the spare section. Each is a marker, a two-digit
    // payload length and the payload, so the next record starts 3 + length further on. A payload
    // of 38, written "0V", moves on by 41.
    size_t pos = kSlotHeadLength + kSpareSectionLength;
    for (int i = 0; i < index; ++i) pos += 3 + static_cast<size_t>(ReadBase75(std::string_view(text).substr(pos + 1, 2)));
    return pos;
}

// Returns the first occupied horse whose history is non-empty when withHistory is true, or empty
// when it is false; returns -1 if there is none.
int FirstOccupied(const WorldState& world, bool withHistory) {
    for (int i = 0; i < kHorseCount; ++i) {
        const HorseRecord& h = world.horses[i];
        if (!IsEmpty(h) && h.history.empty() != withHistory) return i;
    }
    return -1;
}

float StoredSpeed(float speed) { return static_cast<float>(static_cast<double>(RoundEven(speed * 10000.0)) / 10000.0); }

void ExpectSameStoredHorse(const HorseRecord& a, const HorseRecord& b, int i) {
    SCOPED_TRACE("horse " + std::to_string(i));
    EXPECT_EQ(a.name, b.name);
    // For an empty slot only the name is compared; its other fields are left out.
    if (IsEmpty(a)) return;
    EXPECT_EQ(a.owner, b.owner);
    EXPECT_EQ(a.nameIndex, b.nameIndex);
    EXPECT_EQ(a.crownAfter, b.crownAfter);
    EXPECT_EQ(a.age, b.age);
    EXPECT_EQ(a.sex, b.sex);
    EXPECT_EQ(a.peakGroup, b.peakGroup);
    // The original's base speed is compared after the same four-decimal rounding the file applies.
    EXPECT_EQ(StoredSpeed(a.baseSpeed), b.baseSpeed);
    EXPECT_EQ(a.distanceType, b.distanceType);
    EXPECT_EQ(a.stable, b.stable);
    EXPECT_EQ(a.coat, b.coat);
    EXPECT_EQ(a.styleCode, b.styleCode);
    EXPECT_EQ(a.silks, b.silks);
    EXPECT_EQ(a.overlay1, b.overlay1);
    EXPECT_EQ(a.overlay2, b.overlay2);
    EXPECT_EQ(a.overlay3, b.overlay3);
    EXPECT_EQ(a.plannedRace, b.plannedRace);
    EXPECT_EQ(a.history, b.history);
    EXPECT_EQ(a.starts, b.starts);
    EXPECT_EQ(a.wins, b.wins);
    EXPECT_EQ(a.earnings, b.earnings);
    EXPECT_EQ(a.reservedA, b.reservedA);
    EXPECT_EQ(a.reservedB, b.reservedB);
    EXPECT_EQ(a.preferredJockeys, b.preferredJockeys);
}

// Compares only what a slot stores; derived horse fields such as speed and class are checked
// separately after DevelopHorse.
void ExpectSameStoredWorld(const WorldState& a, const WorldState& b) {
    EXPECT_EQ(a.clock.year, b.clock.year);
    EXPECT_EQ(a.clock.month, b.clock.month);
    EXPECT_EQ(a.clock.week, b.clock.week);
    EXPECT_EQ(a.gameLevel, b.gameLevel);
    EXPECT_EQ(a.settings.raceViewMode, b.settings.raceViewMode);
    EXPECT_EQ(a.settings.musicOff, b.settings.musicOff);
    EXPECT_EQ(a.settings.soundOff, b.settings.soundOff);
    EXPECT_EQ(a.patronOwners, b.patronOwners);
    EXPECT_EQ(a.spareTable, b.spareTable);
    for (int j = 0; j < kJockeyCount; ++j) {
        const JockeyRecord &x = a.jockeys[j], &y = b.jockeys[j];
        SCOPED_TRACE("jockey " + std::to_string(j));
        if (j == kPlayerJockey) {
            EXPECT_EQ(x.name, y.name);  // the others are the roster's
        }
        EXPECT_EQ(x.aiGapFactor, y.aiGapFactor);
        EXPECT_EQ(x.aiSpurtFactor, y.aiSpurtFactor);
        EXPECT_EQ(x.aiMarksRival, y.aiMarksRival);
        EXPECT_EQ(x.yearRides, y.yearRides);
        EXPECT_EQ(x.yearWins, y.yearWins);
        EXPECT_EQ(x.yearSeconds, y.yearSeconds);
        EXPECT_EQ(x.careerRides, y.careerRides);
        EXPECT_EQ(x.careerWins, y.careerWins);
        EXPECT_EQ(x.careerSeconds, y.careerSeconds);
        EXPECT_EQ(x.ridesByStyle, y.ridesByStyle);
        EXPECT_EQ(x.winsByStyle, y.winsByStyle);
        EXPECT_EQ(x.secondsByStyle, y.secondsByStyle);
    }
    for (int i = 0; i < kHorseCount; ++i) ExpectSameStoredHorse(a.horses[i], b.horses[i], i);
}

// A career of several years shared by the tests that need one.
class SavedCareer : public ::testing::Test {
protected:
    // release hands ownership to the raw static pointer, which TearDownTestSuite deletes.
    static void SetUpTestSuite() { career_ = CareerWorld(kLevelSerious, 5, 6).release(); }
    static void TearDownTestSuite() {
        delete career_;
        career_ = nullptr;
    }
    static const WorldState& Career() { return *career_; }

private:
    static WorldState* career_;
};
WorldState* SavedCareer::career_ = nullptr;

// ---------------------------------------------------------------- Base75Text

TEST(Base75Text, WritesFixedWidthDigitsAndSaturatesWhatDoesNotFit) {
    struct Case { int64_t value; int width; const char* text; };
    // Digit characters run from '/' for -1 and '0' for 0 up to 'z' for 74, so width w holds at
    // most 75^w - 1. For example 5999 = 1·5625 + 4·75 + 74 gives "14z", and 12 is '0' + 12 = '<'.
    // Values too large keep the 'z' in the leading digit rather than wrapping.
    const Case cases[] = {
        {0, 1, "0"},     {9, 1, "9"},        {74, 1, "z"},      {-1, 1, "/"},   {75, 2, "10"},
        {5624, 2, "zz"}, {5999, 3, "14z"},   {52200, 4, "09E0"}, {12, 4, "000<"},
        {75, 1, "z"},    {5625, 2, "z0"},  // too large: not reduced, the first digit saturates
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base75Text(c.value, c.width), c.text) << c.value;
        // Values that fit must read back exactly, and saturated ones must read back differently,
        // so a saturated text never passes for the true value.
        if (FitsBase75(c.value, c.width)) EXPECT_EQ(ReadBase75(c.text), c.value) << c.text;
        else EXPECT_NE(ReadBase75(c.text), c.value) << c.text;
    }
    EXPECT_TRUE(FitsBase75(-1, 1));
    // Minus one fits only in a width of one, as a lone '/'.
    EXPECT_FALSE(FitsBase75(-1, 2));
    EXPECT_FALSE(FitsBase75(5625, 2));
    // 75^4 - 1 = 31640624, the largest four-digit value; the unwritable-world test goes one above
    // it.
    EXPECT_EQ(Base75Max(4), 31640624);
}

TEST(Base75Text, TheChecksumFitsTwoDigitsAndSeesEveryOneCharacterChange) {
    // The modulus must fit in two digits (75^2 = 5625) and be larger than the spread 'z' - '/'
    // between the lowest and highest digit characters.
    EXPECT_LE(kChecksumModulus, 5625);
    EXPECT_GT(kChecksumModulus, 'z' - '/');
    EXPECT_EQ(SlotChecksum("0"), '0' - kChecksumOffset);
}

// ---------------------------------------------------------------- the player's name

TEST(SlotName, CodePageHexBothWays) {
    struct Case { const char* name; const char* field; };
    // Each name fills twelve hex digits at four per character. Single-byte codes get "00" in
    // front, and the field is padded with zeros after the last character, so three characters at
    // most fit.
    const Case cases[] = {
        {"ＹＯＵ", "8278826E8274"},
        {"ア", "834100000000"},       // one character, then "00000000"
        {"a1", "006100310000"},       // single-byte codes padded with zeros
        {"ｱ", "00B100000000"},        // half-width katakana is one byte
        {"騎手", "8B528EE80000"},
        {"", "000000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeNameField(c.name), c.field) << c.name;
        EXPECT_EQ(DecodeNameField(c.field), c.name) << c.field;
        EXPECT_TRUE(IsStorableName(c.name)) << c.name;
    }
}

TEST(SlotName, NamesTheCodePageCannotHoldAreRefused) {
    // Outside the code page, or a character that would come back as another
    // (the wave dash reads back as a full-width tilde), or too long.
    for (const char* name : {"한", "😀", "A〜", "ℵ", "ＡＢＣＤ"}) EXPECT_FALSE(IsStorableName(name)) << name;
    // Non-hex digits, lowercase hex and a field shorter than twelve digits are among the refusals.
    for (const char* field : {"GGGG00000000", "8278826e8274", "414200000000", "FFFF00000000", "82780000"})
        EXPECT_FALSE(DecodeNameField(field)) << field;
}

// ---------------------------------------------------------------- layout

TEST(SlotFile, AYearOneWorldHas800EmptyRecordsAndTwoSavesDifferOnlyInTheirFiller) {
    // At normal level a first-year world leaves 800 of the 1000 slots empty. Each empty record
    // still carries filler of 10 to 49 characters, which is why saves with different seeds differ
    // and yet load into identical worlds.
    const auto world = NewWorld(kLevelNormal, 3);
    const std::string first = Save(*world, 1), second = Save(*world, 2);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.back(), '\n');
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1);
    // Every character except the final newline is a base-75 digit, ASCII 47 ('/') to 122 ('z').
    for (char c : first.substr(0, first.size() - 1)) ASSERT_TRUE(c >= 47 && c <= 122) << int(c);
    int empty = 0;
    for (int i = 0; i < kHorseCount; ++i) {
        const size_t at = HorseAt(first, i);
        ASSERT_TRUE(first[at] == 'o' || first[at] == 'x');
        if (first[at] == 'x') {
            ++empty;
            const int64_t length = ReadBase75(first.substr(at + 1, 2));
            EXPECT_GE(length, 10);
            EXPECT_LE(length, 49);
        }
    }
    EXPECT_EQ(empty, 800);
    // Walking past the last horse must land exactly on the checksum, three characters before the
    // end.
    EXPECT_EQ(HorseAt(first, kHorseCount), first.size() - 3);

    auto a = BlankWorld(), b = BlankWorld();
    ASSERT_TRUE(Load(first, *a).ok);
    ASSERT_TRUE(Load(second, *b).ok);
    // Equal JSON from both loads shows the filler carries no data.
    EXPECT_EQ(WorldToJson(*a), WorldToJson(*b));
    ExpectSameStoredWorld(*world, *a);
}

TEST(SlotFile, TheHeadHoldsClockSettingsLevelPatronsNameAndJockeysIn2077Characters) {
    auto world = NewWorld(kLevelHard, 4, "ア");
    world->clock = GameClock{12, 10, 3};
    world->settings = GameSettings{1, 1, 0};
    world->jockeys[kPlayerJockey].careerWins = 15;
    const std::string text = Save(*world);
    EXPECT_EQ(text.substr(0, 9), "0<:031102");  // year 12, month 10, week 3, view 1, music off, sound on, level 2
    EXPECT_EQ(text.substr(19, 12), "834100000000");
    // Jockey records start at 31 and take 66 characters each; jockey 30's field at offset 10 holds
    // careerWins 15 as "000?", since '0' + 15 is '?'.
    EXPECT_EQ(text.substr(31 + 30 * 66 + 10, 4), "000?");
    EXPECT_EQ(text.substr(kSlotHeadLength, 3), "14z");  // the spare table's 5999
    EXPECT_EQ(DescribeSlotHead(text, 0), "[File1]ア　12年目10月3週　通算 15勝");
}

TEST(SlotFile, AHorseWithNoHistoryHasPayload38AndNoPreferredJockeyIsWrittenAsASlash) {
    const auto world = NewWorld(kLevelEasy, 9);
    const int h = FirstOccupied(*world, false);
    ASSERT_GE(h, 0);
    ASSERT_EQ(world->horses[h].preferredJockeys[0], kNoJockey);
    const std::string text = Save(*world);
    const size_t at = HorseAt(text, h);
    // 'V' is '0' + 38, so "o0V" is an occupied-record marker with a 38-character payload.
    EXPECT_EQ(text.substr(at, 3), "o0V");  // 38
    // Payload offset 35 holds the three preferred-jockey digits, each '/' for minus one when no
    // jockey is set.
    EXPECT_EQ(text.substr(at + 3 + 35, 3), "///");
    auto loaded = BlankWorld();
    ASSERT_TRUE(Load(text, *loaded).ok);
    EXPECT_EQ(loaded->horses[h].preferredJockeys, world->horses[h].preferredJockeys);
    EXPECT_EQ(loaded->horses[h].history, "");
}

TEST(SlotFile, DescribesTheHeadAsTheSlotListShowsIt) {
    auto world = NewWorld(kLevelEasy, 2);
    world->clock = GameClock{2, 4, 3};
    world->jockeys[kPlayerJockey].careerWins = 15;
    EXPECT_EQ(DescribeSlotHead(Save(*world), 0), "[File1]ＹＯＵ　2年目4月3週　通算 15勝");
    world->clock.year = 123;  // only the first two digits of the year
    EXPECT_EQ(DescribeSlotHead(Save(*world), 4), "[File5]ＹＯＵ　12年目4月3週　通算 15勝");
    const std::string text = Save(*world);
    // A head one character short, or an empty text, gives an empty description.
    EXPECT_EQ(DescribeSlotHead(text.substr(0, kSlotHeadLength - 1), 0), "");
    EXPECT_EQ(DescribeSlotHead("", 0), "");
}

// ---------------------------------------------------------------- round trip

TEST_F(SavedCareer, ACareerOfSeveralYearsLoadsBackWithEveryStoredFieldAndRebuildsTheDerivedOnes) {
    const WorldState& career = Career();
    ASSERT_EQ(career.clock.year, 7);
    const std::string text = Save(career);
    auto loaded = BlankWorld();
    // A game in memory before the load leaves nothing behind in the empty slots.
    *loaded = *NewWorld(kLevelEasy, 77, "ア");
    const SlotResult result = Load(text, *loaded);
    ASSERT_TRUE(result.ok) << result.error;
    ExpectSameStoredWorld(career, *loaded);
    for (const HorseRecord& horse : loaded->horses) {
        if (!IsEmpty(horse)) continue;
        // A slot that is empty in the file is cleared even where the earlier game had a horse in
        // it.
        EXPECT_TRUE(horse.history.empty() && horse.age == 0 && horse.plannedRace == kNoPlan);
    }

    // The development step brings back every derived field the career had,
    // the class the oldest horses keep included.
    int eightYearOlds = 0;
    // Eight-year-olds must be present so that the class the oldest horses keep is really
    // exercised.
    for (const HorseRecord& horse : career.horses) eightYearOlds += horse.age == 8 ? 1 : 0;
    EXPECT_GT(eightYearOlds, 0);
    // Distances, speed and class are not in the file; DevelopHorse rebuilds them from the stored
    // fields.
    for (int i = 0; i < kHorseCount; ++i) DevelopHorse(*loaded, i, false);
    for (int i = 0; i < kHorseCount; ++i) {
        const HorseRecord &a = career.horses[i], &b = loaded->horses[i];
        if (IsEmpty(a)) {
            EXPECT_TRUE(IsEmpty(b));
            continue;
        }
        SCOPED_TRACE("horse " + std::to_string(i));
        EXPECT_EQ(a.minDistance, b.minDistance);
        EXPECT_EQ(a.maxDistance, b.maxDistance);
        // Speed is compared within 0.0001 because the base speed it comes from was stored to four
        // decimals.
        EXPECT_NEAR(a.speed, b.speed, 0.0001);
        EXPECT_EQ(a.horseClass, b.horseClass);
    }

    // Saving the loaded world writes the same world again, exactly.
    auto again = BlankWorld();
    ASSERT_TRUE(Load(Save(*loaded, 99), *again).ok);
    // A second save and load must keep the base speed bit for bit, so the rounding settles after
    // one pass.
    for (int i = 0; i < kHorseCount; ++i) EXPECT_EQ(again->horses[i].baseSpeed, loaded->horses[i].baseSpeed);
    // Both saves use seed 5, so their filler matches and the sections must match character for
    // character.
    EXPECT_EQ(Sections(Save(*again, 5)), Sections(Save(*loaded, 5)));
}

TEST_F(SavedCareer, ResumingRunsTheSavedWeekAfreshWithACardOfThatWeek) {
    const std::string text = Save(Career());
    auto world = BlankWorld();
    Rng rng(3);
    ASSERT_TRUE(ResumeCareer(text, *world, rng).ok);
    EXPECT_EQ(world->clock.year, Career().clock.year);
    EXPECT_EQ(world->clock.week, Career().clock.week);
    // The saved week is run again from its start, so no race is left prepared.
    EXPECT_EQ(world->preparedRace, kNoPreparedRace);
    EXPECT_EQ(world->jockeys[29].name, "デトリ");  // the rival's name at the highest level
    int running = 0;
    for (const WeekRace& race : world->weekCard) running += race.lastRunner >= 5 ? 1 : 0;
    EXPECT_GT(running, 0);
    for (const HorseRecord& horse : world->horses) {
        if (IsEmpty(horse)) continue;
        // Speed is derived, so a positive speed on every occupied horse shows that resuming
        // rebuilt it.
        ASSERT_GT(horse.speed, 0.0f);
    }
}

// ---------------------------------------------------------------- nothing trusted

TEST_F(SavedCareer, ASingleChangedCharacterFailsTheLoadAndChangesNothing) {
    const std::string text = Save(Career());
    const auto before = NewWorld(kLevelEasy, 8);
    const std::string beforeJson = WorldToJson(*before);
    const size_t horse = HorseAt(text, 500);
    // The positions reach the head, the jockey area, the spare section, one horse's marker, length
    // and payload, the tail, and both checksum digits.
    for (const size_t at : {size_t{0}, size_t{5}, size_t{20}, size_t{40 + 30 * 66}, kSlotHeadLength + 100, horse,
                            horse + 1, horse + 10, text.size() - 20, text.size() - 3, text.size() - 2}) {
        std::string changed = text;
        // 'z' becomes 'y' so the character stays a digit; any other character moves to the next
        // code.
        changed[at] = changed[at] == 'z' ? 'y' : static_cast<char>(changed[at] + 1);
        auto world = std::make_unique<WorldState>(*before);
        const SlotResult result = Load(changed, *world);
        EXPECT_FALSE(result.ok) << at;
        // A failed load must leave the target world unchanged, as compared through its JSON.
        EXPECT_EQ(WorldToJson(*world), beforeJson) << at;
    }
}

TEST_F(SavedCareer, FilesThatMatchTheirChecksumButNotTheLayoutAreRefusedAndChangeNothing) {
    const std::string text = Save(Career());
    const std::string sections = Sections(text);
    int h = FirstOccupied(Career(), true);
    ASSERT_GE(h, 0);
    const size_t at = HorseAt(text, h), payload = at + 3;
    const size_t length = static_cast<size_t>(ReadBase75(text.substr(at + 1, 2)));
    // The helpers edit the sections and then reseal them, so only layout and range checks can
    // catch these changes.
    const auto withField = [&](size_t offset, const std::string& digits) {
        std::string s = sections;
        s.replace(payload + offset, digits.size(), digits);
        return Resealed(s);
    };
    const auto withFieldOf = [&](int horse, size_t offset, const std::string& digits) {
        std::string s = sections;
        s.replace(HorseAt(text, horse) + 3 + offset, digits.size(), digits);
        return Resealed(s);
    };
    // Horse 960 is checked to be eight, so the peak-group case below edits an occupied horse of
    // the oldest band.
    ASSERT_EQ(Career().horses[960].age, 8);
    const auto withLength = [&](int64_t newLength) {
        std::string s = sections;
        s.replace(at + 1, 2, Base75Text(newLength, 2));
        return Resealed(s);
    };
    struct Case { const char* what; std::string file; };
    // Payload offsets follow the case labels: 0 owner, 3 name index, 7 age, 15 stable, 16 coat, 17
    // style, 18 overlay, 21 planned race, 24 starts, 32 reservedA, 35 preferred jockeys and 38
    // history. "age of another band" writes 3 for a horse below index 200 and 2 otherwise.
    const Case cases[] = {
        {"empty file", ""},
        {"no line break", text.substr(0, text.size() - 1)},
        {"two lines", text + text},
        {"cut in the head", Resealed(sections.substr(0, 1000))},
        {"cut among the horses", Resealed(sections.substr(0, at + 20))},
        {"length past the end", Resealed(sections.substr(0, at + 1) + "zz" + sections.substr(at + 3, 50))},
        {"marker", Resealed(sections.substr(0, at) + "q" + sections.substr(at + 1))},
        {"owner", withField(0, Base75Text(500, 3))},
        {"name index", withField(3, Base75Text(1534, 3))},
        {"featured name index", withField(0, Base75Text(999, 3) + Base75Text(135, 3))},
        {"age", withField(7, Base75Text(9, 1))},
        {"age of another band", withField(7, Base75Text(h < 200 ? 3 : 2, 1))},
        {"age beyond the peak group's career", withFieldOf(960, 9, Base75Text(3, 1))},
        {"age zero", withField(7, "0")},
        {"stable", withField(15, Base75Text(20, 1))},
        {"coat", withField(16, Base75Text(6, 1))},
        {"style", withField(17, Base75Text(60, 1))},
        {"overlay", withField(18, Base75Text(15, 1))},
        {"planned race", withField(21, Base75Text(13100, 3))},
        {"starts above a byte", withField(24, Base75Text(256, 2))},
        {"reservedA above a byte", withField(32, Base75Text(300, 2))},
        {"preferred jockey", withField(35, Base75Text(31, 1))},
        {"minus one in a wide field", withField(24, "//")},
        {"history not whole records", withLength(static_cast<int64_t>(length) - 1)},
        {"history not digits", withField(38, "A")},
        {"history rider", withField(38 + 9, "99")},
        {"month", Resealed(sections.substr(0, 2) + "d" + sections.substr(3))},
        {"week", Resealed(sections.substr(0, 3) + "05" + sections.substr(5))},
        {"patron owner", Resealed(sections.substr(0, 9) + Base75Text(152, 2) + sections.substr(11))},
        {"player name", Resealed(sections.substr(0, 19) + "GGGG" + sections.substr(23))},
        {"characters after the last horse", Resealed(sections + "0")},
        {"a character outside the digits", Resealed(sections.substr(0, 100) + " " + sections.substr(101))},
    };
    const auto before = NewWorld(kLevelEasy, 8);
    const std::string beforeJson = WorldToJson(*before);
    for (const Case& c : cases) {
        auto world = std::make_unique<WorldState>(*before);
        const SlotResult result = Load(c.file, *world);
        EXPECT_FALSE(result.ok) << c.what;
        // Every refusal must also carry an error message.
        EXPECT_FALSE(result.error.empty()) << c.what;
        EXPECT_EQ(WorldToJson(*world), beforeJson) << c.what;
    }
    // The untouched text still loads.
    auto world = BlankWorld();
    // The untouched sections, resealed, must load, which shows that each refusal comes from its
    // edit and not from Resealed.
    EXPECT_TRUE(Load(Resealed(sections), *world).ok);
}

TEST(SlotFile, AWorldThatTheFileCannotHoldIsNotWritten) {
    struct Case { const char* what; void (*spoil)(WorldState&); };
    const Case cases[] = {
        {"year above two digits", [](WorldState& w) { w.clock.year = 5625; }},
        {"unstorable name", [](WorldState& w) { w.jockeys[kPlayerJockey].name = "한"; }},
        {"career wins above four digits", [](WorldState& w) { w.jockeys[3].careerWins = 31640625; }},
        {"history too long", [](WorldState& w) {
             HorseRecord& h = w.horses[0];
             // The payload grows to 38 + 330 · 17 = 5648, beyond the 5624 that a two-digit length
             // can state.
             for (int i = 0; i < 330; ++i) AppendHistory(h.history, HistoryRecord{7101, 1, 1, 3, 10, 700});
         }},
        {"negative planned race", [](WorldState& w) { w.horses[0].plannedRace = -1; }},
    };
    for (const Case& c : cases) {
        auto world = NewWorld(kLevelEasy, 6);
        c.spoil(*world);
        Rng rng(1);
        // The text starts non-empty so the test can see that a refused save leaves it empty.
        std::string text = "old";
        const SlotResult result = FormatSlot(*world, rng, text);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_TRUE(text.empty()) << c.what;
    }
}

}  // namespace
}  // namespace qr
