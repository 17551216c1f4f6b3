/*
 * Probes the processor once, on first use, and keeps the level in force in one atomic that level()
 * reads and force() replaces. Its first value is the probed level, lowered by QUORVALE_CPU if that
 * is set.
 */
#include "platform/cpu.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace platform::cpu {
namespace {

Level probe() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    // All three features must be present; with one missing, the checks fall through to AVX2.
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq"))
        return Level::AVX512;
    if (__builtin_cpu_supports("avx2")) return Level::AVX2;
    if (__builtin_cpu_supports("ssse3")) return Level::SSSE3;
    // Needs no check, as SSE2 is part of x86-64 itself.
    return Level::SSE2;
#else
    return Level::Scalar;
#endif
}

Level lower(Level a, Level b) { return static_cast<int>(a) < static_cast<int>(b) ? a : b; }

Level from_environment(Level best) {
    const char* text = std::getenv("QUORVALE_CPU");
    if (text == nullptr || *text == '\0') return best;
    const std::string_view wanted(text);
    // Names match exactly, in lower case. Asking for avx512 where the probe found AVX2 gives AVX2.
    for (Level l : {Level::Scalar, Level::SSE2, Level::SSSE3, Level::AVX2, Level::AVX512})
        if (wanted == name(l)) return lower(l, best);
    std::fprintf(stderr, "QUORVALE_CPU=%s is not one of scalar, sse2, ssse3, avx2, avx512: ignored\n", text);
    return best;
}

std::atomic<int>& chosen() {
    static std::atomic<int> value{static_cast<int>(from_environment(detected()))};
    return value;
}

}  // namespace

Level detected() {
    static const Level best = probe();
    return best;
}

Level level() { return static_cast<Level>(chosen().load(std::memory_order_relaxed)); }

// Capped by detected() alone, so it can also go above what QUORVALE_CPU chose.
void force(Level wanted) { chosen().store(static_cast<int>(lower(wanted, detected())), std::memory_order_relaxed); }

const char* name(Level l) {
    switch (l) {
    case Level::Scalar:
        return "scalar";
    case Level::SSE2:
        return "sse2";
    case Level::SSSE3:
        return "ssse3";
    case Level::AVX2:
        return "avx2";
    case Level::AVX512:
        return "avx512";
    }
    return "scalar";
}

}  // namespace platform::cpu
