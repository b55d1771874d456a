#pragma once
// A small replay file for the tests that play or export one.
#include <filesystem>
#include <string>

#include "race/ReplayFile.h"
#include "world/WorldState.h"

namespace qr::test {

// Six runners over `distance` metres, runner i running 20 + i metres a
// tick, for `ticks` ticks (so with the defaults the field runs past the line).
inline bool WriteShortReplay(const std::filesystem::path& path, int32_t distance = 400, int ticks = 24) {
    RaceField field;
    field.raceName = "テストレース";
    field.lastRunner = 5;
    field.raceDistance = distance;
    WorldState world;
    for (int i = 0; i <= 5; ++i) {
        field[i].horse.name = "ウマ" + std::to_string(i);
        field[i].horse.coat = static_cast<uint8_t>(i % 4);
        field[i].jockey = static_cast<int16_t>(i);
        field[i].lane = 10 * i;
        world.jockeys[static_cast<size_t>(i)].name = "騎手" + std::to_string(i);
    }
    ReplayFileRecorder recorder(path, world);
    if (!recorder.Open(field)) return false;
    for (int t = 1; t <= ticks; ++t) {
        for (int i = 0; i <= 5; ++i) {
            field[i].position = t * (20 + i);
            field[i].strideFrame = (t + i) % 4;
        }
        recorder.RecordTick(field);
    }
    recorder.Close();
    return true;
}

}  // namespace qr::test
