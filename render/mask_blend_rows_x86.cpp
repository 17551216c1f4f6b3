// The character blend's row loops for x86 processors: SSE2, SSSE3, AVX2 and
// AVX-512, each added to the kernels when the processor runs it.
//
// The wider paths mix each colour byte with one multiply-add of byte pairs:
// with the pixels stored less 128 (so that they fit signed bytes) and the
// weights as the unsigned pair (255 - w, w),
//     (255 - w) * (d - 128) + w * (s - 128) = d * (255 - w) + s * w - 32640,
// which stays within a signed 16-bit lane for every byte and weight. Adding
// 32641 gives the sum plus one, v + 1, and the high half of (v + 1) * 257 is
// v / 255 rounded down for every sum the blend forms (at most 255 * 255), with
// no shift left to do. The fourth byte takes the pair (255, 0), which gives
// the destination byte back exactly.
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/mask_blend_rows.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUORVALE_BLEND_WIDE 1
#include <immintrin.h>
#else
#define QUORVALE_BLEND_WIDE 0
#endif

namespace render::blend_rows {
namespace {

constexpr short kSumPlusOne = 255 * 128 + 1;
constexpr short kTimes257 = 257;

#if defined(__SSE2__)
// Eight 16-bit lanes: (d * (255 - w) + s * w) / 255. Every product and the sum
// stay below 65536, so the low half of each multiply is the whole product.
inline __m128i mix8(__m128i d, __m128i s, __m128i w) {
    const __m128i v = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), w)), _mm_mullo_epi16(s, w));
    return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// The vector paths blend whole groups of pixels. A weight of 0 gives the
// destination byte back exactly, so blending pixels of weight 0 along with
// their neighbours writes the very values the pixel-by-pixel rule leaves in
// place. A group whose weights are all 0 (the clear surroundings of a
// character) costs one test.
void blend_row_sse2(std::uint8_t* __restrict d, const std::uint8_t* __restrict s, const std::uint8_t* __restrict m,
                    int count) {
    int x = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour_bytes = _mm_set1_epi32(0x00FFFFFF);
    for (; x + 4 <= count; x += 4) {
        std::uint32_t weights;
        std::memcpy(&weights, m + x, sizeof weights);
        if (weights == 0) continue;
        __m128i w = _mm_cvtsi32_si128(static_cast<int>(weights));
        w = _mm_unpacklo_epi8(w, w);
        w = _mm_and_si128(_mm_unpacklo_epi16(w, w), colour_bytes);
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * x));
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * x));
        const __m128i lo = mix8(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(w, zero));
        const __m128i hi = mix8(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(w, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * x), _mm_packus_epi16(lo, hi));
    }
    blend_row_plain(d + 4 * x, s + 4 * x, m + x, count - x);
}
#endif

#if QUORVALE_BLEND_WIDE
// Where each 16-bit lane of a 128-bit quarter finds its weight: the quarter's
// low half of pixels (unpacklo) or its high half (unpackhi), three colour
// bytes each and nothing (-128: a zero byte) for the fourth. `first` is the
// index of the quarter's first pixel's weight in the broadcast weights.
struct Spread {
    std::int8_t bytes[16];
};
constexpr Spread spread(int first) {
    Spread s{};
    for (int lane = 0; lane < 8; ++lane) {
        const bool colour = lane % 4 != 3;
        const auto index = static_cast<std::int8_t>(colour ? first + lane / 4 : -128);
        s.bytes[2 * lane] = index;
        s.bytes[2 * lane + 1] = index;
    }
    return s;
}

__attribute__((target("ssse3"))) inline __m128i mix_pairs_ssse3(__m128i pixels, __m128i weights) {
    const __m128i v1 = _mm_add_epi16(_mm_maddubs_epi16(weights, pixels), _mm_set1_epi16(kSumPlusOne));
    return _mm_mulhi_epu16(v1, _mm_set1_epi16(kTimes257));
}

__attribute__((target("ssse3"))) void blend_row_ssse3(std::uint8_t* __restrict d, const std::uint8_t* __restrict s,
                                                      const std::uint8_t* __restrict m, int count) {
    static constexpr Spread lo_spread = spread(0), hi_spread = spread(2);
    const __m128i to_lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lo_spread.bytes));
    const __m128i to_hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hi_spread.bytes));
    const __m128i bias = _mm_set1_epi8(-128);
    // (w, w) becomes (255 - w, w); the fourth byte's (0, 0) becomes (255, 0).
    const __m128i complement = _mm_set1_epi16(0x00FF);
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        std::uint32_t weights;
        std::memcpy(&weights, m + x, sizeof weights);
        if (weights == 0) continue;
        const __m128i wb = _mm_cvtsi32_si128(static_cast<int>(weights));
        const __m128i w_lo = _mm_xor_si128(_mm_shuffle_epi8(wb, to_lo), complement);
        const __m128i w_hi = _mm_xor_si128(_mm_shuffle_epi8(wb, to_hi), complement);
        const __m128i dv = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * x)), bias);
        const __m128i sv = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * x)), bias);
        const __m128i lo = mix_pairs_ssse3(_mm_unpacklo_epi8(dv, sv), w_lo);
        const __m128i hi = mix_pairs_ssse3(_mm_unpackhi_epi8(dv, sv), w_hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * x), _mm_packus_epi16(lo, hi));
    }
    blend_row_plain(d + 4 * x, s + 4 * x, m + x, count - x);
}

// Two quarters of four pixels each; the unpacks and the pack work within
// quarters, so the pixels come back in order by themselves. Sixteen pixels a
// turn: their weights are broadcast to both quarters straight from memory,
// and each group of eight picks its own.
struct Spread2 {
    Spread quarter[2];
};
constexpr Spread2 spread2(int group, int half) {
    return {{spread(8 * group + 2 * half), spread(8 * group + 4 + 2 * half)}};
}

__attribute__((target("avx2"))) inline __m256i mix_pairs_avx2(__m256i pixels, __m256i weights) {
    const __m256i v1 = _mm256_add_epi16(_mm256_maddubs_epi16(weights, pixels), _mm256_set1_epi16(kSumPlusOne));
    return _mm256_mulhi_epu16(v1, _mm256_set1_epi16(kTimes257));
}

// Eight pixels at d and s, their weights picked from `wb` by to_lo and to_hi.
__attribute__((target("avx2"))) inline void blend8_avx2(std::uint8_t* d, const std::uint8_t* s, __m256i wb,
                                                        __m256i to_lo, __m256i to_hi) {
    const __m256i bias = _mm256_set1_epi8(-128);
    // (w, w) becomes (255 - w, w); the fourth byte's (0, 0) becomes (255, 0).
    const __m256i complement = _mm256_set1_epi16(0x00FF);
    const __m256i w_lo = _mm256_xor_si256(_mm256_shuffle_epi8(wb, to_lo), complement);
    const __m256i w_hi = _mm256_xor_si256(_mm256_shuffle_epi8(wb, to_hi), complement);
    const __m256i dv = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(d)), bias);
    const __m256i sv = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)), bias);
    const __m256i lo = mix_pairs_avx2(_mm256_unpacklo_epi8(dv, sv), w_lo);
    const __m256i hi = mix_pairs_avx2(_mm256_unpackhi_epi8(dv, sv), w_hi);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_packus_epi16(lo, hi));
}

__attribute__((target("avx2"))) void blend_row_avx2(std::uint8_t* __restrict d, const std::uint8_t* __restrict s,
                                                    const std::uint8_t* __restrict m, int count) {
    static constexpr Spread2 spreads[2][2] = {{spread2(0, 0), spread2(0, 1)}, {spread2(1, 0), spread2(1, 1)}};
    const __m256i a_lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&spreads[0][0]));
    const __m256i a_hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&spreads[0][1]));
    const __m256i b_lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&spreads[1][0]));
    const __m256i b_hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&spreads[1][1]));
    const std::uint8_t* const end = m + count;
    for (; end - m >= 16; m += 16, d += 64, s += 64) {
        std::uint64_t first, second;
        std::memcpy(&first, m, sizeof first);
        std::memcpy(&second, m + 8, sizeof second);
        if ((first | second) == 0) continue;
        const __m256i wb = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(m)));
        blend8_avx2(d, s, wb, a_lo, a_hi);
        blend8_avx2(d + 32, s + 32, wb, b_lo, b_hi);
    }
    // The tail runs legacy SSE code, which the upper halves of the wide
    // registers would slow down (and all such code after it) if left dirty.
    _mm256_zeroupper();
    blend_row_ssse3(d, s, m, static_cast<int>(end - m));
}

struct Spread4 {
    Spread quarter[4];
};
constexpr Spread4 spread4(int half) {
    return {{spread(2 * half), spread(4 + 2 * half), spread(8 + 2 * half), spread(12 + 2 * half)}};
}

__attribute__((target("avx512bw"))) inline __m512i mix_pairs_avx512(__m512i pixels, __m512i weights) {
    const __m512i v1 = _mm512_add_epi16(_mm512_maddubs_epi16(weights, pixels), _mm512_set1_epi16(kSumPlusOne));
    return _mm512_mulhi_epu16(v1, _mm512_set1_epi16(kTimes257));
}

__attribute__((target("avx512bw"))) void blend_row_avx512(std::uint8_t* __restrict d, const std::uint8_t* __restrict s,
                                                          const std::uint8_t* __restrict m, int count) {
    static constexpr Spread4 lo_spread = spread4(0), hi_spread = spread4(1);
    const __m512i to_lo = _mm512_loadu_si512(&lo_spread);
    const __m512i to_hi = _mm512_loadu_si512(&hi_spread);
    const __m512i bias = _mm512_set1_epi8(-128);
    const __m512i complement = _mm512_set1_epi16(0x00FF);
    int x = 0;
    for (; x + 16 <= count; x += 16) {
        const __m128i weights = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + x));
        if (_mm_testz_si128(weights, weights)) continue;
        // The masked form, since the plain one trips a false warning of GCC.
        const __m512i wb = _mm512_maskz_broadcast_i32x4(0xFFFF, weights);
        const __m512i w_lo = _mm512_xor_si512(_mm512_shuffle_epi8(wb, to_lo), complement);
        const __m512i w_hi = _mm512_xor_si512(_mm512_shuffle_epi8(wb, to_hi), complement);
        const __m512i dv = _mm512_xor_si512(_mm512_loadu_si512(d + 4 * x), bias);
        const __m512i sv = _mm512_xor_si512(_mm512_loadu_si512(s + 4 * x), bias);
        const __m512i lo = mix_pairs_avx512(_mm512_unpacklo_epi8(dv, sv), w_lo);
        const __m512i hi = mix_pairs_avx512(_mm512_unpackhi_epi8(dv, sv), w_hi);
        _mm512_storeu_si512(d + 4 * x, _mm512_packus_epi16(lo, hi));
    }
    blend_row_avx2(d + 4 * x, s + 4 * x, m + x, count - x);
}
#endif

}  // namespace

void add_x86_kernels(std::vector<Kernel>& kernels) {
    using platform::cpu::Level;
    const auto runs = [](Level l) { return static_cast<int>(platform::cpu::detected()) >= static_cast<int>(l); };
#if defined(__SSE2__)
    if (runs(Level::SSE2)) kernels.push_back({"sse2", Level::SSE2, blend_row_sse2});
#endif
#if QUORVALE_BLEND_WIDE
    if (runs(Level::SSSE3)) kernels.push_back({"ssse3", Level::SSSE3, blend_row_ssse3});
    if (runs(Level::AVX2)) kernels.push_back({"avx2", Level::AVX2, blend_row_avx2});
    if (runs(Level::AVX512)) kernels.push_back({"avx512bw", Level::AVX512, blend_row_avx512});
#endif
    (void)runs;
    (void)kernels;
}

}  // namespace render::blend_rows
