#pragma once
// The one place that chooses the vector paths of the pixel loops. The best
// level the processor has is taken at start; QUORVALE_CPU (scalar, sse2,
// ssse3, avx2, avx512) lowers it, so that every path can be run and compared
// on one machine. Every kernel with several paths asks level() and runs the
// highest one it has at or below it.
namespace platform::cpu {

enum class Level : int { Scalar = 0, SSE2 = 1, SSSE3 = 2, AVX2 = 3, AVX512 = 4 };

// What the processor can run.
Level detected();
// What the kernels run: detected(), lowered by QUORVALE_CPU or force().
Level level();
// Runs the kernels at `wanted` (never above detected()) from now on; tests
// use it to go through every path.
void force(Level wanted);
const char* name(Level level);

// True when the kernels may use `wanted`.
inline bool allows(Level wanted) { return static_cast<int>(level()) >= static_cast<int>(wanted); }

}  // namespace platform::cpu
