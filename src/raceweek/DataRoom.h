#pragma once
#include <array>
#include <cstdint>

#include "world/WorldState.h"

// The data room "データルーム" (SceneCode 19), opened from the week screen: the
// player's own record, the eighteen leading-jockey rankings with each
// jockey's full record, and the active horses listed by name and by
// earnings, each horse's record a click away. It only reads the world.

namespace qr {

class Game;

// Every horse of the table in list order; -1 after the last.
struct HorseList {
    static constexpr int kRowsPerPage = 15;
    std::array<int32_t, kHorseCount + 16> order{};
    int32_t last = -1;  // position of the last horse listed; -1 for none
};

enum class HorseListOrder : uint8_t { ByName, ByEarnings };

// Lists the horses from index 0 up to the first empty slot: by name (the
// names' character codes), or by earnings, highest first, equal earnings by
// name. Equal keys keep index order.
void BuildHorseList(const WorldState& world, HorseListOrder by, HorseList& list);
// The last page, 0-based (0 for an empty list).
int LastHorseListPage(const HorseList& list);
// A page number wrapped into 0..last: past the last comes the first, before the first the last.
int WrapHorseListPage(const HorseList& list, int page);

// The pages of the data room.
enum DataRoomPage : uint8_t {
    kDataRoomTop = 0,
    kLeadingJockeysPage = 1,
    kJockeyRecordPage = 3,
    kHorsesByNamePage = 4,
    kHorsesByEarningsPage = 5,
};

// What the data room keeps while the player browses (Game::dataRoom).
struct DataRoomState {
    uint8_t page = kDataRoomTop;  // DataRoomPage
    // DataRoomIndex: the ranking kind (leading jockeys), the jockey (record)
    // or the list page (horse lists).
    int32_t index = 0;
    bool fromRanking = false;  // the jockey record was opened from a ranking
    int32_t savedKind = 0;     // the ranking to go back to
    std::array<int32_t, HorseList::kRowsPerPage> rowIds{};  // jockey or horse of each row's "?"
    HorseList horses;
};

// Button 18 opens the top page ("データルームのトップに戻る"; the week screen's
// "データ"); 19 draws the current page again (the top page's "戻る", which
// leaves for the week screen, and the return from a horse's information).
inline constexpr int kDataRoomTopButton = 18;
inline constexpr int kDataRoomRedrawButton = 19;
void DataRoomClick(Game& game, int index);

// The rates of the jockey record: thousandths, the rides taken as 1 when none.
int32_t RecordRate(int32_t count, int32_t rides);

}  // namespace qr
