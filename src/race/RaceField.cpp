/*
 * Ranks a runner by rating order, or by how many runners are ahead of it in the race.
 */
#include "race/RaceField.h"

namespace qr {

int PopularityRank(const RaceField& field, int runner) {
    for (int k = 0; k <= field.lastRunner; ++k) {
        if (field.ratingOrder[static_cast<size_t>(k)] == runner) return k;
    }
    return field.lastRunner;  // not reached for a runner of the field
}

int RunningPlace(const RaceField& field, int runner) {
    const Runner& me = field[runner];
    if (me.Finished()) return me.finishPlace;
    int ahead = 0;
    for (int k = 0; k <= field.lastRunner; ++k) {
        const Runner& other = field[k];
        // Only finished runners and runners strictly further on count, so one finisher and two
        // runners at 600 m place a runner at 500 m fourth.
        if (k != runner && (other.Finished() || other.position > me.position)) ++ahead;
    }
    return ahead + 1;
}

void NotePlayerPlace(RaceField& field) {
    field.playerPlace = field.PlayerRides() ? RunningPlace(field, field.playerRunner) : 0;
}

}  // namespace qr
