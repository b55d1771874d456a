#include "season/Development.h"

namespace qr {
namespace {

// Lower and upper metres by distance type (rows) and stage (columns).
struct DistanceSpan {
    int32_t lower;
    int32_t upper;
};
constexpr int kDistanceTypes = 7;
constexpr int kStages = 3;
constexpr DistanceSpan kDistanceSpans[kDistanceTypes][kStages] = {
    {{1000, 1500}, {1000, 1500}, {1000, 1500}},
    {{1100, 1700}, {1300, 1800}, {1300, 1900}},
    {{1300, 1900}, {1500, 2300}, {1700, 2300}},
    {{1500, 2000}, {1700, 2900}, {2100, 3100}},
    {{1700, 2000}, {2000, 3600}, {2300, 3600}},
    {{1300, 1900}, {1400, 2900}, {1300, 2400}},
    {{1100, 1600}, {1100, 1600}, {1100, 1600}},
};

// Ability lost by peak group (rows) at ages 2..8 (columns); a negative entry is an age the
// group never races at (it leaves the world after its season at peakGroup + 4).
constexpr int kPeakGroups = 5;
constexpr int kFirstAge = 2;
constexpr int kLastAge = 8;
constexpr double kNever = -1.0;
constexpr double kAgePenalty[kPeakGroups][kLastAge - kFirstAge + 1] = {
    {0.00, 0.04, 0.08, 0.12, 0.16, 0.20, kNever},
    {0.04, 0.00, 0.04, 0.08, 0.12, 0.16, kNever},
    {0.08, 0.04, 0.00, 0.04, 0.08, 0.12, kNever},
    {0.12, 0.08, 0.04, 0.00, 0.04, 0.08, kNever},
    {0.20, 0.12, 0.08, 0.04, 0.00, 0.04, 0.08},
};

// Young horses are not yet at full strength whatever their group.
double YouthDeduction(int age) {
    if (age == 2) return 0.1;
    if (age == 3) return 0.05;
    return 0.0;
}

uint8_t TwoYearOldClass(const HorseRecord& horse) {
    if (horse.wins > 0) return horse.earnings >= 500 ? kHorseClassOpen : kHorseClass500;
    return horse.starts > 0 ? kHorseClassMaiden : kHorseClassNewcomer;
}

// A three-year-old stays a maiden until it wins or the summer is over; from July the open
// class is earned only with 1600 and the 500 to 1599 band falls into the middle classes.
uint8_t ThreeYearOldClass(const HorseRecord& horse, int month) {
    if (horse.wins == 0 && month <= 7) return kHorseClassMaiden;
    const int32_t earnings = horse.earnings;
    if (earnings < 500) return kHorseClass500;
    if (month > 6 && earnings < 1600) return earnings >= 1000 ? kHorseClass1600 : kHorseClass1000;
    return kHorseClassOpen;
}

// Four-year-olds keep the lower thresholds until the summer.
uint8_t OlderClass(const HorseRecord& horse, int month) {
    const bool lowThresholds = horse.age == 4 && month < 7;
    const int32_t t1 = lowThresholds ? 500 : 1000;
    const int32_t t2 = lowThresholds ? 1000 : 2000;
    const int32_t t3 = lowThresholds ? 1600 : 3200;
    if (horse.earnings < t1) return kHorseClass500;
    if (horse.earnings < t2) return kHorseClass1000;
    if (horse.earnings < t3) return kHorseClass1600;
    return kHorseClassOpen;
}

}  // namespace

int32_t DistanceRange(int distanceType, int stage, RangeEnd end) {
    if (distanceType < 0 || distanceType >= kDistanceTypes || stage < 0 || stage >= kStages) return 0;
    const DistanceSpan& span = kDistanceSpans[distanceType][stage];
    return end == RangeEnd::Lower ? span.lower : span.upper;
}

float AgeSpeed(int peakGroup, int age, float baseSpeed) {
    if (peakGroup < 0 || peakGroup >= kPeakGroups || age < kFirstAge || age > kLastAge) return 0.0f;
    const double penalty = kAgePenalty[peakGroup][age - kFirstAge];
    if (penalty == kNever) return 0.0f;
    return static_cast<float>(static_cast<double>(baseSpeed) - penalty - YouthDeduction(age));
}

uint8_t DerivedHorseClass(const HorseRecord& horse, int referenceMonth) {
    if (horse.age == 2) return TwoYearOldClass(horse);
    if (horse.age == 3) return ThreeYearOldClass(horse, referenceMonth);
    if (horse.age >= 4 && horse.age <= 7) return OlderClass(horse, referenceMonth);
    // An eight-year-old keeps the class it had at seven. A record whose class can never belong
    // to an older horse (a slot filled from a saved game, where the class is not stored) takes
    // the class its earnings give at seven.
    if (horse.horseClass < kHorseClass500) return OlderClass(horse, referenceMonth);
    return horse.horseClass;
}

void DevelopHorse(HorseRecord& horse, int referenceMonth) {
    if (IsEmpty(horse)) return;
    const int stage = horse.age <= 3 ? horse.age - 2 : 2;
    horse.minDistance = DistanceRange(horse.distanceType, stage, RangeEnd::Lower);
    horse.maxDistance = DistanceRange(horse.distanceType, stage, RangeEnd::Upper);
    horse.speed = AgeSpeed(horse.peakGroup, horse.age, horse.baseSpeed);
    horse.horseClass = DerivedHorseClass(horse, referenceMonth);
}

void DevelopHorse(WorldState& world, int horse, bool yearStart) {
    if (horse < 0 || horse >= kHorseCount) return;
    DevelopHorse(world.horses[horse], yearStart ? 1 : world.clock.month);
}

}  // namespace qr
