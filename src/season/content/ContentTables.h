#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "world/WorldState.h"

// The constant content of the world: the owners with their crown names and
// racing colours, the fragments ordinary horses are named from, and the
// featured horses with their fixed looks and abilities. Saved games refer to
// every entry by its index, so entries are never reordered, inserted or
// removed, and each table keeps its size.

namespace qr {

// Where an owner's crown name stands in its horses' names.
inline constexpr uint8_t kCrownBefore = 0;   // crown + fragment
inline constexpr uint8_t kCrownFollows = 1;  // fragment + crown
inline constexpr uint8_t kCrownEither = 2;   // chosen per horse

// Which horses may carry a name fragment; a featured horse's tag is its sex + 1.
inline constexpr uint8_t kTagEitherSex = 0;
inline constexpr uint8_t kTagMale = 1;
inline constexpr uint8_t kTagFemale = 2;

using Silks = std::array<uint8_t, kSilksCount>;

struct OwnerEntry {
    std::string_view crown;  // katakana crown name
    std::string_view crownLatin;  // its reading in Latin letters
    uint8_t placement;       // kCrownBefore, kCrownFollows or kCrownEither
    Silks silks;             // body colour, body pattern, pattern colour, sleeve colour,
                             // sleeve pattern (18 = none), sleeve pattern colour
};

struct NameFragmentEntry {
    std::string_view fragment;  // 2 to 7 katakana characters
    std::string_view latin;     // the English word it spells, or its Japanese reading
    uint8_t tag;                // kTagEitherSex, kTagMale or kTagFemale
};

struct FeaturedHorseEntry {
    std::string_view name;
    std::string_view latin;  // the name in Latin letters
    uint8_t sexTag;  // kTagMale or kTagFemale
    uint8_t peakGroup;
    uint8_t distanceType;
    int16_t stable;
    uint8_t coat;
    uint8_t styleCode;
    float baseSpeed;
    uint8_t overlay1;
    uint8_t overlay2;
    uint8_t overlay3;
    Silks silks;
};

// Fragments 0..999 form the first list, 1000..1533 the second; together they
// run in syllabary order.
extern const std::array<OwnerEntry, kOwnerCount> OwnerTable;
extern const std::array<NameFragmentEntry, kNameFragmentCount> NameFragmentTable;
extern const std::array<FeaturedHorseEntry, kFeaturedHorseCount> FeaturedHorseTable;

}  // namespace qr
