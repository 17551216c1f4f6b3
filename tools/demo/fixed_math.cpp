/*
 * Sine by folding the angle into a quarter turn and summing a series, and square root by shifts
 * and subtractions.
 */
#include "tools/demo/fixed_math.hpp"

namespace demo {

int isin(int angle) {
    int a = angle % kTurn;
    if (a < 0) a += kTurn;
    const int quarter = kTurn / 4;
    bool negative = false;
    // The second half turn mirrors the first with the sign changed.
    if (a >= 2 * quarter) {
        negative = true;
        a -= 2 * quarter;
    }
    if (a > quarter) a = 2 * quarter - a;
    // x in radians, Q30: pi/2 * 2^30 = 1686629713.
    const std::int64_t x = static_cast<std::int64_t>(a) * 1686629713LL / quarter;
    const std::int64_t x2 = (x * x) >> 30;
    std::int64_t term = x;
    std::int64_t sum = x;
    for (int k = 1; k <= 5; ++k) {
        term = -((term * x2) >> 30) / ((2 * k) * (2 * k + 1));
        sum += term;
    }
    // From Q30 to Q16, with half a unit added to round.
    const int q16 = static_cast<int>((sum + (1 << 13)) >> 14);
    return negative ? -q16 : q16;
}

std::int64_t isqrt(std::int64_t v) {
    if (v <= 0) return 0;
    std::int64_t r = 0;
    // The highest power of four that fits; each step settles one bit of the root.
    std::int64_t bit = std::int64_t{1} << 62;
    while (bit > v) bit >>= 2;
    while (bit != 0) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
        bit >>= 2;
    }
    return r;
}

}  // namespace demo
