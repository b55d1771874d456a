#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "util/Numerals.h"  // RaceTimeText, the result's times

// A race to try the riding without a career (`quellrun --practice`): sixteen
// runners of a throwaway world made as a new game is, over one of the
// calendar's distances, the player on gate 1's horse. Nothing of it is
// written into the player's files. At the end the finishing order is shown,
// and its button leads to the title.

namespace qr {

class Game;

struct PracticeOptions {
    std::optional<uint64_t> seed;  // the throwaway world's; none: the clock's
    uint8_t level = 0;             // game level the world is made for, 0..3
    int32_t distance = 1600;       // metres: one of the calendar's distances on the venue
    uint8_t venue = 0;             // 0 or 1
    bool watch = false;            // watch the race instead of riding gate 1's horse
    bool parade = false;           // the post parade of a big race comes first
};

// The distances the calendar runs races over on a venue, shortest first.
std::vector<int32_t> CalendarDistances(int venue);

// Why a practice race cannot be run with these options, or "" when it can.
std::string PracticeProblem(const PracticeOptions& options);

// Makes the world and the field and starts the race ("Ready!" first).
// Options that PracticeProblem refuses give the title instead.
void StartPracticeRace(Game& game, const PracticeOptions& options);

// The finishing order of the practice race: place, horse, rider and time.
void EnterPracticeResult(Game& game);
void PracticeResultClick(Game& game, int index);

}  // namespace qr
