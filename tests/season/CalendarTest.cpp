/*
 * Checks the race calendar against two transcribed tables. One is a weekly layout giving class and
 * distance of each unnamed race and marking the named ones with S. The other lists each named race
 * with class, distance and grade. LookupRace is compared with both in its three naming modes, and
 * out-of-range slots must give the empty entry. CalendarSlot is checked for race 12 and for the
 * classes it uses, and ClassLabel and BracketPattern are checked against fixed strings. The tables
 * use months 1..12 and weeks 1..4, while LookupRace and CalendarSlot take a 0-based race index.
 */
#include "season/Calendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace qr {
namespace {

// The weekly layout as the racing office prints it: "class/distance" for an unnamed race
// ("G3" appended when it carries a grade), "S" for a named race.
struct LayoutRow {
    int month;
    int week;
    // Twelve space-separated cells in race order; the first cell is race index 0.
    const char* cells;
};
// Forty-eight rows, one per week, in month then week order. A cell holds the class code before the
// slash and the distance after it. 22/1200G3 in December week 4 is the only graded unnamed cell.
const LayoutRow kLayoutRows[] = {
    {1, 1, "10/1200 10/1800 20/1400 20/1600 20/2400 20/2000 11/2000 21/1200 21/1800 22/3000 22/1400 S"},
    {1, 2, "10/1400 10/1800 10/2400 20/1200 20/1800 20/2400 20/3000 21/1400 21/2000 22/2000 S S"},
    {1, 3, "10/1600 10/2000 10/2400 20/1200 20/2000 20/1800 20/2400 21/1600 21/2400 22/1800 S S"},
    {1, 4, "10/1400 10/2000 20/1200 20/1600 20/2000 20/2400 11/1400 21/1400 21/2000 22/1600 22/1200 S"},
    {2, 1, "10/1200 10/1800 20/1000 20/1600 20/2000 20/2400 11/1600 21/1200 21/1800 22/2400 22/1600 S"},
    {2, 2, "10/1400 10/1800 10/2400 20/1200 20/1800 20/2200 20/2400 21/1400 21/2000 22/2000 S S"},
    {2, 3, "10/1400 10/2000 20/1400 20/2000 20/2400 20/1800 11/1400 21/1600 21/2400 22/1800 22/1200 S"},
    {2, 4, "10/1000 10/1600 10/2200 20/1200 20/1600 20/2000 20/2400 21/1400 21/2000 22/1600 S S"},
    {3, 1, "10/1400 10/1800 20/1200 20/1800 20/2400 11/2000 11/1200 21/1200 21/2000 22/1600 S S"},
    {3, 2, "10/1200 10/2000 20/1400 20/2000 20/2400 11/1600 21/1400 21/2400 22/1000 22/2400 S S"},
    {3, 3, "10/1400 10/2400 20/1600 20/2000 20/2400 11/1400 11/2000 21/1600 21/2000 S S S"},
    {3, 4, "10/1600 10/2000 20/1200 20/1800 20/2400 11/2400 21/1000 21/1800 22/1400 22/1800 S S"},
    {4, 1, "10/1200 10/1800 20/1600 20/2200 11/1200 11/2200 21/1200 21/1200 22/1800 22/2400 S S"},
    {4, 2, "10/1400 10/2000 20/1800 20/2400 20/1600 11/1600 21/2200 21/1400 22/1200 22/3000 S S"},
    {4, 3, "10/1600 10/2200 20/2000 20/1200 11/2000 11/1400 21/1600 21/2400 22/1400 S S S"},
    {4, 4, "10/2400 10/1400 20/2200 20/1400 20/1800 11/2400 21/1200 21/1800 22/1600 22/2200 S S"},
    {5, 1, "10/1200 10/1800 20/1600 20/2200 11/1200 11/2200 21/1200 21/1200 22/2400 S S S"},
    {5, 2, "10/1400 10/2000 20/1800 20/2400 20/1600 11/1600 21/2200 21/1400 22/1200 22/1800 S S"},
    {5, 3, "10/1600 10/2200 20/2000 20/1200 20/2600 11/2000 11/1400 21/1600 21/2400 22/1600 S S"},
    {5, 4, "10/2400 10/1400 20/2200 20/1400 20/1800 11/2400 21/1200 21/1800 22/1600 22/2200 S S"},
    {6, 1, "10/1200 10/1800 20/1600 20/2200 11/1200 11/2200 21/1200 21/1200 22/2400 S S S"},
    {6, 2, "10/1400 10/2000 20/1800 20/2400 20/1600 11/1600 21/2200 21/1400 22/1200 22/1800 S S"},
    {6, 3, "10/1600 10/2200 20/2000 20/1200 11/2000 11/1400 21/1600 21/2400 22/1400 S S S"},
    {6, 4, "10/2400 10/1400 20/2200 20/1400 20/1800 11/2400 21/1200 21/1800 22/1600 22/2200 S S"},
    {7, 1, "10/1400 20/1400 20/2000 20/2400 1/1200 1/1400 1/1800 21/1600 21/2200 22/1800 22/2400 S"},
    {7, 2, "10/2400 20/1600 20/2200 20/1200 20/1800 1/1400 1/1600 1/1800 21/1200 21/2000 22/1400 S"},
    {7, 3, "10/2000 20/1800 20/2400 20/1400 1/1400 1/1200 1/1600 21/2400 21/1800 22/2000 22/1200 S"},
    {7, 4, "10/1800 20/2000 20/1200 20/1600 20/2400 1/1200 1/1400 1/1800 21/2200 21/1600 22/1600 S"},
    {8, 1, "2/1200 20/1200 20/1600 20/2000 20/2400 1/1200 1/1800 21/1200 21/1800 22/1400 22/2000 S"},
    {8, 2, "2/1800 20/1400 20/1800 20/2200 20/1200 1/1400 1/1600 21/1400 21/2000 S 22/1600 S"},
    {8, 3, "2/1400 20/1600 20/2000 20/2400 20/1400 1/1200 1/1600 21/1600 21/2200 22/1800 22/2200 S"},
    {8, 4, "2/1600 20/1800 20/2200 20/1200 20/1600 1/1400 1/1800 21/1800 21/2400 22/2400 S S"},
    {9, 1, "2/1000 2/1800 20/1000 20/1600 20/2400 1/1800 1/1200 21/1400 21/1800 22/1200 22/1800 S"},
    {9, 2, "2/1200 2/1600 20/1200 20/1800 1/1000 1/1800 21/1600 21/2000 22/1400 S S S"},
    {9, 3, "2/1400 2/2000 20/1400 20/2000 1/1200 1/1600 21/1000 21/2400 22/2000 S S S"},
    {9, 4, "2/1200 2/1800 20/1200 20/2600 1/1600 1/1000 21/1200 21/2600 22/1600 22/2400 S S"},
    {10, 1, "2/1000 2/1800 20/1000 20/1600 20/2400 20/2000 21/1400 21/1800 22/1200 22/1800 S S"},
    {10, 2, "2/1200 2/1600 20/1200 20/1800 20/2600 21/1600 21/2000 22/1400 22/2000 S S S"},
    {10, 3, "2/1400 2/2000 20/1400 20/2000 20/3000 21/1000 21/2400 22/1600 S S S S"},
    {10, 4, "2/1200 2/1800 20/1200 20/1800 20/2000 20/2400 21/1200 21/2600 22/2400 22/1200 S S"},
    {11, 1, "2/1000 2/1800 20/1000 20/1600 20/2400 21/1400 21/1800 22/1000 22/2400 S S S"},
    {11, 2, "2/1200 2/1600 20/1200 20/1800 20/2400 20/3000 21/1600 21/2000 22/1200 22/2600 S S"},
    {11, 3, "2/1400 2/2000 20/1000 20/1600 20/2000 20/2400 21/1000 21/2400 22/1400 22/1800 S S"},
    {11, 4, "2/1200 2/1800 20/1200 20/1600 20/2400 20/3000 21/2600 21/1200 22/3000 S 22/1400 S"},
    {12, 1, "2/1200 2/1800 20/1200 20/1600 20/2400 21/1400 21/1800 22/1400 22/2000 S S S"},
    {12, 2, "2/1200 2/1600 20/1200 20/1600 20/2000 20/2400 21/1600 21/2000 22/1600 S S S"},
    {12, 3, "2/1400 2/2000 20/1400 20/1800 20/2200 21/2400 21/1200 22/1200 22/2400 S S S"},
    {12, 4, "2/1200 2/1800 20/1200 20/1800 20/2400 21/2200 21/1200 22/2200 22/1200G3 S S S"},
};

struct NamedRaceRow {
    int month;
    int week;
    // 1-based, so race 12 is index 11 when passed to LookupRace.
    int raceNumber;
    const char* name;
    int classCode;
    int distance;
    // 0 when ungraded. ClassLabel turns 1..3 into G1..G3 for codes such as 4, 12 and 23.
    int grade;
};
// Rows run in month, week and race-number order. Their count must equal kNamedRaceCount, and each
// row must sit on an S cell of the layout.
const NamedRaceRow kNamedRows[] = {
    {1, 1, 12, "乾杯", 23, 2000, 3},
    {1, 2, 11, "大雪S", 23, 1200, 0},
    {1, 2, 12, "ギムレット記念", 12, 1600, 3},
    {1, 3, 11, "磐越杯", 12, 2200, 3},
    {1, 3, 12, "ニューカマーS", 23, 2400, 2},
    {1, 4, 12, "フリーウェイC", 23, 2000, 2},
    {2, 1, 12, "寒梅記念", 23, 1600, 3},
    {2, 2, 11, "ビロードS", 23, 1200, 3},
    {2, 2, 12, "ブロードバンドC", 12, 1800, 3},
    {2, 3, 12, "タフネスS", 23, 3200, 3},
    {2, 4, 11, "アメジスト賞", 92, 1600, 3},
    {2, 4, 12, "風流記念", 23, 2200, 2},
    {3, 1, 11, "特急杯", 23, 1200, 3},
    {3, 1, 12, "初春記念", 23, 1800, 2},
    {3, 2, 11, "アクアマリン賞", 92, 1400, 2},
    {3, 2, 12, "クラシックロードS", 12, 2000, 2},
    {3, 3, 10, "サンゴ賞", 92, 2000, 3},
    {3, 3, 11, "3歳スプリントC", 12, 1200, 3},
    {3, 3, 12, "巴杯", 103, 1800, 3},
    {3, 4, 11, "ターフ大賞典(春)", 23, 3000, 2},
    {3, 4, 12, "稲妻杯", 23, 1200, 1},
    {4, 1, 11, "春陽S", 23, 3200, 0},
    {4, 1, 12, "関所杯", 12, 2000, 3},
    {4, 2, 11, "スプリングCT", 23, 1600, 3},
    {4, 2, 12, "吉本杯", 23, 2000, 2},
    {4, 3, 10, "メトロポリタンS", 23, 2400, 0},
    {4, 3, 11, "3歳トロフィー", 12, 1400, 2},
    {4, 3, 12, "ダイアモンド賞", 92, 1600, 1},
    {4, 4, 11, "スプリングマイルS", 23, 1600, 2},
    {4, 4, 12, "マッハ杯", 12, 2000, 1},
    {5, 1, 10, "初夏S", 23, 1000, 0},
    {5, 1, 11, "緑風S", 23, 2000, 0},
    {5, 1, 12, "エメラルド賞", 92, 2000, 2},
    {5, 2, 11, "サクラ並木記念", 12, 2200, 2},
    {5, 2, 12, "春盾賞", 23, 3200, 1},
    {5, 3, 11, "ライムライトS", 23, 2400, 0},
    {5, 3, 12, "3歳マイルC", 12, 1600, 1},
    {5, 4, 11, "シャトルC", 23, 1400, 2},
    {5, 4, 12, "楊貴妃杯", 103, 2000, 1},
    {6, 1, 10, "雨岩戸S", 23, 1800, 0},
    {6, 1, 11, "成田記念", 23, 2500, 3},
    {6, 1, 12, "パール賞", 92, 2400, 1},
    {6, 2, 11, "スズカ賞", 23, 2000, 2},
    {6, 2, 12, "ダービー", 12, 2400, 1},
    {6, 3, 10, "福島3歳S", 12, 2000, 0},
    {6, 3, 11, "中京杯", 23, 2000, 3},
    {6, 3, 12, "ターフ記念", 23, 1600, 1},
    {6, 4, 11, "プリンタC", 23, 1800, 3},
    {6, 4, 12, "ワイルドS", 12, 1200, 3},
    {7, 1, 12, "北海道スプリントS", 23, 1200, 3},
    {7, 2, 12, "ドリームカップ", 23, 2200, 1},
    {7, 3, 12, "北海道記念", 23, 2000, 3},
    {7, 4, 12, "静杯", 103, 2000, 3},
    {8, 1, 12, "サマースプリントS", 23, 1200, 3},
    {8, 2, 10, "アザレア賞", 3, 1200, 0},
    {8, 2, 12, "サマーマイルC", 23, 1600, 3},
    {8, 3, 12, "北陸記念", 23, 2000, 2},
    {8, 4, 11, "サマーステイヤーズS", 23, 3000, 3},
    {8, 4, 12, "フレッシュC", 4, 1400, 3},
    {9, 1, 12, "秋旬S", 23, 1200, 2},
    {9, 2, 10, "ホウセンカ賞", 3, 1200, 0},
    {9, 2, 11, "赤風S", 23, 1600, 0},
    {9, 2, 12, "サファイア賞", 92, 2000, 2},
    {9, 3, 10, "アロエ賞", 3, 1800, 0},
    {9, 3, 11, "オータムカマー", 23, 2600, 2},
    {9, 3, 12, "競鼠ブック杯", 12, 2000, 2},
    {9, 4, 11, "ダリアS", 4, 1200, 3},
    {9, 4, 12, "スプリントキングC", 23, 1200, 1},
    {10, 1, 11, "王冠賞", 23, 1800, 2},
    {10, 1, 12, "ターフ大賞典(秋)", 23, 2400, 2},
    {10, 2, 10, "ガーベラ賞", 3, 1400, 0},
    {10, 2, 11, "千姫杯", 103, 1800, 3},
    {10, 2, 12, "オパール賞", 92, 2000, 1},
    {10, 3, 9, "バジル賞", 3, 1600, 0},
    {10, 3, 10, "落葉S", 23, 3000, 0},
    {10, 3, 11, "富士山S", 23, 1600, 3},
    {10, 3, 12, "ストロングカップ", 12, 3000, 1},
    {10, 4, 11, "デジタルC", 4, 1600, 2},
    {10, 4, 12, "秋盾賞", 23, 2000, 1},
    {11, 1, 10, "カリン賞", 3, 1800, 0},
    {11, 1, 11, "チャレンジS", 23, 1400, 0},
    {11, 1, 12, "クラシックS", 23, 2500, 2},
    {11, 2, 11, "チアフルS", 84, 1400, 3},
    {11, 2, 12, "クレオパトラ杯", 103, 2400, 1},
    {11, 3, 11, "競鼠ブック杯2歳S", 4, 1800, 3},
    {11, 3, 12, "スタミナカップ", 23, 3000, 1},
    {11, 4, 10, "カトレヤ賞", 3, 1200, 0},
    {11, 4, 12, "マイルキングC", 23, 1600, 1},
    {12, 1, 10, "アンスリウム賞", 3, 1200, 0},
    {12, 1, 11, "カブトウミ記念", 23, 2200, 2},
    {12, 1, 12, "2歳女王杯", 84, 1600, 1},
    {12, 2, 10, "グロリオサ賞", 3, 2000, 0},
    {12, 2, 11, "初雪記念", 23, 2000, 3},
    {12, 2, 12, "2歳チャンピオンC", 4, 1600, 1},
    {12, 3, 10, "フリージア賞", 3, 1400, 0},
    {12, 3, 11, "小野小町杯", 103, 1600, 2},
    {12, 3, 12, "ファイナルスプリントC", 23, 1200, 2},
    {12, 4, 10, "ホオズキ賞", 3, 1600, 0},
    {12, 4, 11, "コロシアムC", 4, 2000, 2},
    {12, 4, 12, "ターフグランプリ", 23, 2400, 1},
};

// Linear scan of the named table. It returns a pointer into the static array, or nullptr when no
// row has that month, week and 1-based race number.
const NamedRaceRow* FindNamed(int month, int week, int raceNumber) {
    for (const NamedRaceRow& row : kNamedRows) {
        if (row.month == month && row.week == week && row.raceNumber == raceNumber) return &row;
    }
    return nullptr;
}

TEST(CalendarTest, EveryUnnamedCellMatchesTheLayout) {
    // 12 months times 4 weeks, so no week goes unchecked.
    ASSERT_EQ(std::size(kLayoutRows), 48u);
    int featureCells = 0;
    for (const LayoutRow& row : kLayoutRows) {
        std::istringstream cells(row.cells);
        std::string cell;
        for (int index = 0; index < kRacesPerWeek; ++index) {
            // ASSERT rather than EXPECT: a short row would otherwise leave cell holding the
            // previous value and compare the wrong race.
            ASSERT_TRUE(cells >> cell) << row.month << "-" << row.week;
            SCOPED_TRACE(std::to_string(row.month) + "-" + std::to_string(row.week) + " " + cell);
            // Plain mode leaves an unnamed race's name empty, which the last check in the loop
            // relies on.
            const RaceProgramEntry entry = LookupRace(row.month, row.week, index, NamingMode::Plain);
            if (cell == "S") {
                ++featureCells;
                // An S cell only needs a matching named row; the named race's own fields are
                // checked in the next test.
                EXPECT_NE(FindNamed(row.month, row.week, index + 1), nullptr);
                continue;
            }
            const size_t slash = cell.find('/');
            // For 22/1200G3, stoi on the text after the slash stops at G and reads 1200, and the
            // G3 suffix sets grade 3. Every other cell gives grade 0.
            const int grade = cell.ends_with("G3") ? 3 : 0;
            EXPECT_EQ(entry.classCode, std::stoi(cell.substr(0, slash)));
            EXPECT_EQ(entry.distance, std::stoi(cell.substr(slash + 1)));
            EXPECT_EQ(entry.grade, grade);
            EXPECT_EQ(entry.name, "");
        }
    }
    // Together with the size check in the next test, this ties the number of S cells to the number
    // of named rows.
    EXPECT_EQ(featureCells, kNamedRaceCount);
}

TEST(CalendarTest, EveryNamedRaceInAllThreeModes) {
    // The table must hold every named race in the calendar, not a subset.
    ASSERT_EQ(std::size(kNamedRows), static_cast<size_t>(kNamedRaceCount));
    for (const NamedRaceRow& row : kNamedRows) {
        SCOPED_TRACE(row.name);
        const int index = row.raceNumber - 1;
        const RaceProgramEntry plain = LookupRace(row.month, row.week, index, NamingMode::Plain);
        // Brace order follows RaceProgramEntry: name, distance, class code, grade. The casts match
        // its int16_t and uint8_t fields.
        EXPECT_EQ(plain, (RaceProgramEntry{row.name, static_cast<int16_t>(row.distance),
                                           static_cast<uint8_t>(row.classCode), static_cast<uint8_t>(row.grade)}));
        // For a named race, Card gives the race's own name just as Plain does.
        EXPECT_EQ(LookupRace(row.month, row.week, index, NamingMode::Card), plain);
        const RaceProgramEntry label = LookupRace(row.month, row.week, index, NamingMode::Label);
        // Label swaps the name for the class label and keeps the other fields as in Plain. For
        // example, class 84 with grade 1 becomes 牝G1.
        EXPECT_EQ(label.name, ClassLabel(row.classCode, row.grade));
        EXPECT_EQ(label.distance, plain.distance);
        EXPECT_EQ(label.classCode, plain.classCode);
        EXPECT_EQ(label.grade, plain.grade);
    }
}

struct NamingCase {
    int month;
    int week;
    // 0-based, unlike NamedRaceRow::raceNumber.
    int raceIndex;
    NamingMode mode;
    const char* name;
    int classCode;
    int distance;
    int grade;
};

TEST(CalendarTest, ListedCellsAndNamingModes) {
    // Card names an unnamed race by its class label, so 22 gives 1600万下. Label does the same, and
    // Plain leaves the name empty. At 12-4 index 8 the grade 3 cell is still labelled 1600万下,
    // since ClassLabel ignores the grade of class 22. The 8-2 and 11-4 pairs check a named race at
    // index 9 next to an unnamed index 10.
    const NamingCase cases[] = {
        {6, 2, 11, NamingMode::Card, "ダービー", 12, 2400, 1},
        {12, 4, 11, NamingMode::Card, "ターフグランプリ", 23, 2400, 1},
        {9, 2, 9, NamingMode::Card, "ホウセンカ賞", 3, 1200, 0},
        {9, 2, 10, NamingMode::Card, "赤風S", 23, 1600, 0},
        {9, 2, 11, NamingMode::Card, "サファイア賞", 92, 2000, 2},
        {8, 2, 9, NamingMode::Card, "アザレア賞", 3, 1200, 0},
        {8, 2, 10, NamingMode::Card, "1600万下", 22, 1600, 0},
        {11, 4, 9, NamingMode::Card, "カトレヤ賞", 3, 1200, 0},
        {11, 4, 10, NamingMode::Card, "1600万下", 22, 1400, 0},
        {12, 4, 8, NamingMode::Card, "1600万下", 22, 1200, 3},
        {12, 4, 8, NamingMode::Label, "1600万下", 22, 1200, 3},
        {12, 4, 8, NamingMode::Plain, "", 22, 1200, 3},
        {1, 1, 6, NamingMode::Card, "3歳500万下", 11, 2000, 0},
        {1, 1, 0, NamingMode::Card, "3歳未勝利", 10, 1200, 0},
        {7, 1, 4, NamingMode::Card, "2歳新馬", 1, 1200, 0},
        {8, 1, 0, NamingMode::Card, "2歳未勝利", 2, 1200, 0},
        {1, 1, 2, NamingMode::Card, "500万下", 20, 1400, 0},
        {1, 1, 7, NamingMode::Card, "1000万下", 21, 1200, 0},
        {9, 4, 10, NamingMode::Label, "G3", 4, 1200, 3},
        {9, 4, 10, NamingMode::Card, "ダリアS", 4, 1200, 3},
        {12, 1, 11, NamingMode::Label, "牝G1", 84, 1600, 1},
        {12, 1, 11, NamingMode::Card, "2歳女王杯", 84, 1600, 1},
        {1, 2, 10, NamingMode::Label, "オープン", 23, 1200, 0},
        {8, 2, 9, NamingMode::Label, "2歳500万下", 3, 1200, 0},
        {3, 3, 11, NamingMode::Label, "牝G3", 103, 1800, 3},
        {2, 4, 10, NamingMode::Label, "牝G3", 92, 1600, 3},
        {11, 2, 10, NamingMode::Label, "牝G3", 84, 1400, 3},
        {6, 3, 9, NamingMode::Label, "オープン", 12, 2000, 0},
    };
    for (const NamingCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "-" + std::to_string(c.week) + " index " + std::to_string(c.raceIndex));
        const RaceProgramEntry entry = LookupRace(c.month, c.week, c.raceIndex, c.mode);
        EXPECT_EQ(entry.name, c.name);
        EXPECT_EQ(entry.classCode, c.classCode);
        EXPECT_EQ(entry.distance, c.distance);
        EXPECT_EQ(entry.grade, c.grade);
    }
}

TEST(CalendarTest, OutOfRangeGivesTheEmptyEntry) {
    // Months 0 and 13, weeks 0 and 5 and indices -1 and 12 each lie just outside a range,
    // alongside a negative month. Every mode must give a default-constructed entry for them.
    const int outside[][3] = {{0, 1, 0}, {13, 1, 0}, {1, 0, 0}, {1, 5, 0}, {1, 1, -1}, {1, 1, 12}, {-3, 2, 4}};
    for (const auto& at : outside) {
        for (NamingMode mode : {NamingMode::Card, NamingMode::Label, NamingMode::Plain}) {
            EXPECT_EQ(LookupRace(at[0], at[1], at[2], mode), RaceProgramEntry{});
        }
    }
}

TEST(CalendarTest, Race12IsAlwaysANamedFeature) {
    for (int month = 1; month <= 12; ++month) {
        for (int week = 1; week <= 4; ++week) {
            // Index 11 is race 12, and every layout row above ends in S.
            EXPECT_FALSE(CalendarSlot(month, week, 11).name.empty()) << month << "-" << week;
        }
    }
}

TEST(CalendarTest, UnnamedRacesUseOnlyTheOrdinaryClasses) {
    for (int month = 1; month <= 12; ++month) {
        for (int week = 1; week <= 4; ++week) {
            for (int index = 0; index < kRacesPerWeek; ++index) {
                const RaceSlot& slot = CalendarSlot(month, week, index);
                if (!slot.name.empty()) continue;
                // These are exactly the codes found in unnamed layout cells. Codes seen only in
                // named races, such as 3, 4, 12, 23 and those above 80, must not appear.
                const std::vector<int> ordinary{1, 2, 10, 11, 20, 21, 22};
                EXPECT_NE(std::find(ordinary.begin(), ordinary.end(), slot.classCode), ordinary.end());
            }
        }
    }
}

TEST(CalendarTest, ClassLabels) {
    struct LabelCase { int code; int grade; const char* label; };
    // With grade 0 each code gives its class name, while a grade turns codes 4, 12 and 23 into
    // G1..G3. Class 22 keeps 1600万下 even with grade 3. In these cases each 牝 label's code is 80
    // above that of the matching plain label: 84 and 4, 92 and 12, 100 and 20, 103 and 23.
    const LabelCase cases[] = {
        {1, 0, "2歳新馬"}, {2, 0, "2歳未勝利"}, {3, 0, "2歳500万下"}, {4, 0, "オープン"}, {4, 1, "G1"},
        {10, 0, "3歳未勝利"}, {11, 0, "3歳500万下"}, {12, 2, "G2"}, {20, 0, "500万下"}, {21, 0, "1000万下"},
        {22, 0, "1600万下"}, {22, 3, "1600万下"}, {23, 3, "G3"}, {23, 0, "オープン"}, {84, 1, "牝G1"},
        {92, 2, "牝G2"}, {103, 0, "牝オープン"}, {100, 0, "牝500万下"},
    };
    for (const LabelCase& c : cases) EXPECT_EQ(ClassLabel(c.code, c.grade), c.label) << c.code;
}

TEST(CalendarTest, BracketPatterns) {
    // Each pattern has lastRunner + 1 digits, one per runner, each a bracket 0..7. Up to eight
    // runners each get their own bracket. Pairs then form from bracket 7 downward: lastRunner 8
    // gives 012345677, and sixteen runners fill every bracket twice.
    const char* patterns[] = {
        "01234", "012345", "0123456", "01234567", "012345677", "0123456677",
        "01234556677", "012344556677", "0123344556677", "01223344556677",
        "011223344556677", "0011223344556677",
    };
    for (int lastRunner = 4; lastRunner <= 15; ++lastRunner) {
        EXPECT_EQ(BracketPattern(lastRunner), patterns[lastRunner - 4]) << lastRunner;
    }
    // Any lastRunner below 4 or above 15 gives an empty pattern.
    for (int outside : {-1, 0, 3, 16, 100}) EXPECT_EQ(BracketPattern(outside), "") << outside;
}

}  // namespace
}  // namespace qr
