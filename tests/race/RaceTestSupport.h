#pragma once
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "race/RaceField.h"
#include "util/Rng.h"

namespace qr::test {

// A field of plain horses (no temperament, style 0, speed 5) at the gate in
// lanes 0, 10, 20 …, ridden by jockeys 10, 11, … (riders without any
// tightness), over `distance` metres on venue 0 in a straight section.
inline RaceField MakeField(int runners, int32_t distance = 2000) {
    RaceField field;
    field.lastRunner = runners - 1;
    field.raceDistance = distance;
    field.venue = 0;
    field.courseSection = 7;
    field.playerRunner = kNoPlayerRunner;
    for (int i = 0; i < kMaxRunners; ++i) field.ratingOrder[static_cast<size_t>(i)] = i;
    for (int i = 0; i < runners; ++i) {
        Runner& r = field[i];
        r = Runner{};
        r.horseIndex = i;
        r.jockey = static_cast<int16_t>(10 + i);
        r.lane = kStartLaneSpacing * i;
        r.runSpeed = 5.0f;
        r.staminaPoint = distance;
        r.settlePoint = 0;
    }
    return field;
}

// Puts runner i at a place on the track and keeps Leader the runner furthest on.
inline void Place(RaceField& field, int i, int32_t position, int32_t lane) {
    field[i].position = position;
    field[i].lane = lane;
    field.leader = 0;
    for (int k = 1; k <= field.lastRunner; ++k) {
        if (field[k].position > field[field.leader].position) field.leader = k;
    }
}

// A generator whose first draw lies within 0.005 of `value`, for rules that
// draw once.
inline Rng RngWithFirstDraw(double value) {
    for (uint64_t seed = 1; seed < 1000000; ++seed) {
        Rng probe(seed);
        if (std::abs(probe.Next() - value) < 0.005) return Rng(seed);
    }
    throw std::runtime_error("no seed found");
}

}  // namespace qr::test
