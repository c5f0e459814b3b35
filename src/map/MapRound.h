// Rounding as the map's arithmetic does it: to the nearest integer with halves to even, and
// conversions that saturate, so NaN or huge coordinates from a file never overflow.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Round to nearest, halves to even; NaN gives 0, values beyond int32 saturate.
inline std::int32_t roundInt(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    const double r = std::nearbyint(v);
    if (r >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (r <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(r);
}

// Drop the fraction toward zero, saturating like roundInt.
inline std::int32_t truncInt(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    const double r = std::trunc(v);
    if (r >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (r <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(r);
}
