#pragma once
// Integer maths for the demo pictures. The generator must draw the same bytes
// on every machine and every run, so nothing here touches floating point.
#include <cstdint>

namespace demo {

// Angles are counted in 1/65536 of a turn.
inline constexpr int kTurn = 65536;
inline constexpr int deg(int degrees) { return degrees * kTurn / 360; }

// sin and cos in Q16 (65536 = 1), from a Taylor series in Q30 on a quarter
// turn; the error stays below 1/20000, far under a pixel for our sizes.
int isin(int angle);
inline int icos(int angle) { return isin(angle + kTurn / 4); }

// Floor of the square root.
std::int64_t isqrt(std::int64_t v);

}  // namespace demo
