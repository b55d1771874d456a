/*
 * Holds the year's race program as a table built at compile time and answers lookups into it. A
 * weekly layout gives each unnamed race its class and distance and leaves zeroed cells for the
 * features. BuildProgram overlays the named races onto those cells, and a static_assert proves the
 * two match one to one. CalendarSlot and LookupRace read the program by month, week and 0-based
 * race index. ClassLabel and EnglishRaceName turn class codes and Japanese names into shown
 * labels, and BracketPattern maps runners to brackets.
 */
#include "season/Calendar.h"

#include <array>

namespace qr {
namespace {

// A cell of the weekly layout: an unnamed race, or the place of a named one.
struct LayoutCell {
    uint8_t classCode;
    int16_t distance;
    uint8_t grade;
};
// The zero distance is what marks a feature cell: EveryFeatureCellNamed counts feature cells by
// it, and a named race must later overwrite each one.
constexpr LayoutCell kFeature{0, 0, 0};

// Every week orders its races from the lowest class upward; the named races take the last
// slots and race 12 is always the week's feature. Rows run 1-1, 1-2 … 12-4.
constexpr LayoutCell kLayout[kMonthsPerYear * kWeeksPerMonth][kRacesPerWeek] = {
    /* 1-1   */ {{10, 1200, 0}, {10, 1800, 0}, {20, 1400, 0}, {20, 1600, 0}, {20, 2400, 0}, {20, 2000, 0}, {11, 2000, 0}, {21, 1200, 0}, {21, 1800, 0}, {22, 3000, 0}, {22, 1400, 0}, kFeature},
    /* 1-2   */ {{10, 1400, 0}, {10, 1800, 0}, {10, 2400, 0}, {20, 1200, 0}, {20, 1800, 0}, {20, 2400, 0}, {20, 3000, 0}, {21, 1400, 0}, {21, 2000, 0}, {22, 2000, 0}, kFeature, kFeature},
    /* 1-3   */ {{10, 1600, 0}, {10, 2000, 0}, {10, 2400, 0}, {20, 1200, 0}, {20, 2000, 0}, {20, 1800, 0}, {20, 2400, 0}, {21, 1600, 0}, {21, 2400, 0}, {22, 1800, 0}, kFeature, kFeature},
    /* 1-4   */ {{10, 1400, 0}, {10, 2000, 0}, {20, 1200, 0}, {20, 1600, 0}, {20, 2000, 0}, {20, 2400, 0}, {11, 1400, 0}, {21, 1400, 0}, {21, 2000, 0}, {22, 1600, 0}, {22, 1200, 0}, kFeature},
    /* 2-1   */ {{10, 1200, 0}, {10, 1800, 0}, {20, 1000, 0}, {20, 1600, 0}, {20, 2000, 0}, {20, 2400, 0}, {11, 1600, 0}, {21, 1200, 0}, {21, 1800, 0}, {22, 2400, 0}, {22, 1600, 0}, kFeature},
    /* 2-2   */ {{10, 1400, 0}, {10, 1800, 0}, {10, 2400, 0}, {20, 1200, 0}, {20, 1800, 0}, {20, 2200, 0}, {20, 2400, 0}, {21, 1400, 0}, {21, 2000, 0}, {22, 2000, 0}, kFeature, kFeature},
    /* 2-3   */ {{10, 1400, 0}, {10, 2000, 0}, {20, 1400, 0}, {20, 2000, 0}, {20, 2400, 0}, {20, 1800, 0}, {11, 1400, 0}, {21, 1600, 0}, {21, 2400, 0}, {22, 1800, 0}, {22, 1200, 0}, kFeature},
    /* 2-4   */ {{10, 1000, 0}, {10, 1600, 0}, {10, 2200, 0}, {20, 1200, 0}, {20, 1600, 0}, {20, 2000, 0}, {20, 2400, 0}, {21, 1400, 0}, {21, 2000, 0}, {22, 1600, 0}, kFeature, kFeature},
    /* 3-1   */ {{10, 1400, 0}, {10, 1800, 0}, {20, 1200, 0}, {20, 1800, 0}, {20, 2400, 0}, {11, 2000, 0}, {11, 1200, 0}, {21, 1200, 0}, {21, 2000, 0}, {22, 1600, 0}, kFeature, kFeature},
    /* 3-2   */ {{10, 1200, 0}, {10, 2000, 0}, {20, 1400, 0}, {20, 2000, 0}, {20, 2400, 0}, {11, 1600, 0}, {21, 1400, 0}, {21, 2400, 0}, {22, 1000, 0}, {22, 2400, 0}, kFeature, kFeature},
    /* 3-3   */ {{10, 1400, 0}, {10, 2400, 0}, {20, 1600, 0}, {20, 2000, 0}, {20, 2400, 0}, {11, 1400, 0}, {11, 2000, 0}, {21, 1600, 0}, {21, 2000, 0}, kFeature, kFeature, kFeature},
    /* 3-4   */ {{10, 1600, 0}, {10, 2000, 0}, {20, 1200, 0}, {20, 1800, 0}, {20, 2400, 0}, {11, 2400, 0}, {21, 1000, 0}, {21, 1800, 0}, {22, 1400, 0}, {22, 1800, 0}, kFeature, kFeature},
    /* 4-1   */ {{10, 1200, 0}, {10, 1800, 0}, {20, 1600, 0}, {20, 2200, 0}, {11, 1200, 0}, {11, 2200, 0}, {21, 1200, 0}, {21, 1200, 0}, {22, 1800, 0}, {22, 2400, 0}, kFeature, kFeature},
    /* 4-2   */ {{10, 1400, 0}, {10, 2000, 0}, {20, 1800, 0}, {20, 2400, 0}, {20, 1600, 0}, {11, 1600, 0}, {21, 2200, 0}, {21, 1400, 0}, {22, 1200, 0}, {22, 3000, 0}, kFeature, kFeature},
    /* 4-3   */ {{10, 1600, 0}, {10, 2200, 0}, {20, 2000, 0}, {20, 1200, 0}, {11, 2000, 0}, {11, 1400, 0}, {21, 1600, 0}, {21, 2400, 0}, {22, 1400, 0}, kFeature, kFeature, kFeature},
    /* 4-4   */ {{10, 2400, 0}, {10, 1400, 0}, {20, 2200, 0}, {20, 1400, 0}, {20, 1800, 0}, {11, 2400, 0}, {21, 1200, 0}, {21, 1800, 0}, {22, 1600, 0}, {22, 2200, 0}, kFeature, kFeature},
    /* 5-1   */ {{10, 1200, 0}, {10, 1800, 0}, {20, 1600, 0}, {20, 2200, 0}, {11, 1200, 0}, {11, 2200, 0}, {21, 1200, 0}, {21, 1200, 0}, {22, 2400, 0}, kFeature, kFeature, kFeature},
    /* 5-2   */ {{10, 1400, 0}, {10, 2000, 0}, {20, 1800, 0}, {20, 2400, 0}, {20, 1600, 0}, {11, 1600, 0}, {21, 2200, 0}, {21, 1400, 0}, {22, 1200, 0}, {22, 1800, 0}, kFeature, kFeature},
    /* 5-3   */ {{10, 1600, 0}, {10, 2200, 0}, {20, 2000, 0}, {20, 1200, 0}, {20, 2600, 0}, {11, 2000, 0}, {11, 1400, 0}, {21, 1600, 0}, {21, 2400, 0}, {22, 1600, 0}, kFeature, kFeature},
    /* 5-4   */ {{10, 2400, 0}, {10, 1400, 0}, {20, 2200, 0}, {20, 1400, 0}, {20, 1800, 0}, {11, 2400, 0}, {21, 1200, 0}, {21, 1800, 0}, {22, 1600, 0}, {22, 2200, 0}, kFeature, kFeature},
    /* 6-1   */ {{10, 1200, 0}, {10, 1800, 0}, {20, 1600, 0}, {20, 2200, 0}, {11, 1200, 0}, {11, 2200, 0}, {21, 1200, 0}, {21, 1200, 0}, {22, 2400, 0}, kFeature, kFeature, kFeature},
    /* 6-2   */ {{10, 1400, 0}, {10, 2000, 0}, {20, 1800, 0}, {20, 2400, 0}, {20, 1600, 0}, {11, 1600, 0}, {21, 2200, 0}, {21, 1400, 0}, {22, 1200, 0}, {22, 1800, 0}, kFeature, kFeature},
    /* 6-3   */ {{10, 1600, 0}, {10, 2200, 0}, {20, 2000, 0}, {20, 1200, 0}, {11, 2000, 0}, {11, 1400, 0}, {21, 1600, 0}, {21, 2400, 0}, {22, 1400, 0}, kFeature, kFeature, kFeature},
    /* 6-4   */ {{10, 2400, 0}, {10, 1400, 0}, {20, 2200, 0}, {20, 1400, 0}, {20, 1800, 0}, {11, 2400, 0}, {21, 1200, 0}, {21, 1800, 0}, {22, 1600, 0}, {22, 2200, 0}, kFeature, kFeature},
    /* 7-1   */ {{10, 1400, 0}, {20, 1400, 0}, {20, 2000, 0}, {20, 2400, 0}, {1, 1200, 0}, {1, 1400, 0}, {1, 1800, 0}, {21, 1600, 0}, {21, 2200, 0}, {22, 1800, 0}, {22, 2400, 0}, kFeature},
    /* 7-2   */ {{10, 2400, 0}, {20, 1600, 0}, {20, 2200, 0}, {20, 1200, 0}, {20, 1800, 0}, {1, 1400, 0}, {1, 1600, 0}, {1, 1800, 0}, {21, 1200, 0}, {21, 2000, 0}, {22, 1400, 0}, kFeature},
    /* 7-3   */ {{10, 2000, 0}, {20, 1800, 0}, {20, 2400, 0}, {20, 1400, 0}, {1, 1400, 0}, {1, 1200, 0}, {1, 1600, 0}, {21, 2400, 0}, {21, 1800, 0}, {22, 2000, 0}, {22, 1200, 0}, kFeature},
    /* 7-4   */ {{10, 1800, 0}, {20, 2000, 0}, {20, 1200, 0}, {20, 1600, 0}, {20, 2400, 0}, {1, 1200, 0}, {1, 1400, 0}, {1, 1800, 0}, {21, 2200, 0}, {21, 1600, 0}, {22, 1600, 0}, kFeature},
    /* 8-1   */ {{2, 1200, 0}, {20, 1200, 0}, {20, 1600, 0}, {20, 2000, 0}, {20, 2400, 0}, {1, 1200, 0}, {1, 1800, 0}, {21, 1200, 0}, {21, 1800, 0}, {22, 1400, 0}, {22, 2000, 0}, kFeature},
    /* 8-2   */ {{2, 1800, 0}, {20, 1400, 0}, {20, 1800, 0}, {20, 2200, 0}, {20, 1200, 0}, {1, 1400, 0}, {1, 1600, 0}, {21, 1400, 0}, {21, 2000, 0}, kFeature, {22, 1600, 0}, kFeature},
    /* 8-3   */ {{2, 1400, 0}, {20, 1600, 0}, {20, 2000, 0}, {20, 2400, 0}, {20, 1400, 0}, {1, 1200, 0}, {1, 1600, 0}, {21, 1600, 0}, {21, 2200, 0}, {22, 1800, 0}, {22, 2200, 0}, kFeature},
    /* 8-4   */ {{2, 1600, 0}, {20, 1800, 0}, {20, 2200, 0}, {20, 1200, 0}, {20, 1600, 0}, {1, 1400, 0}, {1, 1800, 0}, {21, 1800, 0}, {21, 2400, 0}, {22, 2400, 0}, kFeature, kFeature},
    /* 9-1   */ {{2, 1000, 0}, {2, 1800, 0}, {20, 1000, 0}, {20, 1600, 0}, {20, 2400, 0}, {1, 1800, 0}, {1, 1200, 0}, {21, 1400, 0}, {21, 1800, 0}, {22, 1200, 0}, {22, 1800, 0}, kFeature},
    /* 9-2   */ {{2, 1200, 0}, {2, 1600, 0}, {20, 1200, 0}, {20, 1800, 0}, {1, 1000, 0}, {1, 1800, 0}, {21, 1600, 0}, {21, 2000, 0}, {22, 1400, 0}, kFeature, kFeature, kFeature},
    /* 9-3   */ {{2, 1400, 0}, {2, 2000, 0}, {20, 1400, 0}, {20, 2000, 0}, {1, 1200, 0}, {1, 1600, 0}, {21, 1000, 0}, {21, 2400, 0}, {22, 2000, 0}, kFeature, kFeature, kFeature},
    /* 9-4   */ {{2, 1200, 0}, {2, 1800, 0}, {20, 1200, 0}, {20, 2600, 0}, {1, 1600, 0}, {1, 1000, 0}, {21, 1200, 0}, {21, 2600, 0}, {22, 1600, 0}, {22, 2400, 0}, kFeature, kFeature},
    /* 10-1  */ {{2, 1000, 0}, {2, 1800, 0}, {20, 1000, 0}, {20, 1600, 0}, {20, 2400, 0}, {20, 2000, 0}, {21, 1400, 0}, {21, 1800, 0}, {22, 1200, 0}, {22, 1800, 0}, kFeature, kFeature},
    /* 10-2  */ {{2, 1200, 0}, {2, 1600, 0}, {20, 1200, 0}, {20, 1800, 0}, {20, 2600, 0}, {21, 1600, 0}, {21, 2000, 0}, {22, 1400, 0}, {22, 2000, 0}, kFeature, kFeature, kFeature},
    /* 10-3  */ {{2, 1400, 0}, {2, 2000, 0}, {20, 1400, 0}, {20, 2000, 0}, {20, 3000, 0}, {21, 1000, 0}, {21, 2400, 0}, {22, 1600, 0}, kFeature, kFeature, kFeature, kFeature},
    /* 10-4  */ {{2, 1200, 0}, {2, 1800, 0}, {20, 1200, 0}, {20, 1800, 0}, {20, 2000, 0}, {20, 2400, 0}, {21, 1200, 0}, {21, 2600, 0}, {22, 2400, 0}, {22, 1200, 0}, kFeature, kFeature},
    /* 11-1  */ {{2, 1000, 0}, {2, 1800, 0}, {20, 1000, 0}, {20, 1600, 0}, {20, 2400, 0}, {21, 1400, 0}, {21, 1800, 0}, {22, 1000, 0}, {22, 2400, 0}, kFeature, kFeature, kFeature},
    /* 11-2  */ {{2, 1200, 0}, {2, 1600, 0}, {20, 1200, 0}, {20, 1800, 0}, {20, 2400, 0}, {20, 3000, 0}, {21, 1600, 0}, {21, 2000, 0}, {22, 1200, 0}, {22, 2600, 0}, kFeature, kFeature},
    /* 11-3  */ {{2, 1400, 0}, {2, 2000, 0}, {20, 1000, 0}, {20, 1600, 0}, {20, 2000, 0}, {20, 2400, 0}, {21, 1000, 0}, {21, 2400, 0}, {22, 1400, 0}, {22, 1800, 0}, kFeature, kFeature},
    /* 11-4  */ {{2, 1200, 0}, {2, 1800, 0}, {20, 1200, 0}, {20, 1600, 0}, {20, 2400, 0}, {20, 3000, 0}, {21, 2600, 0}, {21, 1200, 0}, {22, 3000, 0}, kFeature, {22, 1400, 0}, kFeature},
    /* 12-1  */ {{2, 1200, 0}, {2, 1800, 0}, {20, 1200, 0}, {20, 1600, 0}, {20, 2400, 0}, {21, 1400, 0}, {21, 1800, 0}, {22, 1400, 0}, {22, 2000, 0}, kFeature, kFeature, kFeature},
    /* 12-2  */ {{2, 1200, 0}, {2, 1600, 0}, {20, 1200, 0}, {20, 1600, 0}, {20, 2000, 0}, {20, 2400, 0}, {21, 1600, 0}, {21, 2000, 0}, {22, 1600, 0}, kFeature, kFeature, kFeature},
    /* 12-3  */ {{2, 1400, 0}, {2, 2000, 0}, {20, 1400, 0}, {20, 1800, 0}, {20, 2200, 0}, {21, 2400, 0}, {21, 1200, 0}, {22, 1200, 0}, {22, 2400, 0}, kFeature, kFeature, kFeature},
    /* 12-4  */ {{2, 1200, 0}, {2, 1800, 0}, {20, 1200, 0}, {20, 1800, 0}, {20, 2400, 0}, {21, 2200, 0}, {21, 1200, 0}, {22, 2200, 0}, {22, 1200, 3}, kFeature, kFeature, kFeature},
};

// Its class, distance and grade replace those of the layout cell it lands on, so the feature
// cell's zeros never reach the program.
struct NamedRace {
    uint8_t month;
    uint8_t week;
    uint8_t raceNumber;  // 1..12
    // BuildProgram puts this into the slot, and EnglishRaceName matches it exactly to find the
    // English forms.
    std::string_view name;
    std::string_view english;       // the name in English racing's style
    std::string_view englishBrief;  // where `english` is longer than 12 letters, a form within 12
    // A code at or above kFilliesOffset is read by ClassLabel as a fillies race.
    uint8_t classCode;
    int16_t distance;
    uint8_t grade;
};

// The feature races of the year (100).
constexpr NamedRace kNamedRaces[kNamedRaceCount] = {
    {1, 1, 12, "乾杯", "Toast Stakes", "Toast S", 23, 2000, 3},
    {1, 2, 11, "大雪S", "Daisetsu Stakes", "Daisetsu S", 23, 1200, 0},
    {1, 2, 12, "ギムレット記念", "Gimlet Memorial", "Gimlet Mem", 12, 1600, 3},
    {1, 3, 11, "磐越杯", "Banetsu Cup", "", 12, 2200, 3},
    {1, 3, 12, "ニューカマーS", "Newcomer Stakes", "Newcomer S", 23, 2400, 2},
    {1, 4, 12, "フリーウェイC", "Freeway Cup", "", 23, 2000, 2},
    {2, 1, 12, "寒梅記念", "Kanbai Memorial", "Kanbai Mem", 23, 1600, 3},
    {2, 2, 11, "ビロードS", "Velvet Stakes", "Velvet S", 23, 1200, 3},
    {2, 2, 12, "ブロードバンドC", "Broadband Cup", "Broadband C", 12, 1800, 3},
    {2, 3, 12, "タフネスS", "Toughness Stakes", "Toughness S", 23, 3200, 3},
    {2, 4, 11, "アメジスト賞", "Amethyst Stakes", "Amethyst S", 92, 1600, 3},
    {2, 4, 12, "風流記念", "Furyu Memorial", "Furyu Mem", 23, 2200, 2},
    {3, 1, 11, "特急杯", "Express Cup", "", 23, 1200, 3},
    {3, 1, 12, "初春記念", "Shoshun Memorial", "Shoshun Mem", 23, 1800, 2},
    {3, 2, 11, "アクアマリン賞", "Aquamarine Stakes", "Aquamarine S", 92, 1400, 2},
    {3, 2, 12, "クラシックロードS", "Classic Road Stakes", "Classic Rd S", 12, 2000, 2},
    {3, 3, 10, "サンゴ賞", "Coral Stakes", "Coral S", 92, 2000, 3},
    {3, 3, 11, "3歳スプリントC", "3yo Sprint Cup", "3yo Sprint C", 12, 1200, 3},
    {3, 3, 12, "巴杯", "Tomoe Cup", "", 103, 1800, 3},
    {3, 4, 11, "ターフ大賞典(春)", "Spring Turf Prize", "Spring Turf", 23, 3000, 2},
    {3, 4, 12, "稲妻杯", "Lightning Cup", "Lightning C", 23, 1200, 1},
    {4, 1, 11, "春陽S", "Spring Sun Stakes", "Spring Sun S", 23, 3200, 0},
    {4, 1, 12, "関所杯", "Sekisho Cup", "", 12, 2000, 3},
    {4, 2, 11, "スプリングCT", "Spring Trophy", "Spring Tr", 23, 1600, 3},
    {4, 2, 12, "吉本杯", "Yoshimoto Cup", "Yoshimoto C", 23, 2000, 2},
    {4, 3, 10, "メトロポリタンS", "Metropolitan Stakes", "Metropolitan", 23, 2400, 0},
    {4, 3, 11, "3歳トロフィー", "3yo Trophy", "", 12, 1400, 2},
    {4, 3, 12, "ダイアモンド賞", "Diamond Stakes", "Diamond S", 92, 1600, 1},
    {4, 4, 11, "スプリングマイルS", "Spring Mile Stakes", "Spring Mile", 23, 1600, 2},
    {4, 4, 12, "マッハ杯", "Mach Cup", "", 12, 2000, 1},
    {5, 1, 10, "初夏S", "Early Summer Stakes", "Early Summer", 23, 1000, 0},
    {5, 1, 11, "緑風S", "Green Breeze Stakes", "Green Breeze", 23, 2000, 0},
    {5, 1, 12, "エメラルド賞", "Emerald Stakes", "Emerald S", 92, 2000, 2},
    {5, 2, 11, "サクラ並木記念", "Cherry Row Memorial", "Cherry Row", 12, 2200, 2},
    {5, 2, 12, "春盾賞", "Spring Shield", "Spr Shield", 23, 3200, 1},
    {5, 3, 11, "ライムライトS", "Limelight Stakes", "Limelight S", 23, 2400, 0},
    {5, 3, 12, "3歳マイルC", "3yo Mile Cup", "", 12, 1600, 1},
    {5, 4, 11, "シャトルC", "Shuttle Cup", "", 23, 1400, 2},
    {5, 4, 12, "楊貴妃杯", "Yokihi Cup", "", 103, 2000, 1},
    {6, 1, 10, "雨岩戸S", "Amaiwato Stakes", "Amaiwato S", 23, 1800, 0},
    {6, 1, 11, "成田記念", "Narita Memorial", "Narita Mem", 23, 2500, 3},
    {6, 1, 12, "パール賞", "Pearl Stakes", "Pearl S", 92, 2400, 1},
    {6, 2, 11, "スズカ賞", "Suzuka Stakes", "Suzuka S", 23, 2000, 2},
    {6, 2, 12, "ダービー", "Derby", "", 12, 2400, 1},
    {6, 3, 10, "福島3歳S", "Fukushima 3yo Stakes", "Fukushima S", 12, 2000, 0},
    {6, 3, 11, "中京杯", "Chukyo Cup", "", 23, 2000, 3},
    {6, 3, 12, "ターフ記念", "Turf Memorial", "Turf Mem", 23, 1600, 1},
    {6, 4, 11, "プリンタC", "Printer Cup", "", 23, 1800, 3},
    {6, 4, 12, "ワイルドS", "Wild Stakes", "Wild S", 12, 1200, 3},
    {7, 1, 12, "北海道スプリントS", "Hokkaido Sprint Stakes", "Hokkaido Spr", 23, 1200, 3},
    {7, 2, 12, "ドリームカップ", "Dream Cup", "", 23, 2200, 1},
    {7, 3, 12, "北海道記念", "Hokkaido Memorial", "Hokkaido Mem", 23, 2000, 3},
    {7, 4, 12, "静杯", "Shizuka Cup", "", 103, 2000, 3},
    {8, 1, 12, "サマースプリントS", "Summer Sprint Stakes", "Summer Spr", 23, 1200, 3},
    {8, 2, 10, "アザレア賞", "Azalea Stakes", "Azalea S", 3, 1200, 0},
    {8, 2, 12, "サマーマイルC", "Summer Mile Cup", "Summer Mile", 23, 1600, 3},
    {8, 3, 12, "北陸記念", "Hokuriku Memorial", "Hokuriku Mem", 23, 2000, 2},
    {8, 4, 11, "サマーステイヤーズS", "Summer Stayers Stakes", "Stayers S", 23, 3000, 3},
    {8, 4, 12, "フレッシュC", "Fresh Cup", "", 4, 1400, 3},
    {9, 1, 12, "秋旬S", "Autumn Stakes", "Autumn S", 23, 1200, 2},
    {9, 2, 10, "ホウセンカ賞", "Balsam Stakes", "Balsam S", 3, 1200, 0},
    {9, 2, 11, "赤風S", "Red Wind Stakes", "Red Wind S", 23, 1600, 0},
    {9, 2, 12, "サファイア賞", "Sapphire Stakes", "Sapphire S", 92, 2000, 2},
    {9, 3, 10, "アロエ賞", "Aloe Stakes", "Aloe S", 3, 1800, 0},
    {9, 3, 11, "オータムカマー", "Autumn Comers", "Autumn Comer", 23, 2600, 2},
    {9, 3, 12, "競鼠ブック杯", "Keiso Book Cup", "Keiso Book C", 12, 2000, 2},
    {9, 4, 11, "ダリアS", "Dahlia Stakes", "Dahlia S", 4, 1200, 3},
    {9, 4, 12, "スプリントキングC", "Sprint King Cup", "Sprint King", 23, 1200, 1},
    {10, 1, 11, "王冠賞", "Crown Stakes", "Crown S", 23, 1800, 2},
    {10, 1, 12, "ターフ大賞典(秋)", "Autumn Turf Prize", "Autumn Turf", 23, 2400, 2},
    {10, 2, 10, "ガーベラ賞", "Gerbera Stakes", "Gerbera S", 3, 1400, 0},
    {10, 2, 11, "千姫杯", "Senhime Cup", "", 103, 1800, 3},
    {10, 2, 12, "オパール賞", "Opal Stakes", "Opal S", 92, 2000, 1},
    {10, 3, 9, "バジル賞", "Basil Stakes", "Basil S", 3, 1600, 0},
    {10, 3, 10, "落葉S", "Leaf Fall Stakes", "Leaf Fall S", 23, 3000, 0},
    {10, 3, 11, "富士山S", "Mt Fuji Stakes", "Mt Fuji S", 23, 1600, 3},
    {10, 3, 12, "ストロングカップ", "Strong Cup", "", 12, 3000, 1},
    {10, 4, 11, "デジタルC", "Digital Cup", "", 4, 1600, 2},
    {10, 4, 12, "秋盾賞", "Autumn Shield", "Aut Shield", 23, 2000, 1},
    {11, 1, 10, "カリン賞", "Quince Stakes", "Quince S", 3, 1800, 0},
    {11, 1, 11, "チャレンジS", "Challenge Stakes", "Challenge S", 23, 1400, 0},
    {11, 1, 12, "クラシックS", "Classic Stakes", "Classic S", 23, 2500, 2},
    {11, 2, 11, "チアフルS", "Cheerful Stakes", "Cheerful S", 84, 1400, 3},
    {11, 2, 12, "クレオパトラ杯", "Cleopatra Cup", "Cleopatra C", 103, 2400, 1},
    {11, 3, 11, "競鼠ブック杯2歳S", "Keiso Book 2yo Stakes", "Keiso 2yo S", 4, 1800, 3},
    {11, 3, 12, "スタミナカップ", "Stamina Cup", "", 23, 3000, 1},
    {11, 4, 10, "カトレヤ賞", "Cattleya Stakes", "Cattleya S", 3, 1200, 0},
    {11, 4, 12, "マイルキングC", "Mile King Cup", "Mile King C", 23, 1600, 1},
    {12, 1, 10, "アンスリウム賞", "Anthurium Stakes", "Anthurium S", 3, 1200, 0},
    {12, 1, 11, "カブトウミ記念", "Kabutoumi Memorial", "Kabutoumi", 23, 2200, 2},
    {12, 1, 12, "2歳女王杯", "2yo Queen Cup", "2yo Queen C", 84, 1600, 1},
    {12, 2, 10, "グロリオサ賞", "Gloriosa Stakes", "Gloriosa S", 3, 2000, 0},
    {12, 2, 11, "初雪記念", "First Snow Memorial", "First Snow", 23, 2000, 3},
    {12, 2, 12, "2歳チャンピオンC", "2yo Champion Cup", "2yo Champion", 4, 1600, 1},
    {12, 3, 10, "フリージア賞", "Freesia Stakes", "Freesia S", 3, 1400, 0},
    {12, 3, 11, "小野小町杯", "Komachi Cup", "", 103, 1600, 2},
    {12, 3, 12, "ファイナルスプリントC", "Final Sprint Cup", "Final Sprint", 23, 1200, 2},
    {12, 4, 10, "ホオズキ賞", "Hozuki Stakes", "Hozuki S", 3, 1600, 0},
    {12, 4, 11, "コロシアムC", "Colosseum Cup", "Colosseum C", 4, 2000, 2},
    {12, 4, 12, "ターフグランプリ", "Turf Grand Prix", "Turf GP", 23, 2400, 1},

};

// Months and weeks are 1-based and the race index is 0-based; the result indexes the flat program,
// one row of kRacesPerWeek slots per week in calendar order. With the table's four weeks and
// twelve races, month 3, week 2, race index 4 gives ((3 - 1) * 4 + 1) * 12 + 4 = 112. CalendarSlot
// checks the range before calling this.
constexpr int SlotIndex(int month, int week, int raceIndex) {
    return ((month - 1) * kWeeksPerMonth + (week - 1)) * kRacesPerWeek + raceIndex;
}

// The layout is copied first, every slot unnamed with an empty name. The named races are written
// afterwards so that they overwrite their cells; running the loops the other way round would wipe
// the named races out. raceNumber is 1-based, hence the - 1.
constexpr std::array<RaceSlot, kCalendarSlots> BuildProgram() {
    std::array<RaceSlot, kCalendarSlots> program{};
    for (int week = 0; week < kMonthsPerYear * kWeeksPerMonth; ++week) {
        for (int race = 0; race < kRacesPerWeek; ++race) {
            const LayoutCell& cell = kLayout[week][race];
            program[week * kRacesPerWeek + race] = RaceSlot{"", cell.distance, cell.classCode, cell.grade};
        }
    }
    for (const NamedRace& named : kNamedRaces) {
        program[SlotIndex(named.month, named.week, named.raceNumber - 1)] =
            RaceSlot{named.name, named.distance, named.classCode, named.grade};
    }
    return program;
}

// Every lookup reads this table. Being constexpr, it is complete before the program runs and never
// changes.
constexpr std::array<RaceSlot, kCalendarSlots> kProgram = BuildProgram();

// Every feature cell of the layout is filled by exactly one named race.
constexpr bool EveryFeatureCellNamed() {
    // Two checks together force a one-to-one match. If two named races hit the same cell, or one
    // lands on a non-feature cell, some feature cell keeps its zero distance and fails the second
    // check, because equal counts leave no spare named race to fill it. A named race with a zero
    // distance or class also fails, and so does a layout cell with a distance but class 0.
    int featureCells = 0;
    for (const auto& row : kLayout) {
        for (const LayoutCell& cell : row) featureCells += cell.distance == 0 ? 1 : 0;
    }
    if (featureCells != kNamedRaceCount) return false;
    for (const RaceSlot& slot : kProgram) {
        if (slot.distance == 0 || slot.classCode == 0) return false;
    }
    return true;
}
// A mismatch between the two tables stops the build rather than leaving an empty race in the
// calendar.
static_assert(EveryFeatureCellNamed(), "the named races and the feature cells of the layout disagree");

// An empty slot with static storage, so CalendarSlot can return a reference for an out-of-range
// request just as it does for a real slot.
constexpr RaceSlot kNoSlot{};

// ClassLabel puts this prefix on a fillies class. EnglishRaceName strips it and writes
// kFilliesEnglish, whose trailing space separates it from the label.
constexpr std::string_view kFilliesMark = "牝";
constexpr std::string_view kFilliesEnglish = "Fillies ";

// Pairs each Japanese label that BaseClassLabel can return with its English form. EnglishRaceName
// matches the Japanese exactly, so a label changed there must be changed here too.
struct LabelName {
    std::string_view japanese;
    std::string_view english;
};
// The class labels in English: the yen classes by their sums in millions.
constexpr LabelName kClassLabelNames[] = {
    {"2歳新馬", "2yo Debut"},        {"2歳未勝利", "2yo Maiden"}, {"2歳500万下", "2yo 5M Class"},
    {"3歳未勝利", "3yo Maiden"},     {"3歳500万下", "3yo 5M Class"}, {"500万下", "5M Class"},
    {"1000万下", "10M Class"},       {"1600万下", "16M Class"},   {"G1", "G1"},
    {"G2", "G2"},                    {"G3", "G3"},                {"オープン", "Open"},
};

// These are the classes whose label comes from the grade rather than being a fixed name.
bool IsStakesClass(int baseCode) {
    return baseCode == kClassStakes2 || baseCode == kClassStakes3 || baseCode == kClassOpen;
}

// Fixed classes take their label whatever the grade. The stakes classes read the grade: 1 to 3
// give G1 to G3, and anything else gives the open label. Any other code gives an empty label.
std::string_view BaseClassLabel(int baseCode, int grade) {
    switch (baseCode) {
    case kClassNewcomer2: return "2歳新馬";
    case kClassMaiden2: return "2歳未勝利";
    case kClassWinners2: return "2歳500万下";
    case kClassMaiden3: return "3歳未勝利";
    case kClassWinners3: return "3歳500万下";
    case kClass500: return "500万下";
    case kClass1000: return "1000万下";
    case kClass1600: return "1600万下";
    default: break;
    }
    if (!IsStakesClass(baseCode)) return "";
    switch (grade) {
    case 1: return "G1";
    case 2: return "G2";
    case 3: return "G3";
    default: return "オープン";
    }
}

}  // namespace

// Out-of-range arguments, such as a month of 0 or a race index of kRacesPerWeek, return kNoSlot
// instead of reading past the table. Both possible results have static storage, so a caller may
// keep the reference.
const RaceSlot& CalendarSlot(int month, int week, int raceIndex) {
    if (month < 1 || month > kMonthsPerYear || week < 1 || week > kWeeksPerMonth || raceIndex < 0 ||
        raceIndex >= kRacesPerWeek) {
        return kNoSlot;
    }
    return kProgram[SlotIndex(month, week, raceIndex)];
}

// The mark comes first, and the rest of the code, taken modulo kFilliesOffset, chooses the label.
// A code without a base label yields just the mark, or an empty string for a non-fillies code.
std::string ClassLabel(int classCode, int grade) {
    std::string label(classCode >= kFilliesOffset ? kFilliesMark : "");
    label += BaseClassLabel(classCode % kFilliesOffset, grade);
    return label;
}

// An out-of-range request or a zero-distance slot returns at once with the slot's fields. Label
// mode always shows the class label, and Card mode does so only where the slot has no name. Any
// other mode keeps the slot's own name, which is empty for an unnamed race.
RaceProgramEntry LookupRace(int month, int week, int raceIndex, NamingMode mode) {
    const RaceSlot& slot = CalendarSlot(month, week, raceIndex);
    RaceProgramEntry entry{std::string(slot.name), slot.distance, slot.classCode, slot.grade};
    if (slot.distance == 0) return entry;
    const bool useLabel = mode == NamingMode::Label || (mode == NamingMode::Card && slot.name.empty());
    if (useLabel) entry.name = ClassLabel(slot.classCode, slot.grade);
    return entry;
}

// Named races are searched first, so a feature keeps its own English name. The brief form is used
// only when asked for and present; an empty englishBrief means the full name is short enough
// already. Otherwise the fillies mark is stripped and the rest matched against the class labels,
// so the mark before G1 becomes Fillies G1. Text found in neither table gives nullopt.
std::optional<std::string> EnglishRaceName(std::string_view japanese, bool brief) {
    for (const NamedRace& race : kNamedRaces) {
        if (race.name != japanese) continue;
        return std::string(brief && !race.englishBrief.empty() ? race.englishBrief : race.english);
    }
    const bool fillies = japanese.starts_with(kFilliesMark);
    if (fillies) japanese.remove_prefix(kFilliesMark.size());
    for (const LabelName& label : kClassLabelNames) {
        if (label.japanese != japanese) continue;
        std::string english(fillies ? kFilliesEnglish : "");
        return english += label.english;
    }
    return std::nullopt;
}

// Gives one digit per runner, the runner's 0-based bracket, for 5 to 16 runners; any other size
// gives an empty string. Up to eight runners, each runner has a bracket of its own. With 12
// runners, doubled is 4 and single is 4, so brackets 0 to 3 take one runner each and 4 to 7 take
// two: 012344556677. With 16, single is 0 and every bracket takes two.
std::string BracketPattern(int lastRunner) {
    if (lastRunner < 4 || lastRunner > 15) return "";
    constexpr int kBrackets = 8;
    const int runners = lastRunner + 1;
    // Beyond 8 runners the last brackets take two runners each, counted back from bracket 8.
    const int doubled = runners > kBrackets ? runners - kBrackets : 0;
    const int single = runners - 2 * doubled;
    std::string pattern;
    // Brackets stay below 8, so '0' + bracket is always a single digit character.
    for (int bracket = 0; bracket < single; ++bracket) pattern += char('0' + bracket);
    for (int bracket = single; bracket < single + doubled; ++bracket) pattern.append(2, char('0' + bracket));
    return pattern;
}

}  // namespace qr
