/*
 * Checks the built-in content tables and the rosters: owners with their crowns and silks, the name
 * fragments joined to crowns, the featured horses, and the jockeys and stables that FillRosters
 * writes into a WorldState. Besides counts and sampled entries, it checks value ranges, that names
 * are distinct, and that every name is katakana. SyllabaryKey reduces a katakana word to
 * base-sound indices, and comparing these keys checks the order of the fragments. IsKatakana
 * reuses it, treating an empty key as a failure.
 */
#include "season/content/ContentTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "season/Rosters.h"
#include "util/Utf8.h"

namespace qr {
namespace {

// ---- syllabary order: each katakana reduced to its plain base sound,
// the long mark to the vowel before it, small and voiced kana to the plain ones.

constexpr std::u32string_view kBase =
    U"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン";
// kVoiced and kVoicedBase are parallel: the kana at position i in one maps to the kana at position
// i in the other, so ガ becomes カ.
constexpr std::u32string_view kVoiced = U"ガギグゲゴザジズゼゾダヂヅデドバビブベボ";
constexpr std::u32string_view kVoicedBase = U"カキクケコサシスセソタチツテトハヒフヘホ";
constexpr std::u32string_view kSemiVoiced = U"パピプペポ";
// Parallel to kSmallBase in the same way, so ッ becomes ツ and ャ becomes ヤ.
constexpr std::u32string_view kSmall = U"ァィゥェォッャュョヮ";
constexpr std::u32string_view kSmallBase = U"アイウエオツヤユヨワ";

// The vowel (ア..オ, 0..4) a long mark repeats after the base sound `base`.
int VowelOf(int base) {
    const char32_t kana = kBase[base];
    if (kana == U'ヤ' || kana == U'ワ') return 0;
    if (kana == U'ユ') return 2;
    if (kana == U'ヨ' || kana == U'ヲ') return 4;
    // ン has no vowel, so a long mark after it repeats ン itself.
    if (kana == U'ン') return base;
    // Up to the マ row, kBase holds full rows of five, so base % 5 gives the vowel, as タ at 15
    // gives 0. ヤユヨ break that pattern, so the ラ row, which starts at 38, is counted from its own
    // start: リ at 39 gives 1.
    const int raRow = static_cast<int>(kBase.find(U'ラ'));
    return base >= raRow ? base - raRow : base % 5;
}

// Base-sound indices of a katakana word; empty when it holds anything else.
std::vector<int> SyllabaryKey(std::string_view word) {
    std::vector<int> key;
    // Each kana becomes the kBase index of its base sound. For example, ガー gives 5 for カ, then
    // VowelOf(5) = 0 for the long mark.
    for (char32_t c : utf8::Decode(word)) {
        size_t at;
        if ((at = kBase.find(c)) != kBase.npos) {
            key.push_back(static_cast<int>(at));
        } else if ((at = kVoiced.find(c)) != kVoiced.npos) {
            key.push_back(static_cast<int>(kBase.find(kVoicedBase[at])));
        } else if ((at = kSemiVoiced.find(c)) != kSemiVoiced.npos) {
            // The パ row maps to the ハ row by position in a literal five-kana string.
            key.push_back(static_cast<int>(kBase.find(U"ハヒフヘホ"[at])));
        } else if ((at = kSmall.find(c)) != kSmall.npos) {
            key.push_back(static_cast<int>(kBase.find(kSmallBase[at])));
        } else if (c == U'ヴ') {
            key.push_back(2);
        } else if (c == U'ー' && !key.empty()) {
            key.push_back(VowelOf(key.back()));
        } else {
            // Any other character, such as kanji, hiragana or Latin letters, empties the whole
            // key. An empty word gives an empty key too.
            return {};
        }
    }
    return key;
}

// So the empty string also counts as not katakana.
bool IsKatakana(std::string_view word) { return !SyllabaryKey(word).empty(); }

bool SilksInObservedRanges(const Silks& silks) {
    // silks[4] must be one of 0, 1 or 18, while the other five fields only have upper bounds.
    const bool sleevePattern = silks[4] == 0 || silks[4] == 1 || silks[4] == 18;
    return silks[0] <= 10 && silks[1] <= 17 && silks[2] <= 10 && silks[3] <= 11 && sleevePattern && silks[5] <= 9;
}

// ---- owners

TEST(ContentTest, OwnerPlacementsCount) {
    int counts[3] = {};
    for (const OwnerEntry& owner : OwnerTable) {
        // Placement indexes counts directly, so the ASSERT stops the test before a placement above
        // kCrownEither could be used as an index.
        ASSERT_LE(owner.placement, kCrownEither) << owner.crown;
        ++counts[owner.placement];
    }
    // 140 + 4 + 8 gives 152 owners.
    EXPECT_EQ(counts[kCrownBefore], 140);
    EXPECT_EQ(counts[kCrownFollows], 4);
    EXPECT_EQ(counts[kCrownEither], 8);
}

TEST(ContentTest, OwnerExamples) {
    struct Case {
        int index;
        std::string_view crown;
        Silks silks;
    };
    const Case cases[] = {
        {0, "アムアイ", {7, 3, 1, 7, 18, 0}},
        {1, "ダクネス", {4, 1, 8, 2, 1, 8}},
        {4, "ユウヒ", {5, 0, 7, 5, 1, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OwnerTable[c.index].crown, c.crown);
        EXPECT_EQ(OwnerTable[c.index].placement, kCrownBefore);
        EXPECT_EQ(OwnerTable[c.index].silks, c.silks);
    }
    // ヒワダ only has to appear somewhere, not at a fixed index.
    EXPECT_TRUE(std::any_of(OwnerTable.begin(), OwnerTable.end(),
                            [](const OwnerEntry& owner) { return owner.crown == "ヒワダ"; }));
}

TEST(ContentTest, OwnersHaveDistinctKatakanaCrownsAndValidSilks) {
    std::set<std::string_view> crowns;
    for (const OwnerEntry& owner : OwnerTable) {
        EXPECT_TRUE(IsKatakana(owner.crown)) << owner.crown;
        EXPECT_GE(utf8::Length(owner.crown), 2u) << owner.crown;
        EXPECT_TRUE(crowns.insert(owner.crown).second) << owner.crown;
        EXPECT_TRUE(SilksInObservedRanges(owner.silks)) << owner.crown;
    }
}

// Generation draws until a name fits, so every owner must be able to name
// colts and fillies alike with names under ten characters.
TEST(ContentTest, EveryOwnerCanNameBothSexes) {
    for (const OwnerEntry& owner : OwnerTable) {
        for (uint8_t sexTag : {kTagMale, kTagFemale}) {
            // A fragment fits if it is tagged for either sex or for the sex being named, and crown
            // plus fragment stay under 10 characters.
            const bool fits = std::any_of(NameFragmentTable.begin(), NameFragmentTable.end(), [&](const NameFragmentEntry& f) {
                return (f.tag == kTagEitherSex || f.tag == sexTag) &&
                       utf8::Length(owner.crown) + utf8::Length(f.fragment) < 10;
            });
            EXPECT_TRUE(fits) << owner.crown;
        }
    }
}

// ---- name fragments

TEST(ContentTest, FragmentTagsCount) {
    int counts[3] = {};
    for (const NameFragmentEntry& fragment : NameFragmentTable) {
        // Tags index counts directly, so an out-of-range tag stops the test first.
        ASSERT_LE(fragment.tag, kTagFemale) << fragment.fragment;
        ++counts[fragment.tag];
    }
    // 1287 + 131 + 116 = 1534 fragments, so 1533 below is the last index.
    EXPECT_EQ(counts[kTagEitherSex], 1287);
    EXPECT_EQ(counts[kTagMale], 131);
    EXPECT_EQ(counts[kTagFemale], 116);
}

TEST(ContentTest, FragmentExamplesAndListBounds) {
    struct Case {
        int index;
        std::string_view fragment;
        uint8_t tag;
    };
    const Case cases[] = {
        {0, "アート", 0}, {6, "アイドル", 2}, {20, "アケボノ", 1}, {999, "ピール", 0}, {1006, "ピクシー", 2}, {1533, "ワンダー", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameFragmentTable[c.index].fragment, c.fragment) << c.index;
        EXPECT_EQ(NameFragmentTable[c.index].tag, c.tag) << c.index;
    }
    // Indices 999 and 1006 sit on either side of the end of the first list.
    EXPECT_EQ(kFirstFragmentListSize, 1000);
}

TEST(ContentTest, FragmentsAreDistinctKatakanaOfTwoToSevenCharacters) {
    std::set<std::string_view> seen;
    for (const NameFragmentEntry& fragment : NameFragmentTable) {
        const size_t length = utf8::Length(fragment.fragment);
        EXPECT_GE(length, 2u) << fragment.fragment;
        EXPECT_LE(length, 7u) << fragment.fragment;
        EXPECT_TRUE(IsKatakana(fragment.fragment)) << fragment.fragment;
        EXPECT_TRUE(seen.insert(fragment.fragment).second) << fragment.fragment;
    }
}

TEST(ContentTest, FragmentsRunInSyllabaryOrderAcrossBothLists) {
    // Vectors compare element by element, and equal keys pass, so a voiced and a plain spelling
    // with the same key may come in either order. For example, アート gives 0, 0, 19 and sorts before
    // アイドル at 0, 1, 19, 40.
    for (int i = 1; i < kNameFragmentCount; ++i) {
        EXPECT_LE(SyllabaryKey(NameFragmentTable[i - 1].fragment), SyllabaryKey(NameFragmentTable[i].fragment))
            << i << " " << NameFragmentTable[i - 1].fragment << " " << NameFragmentTable[i].fragment;
    }
}

// ---- featured horses

TEST(ContentTest, FeaturedHorseSexesCount) {
    const auto males = std::count_if(FeaturedHorseTable.begin(), FeaturedHorseTable.end(),
                                     [](const FeaturedHorseEntry& e) { return e.sexTag == kTagMale; });
    const auto females = std::count_if(FeaturedHorseTable.begin(), FeaturedHorseTable.end(),
                                       [](const FeaturedHorseEntry& e) { return e.sexTag == kTagFemale; });
    // 99 + 36 = 135 entries, so index 134 below is the last.
    EXPECT_EQ(males, 99);
    EXPECT_EQ(females, 36);
}

TEST(ContentTest, FeaturedHorseExamples) {
    struct Case {
        int index;
        std::string_view name;
        uint8_t sexTag, peakGroup, distanceType;
        int16_t stable;
        uint8_t coat, styleCode;
        float baseSpeed;
        uint8_t overlay1, overlay2, overlay3;
        Silks silks;
    };
    const Case cases[] = {
        {0, "ハナウリムスメ", 2, 3, 0, 16, 0, 5, 5.21f, 14, 14, 14, {4, 3, 2, 1, 18, 0}},
        {1, "オテンバレディ", 2, 1, 0, 1, 0, 14, 5.22f, 14, 14, 2, {2, 7, 0, 2, 18, 0}},
        {2, "トゥーフライホーク", 1, 3, 6, 3, 0, 9, 5.20f, 14, 14, 14, {1, 14, 4, 3, 18, 0}},
        {3, "ブリッツスパート", 1, 3, 0, 10, 0, 12, 5.19f, 14, 14, 0, {8, 16, 2, 5, 18, 0}},
        {7, "ヒノマルハート", 1, 4, 0, 13, 2, 3, 5.16f, 14, 14, 3, {3, 0, 4, 3, 1, 4}},
        {134, "メイトウノキレアジ", 1, 3, 6, 4, 1, 59, 5.25f, 4, 14, 14, {4, 3, 2, 1, 18, 0}},
    };
    for (const Case& c : cases) {
        const FeaturedHorseEntry& e = FeaturedHorseTable[c.index];
        EXPECT_EQ(e.name, c.name);
        EXPECT_EQ(e.sexTag, c.sexTag) << c.index;
        EXPECT_EQ(e.peakGroup, c.peakGroup) << c.index;
        EXPECT_EQ(e.distanceType, c.distanceType) << c.index;
        EXPECT_EQ(e.stable, c.stable) << c.index;
        EXPECT_EQ(e.coat, c.coat) << c.index;
        EXPECT_EQ(e.styleCode, c.styleCode) << c.index;
        // baseSpeed is a float, so EXPECT_FLOAT_EQ compares it within a few units in the last
        // place.
        EXPECT_FLOAT_EQ(e.baseSpeed, c.baseSpeed) << c.index;
        EXPECT_EQ(e.overlay1, c.overlay1) << c.index;
        EXPECT_EQ(e.overlay2, c.overlay2) << c.index;
        EXPECT_EQ(e.overlay3, c.overlay3) << c.index;
        EXPECT_EQ(e.silks, c.silks) << c.index;
    }
}

TEST(ContentTest, FeaturedHorseValuesStayInTheirRanges) {
    int withTemperament = 0;
    std::vector<float> speeds;
    for (const FeaturedHorseEntry& e : FeaturedHorseTable) {
        EXPECT_TRUE(e.sexTag == kTagMale || e.sexTag == kTagFemale) << e.name;
        EXPECT_LT(e.peakGroup, 5) << e.name;
        EXPECT_LE(e.distanceType, 6) << e.name;
        EXPECT_GE(e.stable, 0) << e.name;
        EXPECT_LT(e.stable, kStableCount) << e.name;
        EXPECT_LE(e.coat, 4) << e.name;
        EXPECT_LT(e.styleCode, 60) << e.name;
        // The small margin covers 5.05 and 5.38, which a float cannot hold exactly.
        EXPECT_GE(e.baseSpeed, 5.05f - 1e-6f) << e.name;
        EXPECT_LE(e.baseSpeed, 5.38f + 1e-6f) << e.name;
        for (uint8_t overlay : {e.overlay1, e.overlay2, e.overlay3}) EXPECT_LE(overlay, kNoOverlay) << e.name;
        EXPECT_TRUE(SilksInObservedRanges(e.silks)) << e.name;
        // styleCode values of 20 and above count as withTemperament, and exactly five entries have
        // one.
        if (e.styleCode >= 20) ++withTemperament;
        speeds.push_back(e.baseSpeed);
    }
    EXPECT_EQ(withTemperament, 5);
    std::sort(speeds.begin(), speeds.end());
    // With 135 entries, the median after sorting is index 67.
    EXPECT_FLOAT_EQ(speeds[speeds.size() / 2], 5.16f);
    EXPECT_FLOAT_EQ(speeds.front(), 5.05f);
    EXPECT_FLOAT_EQ(speeds.back(), 5.38f);
}

TEST(ContentTest, FeaturedNamesAreDistinctShortAndNeverAnOrdinaryName) {
    // An ordinary name is an owner's crown joined to a name fragment, either way round.
    std::set<std::string_view> fragments;
    for (const NameFragmentEntry& f : NameFragmentTable) fragments.insert(f.fragment);
    // Both checks slice by the crown's byte length, which lines up because starts_with or
    // ends_with has just matched those bytes.
    auto isOrdinary = [&](std::string_view name) {
        for (const OwnerEntry& owner : OwnerTable) {
            const std::string_view crown = owner.crown;
            if (name.starts_with(crown) && fragments.contains(name.substr(crown.size()))) return true;
            if (name.ends_with(crown) && fragments.contains(name.substr(0, name.size() - crown.size()))) return true;
        }
        return false;
    };
    // A constructed ordinary name in each order must be recognised; otherwise the EXPECT_FALSE
    // below could never fail.
    const std::string crown(OwnerTable[0].crown), fragment(NameFragmentTable[0].fragment);
    ASSERT_TRUE(isOrdinary(crown + fragment) && isOrdinary(fragment + crown));
    std::set<std::string_view> seen;
    for (const FeaturedHorseEntry& e : FeaturedHorseTable) {
        EXPECT_TRUE(IsKatakana(e.name)) << e.name;
        // The same under-ten bound that ordinary names are held to.
        EXPECT_LT(utf8::Length(e.name), 10u) << e.name;
        EXPECT_TRUE(seen.insert(e.name).second) << e.name;
        EXPECT_FALSE(isOrdinary(e.name)) << e.name;
    }
}

// ---- rosters

TEST(ContentTest, JockeyRosterNamesAndRidingParameters) {
    WorldState world;
    FillRosters(world);
    // One row per jockey in roster order: aiGapFactor, aiSpurtFactor, aiMarksRival. The last
    // listed row, index 30, is all zero.
    const int16_t parameters[kJockeyCount][3] = {
        {110, 75, 0}, {110, 60, 0}, {100, 70, 0}, {90, 50, 0},   {90, 60, 0},   {85, 70, 1},   {85, 10, 0},  {110, 75, 0},
        {95, 100, 0}, {140, 130, 0}, {85, 85, 0}, {95, 80, 0},   {95, 90, 0},   {105, -20, 0}, {135, -30, 0}, {120, 60, 0},
        {125, 110, 0}, {95, 100, 0}, {80, 150, 0}, {85, 10, 0},  {110, 60, 0},  {130, -35, 0}, {130, -40, 1}, {85, 10, 0},
        {100, 90, 0}, {90, 90, 0},   {110, 80, 0}, {115, -50, 0}, {90, 120, 0}, {90, 100, 0},  {0, 0, 0},
    };
    std::set<std::string> names;
    for (int j = 0; j < kJockeyCount; ++j) {
        const JockeyRecord& jockey = world.jockeys[j];
        EXPECT_EQ(jockey.aiGapFactor, parameters[j][0]) << j;
        EXPECT_EQ(jockey.aiSpurtFactor, parameters[j][1]) << j;
        EXPECT_EQ(jockey.aiMarksRival, parameters[j][2]) << j;
        EXPECT_TRUE(names.insert(jockey.name).second) << jockey.name;
        // The two-to-three-character rule applies only to indices below kComputerJockeyCount,
        // while every name must be distinct.
        if (j < kComputerJockeyCount) {
            EXPECT_GE(utf8::Length(jockey.name), 2u) << j;
            EXPECT_LE(utf8::Length(jockey.name), 3u) << j;
        }
    }
    const std::pair<int, std::string_view> quoted[] = {
        {0, "哀川紀"}, {1, "安堂"}, {2, "陸部"}, {15, "伊達豊"}, {19, "甲斐"}, {29, "輪田"}, {30, "ＹＯＵ"},
    };
    for (const auto& [index, name] : quoted) EXPECT_EQ(world.jockeys[index].name, name) << index;
}

TEST(ContentTest, StableRosterNamesAndPolicies) {
    WorldState world;
    FillRosters(world);
    // One policy per stable index, compared value by value.
    const int16_t policies[kStableCount] = {102, 111, 202, 101, 10, 100, 111, 100, 0, 11,
                                            100, 201, 100, 101, 111, 101, 100, 100, 101, 1};
    std::set<std::string> names;
    for (int s = 0; s < kStableCount; ++s) {
        EXPECT_EQ(world.stables[s].policy, policies[s]) << s;
        EXPECT_TRUE(names.insert(world.stables[s].name).second) << world.stables[s].name;
        EXPECT_GE(utf8::Length(world.stables[s].name), 2u) << s;
    }
    EXPECT_EQ(world.stables[0].name, "富士澤");
    EXPECT_EQ(world.stables[1].name, "森林");
    EXPECT_EQ(world.stables[2].name, "糸雄");
}

TEST(ContentTest, FillingTheRostersKeepsTheJockeysRecords) {
    WorldState world;
    // Counters set before FillRosters must survive it: filling the rosters does not reset
    // careerWins or yearRides.
    world.jockeys[3].careerWins = 12;
    world.jockeys[30].yearRides = 40;
    FillRosters(world);
    EXPECT_EQ(world.jockeys[3].careerWins, 12);
    EXPECT_EQ(world.jockeys[30].yearRides, 40);
}

}  // namespace
}  // namespace qr
