// The blend's row loop in 128-bit vectors of the compiler's own types (see
// mask_blend_rows_vector.hpp): four pixels at a time, each colour byte
// widened to 16 bits, (d * (255 - w) + s * w) / 255 as the plain loop does it.
#include "render/mask_blend_rows_vector.hpp"

#include <cstring>

#include "render/mask_blend.hpp"

namespace render::blend_rows {
namespace {

typedef std::uint8_t U8x16 __attribute__((vector_size(16)));
typedef std::uint8_t U8x8 __attribute__((vector_size(8)));
typedef std::uint16_t U16x8 __attribute__((vector_size(16)));

// Sixteen bytes widened, low and high halves.
inline U16x8 low(U8x16 v) {
    return __builtin_convertvector(__builtin_shufflevector(v, v, 0, 1, 2, 3, 4, 5, 6, 7), U16x8);
}
inline U16x8 high(U8x16 v) {
    return __builtin_convertvector(__builtin_shufflevector(v, v, 8, 9, 10, 11, 12, 13, 14, 15), U16x8);
}

// x / 255 for every x up to 255 * 255, in 16 bits: the same quotient as
// div255's multiply, without a 32-bit product.
inline U16x8 mix(U16x8 d, U16x8 s, U16x8 w) {
    const U16x8 v = d * (255 - w) + s * w;
    return (v + 1 + (v >> 8)) >> 8;
}

// Every lane is at most 255 here: narrowing keeps it whole.
inline U8x16 narrow(U16x8 lo, U16x8 hi) {
    const U8x8 a = __builtin_convertvector(lo, U8x8);
    const U8x8 b = __builtin_convertvector(hi, U8x8);
    return __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

}  // namespace

void blend_row_vector128(std::uint8_t* __restrict d, const std::uint8_t* __restrict s, const std::uint8_t* __restrict m,
                         int count) {
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        std::uint32_t weights;
        std::memcpy(&weights, m + x, sizeof weights);
        // Clear surroundings of a character: nothing to do.
        if (weights == 0) continue;
        // Each pixel's weight over its three colour bytes; 0 for the fourth
        // gives its byte back as it was, as the plain loop leaves it.
        U8x16 w4{};
        std::memcpy(&w4, &weights, sizeof weights);
        const U8x16 zero{};
        const U8x16 w = __builtin_shufflevector(w4, zero, 0, 0, 0, 16, 1, 1, 1, 16, 2, 2, 2, 16, 3, 3, 3, 16);
        U8x16 dv;
        U8x16 sv;
        std::memcpy(&dv, d + 4 * x, sizeof dv);
        std::memcpy(&sv, s + 4 * x, sizeof sv);
        const U8x16 out = narrow(mix(low(dv), low(sv), low(w)), mix(high(dv), high(sv), high(w)));
        std::memcpy(d + 4 * x, &out, sizeof out);
    }
    for (; x < count; ++x) {
        const unsigned w = m[x];
        if (w == 0) continue;
        for (int i = 0; i < 3; ++i) {
            d[4 * x + i] = static_cast<std::uint8_t>(div255(d[4 * x + i] * (255 - w) + s[4 * x + i] * w));
        }
    }
}

}  // namespace render::blend_rows
