#include "race/RaceField.h"

namespace qr {

int PopularityRank(const RaceField& field, int runner) {
    for (int k = 0; k <= field.lastRunner; ++k) {
        if (field.ratingOrder[static_cast<size_t>(k)] == runner) return k;
    }
    return field.lastRunner;  // not reached for a runner of the field
}

}  // namespace qr
