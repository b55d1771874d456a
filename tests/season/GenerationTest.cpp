/*
 * Checks horse generation over whole careers. NewWorld fills slots 0 to kCropSize-1 with a first
 * crop and clears earlier horses and jockey counters. YearEnd retires horses whose career is over,
 * moves the others between age bands and writes a new crop into the crop slots.
 * ExpectCropInvariants is the shared check of what each crop horse derives from its position,
 * owner and the content tables. Further tests cover featured-horse counts by level, dependence on
 * the seed, the event hook, and rebuilding names and silks from stored indices.
 */
#include "season/Generation.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "season/Planning.h"
#include "season/Rosters.h"
#include "season/content/ContentTables.h"
#include "util/Utf8.h"

namespace qr {
namespace {

// Rosters must be filled and the level set before GenerateHorses, since the level decides how many
// featured horses a crop gets.
WorldState NewWorld(uint64_t seed, uint8_t level = kLevelNormal) {
    WorldState world;
    FillRosters(world);
    world.gameLevel = level;
    Rng rng(seed);
    GenerateHorses(world, rng, GenerationMode::NewWorld, {});
    return world;
}

// The clock as the year-end generation finds it: the new year has begun.
void YearEnd(WorldState& world, Rng& rng) {
    world.clock.year += 1;
    world.clock.month = 1;
    world.clock.week = 1;
    GenerateHorses(world, rng, GenerationMode::YearEnd, {});
}

// Counts occupied slots across all kHorseCount places.
int CountHorses(const WorldState& world) {
    int count = 0;
    for (const HorseRecord& horse : world.horses) count += IsEmpty(horse) ? 0 : 1;
    return count;
}

// Counts only the crop slots, so featured horses in older bands are ignored.
int CountFeaturedInCrop(const WorldState& world) {
    int count = 0;
    for (int k = 0; k < kCropSize; ++k) count += IsFeatured(world.horses[k]) ? 1 : 0;
    return count;
}

// Checks that the crop is fully occupied by two-year-olds. Peak group is position/40, so each
// group is a run of 40 slots. Names are shorter than 10 UTF-8 characters and unique within the
// crop. Style code is below 60, coat at most 5, reserved fields are zero and no overlay exceeds
// kNoOverlay. Featured horses must match their table entry; ordinary ones follow the rules below.
void ExpectCropInvariants(const WorldState& world) {
    std::set<std::string> names;
    for (int k = 0; k < kCropSize; ++k) {
        const HorseRecord& horse = world.horses[k];
        ASSERT_FALSE(IsEmpty(horse)) << k;
        EXPECT_EQ(horse.age, 2) << k;
        EXPECT_EQ(horse.peakGroup, k / 40) << k;
        EXPECT_LT(utf8::Length(horse.name), 10u) << horse.name;
        EXPECT_TRUE(names.insert(horse.name).second) << horse.name;
        EXPECT_LT(horse.styleCode, 60) << k;
        EXPECT_LE(horse.coat, 5) << k;
        EXPECT_EQ(horse.reservedA, 0);
        EXPECT_EQ(horse.reservedB, 0);
        for (uint8_t overlay : {horse.overlay1, horse.overlay2, horse.overlay3}) EXPECT_LE(overlay, kNoOverlay);
        // Checked before the featured branch, so it holds for featured horses as well.
        if (horse.stable == 1) {
            EXPECT_EQ(horse.overlay3, 2) << k;
        }
        if (IsFeatured(horse)) {
            const FeaturedHorseEntry& entry = FeaturedHorseTable[horse.nameIndex];
            EXPECT_EQ(horse.name, entry.name);
            EXPECT_EQ(horse.sex, entry.sexTag - 1);
            EXPECT_EQ(horse.silks, entry.silks);
            EXPECT_EQ(horse.baseSpeed, entry.baseSpeed);
            EXPECT_EQ(horse.crownAfter, 0);
            continue;
        }
        // Ordinary horses: position decides sex, distance type and stable.
        EXPECT_EQ(horse.sex, k % 2) << k;
        // Example: position 37 gives sex 1, distance type 7/2 = 3 and stable 37/2 = 18. Each pair
        // of slots shares a stable, and every 40 slots the pattern repeats.
        EXPECT_EQ(horse.distanceType, (k % 10) / 2) << k;
        EXPECT_EQ(horse.stable, (k % 40) / 2) << k;
        const NameFragmentEntry& fragment = NameFragmentTable[horse.nameIndex];
        // A fragment tag is either both-sex or sex+1, so a filly never takes a colt-only fragment.
        EXPECT_TRUE(fragment.tag == kTagEitherSex || fragment.tag == horse.sex + 1) << horse.name;
        EXPECT_EQ(horse.name, OrdinaryHorseName(horse.owner, horse.nameIndex, horse.crownAfter != 0));
        EXPECT_EQ(horse.silks, OwnerTable[horse.owner].silks);
        const uint8_t placement = OwnerTable[horse.owner].placement;
        // An owner's placement fixes crownAfter unless it allows either.
        if (placement != kCrownEither) {
            EXPECT_EQ(horse.crownAfter, placement == kCrownFollows ? 1 : 0);
        }
        // Base speed lies in [4.67, 5.4). The 1e-5 absorbs float rounding at both ends.
        EXPECT_GE(horse.baseSpeed, 4.7f - 0.03f - 1e-5f) << k;
        EXPECT_LT(horse.baseSpeed, 5.4f + 1e-5f) << k;
        EXPECT_EQ(horse.starts, 0);
        EXPECT_EQ(horse.history, "");
        for (int16_t jockey : horse.preferredJockeys) EXPECT_EQ(jockey, kNoJockey);
        if (horse.stable == 8) {
            EXPECT_EQ(horse.overlay1, 7) << k;
            EXPECT_EQ(horse.overlay2, 2) << k;
        }
    }
}

// For three seeds the crop fills its slots and every other slot is empty with no plan.
TEST(GenerationTest, NewWorldHoldsExactlyTheFirstCrop) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        const WorldState world = NewWorld(seed);
        ExpectCropInvariants(world);
        for (int i = kCropSize; i < kHorseCount; ++i) {
            EXPECT_TRUE(IsEmpty(world.horses[i])) << i;
            EXPECT_EQ(world.horses[i].plannedRace, kNoPlan) << i;
        }
    }
}

// Generation also develops each newcomer and plans its debut race, which is fixed by crop position
// through DebutRace.
TEST(GenerationTest, NewcomersArePlannedForTheirDebut) {
    const WorldState world = NewWorld(7);
    for (int k = 0; k < kCropSize; ++k) {
        EXPECT_EQ(world.horses[k].horseClass, kHorseClassNewcomer) << k;
        EXPECT_EQ(world.horses[k].plannedRace, DebutRace(k)) << k;
        EXPECT_GT(world.horses[k].speed, 0.0f) << k;
        EXPECT_GT(world.horses[k].maxDistance, 0) << k;
    }
}

// Regenerating over a used world removes a horse planted at slot 500, zeroes jockey year, career
// and style counters, and leaves exactly one crop.
TEST(GenerationTest, NewWorldForgetsTheOldGame) {
    WorldState world = NewWorld(5);
    world.horses[500].name = "ノコリウマ";
    world.horses[500].age = 5;
    for (JockeyRecord& jockey : world.jockeys) {
        jockey.yearWins = jockey.careerWins = 9;
        jockey.ridesByStyle = {1, 2, 3, 4};
        jockey.secondsByStyle = {1, 1, 1, 1};
    }
    Rng rng(6);
    GenerateHorses(world, rng, GenerationMode::NewWorld, {});
    EXPECT_TRUE(IsEmpty(world.horses[500]));
    for (const JockeyRecord& jockey : world.jockeys) {
        EXPECT_EQ(jockey.yearWins, 0);
        EXPECT_EQ(jockey.careerWins, 0);
        EXPECT_EQ(jockey.ridesByStyle, (std::array<int32_t, 4>{}));
        EXPECT_EQ(jockey.secondsByStyle, (std::array<int32_t, 4>{}));
    }
    EXPECT_EQ(CountHorses(world), kCropSize);
}

// A year end zeroes only the three year counters. Career rides and per-style wins survive.
TEST(GenerationTest, YearEndClearsOnlyTheYearCounters) {
    WorldState world = NewWorld(8);
    for (JockeyRecord& jockey : world.jockeys) {
        jockey.yearRides = jockey.yearWins = jockey.yearSeconds = 3;
        jockey.careerRides = 7;
        jockey.winsByStyle = {1, 0, 0, 0};
    }
    Rng rng(9);
    YearEnd(world, rng);
    for (const JockeyRecord& jockey : world.jockeys) {
        EXPECT_EQ(jockey.yearRides, 0);
        EXPECT_EQ(jockey.yearWins, 0);
        EXPECT_EQ(jockey.yearSeconds, 0);
        EXPECT_EQ(jockey.careerRides, 7);
        EXPECT_EQ(jockey.winsByStyle[0], 1);
    }
}

// Easy and hard allow 5 featured horses and serious allows 10. Over 20 seeds every crop stays
// within the limit, holds at least half of it, and at least one seed reaches it exactly.
TEST(GenerationTest, FeaturedHorsesPerCropByLevel) {
    EXPECT_EQ(FeaturedHorsesPerCrop(kLevelEasy), 5);
    EXPECT_EQ(FeaturedHorsesPerCrop(kLevelHard), 5);
    EXPECT_EQ(FeaturedHorsesPerCrop(kLevelSerious), 10);
    for (uint8_t level : {kLevelEasy, kLevelNormal, kLevelHard, kLevelSerious}) {
        const int limit = FeaturedHorsesPerCrop(level);
        int most = 0;
        for (uint64_t seed = 0; seed < 20; ++seed) {
            const int featured = CountFeaturedInCrop(NewWorld(seed, level));
            EXPECT_LE(featured, limit) << int(level);
            // A later featured horse may land on an earlier one, so a crop can hold fewer.
            EXPECT_GE(featured, limit / 2) << int(level);
            most = std::max(most, featured);
        }
        EXPECT_EQ(most, limit) << int(level);
    }
}

// Temperament is read as styleCode 20 or more on a non-featured horse.
TEST(GenerationTest, TemperamentGoesToAtMostSixCropHorses) {
    for (uint64_t seed = 0; seed < 10; ++seed) {
        const WorldState world = NewWorld(seed);
        int withTemperament = 0;
        for (int k = 0; k < kCropSize; ++k) {
            const HorseRecord& horse = world.horses[k];
            if (!IsFeatured(horse) && horse.styleCode >= 20) ++withTemperament;
        }
        EXPECT_LE(withTemperament, 6);
    }
}

// Equal seeds give equal names and speeds. A neighbouring seed must change more than 150 names.
TEST(GenerationTest, CropsFollowFromTheSeed) {
    const WorldState a = NewWorld(42);
    const WorldState b = NewWorld(42);
    const WorldState c = NewWorld(43);
    int differing = 0;
    for (int k = 0; k < kCropSize; ++k) {
        EXPECT_EQ(a.horses[k].name, b.horses[k].name);
        EXPECT_EQ(a.horses[k].baseSpeed, b.horses[k].baseSpeed);
        differing += a.horses[k].name != c.horses[k].name ? 1 : 0;
    }
    EXPECT_GT(differing, 150);
}

// processEvents runs once per crop horse, kCropSize calls in all for a new world.
TEST(GenerationTest, EventsRunAfterEachCropHorse) {
    WorldState world;
    FillRosters(world);
    Rng rng(3);
    int calls = 0;
    SeasonHooks hooks;
    hooks.processEvents = [&] { ++calls; };
    GenerateHorses(world, rng, GenerationMode::NewWorld, hooks);
    EXPECT_EQ(calls, kCropSize);
}

// Each horse gets a unique tag in its history so that it can be followed
// through the band shift.
std::map<std::string, HorseRecord> TagHorses(WorldState& world, int& nextTag) {
    std::map<std::string, HorseRecord> tagged;
    for (HorseRecord& horse : world.horses) {
        if (IsEmpty(horse)) continue;
        // A tag is written only into an empty history, so a horse keeps the same tag year after
        // year. nextTag is shared across calls so new crops get fresh tags. The map keeps each
        // horse as it was before the year end.
        if (horse.history.empty()) horse.history = "T" + std::to_string(nextTag++);
        tagged[horse.history] = horse;
    }
    return tagged;
}

// A horse is gone after a year end exactly when its age before it equals peakGroup+4. For example,
// at the third year end the first crop is four, so group 0 (0+4) leaves: 40 horses. At the fourth,
// groups 0 and 1 leave from two crops: 80. From the seventh on each year ends 200 careers, and
// after eight the world is exactly full.
TEST(GenerationTest, YearEndsRetireTheHorsesWhoseCareerIsOver) {
    WorldState world = NewWorld(11);
    Rng rng(12);
    const int expectedRetirements[] = {0, 0, 40, 80, 120, 160, 200, 200};
    int nextTag = 0;
    for (int year = 0; year < 8; ++year) {
        const auto before = TagHorses(world, nextTag);
        YearEnd(world, rng);
        std::set<std::string> after;
        for (const HorseRecord& horse : world.horses) {
            if (!IsEmpty(horse) && !horse.history.empty()) after.insert(horse.history);
        }
        int retired = 0;
        for (const auto& [tag, horse] : before) {
            const bool gone = after.count(tag) == 0;
            EXPECT_EQ(gone, horse.age == horse.peakGroup + 4) << "year end " << year + 1 << " " << horse.name;
            retired += gone ? 1 : 0;
        }
        EXPECT_EQ(retired, expectedRetirements[year]) << "year end " << year + 1;
        EXPECT_EQ(CountHorses(world), static_cast<int>(before.size()) - retired + kCropSize);
        ExpectCropInvariants(world);
    }
    EXPECT_EQ(CountHorses(world), kHorseCount);
}

// After seven year ends each band's slots hold horses of the band's age. A band shorter than a
// crop keeps that crop's last positions. For a band of kCropSize - kPeakGroupSize horses, the
// first slot maps to offset kPeakGroupSize, which is peak group 1, since group 0 has already
// retired.
TEST(GenerationTest, EveryBandHoldsItsAgeAndItsPeakGroupsOnceFull) {
    WorldState world = NewWorld(13);
    Rng rng(14);
    for (int year = 0; year < 7; ++year) YearEnd(world, rng);
    for (const AgeBand& band : kAgeBands) {
        for (int i = band.first; i < band.first + band.size; ++i) {
            const HorseRecord& horse = world.horses[i];
            ASSERT_FALSE(IsEmpty(horse)) << i;
            EXPECT_EQ(horse.age, band.age) << i;
            // Older bands keep the strongest-late groups at the top of the crop.
            EXPECT_EQ(horse.peakGroup, (i - band.first + kCropSize - band.size) / kPeakGroupSize) << i;
            EXPECT_LE(horse.age, horse.peakGroup + 4) << i;
        }
    }
}

// At serious level, over twelve year ends, each featured table index appears in at most one slot
// at a time.
TEST(GenerationTest, AFeaturedHorseLivesOnlyOnceInTheWorld) {
    WorldState world = NewWorld(15, kLevelSerious);
    Rng rng(16);
    for (int year = 0; year < 12; ++year) {
        YearEnd(world, rng);
        std::set<int> featured;
        for (const HorseRecord& horse : world.horses) {
            if (!IsEmpty(horse) && IsFeatured(horse)) {
                EXPECT_TRUE(featured.insert(horse.nameIndex).second) << horse.name;
            }
        }
    }
}

// With name and silks cleared, restoring must rebuild both from the stored owner and name indices.
// It returns true for empty slots too, where only the name is compared.
TEST(GenerationTest, LoadedHorsesGetTheirNamesAndSilksBack) {
    WorldState world = NewWorld(17, kLevelSerious);
    Rng rng(18);
    YearEnd(world, rng);
    for (const HorseRecord& original : world.horses) {
        HorseRecord loaded = original;
        loaded.name = "";
        loaded.silks = {};
        EXPECT_TRUE(RestoreNameAndSilks(loaded));
        EXPECT_EQ(loaded.name, original.name);
        if (!IsEmpty(original)) {
            EXPECT_EQ(loaded.silks, original.silks);
        }
    }
}

// Owner 152 and fragment 1534 lie just past the entries that OrdinaryHorseName accepts below, and
// -1 lies before them. Each such case must return false and leave the name empty. A default empty
// record restores successfully and stays empty.
TEST(GenerationTest, RestoringRefusesIndicesOutsideTheTables) {
    struct Case {
        int32_t owner;
        int32_t nameIndex;
    };
    for (const Case c : {Case{152, 0}, Case{-1, 0}, Case{0, 1534}, Case{0, -1}, Case{999, 135}, Case{999, -1}}) {
        HorseRecord horse;
        horse.age = 3;
        horse.owner = c.owner;
        horse.nameIndex = c.nameIndex;
        horse.name = "";
        EXPECT_FALSE(RestoreNameAndSilks(horse)) << c.owner << " " << c.nameIndex;
        EXPECT_EQ(horse.name, "");
    }
    HorseRecord empty;
    EXPECT_TRUE(RestoreNameAndSilks(empty));
    EXPECT_TRUE(IsEmpty(empty));
}

// The third argument puts the owner's crown after the fragment instead of before it. An owner
// outside the table gives an empty name.
TEST(GenerationTest, OrdinaryNamesJoinCrownAndFragment) {
    EXPECT_EQ(OrdinaryHorseName(0, 0, false), "アムアイアート");
    EXPECT_EQ(OrdinaryHorseName(1, 1533, true), "ワンダーダクネス");
    EXPECT_EQ(OrdinaryHorseName(152, 0, false), "");
}

}  // namespace
}  // namespace qr
