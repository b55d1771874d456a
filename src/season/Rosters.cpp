#include "season/Rosters.h"

#include <string_view>

namespace qr {

namespace {

struct ComputerJockey {
    std::string_view name;
    std::string_view latin;  // its reading
    std::string_view brief;  // where the reading is longer than 7 letters, a form within 7 for a card's column
    int16_t gapFactor;       // scales the gaps to the leader at which the jockey urges
    int16_t spurtFactor;     // scales the jockey's random spurt decisions
    uint8_t marksRival;      // 1: picks a rival runner to mark
};

// Jockeys 2 (陸部), 15 (伊達豊) and 19 (甲斐) are the rivals the opening
// introduces; 29 rides as "デトリ" at the highest level. A third character
// after a surname is the given name's first, which the Latin form puts in
// front as an initial ("哀川紀" N.Aikawa).
constexpr ComputerJockey kComputerJockeys[kComputerJockeyCount] = {
    {"哀川紀", "N.Aikawa",  "Aikawa",   110,   75, 0},
    {"安堂",   "Ando",      "",         110,   60, 0},
    {"陸部",   "Rikube",    "",         100,   70, 0},
    {"霧島",   "Kirishima", "Kirish.",   90,   50, 0},
    {"桐生",   "Kiryu",     "",          90,   60, 0},
    {"真壁",   "Makabe",    "",          85,   70, 1},
    {"鳴海",   "Narumi",    "",          85,   10, 0},
    {"朝比奈", "Asahina",   "",         110,   75, 0},
    {"久我",   "Kuga",      "",          95,  100, 0},
    {"東雲",   "Shinome",   "",         140,  130, 0},
    {"天野",   "Amano",     "",          85,   85, 0},
    {"早乙女", "Saotome",   "",          95,   80, 0},
    {"氷室",   "Himuro",    "",          95,   90, 0},
    {"雪村",   "Yukimura",  "Yukimu.",  105,  -20, 0},
    {"嵐山",   "Ranzan",    "",         135,  -30, 0},
    {"伊達豊", "Y.Date",    "",         120,   60, 0},
    {"鷹野",   "Takano",    "",         125,  110, 0},
    {"水城",   "Mizuki",    "",          95,  100, 0},
    {"葛城",   "Katsuragi", "Katsur.",   80,  150, 0},
    {"甲斐",   "Kai",       "",          85,   10, 0},
    {"柊木",   "Hiiragi",   "",         110,   60, 0},
    {"結城",   "Yuki",      "",         130,  -35, 0},
    {"御堂",   "Mido",      "",         130,  -40, 1},
    {"緋山",   "Hiyama",    "",          85,   10, 0},
    {"佐久間", "Sakuma",    "",         100,   90, 0},
    {"宝生",   "Hosho",     "",          90,   90, 0},
    {"白鳥",   "Shiratori", "Shirat.",  110,   80, 0},
    {"鹿島",   "Kashima",   "",         115,  -50, 0},
    {"八雲",   "Yakumo",    "",          90,  120, 0},
    {"輪田",   "Wada",      "",          90,  100, 0},
};

struct OtherJockeyName {
    std::string_view name;
    std::string_view latin;
};
constexpr OtherJockeyName kOtherJockeyNames[] = {
    {"デトリ", "Detori"},  // jockey 29 at the highest level
    {kDefaultPlayerName, "YOU"},
    {kPracticeRiderName, "You"},
};

struct Stable {
    std::string_view name;
    std::string_view latin;
    int16_t policy;  // rest weeks, stakes aim, distance strictness
};

constexpr Stable kStables[kStableCount] = {
    {"富士澤", "Fujisawa", 102}, {"森林", "Moribayashi", 111}, {"糸雄", "Itoo", 202}, {"小笠", "Ogasa", 101},
    {"千早", "Chihaya", 10}, {"伊吹", "Ibuki", 100}, {"高遠", "Takato", 111}, {"月岡", "Tsukioka", 100},
    {"美濃部", "Minobe", 0}, {"沢渡", "Sawatari", 11}, {"長月", "Nagatsuki", 100}, {"羽田野", "Hatano", 201},
    {"穂積", "Hozumi", 100}, {"香月", "Katsuki", 101}, {"若狭", "Wakasa", 111}, {"浅葱", "Asagi", 101},
    {"一色", "Isshiki", 100}, {"北条", "Hojo", 100}, {"真田", "Sanada", 101}, {"大鳥", "Otori", 1},
};

}  // namespace

void FillRosters(WorldState& world) {
    for (int j = 0; j < kComputerJockeyCount; ++j) {
        JockeyRecord& jockey = world.jockeys[j];
        jockey.name = kComputerJockeys[j].name;
        jockey.aiGapFactor = kComputerJockeys[j].gapFactor;
        jockey.aiSpurtFactor = kComputerJockeys[j].spurtFactor;
        jockey.aiMarksRival = kComputerJockeys[j].marksRival;
    }
    JockeyRecord& player = world.jockeys[kPlayerJockey];
    player.name = kDefaultPlayerName;
    player.aiGapFactor = 0;
    player.aiSpurtFactor = 0;
    player.aiMarksRival = 0;

    for (int s = 0; s < kStableCount; ++s) {
        world.stables[s].name = kStables[s].name;
        world.stables[s].policy = kStables[s].policy;
    }
}

std::optional<std::string_view> JockeyLatinName(std::string_view japanese, bool brief) {
    for (const ComputerJockey& jockey : kComputerJockeys)
        if (jockey.name == japanese) return brief && !jockey.brief.empty() ? jockey.brief : jockey.latin;
    for (const OtherJockeyName& other : kOtherJockeyNames)
        if (other.name == japanese) return other.latin;
    return std::nullopt;
}

std::string_view StableLatinName(int s) { return s >= 0 && s < kStableCount ? kStables[s].latin : ""; }

}  // namespace qr
