#pragma once
// Plain loops built once more for wider vectors. A loop written for the
// compiler to vectorize is declared QUORVALE_ALWAYS_INLINE; then
//
//     QUORVALE_WIDE_PATHS(loop, (int* d, int n), (d, n))
//
// defines loop_dispatch(int* d, int n), which runs a copy of `loop` built for
// AVX-512 or AVX2 when platform::cpu::level() allows it, and the plain build
// otherwise. This and the hand-written kernels both follow cpu::level(), so
// QUORVALE_CPU chooses every path in the program at once.
#include "platform/cpu.hpp"

#if defined(__GNUC__) || defined(__clang__)
#define QUORVALE_ALWAYS_INLINE __attribute__((always_inline))
#else
#define QUORVALE_ALWAYS_INLINE
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUORVALE_WIDE_PATHS(name, params, args)                                                                        \
    __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq,avx2,fma,bmi,bmi2"))) void name##_avx512 params {        \
        name args;                                                                                                     \
    }                                                                                                                  \
    __attribute__((target("avx2,fma,bmi,bmi2"))) void name##_avx2 params { name args; }                                \
    void name##_dispatch params {                                                                                      \
        if (::platform::cpu::allows(::platform::cpu::Level::AVX512))                                                   \
            name##_avx512 args;                                                                                        \
        else if (::platform::cpu::allows(::platform::cpu::Level::AVX2))                                                \
            name##_avx2 args;                                                                                          \
        else                                                                                                           \
            name args;                                                                                                 \
    }
#else
#define QUORVALE_WIDE_PATHS(name, params, args)                                                                        \
    void name##_dispatch params { name args; }
#endif
