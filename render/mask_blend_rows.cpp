#include "render/mask_blend_rows.hpp"

#include <cstring>

#include "render/mask_blend.hpp"
#include "render/mask_blend_rows_vector.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Wider paths for processors that have them, chosen when the program runs.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUORVALE_BLEND_AVX2 1
#include <immintrin.h>
#else
#define QUORVALE_BLEND_AVX2 0
#endif

namespace render::blend_rows {
namespace {

inline std::uint8_t mix(unsigned d, unsigned s, unsigned w) {
    return static_cast<std::uint8_t>(div255(d * (255 - w) + s * w));
}

#if defined(__SSE2__)
// Eight 16-bit lanes: (d * (255 - w) + s * w) / 255. Every product and the sum
// stay below 65536, so the low half of each multiply is the whole product.
inline __m128i mix8(__m128i d, __m128i s, __m128i w) {
    const __m128i v = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), w)), _mm_mullo_epi16(s, w));
    return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}
#endif

void blend_pixels_plain(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* m, int from, int to) {
    for (int x = from; x < to; ++x) {
        const unsigned w = m[x];
        if (w == 0) continue;
        for (int i = 0; i < 3; ++i) d[4 * x + i] = mix(d[4 * x + i], s[4 * x + i], w);
    }
}

// The vector paths blend whole groups of pixels. A weight of 0 gives the
// destination byte back exactly, so blending the fourth byte with weight 0,
// and pixels of weight 0 along with their neighbours, writes the very values
// the pixel-by-pixel rule leaves in place. A group whose weights are all 0
// (the clear surroundings of a character) costs one test.
#if defined(__SSE2__)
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
    blend_pixels_plain(d, s, m, x, count);
}
#endif

#if QUORVALE_BLEND_AVX2
__attribute__((target("avx2"))) inline __m256i mix16(__m256i d, __m256i s, __m256i w) {
    const __m256i v =
        _mm256_add_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), w)), _mm256_mullo_epi16(s, w));
    return _mm256_srli_epi16(_mm256_mulhi_epu16(v, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Sixteen 16-bit lanes: the four bytes of four pixels, widened in order.
__attribute__((target("avx2"))) inline __m256i widen(const std::uint8_t* p) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

__attribute__((target("avx2"))) void blend_row_avx2(std::uint8_t* __restrict d, const std::uint8_t* __restrict s,
                                                    const std::uint8_t* __restrict m, int count) {
    // Each pixel's weight repeated over its three colour bytes, 0 for the fourth.
    const __m128i spread = _mm_setr_epi8(0, 0, 0, -128, 1, 1, 1, -128, 2, 2, 2, -128, 3, 3, 3, -128);
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        std::uint64_t weights;
        std::memcpy(&weights, m + x, sizeof weights);
        if (weights == 0) continue;
        const __m128i wb = _mm_cvtsi64_si128(static_cast<long long>(weights));
        const __m256i w_lo = _mm256_cvtepu8_epi16(_mm_shuffle_epi8(wb, spread));
        const __m256i w_hi = _mm256_cvtepu8_epi16(_mm_shuffle_epi8(_mm_srli_si128(wb, 4), spread));
        const __m256i lo = mix16(widen(d + 4 * x), widen(s + 4 * x), w_lo);
        const __m256i hi = mix16(widen(d + 4 * x + 16), widen(s + 4 * x + 16), w_hi);
        // The pack works within 128-bit halves; the permute puts the four
        // 64-bit quarters back in pixel order.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 4 * x), packed);
    }
    blend_row_sse2(d + 4 * x, s + 4 * x, m + x, count - x);
}

__attribute__((target("avx512bw"))) inline __m512i mix32(__m512i d, __m512i s, __m512i w) {
    const __m512i v =
        _mm512_add_epi16(_mm512_mullo_epi16(d, _mm512_sub_epi16(_mm512_set1_epi16(255), w)), _mm512_mullo_epi16(s, w));
    return _mm512_srli_epi16(_mm512_mulhi_epu16(v, _mm512_set1_epi16(static_cast<short>(0x8081))), 7);
}

__attribute__((target("avx512bw"))) void blend_row_avx512(std::uint8_t* __restrict d, const std::uint8_t* __restrict s,
                                                          const std::uint8_t* __restrict m, int count) {
    // Sixteen pixels at a time, widened to 16 bits within each 128-bit
    // quarter (low and high halves of each quarter), so that the pack puts
    // them back in order by itself. The weights are laid out the same way:
    // the sixteen weights in every quarter, each quarter picking its own four
    // pixels' weights over their three colour bytes, 0 for the fourth.
    const __m512i spread = _mm512_set_epi8(-128, 15, 15, 15, -128, 14, 14, 14, -128, 13, 13, 13, -128, 12, 12, 12,  //
                                           -128, 11, 11, 11, -128, 10, 10, 10, -128, 9, 9, 9, -128, 8, 8, 8,        //
                                           -128, 7, 7, 7, -128, 6, 6, 6, -128, 5, 5, 5, -128, 4, 4, 4,              //
                                           -128, 3, 3, 3, -128, 2, 2, 2, -128, 1, 1, 1, -128, 0, 0, 0);
    const __m512i zero = _mm512_setzero_si512();
    int x = 0;
    for (; x + 16 <= count; x += 16) {
        const __m128i wb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + x));
        if (_mm_testz_si128(wb, wb)) continue;
        const __m512i w = _mm512_shuffle_epi8(_mm512_maskz_broadcast_i32x4(0xFFFF, wb), spread);
        const __m512i dv = _mm512_loadu_si512(d + 4 * x);
        const __m512i sv = _mm512_loadu_si512(s + 4 * x);
        const __m512i lo =
            mix32(_mm512_unpacklo_epi8(dv, zero), _mm512_unpacklo_epi8(sv, zero), _mm512_unpacklo_epi8(w, zero));
        const __m512i hi =
            mix32(_mm512_unpackhi_epi8(dv, zero), _mm512_unpackhi_epi8(sv, zero), _mm512_unpackhi_epi8(w, zero));
        _mm512_storeu_si512(d + 4 * x, _mm512_packus_epi16(lo, hi));
    }
    blend_row_avx2(d + 4 * x, s + 4 * x, m + x, count - x);
}
#endif

void blend_row_plain(std::uint8_t* __restrict d, const std::uint8_t* __restrict s, const std::uint8_t* __restrict m,
                     int count) {
    blend_pixels_plain(d, s, m, 0, count);
}

}  // namespace

const std::vector<Kernel>& kernels() {
    static const std::vector<Kernel> available = [] {
        using platform::cpu::Level;
        std::vector<Kernel> k{{"plain", Level::Scalar, blend_row_plain}};
        const auto runs = [](Level l) { return static_cast<int>(platform::cpu::detected()) >= static_cast<int>(l); };
        // The portable vector loop: the browser's, where the processor's own
        // paths do not exist; on the desktop it stands below them.
#if defined(__wasm_simd128__)
        k.push_back({"vector128", Level::Scalar, blend_row_vector128});
#else
        if (runs(Level::SSE2)) k.push_back({"vector128", Level::SSE2, blend_row_vector128});
#endif
#if defined(__SSE2__)
        if (runs(Level::SSE2)) k.push_back({"sse2", Level::SSE2, blend_row_sse2});
#endif
#if QUORVALE_BLEND_AVX2
        if (runs(Level::AVX2)) k.push_back({"avx2", Level::AVX2, blend_row_avx2});
        if (runs(Level::AVX512)) k.push_back({"avx512bw", Level::AVX512, blend_row_avx512});
#endif
        (void)runs;
        return k;
    }();
    return available;
}

RowBlender chosen_kernel() {
    RowBlender best = blend_row_plain;
    for (const Kernel& k : kernels())
        if (platform::cpu::allows(k.needs)) best = k.blend;
    return best;
}

void blend_in_order(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* m, int count) {
    for (int x = 0; x < count; ++x) {
        const unsigned w = m[x];
        if (w == 0) continue;
        std::uint8_t* dp = d + 4 * x;
        const std::uint8_t* sp = s + 4 * x;
        dp[2] = mix(dp[2], sp[2], w);
        dp[1] = mix(dp[1], sp[1], w);
        dp[0] = mix(dp[0], sp[0], w);
    }
}

}  // namespace render::blend_rows
