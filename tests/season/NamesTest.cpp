/*
 * Tests how horse, jockey, stable and race names from the content tables and the world are shown
 * in Japanese and in English, and that they fit the game's columns. One career, built once by
 * SharedWorld, supplies the horses and jockeys, and helpers gather each table's Latin forms. A
 * fixture opens the default font once per suite to measure text widths. Tests switch language with
 * InLanguage scopes that last until the end of their block. They check that the shown forms change
 * with the language while saves, replays and name sorting keep the stored Japanese names.
 */
#include "season/Names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/Font.h"
#include "race/PrepareField.h"
#include "race/ReplayFile.h"
#include "raceweek/DataRoom.h"
#include "raceweek/ResultRecords.h"
#include "season/Calendar.h"
#include "season/Career.h"
#include "season/Rosters.h"
#include "season/content/ContentTables.h"
#include "support/InLanguage.h"
#include "support/TempDir.h"
#include "util/Files.h"

namespace qr {
namespace {

using test::InLanguage;

// A career of a few weeks: horses of both kinds, the player named "テスト".
const WorldState& SharedWorld() {
    // The lambda runs only on the first call, so every test shares this world; tests that change
    // it copy it first with make_unique<WorldState>(world). The fixed seed 77 gives the same
    // career on each run.
    static const std::unique_ptr<WorldState> world = [] {
        auto w = std::make_unique<WorldState>();
        Rng rng(77);
        // The rosters are filled before the career starts, and the player is named "テスト"; later
        // tests expect that name to stay stored unchanged.
        FillRosters(*w);
        StartNewGame(*w, rng, kLevelSerious, "テスト");
        return w;
    }();
    return *world;
}

// Accepts only non-empty text whose every char lies between space and tilde, with no space at
// either end. For example, "On the Road" passes, while " Iron", "" and any katakana fail, because
// UTF-8 bytes fall outside that range.
bool IsPrintableLatin(std::string_view text) {
    return !text.empty() && text.front() != ' ' && text.back() != ' ' &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// The views point into the table's own strings and keep table order.
std::vector<std::string_view> FragmentLatins() {
    std::vector<std::string_view> all;
    for (const NameFragmentEntry& e : NameFragmentTable) all.push_back(e.latin);
    return all;
}

std::vector<std::string_view> CrownLatins() {
    std::vector<std::string_view> all;
    for (const OwnerEntry& e : OwnerTable) all.push_back(e.crownLatin);
    return all;
}

// Lowercasing makes the duplicate check ignore case, so "Iron" and "IRON" count as the same form.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return std::tolower(c); });
    return lower;
}

// Each table gets its own seen set, so a Latin form may repeat across tables but not within one.
TEST(LatinNames, EveryTableEntryHasOneLatinFormOfItsOwn) {
    std::vector<std::string_view> featured, stables;
    for (const FeaturedHorseEntry& e : FeaturedHorseTable) featured.push_back(e.latin);
    for (int s = 0; s < kStableCount; ++s) stables.push_back(StableLatinName(s));
    const struct {
        const char* table;
        std::vector<std::string_view> latins;
    } tables[] = {{"fragments", FragmentLatins()}, {"crowns", CrownLatins()}, {"featured", featured},
                  {"stables", stables}};
    for (const auto& t : tables) {
        std::set<std::string> seen;
        for (std::string_view latin : t.latins) {
            EXPECT_TRUE(IsPrintableLatin(latin)) << t.table << ": \"" << latin << "\"";
            // insert's second member is false when the lowercased form is already present, which
            // marks a duplicate.
            EXPECT_TRUE(seen.insert(Lower(latin)).second) << t.table << ": \"" << latin << "\" twice";
        }
    }
    for (const JockeyRecord& jockey : SharedWorld().jockeys) {
        // The player's name is typed, not taken from a table, so it has no Latin form to check.
        if (&jockey == &SharedWorld().jockeys[kPlayerJockey]) continue;
        const auto latin = JockeyLatinName(jockey.name);
        // ASSERT stops the test at the first jockey without a Latin form, before the optional is
        // dereferenced.
        ASSERT_TRUE(latin) << jockey.name;
        EXPECT_TRUE(IsPrintableLatin(*latin)) << jockey.name;
    }
}

// Crown names and fragments read alike in Latin letters only where their katakana is the same, so
// two horses whose Japanese names differ never share an English one.
TEST(LatinNames, CrownsAndFragmentsReadAlikeOnlyWhereTheirKatakanaIs) {
    // Maps each lowercased Latin form to the first katakana seen with it; crowns and fragments
    // share this one map.
    std::map<std::string, std::string_view> kanaOf;
    const auto check = [&](std::string_view kana, std::string_view latin) {
        // emplace keeps an existing entry, so a second katakana with the same Latin form shows up
        // as a mismatch with the stored one.
        const auto [at, added] = kanaOf.emplace(Lower(latin), kana);
        EXPECT_EQ(at->second, kana) << latin;
    };
    for (const NameFragmentEntry& e : NameFragmentTable) check(e.fragment, e.latin);
    for (const OwnerEntry& e : OwnerTable) check(e.crown, e.crownLatin);
}

TEST(LatinNames, KatakanaEnglishKeepsItsWordAndJapaneseIsReadInHepburn) {
    const struct {
        std::string_view fragment;
        std::string_view latin;
    } cases[] = {
        {"アイアン", "Iron"}, {"アイランド", "Island"}, {"ワンダー", "Wonder"}, {"オンザロード", "On the Road"},
        {"アカツキ", "Akatsuki"}, {"ショウグン", "Shogun"}, {"イッテツ", "Ittetsu"}, {"ヒャクマン", "Hyakuman"},
    };
    // Linear search by katakana; the ASSERT keeps a missing fragment from dereferencing end().
    for (const auto& c : cases) {
        const auto entry = std::find_if(NameFragmentTable.begin(), NameFragmentTable.end(),
                                        [&](const NameFragmentEntry& e) { return e.fragment == c.fragment; });
        ASSERT_NE(entry, NameFragmentTable.end()) << c.fragment;
        EXPECT_EQ(entry->latin, c.latin);
    }
    // The last argument sets the order: false keeps the first word first, while true puts the
    // second word first, so ("Dake", "Iron", true) gives "Iron Dake".
    EXPECT_EQ(JoinLatinHorseName("Hiwada", "Iron", false), "Hiwada Iron");
    EXPECT_EQ(JoinLatinHorseName("Dake", "Iron", true), "Iron Dake");
}

// ---- fit: the Latin names in the columns sized for the Japanese ones, measured with the game's font.

class LatinNameFit : public ::testing::Test {
protected:
    // One font serves the whole suite and is released when the suite ends; each test asserts it
    // opened.
    static void SetUpTestSuite() { font_ = Font::OpenDefault(); }
    static void TearDownTestSuite() { font_.reset(); }
    // Width at the tables' size 12.
    static int Width(std::string_view text) { return font_->TextWidth(text, 12); }
    // The width of n full-width characters in the tables' 20-pixel cells, the last one's glyph
    // ending the column.
    static int Cells(int n) { return 20 * (n - 1) + Font::PixelSize(12); }
    // A static member, shared by every test of the suite.
    static std::unique_ptr<Font> font_;
};
std::unique_ptr<Font> LatinNameFit::font_;

TEST_F(LatinNameFit, TheWidestHorseNameFitsNineCharacters) {
    ASSERT_NE(font_, nullptr);
    // Picks the widest word by measured width, not by character count.
    const auto widest = [](const std::vector<std::string_view>& words) {
        return *std::max_element(words.begin(), words.end(),
                                 [](std::string_view a, std::string_view b) { return Width(a) < Width(b); });
    };
    // Every crown with every fragment, either way round: the widest of each joined.
    const std::string joined = JoinLatinHorseName(widest(CrownLatins()), widest(FragmentLatins()), false);
    EXPECT_LE(Width(joined), Cells(9)) << joined;
    for (const FeaturedHorseEntry& e : FeaturedHorseTable) EXPECT_LE(Width(e.latin), Cells(9)) << e.latin;
}

TEST_F(LatinNameFit, JockeysFitTheCardsThreeCharacterColumnAndBriefRaceNamesSix) {
    ASSERT_NE(font_, nullptr);
    for (const JockeyRecord& jockey : SharedWorld().jockeys) {
        // A jockey with no brief Latin form measures as the empty string.
        const std::string_view shown = JockeyLatinName(jockey.name, true).value_or("");
        EXPECT_LE(Width(shown), Cells(3)) << shown;
    }
    // Dereferenced directly, so "デトリ" must have a brief form.
    EXPECT_LE(Width(*JockeyLatinName("デトリ", true)), Cells(3));
    // The week's results print six characters of a race name at size 12, unspaced.
    InLanguage english(Language::English);
    // Covers every race of every week of the calendar. Limits here are whole character widths with
    // no 20-pixel cells: 6 or 8 times PixelSize(12).
    for (int month = 1; month <= kMonthsPerYear; ++month)
        for (int week = 1; week <= kWeeksPerMonth; ++week)
            for (int race = 0; race < kRacesPerWeek; ++race) {
                const std::string name = LookupRace(month, week, race, NamingMode::Card).name;
                const std::string brief = ShownRaceName(name, 6);
                EXPECT_LE(Width(brief), 6 * Font::PixelSize(12)) << brief;
                EXPECT_LE(Width(ShownRaceName(name, 8)), 8 * Font::PixelSize(12)) << name;
            }
}

// ---- the names shown in each language

TEST(ShownNames, JapaneseShowsWhatIsStored) {
    // With no InLanguage scope open, each shown name must equal the stored one.
    const WorldState& world = SharedWorld();
    for (const HorseRecord& horse : world.horses) EXPECT_EQ(ShownHorseName(horse), horse.name);
    for (int j = 0; j < kJockeyCount; ++j) EXPECT_EQ(ShownJockeyName(world, j), world.jockeys[j].name);
    EXPECT_EQ(ShownStableName(world, 1), "森林");
    EXPECT_EQ(ShownRaceName("ギムレット記念"), "ギムレット記念");
    // A limit of 6 cuts the seven-character "ギムレット記念" to its first six characters.
    EXPECT_EQ(ShownRaceName("ギムレット記念", 6), "ギムレット記");
}

TEST(ShownNames, EnglishShowsLatinFormsAndThePlayersNameAsTyped) {
    InLanguage english(Language::English);
    const WorldState& world = SharedWorld();
    int featured = 0;
    for (const HorseRecord& horse : world.horses) {
        // Empty slots have no name to show.
        if (IsEmpty(horse)) continue;
        const std::string shown = ShownHorseName(horse);
        EXPECT_TRUE(IsPrintableLatin(shown)) << horse.name << " -> " << shown;
        // Counting featured horses proves that the featured-table path was exercised at least
        // once.
        featured += IsFeatured(horse) ? 1 : 0;
    }
    EXPECT_GT(featured, 0);
    const struct {
        int jockey;
        std::string_view shown;
    } jockeys[] = {{0, "N.Aikawa"}, {15, "Y.Date"}, {2, "Rikube"}, {29, "Detori"}, {kPlayerJockey, "テスト"}, {-1, ""}};
    for (const auto& c : jockeys) EXPECT_EQ(ShownJockeyName(world, c.jockey), c.shown) << c.jockey;
    // A long reading in full where there is room, in brief in a three-character column.
    EXPECT_EQ(ShownJockeyName(world, 3), "Kirishima");
    // The column form shortens "Kirishima" to "Kirish." and drops the initial from "N.Aikawa".
    EXPECT_EQ(ShownJockeyColumnName(world, 3), "Kirish.");
    EXPECT_EQ(ShownJockeyColumnName(world, 0), "Aikawa");
    EXPECT_EQ(ShownJockeyColumnName(world, kPlayerJockey), "テスト");
    EXPECT_EQ(ShownJockeyName(kDefaultPlayerName), "YOU");
    // The name window keeps Latin letters full-width; English shows them as typed.
    const auto sam = std::make_unique<WorldState>(world);
    sam->jockeys[kPlayerJockey].name = "Ｓａｍ";
    EXPECT_EQ(ShownJockeyName(*sam, kPlayerJockey), "Sam");
    EXPECT_EQ(ShownJockeyColumnName(*sam, kPlayerJockey), "Sam");
    EXPECT_EQ(ShownStableName(world, 0), "Fujisawa");
    // kStableCount is one past the last stable and shows as "".
    EXPECT_EQ(ShownStableName(world, kStableCount), "");
}

// The name grid types full-width letters; English shows them as its own,
// wherever the name appears, and stores them as typed.
TEST(ShownNames, EnglishShowsThePlayersFullWidthLettersHalfWidth) {
    auto world = std::make_unique<WorldState>(SharedWorld());
    world->jockeys[kPlayerJockey].name = "Ｓａｍ";
    Rng rng(5);
    std::string saved;
    // The save is made once, before the loop, with the name as typed.
    ASSERT_TRUE(FormatSlot(*world, rng, saved).ok);
    const struct {
        Language language;
        std::string shown, notShown;
    } cases[] = {{Language::Japanese, "Ｓａｍ", "Sam"}, {Language::English, "Sam", "Ｓａｍ"}};
    for (const auto& c : cases) {
        InLanguage in(c.language);
        EXPECT_EQ(ShownJockeyName(*world, kPlayerJockey), c.shown);
        EXPECT_EQ(ShownJockeyColumnName(*world, kPlayerJockey), c.shown);
        EXPECT_EQ(ShownJockeyName("Ｓａｍ"), c.shown) << "the rider of a replay";
        // The slot's description shows the name in the current language and never the other form.
        const std::string slot = DescribeSlotHead(saved, 0);
        EXPECT_NE(slot.find(c.shown), std::string::npos) << slot;
        EXPECT_EQ(slot.find(c.notShown), std::string::npos) << slot;
        std::string again;
        // Saving again with the same seed 5 must give identical bytes, whatever the language.
        Rng sameRng(5);
        ASSERT_TRUE(FormatSlot(*world, sameRng, again).ok);
        EXPECT_EQ(again, saved) << "the save keeps the name as typed";
    }
    InLanguage english(Language::English);
    // Kana is kept, and only the full-width digit becomes half-width.
    EXPECT_EQ(ShownJockeyName("ケン２"), "ケン2") << "kana as typed, the digit half-width";
}

TEST(ShownNames, EnglishRaceNamesAndClassLabels) {
    InLanguage english(Language::English);
    const struct {
        int month, week, race;
        NamingMode mode;
        std::string_view shown;
    } cases[] = {
        {6, 2, 11, NamingMode::Card, "Derby"},
        {12, 4, 11, NamingMode::Card, "Turf Grand Prix"},
        {5, 2, 11, NamingMode::Card, "Spring Shield"},
        {12, 1, 11, NamingMode::Label, "Fillies G1"},
        {9, 4, 10, NamingMode::Label, "G3"},
        {1, 1, 6, NamingMode::Card, "3yo 5M Class"},
        {12, 4, 8, NamingMode::Card, "16M Class"},
        {7, 1, 4, NamingMode::Card, "2yo Debut"},
        {1, 2, 10, NamingMode::Label, "Open"},
    };
    // LookupRace gives the stored Japanese name, and ShownRaceName gives its English form.
    for (const auto& c : cases)
        EXPECT_EQ(ShownRaceName(LookupRace(c.month, c.week, c.race, c.mode).name), c.shown) << c.shown;
    // The limit counts full-width cells, so 6 allows 12 Latin letters ("Hokkaido Spr"), and 12
    // allows the whole 22-letter name.
    EXPECT_EQ(ShownRaceName("北海道スプリントS", 6), "Hokkaido Spr");
    EXPECT_EQ(ShownRaceName("北海道スプリントS", 12), "Hokkaido Sprint Stakes");
    // A name the tables do not know is returned unchanged.
    EXPECT_EQ(ShownRaceName("見知らぬレース"), "見知らぬレース");
}

// A replay keeps the Japanese names it was recorded with; read back, each shows its Latin form.
TEST(ShownNames, NamesReadFromAReplayShowTheirLatinFormsWhereTheTablesKnowThem) {
    InLanguage english(Language::English);
    const WorldState& world = SharedWorld();
    for (const HorseRecord& horse : world.horses) {
        if (IsEmpty(horse)) continue;
        // Looking up by the stored string alone must match the lookup from the full record.
        EXPECT_EQ(ShownHorseName(horse.name), ShownHorseName(horse)) << horse.name;
    }
    for (int j = 0; j < kComputerJockeyCount; ++j)
        EXPECT_EQ(ShownJockeyName(world.jockeys[j].name), ShownJockeyName(world, j));
    EXPECT_EQ(ShownHorseName("ヒワダアイアン"), "Hiwada Iron");
    EXPECT_EQ(ShownHorseName("ハナウリムスメ"), "Hanauri Musume");
    // A name from elsewhere, or a horse whose indices name another horse, stands as stored.
    EXPECT_EQ(ShownHorseName("ヒワダ"), "ヒワダ");
    EXPECT_EQ(ShownHorseName("ダミーホース"), "ダミーホース");
    EXPECT_EQ(ShownJockeyName("ジョン"), "ジョン");
    EXPECT_EQ(ShownJockeyName("Ｊｏｅ"), "Joe");
    EXPECT_EQ(ShownJockeyName(kPracticeRiderName), "You");  // a practice race ridden in Japanese
    HorseRecord replayed;
    replayed.name = "ヒワダアイアン";
    replayed.age = 2;
    // A record built from only a name and an age still finds its Latin form.
    EXPECT_EQ(ShownHorseName(replayed), "Hiwada Iron");
}

// ---- what is stored stays Japanese

TEST(ShownNames, ACareerSavedInOneLanguageLoadsInTheOther) {
    const WorldState& world = SharedWorld();
    std::string saved[2];
    for (const Language language : {Language::Japanese, Language::English}) {
        InLanguage in(language);
        Rng rng(5);
        // The same seed in each language, so any difference between the two saves could only come
        // from the language.
        ASSERT_TRUE(FormatSlot(world, rng, saved[static_cast<int>(language)]).ok);
    }
    EXPECT_EQ(saved[0], saved[1]);
    // Each load starts from fresh rosters and its own seed, and must restore every stored Japanese
    // name.
    for (const Language language : {Language::English, Language::Japanese}) {
        InLanguage in(language);
        auto loaded = std::make_unique<WorldState>();
        FillRosters(*loaded);
        Rng rng(9);
        ASSERT_TRUE(ResumeCareer(saved[0], *loaded, rng).ok);
        for (int h = 0; h < kHorseCount; ++h) ASSERT_EQ(loaded->horses[h].name, world.horses[h].name) << h;
        EXPECT_EQ(loaded->jockeys[kPlayerJockey].name, "テスト");
    }
}

TEST(ShownNames, AReplayRecordedInEnglishKeepsTheJapaneseNames) {
    test::TempDir dir;
    std::optional<std::string> recorded[2];
    for (const Language language : {Language::Japanese, Language::English}) {
        InLanguage in(language);
        auto world = std::make_unique<WorldState>(SharedWorld());
        // Picks the first race that runs, searching from -1.
        world->selectedRace = static_cast<uint8_t>(NextRunningRace(*world, -1));
        auto field = std::make_unique<RaceField>();
        Rng rng(3);
        PrepareField(*world, *field, rng);
        // Each language writes its own file, so the second recording does not overwrite the first.
        const auto file = dir.Path() / (std::string(LanguageCode(language)) + ".qrp");
        ReplayFileRecorder recorder(file, *world);
        ASSERT_TRUE(recorder.Open(*field));
        recorder.RecordTick(*field);
        recorder.Close();
        recorded[static_cast<int>(language)] = files::ReadAll(file);
        ASSERT_TRUE(recorded[static_cast<int>(language)]);
        // The first runner's stored Japanese name must appear in the file's bytes.
        EXPECT_NE(recorded[static_cast<int>(language)]->find((*field)[0].horse.name), std::string::npos);
    }
    // The two recordings must match byte for byte.
    EXPECT_EQ(recorded[0], recorded[1]);
}

TEST(ShownNames, TheDataRoomSortsByTheJapaneseNamesInEitherLanguage) {
    const WorldState& world = SharedWorld();
    HorseList japanese, english;
    BuildHorseList(world, HorseListOrder::ByName, japanese);
    {
        InLanguage in(Language::English);
        BuildHorseList(world, HorseListOrder::ByName, english);
    }
    // Comparing the orders shows that sorting uses the stored Japanese names.
    EXPECT_EQ(english.order, japanese.order);
}

}  // namespace
}  // namespace qr
