// Number helpers: the visible single-precision spots and the rounding the game uses everywhere.
#pragma once

#include <cmath>
#include <cstdint>

namespace core {

/// Rounds a value to single precision; written wherever the game holds a number in 32 bits.
inline float f32(double x) {
    float rounded = static_cast<float>(x);
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    // An empty barrier the optimizer cannot see through: GCC 12's vectorizer (-O2 and up) otherwise
    // folds a pair of double -> float -> double round trips into nothing, and the rounding is lost.
    asm("" : "+x"(rounded));
#endif
    return rounded;
}

/// Rounds to the nearest integer, ties to even (the rounding of the game's number conversions).
inline double roundEven(double x) {
    return std::nearbyint(x);
}

/// Converts to int32 by rounding to nearest (ties to even); values outside int32 saturate, NaN gives 0.
inline int32_t roundToInt(double x) {
    if (std::isnan(x)) return 0;
    double r = std::nearbyint(x);
    if (r >= 2147483647.0) return INT32_MAX;
    if (r <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(r);
}

/// The game's value of pi.
constexpr double pi = 3.1415926535;
/// Radians to degrees, as angles are turned into image rotations.
constexpr double degreesPerRadian = 180.0 / pi;

} // namespace core
