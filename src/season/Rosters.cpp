#include "season/Rosters.h"

#include <string_view>

namespace qr {

namespace {

struct ComputerJockey {
    std::string_view name;
    int16_t gapFactor;    // scales the gaps to the leader at which the jockey urges
    int16_t spurtFactor;  // scales the jockey's random spurt decisions
    uint8_t marksRival;   // 1: picks a rival runner to mark
};

// Jockeys 2 (陸部), 15 (伊達豊) and 19 (甲斐) are the rivals the opening
// introduces; 29 rides as "デトリ" at the highest level.
constexpr ComputerJockey kComputerJockeys[kComputerJockeyCount] = {
    {"哀川紀", 110, 75, 0},  {"安堂", 110, 60, 0},   {"陸部", 100, 70, 0},
    {"霧島", 90, 50, 0},     {"桐生", 90, 60, 0},    {"真壁", 85, 70, 1},
    {"鳴海", 85, 10, 0},     {"朝比奈", 110, 75, 0}, {"久我", 95, 100, 0},
    {"東雲", 140, 130, 0},   {"天野", 85, 85, 0},    {"早乙女", 95, 80, 0},
    {"氷室", 95, 90, 0},     {"雪村", 105, -20, 0},  {"嵐山", 135, -30, 0},
    {"伊達豊", 120, 60, 0},  {"鷹野", 125, 110, 0},  {"水城", 95, 100, 0},
    {"葛城", 80, 150, 0},    {"甲斐", 85, 10, 0},    {"柊木", 110, 60, 0},
    {"結城", 130, -35, 0},   {"御堂", 130, -40, 1},  {"緋山", 85, 10, 0},
    {"佐久間", 100, 90, 0},  {"宝生", 90, 90, 0},    {"白鳥", 110, 80, 0},
    {"鹿島", 115, -50, 0},   {"八雲", 90, 120, 0},   {"輪田", 90, 100, 0},
};

struct Stable {
    std::string_view name;
    int16_t policy;  // rest weeks, stakes aim, distance strictness
};

constexpr Stable kStables[kStableCount] = {
    {"富士澤", 102}, {"森林", 111},  {"糸雄", 202},   {"小笠", 101},  {"千早", 10},
    {"伊吹", 100},   {"高遠", 111},  {"月岡", 100},   {"美濃部", 0},  {"沢渡", 11},
    {"長月", 100},   {"羽田野", 201}, {"穂積", 100},  {"香月", 101},  {"若狭", 111},
    {"浅葱", 101},   {"一色", 100},  {"北条", 100},   {"真田", 101},  {"大鳥", 1},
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

}  // namespace qr
