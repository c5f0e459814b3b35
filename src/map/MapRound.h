// Rounding as the map's arithmetic does it: to the nearest integer with halves to even, and
// conversions that saturate, so NaN or huge coordinates from a file never overflow.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// A whole number held in a double, as an int32: NaN gives 0, values beyond int32 saturate.
inline std::int32_t saturateInt(double whole) {
    if (std::isnan(whole)) {
        return 0;
    }
    if (whole >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (whole <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(whole);
}

// Round to nearest, halves to even.
inline std::int32_t roundInt(double v) {
    return saturateInt(std::nearbyint(v));
}

// Drop the fraction toward zero.
inline std::int32_t truncInt(double v) {
    return saturateInt(std::trunc(v));
}

// A pixel coordinate: rounded like roundInt and saturated at +-2^30, far beyond any picture, so
// that sums and differences of two pixel coordinates still fit an int. NaN gives 0.
inline constexpr std::int32_t kPixelLimit = 1 << 30;

inline std::int32_t roundPixel(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= kPixelLimit) {
        return kPixelLimit;
    }
    if (v <= -kPixelLimit) {
        return -kPixelLimit;
    }
    return static_cast<std::int32_t>(std::nearbyint(v));
}
