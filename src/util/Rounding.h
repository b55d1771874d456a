#pragma once
#include <cmath>

namespace qr {

// RoundEven(x): the nearest integer, halves going to the even one.
inline long long RoundEven(double x) { return static_cast<long long>(std::nearbyint(x)); }
// RoundEven(n / 2) for a whole number n, as used to centre pictures.
inline int RoundEvenHalf(int n) { return static_cast<int>(RoundEven(n / 2.0)); }
// Int(x): the largest integer not above x.
inline long long Int(double x) { return static_cast<long long>(std::floor(x)); }

}  // namespace qr
