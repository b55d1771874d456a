#include "season/Generation.h"

#include <string_view>
#include <unordered_set>

#include "season/Development.h"
#include "season/Planning.h"
#include "season/content/ContentTables.h"
#include "util/Utf8.h"

namespace qr {

namespace {

constexpr int kFeaturedPerCrop = 5;
constexpr int kFeaturedPerCropSerious = 10;
constexpr int kFeaturedTries = 10;
constexpr size_t kMaxNameLength = 9;  // names stay under ten characters

// Year-end band shift: every band takes the horses of the band below it,
// oldest band first so that nothing is overwritten before it has moved on. A
// smaller band takes the last of the younger band's horses; the ones left at
// the front are the retiring horses, exactly those whose age is peakGroup + 4.
void ShiftAgeBands(HorseTable& horses) {
    for (size_t b = kAgeBands.size() - 1; b >= 1; --b) {
        const AgeBand& to = kAgeBands[b];
        const AgeBand& younger = kAgeBands[b - 1];
        const int from = younger.first + younger.size - to.size;
        for (int i = 0; i < to.size; ++i) horses[to.first + i] = std::move(horses[from + i]);
    }
}

void ClearWorld(WorldState& world) {
    for (JockeyRecord& jockey : world.jockeys) {
        jockey.careerRides = jockey.careerWins = jockey.careerSeconds = 0;
        jockey.ridesByStyle = {};
        jockey.winsByStyle = {};
        jockey.secondsByStyle = {};
    }
    for (HorseRecord& horse : world.horses) ClearHorse(horse);
}

void ClearYearCounters(JockeyTable& jockeys) {
    for (JockeyRecord& jockey : jockeys) jockey.yearRides = jockey.yearWins = jockey.yearSeconds = 0;
}

std::string JoinName(std::string_view crown, std::string_view fragment, bool crownAfter) {
    std::string name;
    name.reserve(crown.size() + fragment.size());
    if (crownAfter) {
        name.append(fragment).append(crown);
    } else {
        name.append(crown).append(fragment);
    }
    return name;
}

// Coat colour: mostly the first columns of the sheet, rarely the last.
uint8_t DrawCoat(Rng& rng) {
    const int t = rng.Below(100);
    if (t <= 45) return 0;
    if (t <= 65) return 1;
    if (t <= 85) return 2;
    if (t <= 90) return 3;
    if (t <= 98) return 4;
    return 5;
}

// Base ability 4.7 .. 5.2, and for one horse in a hundred up to 5.4.
double DrawBaseSpeed(Rng& rng) {
    const double spread = rng.Next() * 100 <= 1 ? 0.7 : 0.5;
    return 4.7 + rng.Next() * spread;
}

uint8_t DrawOverlay(Rng& rng, double chance) {
    return rng.Next() < chance ? static_cast<uint8_t>(rng.Below(14)) : kNoOverlay;
}

// Stables 1 and 8 dress their horses in the stable's own equipment.
void ApplyStableEquipment(HorseRecord& horse) {
    if (horse.stable == 1) horse.overlay3 = 2;
    if (horse.stable == 8) {
        horse.overlay1 = 7;
        horse.overlay2 = 2;
    }
}

// Fillies bred for the middle and longer trips are a shade slower.
double FillyDistancePenalty(int sex, int distanceType) {
    if (sex != 1 || distanceType < 2 || distanceType > 4) return 0.0;
    return 0.01 * (distanceType - 1);
}

// Draws owner and fragment until the name suits the crop position: a fragment
// for this sex, under ten characters, not borne by an earlier horse of the crop.
void NameOrdinaryHorse(HorseRecord& horse, int k, Rng& rng, const std::unordered_set<std::string_view>& taken) {
    const int sexTag = k % 2 + 1;
    for (;;) {
        const int owner = rng.Below(kOwnerCount);
        const OwnerEntry& ownerEntry = OwnerTable[owner];
        const int f = rng.Below(kNameFragmentCount);
        const NameFragmentEntry& fragment = NameFragmentTable[f];
        bool crownAfter = ownerEntry.placement == kCrownFollows;
        if (ownerEntry.placement == kCrownEither) crownAfter = !(rng.Next() < 0.5);

        if (fragment.tag != kTagEitherSex && fragment.tag != sexTag) continue;
        std::string name = JoinName(ownerEntry.crown, fragment.fragment, crownAfter);
        if (utf8::Length(name) > kMaxNameLength) continue;
        if (taken.count(name) != 0) continue;

        horse.owner = owner;
        horse.nameIndex = f;
        horse.crownAfter = crownAfter ? 1 : 0;
        horse.name = std::move(name);
        horse.silks = ownerEntry.silks;
        return;
    }
}

void MakeOrdinaryHorse(HorseRecord& horse, int k, Rng& rng, const std::unordered_set<std::string_view>& taken) {
    horse = HorseRecord{};
    NameOrdinaryHorse(horse, k, rng, taken);
    horse.age = 1;
    horse.sex = static_cast<uint8_t>(k % 2);
    horse.peakGroup = static_cast<uint8_t>(k / kPeakGroupSize);
    horse.distanceType = static_cast<uint8_t>((k % 10) / 2);
    horse.stable = static_cast<int16_t>((k % 40) / 2);
    horse.coat = DrawCoat(rng);
    horse.styleCode = static_cast<uint8_t>(rng.Below(20));
    const double baseSpeed = DrawBaseSpeed(rng);
    horse.overlay1 = DrawOverlay(rng, 0.3);
    horse.overlay2 = DrawOverlay(rng, 0.1);
    horse.overlay3 = DrawOverlay(rng, 0.3);
    horse.baseSpeed = static_cast<float>(baseSpeed - FillyDistancePenalty(horse.sex, horse.distanceType));
    ApplyStableEquipment(horse);
}

void MakeOrdinaryCrop(WorldState& world, Rng& rng, const SeasonHooks& hooks) {
    std::unordered_set<std::string_view> taken;
    taken.reserve(kCropSize * 2);
    for (int k = 0; k < kCropSize; ++k) {
        HorseRecord& horse = world.horses[k];
        MakeOrdinaryHorse(horse, k, rng, taken);
        taken.insert(horse.name);  // the record stays put, so the view stays valid
        hooks.ProcessEvents();
    }
}

// A few horses of the crop get a temperament: three of class 1, three of class 2.
void GiveTemperaments(WorldState& world, Rng& rng) {
    for (const int add : {20, 40}) {
        for (int n = 0; n < 3; ++n) {
            HorseRecord& horse = world.horses[rng.Below(kCropSize)];
            if (horse.styleCode < 20) horse.styleCode = static_cast<uint8_t>(horse.styleCode + add);
        }
    }
}

bool FeaturedHorseInWorld(const HorseTable& horses, int x) {
    for (const HorseRecord& horse : horses) {
        if (!IsEmpty(horse) && IsFeatured(horse) && horse.nameIndex == x) return true;
    }
    return false;
}

// Writes featured horse x over a crop horse of its peak group; the ordinary
// horse's record and race fields stay underneath.
void PlaceFeaturedHorse(WorldState& world, Rng& rng, int x) {
    const FeaturedHorseEntry& entry = FeaturedHorseTable[x];
    ApplyFeaturedHorse(world.horses[entry.peakGroup * kPeakGroupSize + rng.Below(kPeakGroupSize)], x);
}

void AddFeaturedHorses(WorldState& world, Rng& rng) {
    const int wanted = FeaturedHorsesPerCrop(world.gameLevel);
    for (int n = 0; n < wanted; ++n) {
        for (int attempt = 0; attempt < kFeaturedTries; ++attempt) {
            const int x = rng.Below(kFeaturedHorseCount);
            if (FeaturedHorseInWorld(world.horses, x)) continue;
            PlaceFeaturedHorse(world, rng, x);
            break;
        }
    }
}

// Every horse in the world turns a year older, is developed for the new
// season and gets its next race.
void AgeAndReplan(WorldState& world) {
    for (int i = 0; i < kHorseCount; ++i) {
        HorseRecord& horse = world.horses[i];
        if (horse.name.empty()) continue;
        horse.age = static_cast<uint8_t>(horse.age + 1);
        DevelopHorse(world, i, true);
        horse.plannedRace = PlanNextRace(world, i, -1);
    }
}

}  // namespace

void ApplyFeaturedHorse(HorseRecord& horse, int x) {
    const FeaturedHorseEntry& entry = FeaturedHorseTable[static_cast<size_t>(x)];
    horse.owner = kFeaturedOwner;
    horse.nameIndex = x;
    horse.crownAfter = 0;
    horse.name = entry.name;
    horse.age = 1;
    horse.sex = static_cast<uint8_t>(entry.sexTag - 1);
    horse.peakGroup = entry.peakGroup;
    horse.distanceType = entry.distanceType;
    horse.stable = entry.stable;
    horse.coat = entry.coat;
    horse.styleCode = entry.styleCode;
    horse.baseSpeed = entry.baseSpeed;
    horse.silks = entry.silks;
    horse.overlay1 = entry.overlay1;
    horse.overlay2 = entry.overlay2;
    horse.overlay3 = entry.overlay3;
}

int FeaturedHorsesPerCrop(uint8_t gameLevel) {
    return gameLevel == kLevelSerious ? kFeaturedPerCropSerious : kFeaturedPerCrop;
}

void GenerateHorses(WorldState& world, Rng& rng, GenerationMode mode, const SeasonHooks& hooks) {
    if (mode == GenerationMode::YearEnd) {
        ShiftAgeBands(world.horses);
    } else {
        ClearWorld(world);
    }
    ClearYearCounters(world.jockeys);
    MakeOrdinaryCrop(world, rng, hooks);
    GiveTemperaments(world, rng);
    AddFeaturedHorses(world, rng);
    AgeAndReplan(world);
}

std::string OrdinaryHorseName(int owner, int nameIndex, bool crownAfter) {
    if (owner < 0 || owner >= kOwnerCount || nameIndex < 0 || nameIndex >= kNameFragmentCount) return {};
    return JoinName(OwnerTable[owner].crown, NameFragmentTable[nameIndex].fragment, crownAfter);
}

bool RestoreNameAndSilks(HorseRecord& horse) {
    if (horse.age == 0) {
        horse.name.clear();
        return true;
    }
    if (IsFeatured(horse)) {
        if (horse.nameIndex < 0 || horse.nameIndex >= kFeaturedHorseCount) return false;
        const FeaturedHorseEntry& entry = FeaturedHorseTable[horse.nameIndex];
        horse.name = entry.name;
        horse.silks = entry.silks;
        return true;
    }
    std::string name = OrdinaryHorseName(horse.owner, horse.nameIndex, horse.crownAfter != 0);
    if (name.empty()) return false;
    horse.name = std::move(name);
    horse.silks = OwnerTable[horse.owner].silks;
    return true;
}

}  // namespace qr
