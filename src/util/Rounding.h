#pragma once
#include <cmath>

namespace qr {

// RoundEven(x): the nearest integer, halves going to the even one.
inline long long RoundEven(double x) { return static_cast<long long>(std::nearbyint(x)); }
// RoundEven(n / 2) for a whole number n, as used to centre pictures.
inline int RoundEvenHalf(int n) { return static_cast<int>(RoundEven(n / 2.0)); }
// RoundEven(n / d) for whole numbers n >= 0 and d > 0, worked out exactly.
inline long long RoundEvenQuotient(long long n, long long d) {
    const long long quotient = n / d;
    const long long twiceRest = 2 * (n % d);
    return (twiceRest > d || (twiceRest == d && quotient % 2 != 0)) ? quotient + 1 : quotient;
}
// Int(x): the largest integer not above x.
inline long long Int(double x) { return static_cast<long long>(std::floor(x)); }

}  // namespace qr
