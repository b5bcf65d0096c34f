#pragma once
// Coins, scores and counters are 32-bit: a sum or a conversion beyond the limits stops at them
// instead of wrapping round to the other sign (or, from a float, being undefined).
#include <climits>
#include <cmath>

namespace td {

inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

/// `v` truncated towards zero to an int, held within the 32-bit limits; NaN gives 0.
inline int SaturatingInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    return int(v);
}

} // namespace td
