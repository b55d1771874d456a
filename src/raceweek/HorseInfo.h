#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "world/WorldState.h"

// The horse information screen (SceneCode 20): one horse's profile and its
// race record, newest race first, with the horse walking, enlarged, in the
// top-left corner. The mount choice, the race card, the data room and the
// awards ceremony open it; its "戻る" returns to the screen that opened it.

namespace qr {

class Game;

// What the screen keeps while it is shown (Game::horseInfo).
struct HorseInfoState {
    // The walking horse (HorseInfoAnimation) stands where the race view's
    // kInfoHorseX / kInfoHorseY say, over the screen's background in picTEMP.

    // InfoHorse: a HorseTable index; from the race card, a runner of the
    // prepared race instead.
    int32_t infoHorse = 0;
    // InfoSpriteColumn: the runner whose SpriteSurface column the walking
    // horse is drawn from. From the race card it is the runner itself (the
    // field's sprites are composed); from elsewhere the screen composes the
    // horse as runner 0.
    int32_t spriteColumn = 0;
    // What "戻る" runs.
    std::function<void(Game&)> back;
};

// Opens the information of `horse` for the screen `from` (game.returnScene):
// scene::kRaceCard passes a runner of the prepared race, every other caller
// (scene::kMountChoice, kDataRoom, kAwards) a HorseTable index. `back`
// re-enters the calling screen when the player presses "戻る"; it also runs
// at once, and nothing is shown, when there is no such horse.
//   mount choice: EnterHorseInfo(game, horse, scene::kMountChoice, EnterMountChoice)
//   race card:    EnterHorseInfo(game, runner, scene::kRaceCard, EnterRaceCard)
void EnterHorseInfo(Game& game, int32_t horse, uint8_t from, std::function<void(Game&)> back);

// 0 "戻る", 1 "↑" and 2 "↓" (the race list moves by one race per click).
void HorseInfoClick(Game& game, int index);

// ---- the screen's texts

inline constexpr int kRaceListRows = 5;  // races shown at a time

// "新馬", "未勝利", "500万下", "1000万下", "1600万下", "オープン".
std::string HorseClassName(int horseClass);
// 牡３歳　先行　12戦　3勝　収得本賞金1500万円
std::string ProfileLine(const HorseRecord& horse);
// 現在のクラス[500万下]　所属厩舎[…厩舎]
std::string ClassAndStableLine(const HorseRecord& horse, const WorldState& world);
// 次走予定[10月2週7R　500万下], or 次走予定[未定] without a planned race.
std::string NextRaceLine(const HorseRecord& horse);
// "  1走前[ 7月1週 2R　(2歳新馬)]": the race, `racesBack` (1-based) races ago.
std::string RaceLine(const HistoryRecord& record, int racesBack);
// " 1200ｍ　 3着／16頭　 2人気　1:12.5　伊達豊騎乗": how it went.
std::string RunLine(const HistoryRecord& record, const WorldState& world);
// The race list scrolls while records lie below the five shown.
bool RaceListCanScrollDown(const HorseRecord& horse, int skipped);

}  // namespace qr
