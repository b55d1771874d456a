#pragma once
#include <cstdint>

#include "world/WorldState.h"

namespace qr {

// A horse's stored attributes change only by racing and ageing; its current ability, suitable
// distances and class are derived from them here, every week and after every race.

enum class RangeEnd : uint8_t { Lower, Upper };

// Stage 0 = age 2, 1 = age 3, 2 = older. Metres; 0 for a type or stage outside the table.
int32_t DistanceRange(int distanceType, int stage, RangeEnd end);

// baseSpeed less the penalty for being away from the peak age, and a little less while young.
// 0 for an age the horse never reaches in its group.
float AgeSpeed(int peakGroup, int age, float baseSpeed);

// HorseClass from the record and a reference month (1 at the yearly call). Age 8 and older
// keep the class they have.
uint8_t DerivedHorseClass(const HorseRecord& horse, int referenceMonth);

// Recomputes minDistance, maxDistance, speed and horseClass of one record; an empty slot is
// left alone.
void DevelopHorse(HorseRecord& horse, int referenceMonth);

// The same for a HorseTable index: the reference month is 1 when yearStart is set (the yearly
// call after ageing) and the current month otherwise.
void DevelopHorse(WorldState& world, int horse, bool yearStart);

}  // namespace qr
