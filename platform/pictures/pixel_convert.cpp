#include "platform/pictures/pixel_convert.hpp"

#include <cstring>

#include "platform/cpu.hpp"
#include "platform/wide_paths.hpp"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUORVALE_CONVERT_SSSE3 1
#else
#define QUORVALE_CONVERT_SSSE3 0
#endif

namespace platform {

namespace {

inline void put(std::uint8_t* out, std::size_t i, std::uint32_t v) { std::memcpy(out + 4 * i, &v, sizeof v); }

inline std::uint32_t rgb_bytes(const std::uint8_t* s) {
    return static_cast<std::uint32_t>(s[0]) | static_cast<std::uint32_t>(s[1]) << 8 |
           static_cast<std::uint32_t>(s[2]) << 16;
}

// Four bytes read for three: the fourth belongs to the next pixel and is
// masked off. Callers make sure it lies inside what they may read.
inline std::uint32_t rgb_word(const std::uint8_t* s) {
    std::uint32_t v;
    std::memcpy(&v, s, sizeof v);
    return v & 0xFFFFFFu;
}

#if QUORVALE_CONVERT_SSSE3
bool has_ssse3() { return cpu::allows(cpu::Level::SSSE3); }

// Four pixels of three bytes (the first twelve of sixteen) to four of four.
__attribute__((target("ssse3"))) inline __m128i spread4(__m128i v) {
    const __m128i order = _mm_setr_epi8(0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128);
    return _mm_shuffle_epi8(v, order);
}

// Pixels [0, n) with n a multiple of 4; reads 16 bytes from 3 * i for every
// fourth i, so callers leave 4 readable bytes after the last pixel.
__attribute__((target("ssse3"))) void rgb24_blocks(const std::uint8_t* s, std::size_t n, std::uint8_t* out) {
    for (std::size_t i = 0; i < n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i), spread4(v));
    }
}

// As rgb24_blocks over one buffer, from the last block to the first: a
// block is read whole before it is written, its new place starts no lower
// than its old one, and the old places of the blocks above, which it reads
// into, lie below their new ones.
__attribute__((target("ssse3"))) void rgb24_blocks_down(std::uint8_t* p, std::size_t n) {
    for (std::size_t i = n; i >= 4;) {
        i -= 4;
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 3 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4 * i), spread4(v));
    }
}
#endif

}  // namespace

void rgb24_to_xrgb(const std::uint8_t* s, int n, std::uint8_t* out) {
    if (n <= 0) return;
    const auto count = static_cast<std::size_t>(n);
    std::size_t i = 0;
#if QUORVALE_CONVERT_SSSE3
    // The blocks stop where the last one would read past the row.
    if (has_ssse3() && count >= 6) {
        i = (count - 2) / 4 * 4;
        rgb24_blocks(s, i, out);
    }
#endif
    for (; i + 1 < count; ++i) put(out, i, rgb_word(s + 3 * i));
    put(out, count - 1, rgb_bytes(s + 3 * (count - 1)));
}

namespace {

// Every frame's background passes here: plainly written for the compiler to
// vectorize, built also for wider vectors (platform/wide_paths.hpp).
QUORVALE_ALWAYS_INLINE inline void xrgb32_rows(const std::uint8_t* s, int n, std::uint8_t* out) {
    for (int i = 0; i < n; ++i) {
        std::uint32_t v;
        std::memcpy(&v, s + 4 * i, sizeof v);
        put(out, static_cast<std::size_t>(i), v & 0xFFFFFFu);
    }
}
QUORVALE_WIDE_PATHS(xrgb32_rows, (const std::uint8_t* s, int n, std::uint8_t* out), (s, n, out))

}  // namespace

void xrgb32_to_xrgb(const std::uint8_t* s, int n, std::uint8_t* out) { xrgb32_rows_dispatch(s, n, out); }

void indexed_to_xrgb(const std::uint8_t* s, int n, const std::array<std::uint32_t, 256>& palette, std::uint8_t* out) {
    for (int i = 0; i < n; ++i) put(out, static_cast<std::size_t>(i), palette[s[i]] & 0xFFFFFFu);
}

void widen_rgb24_in_place(std::uint8_t* p, std::size_t count) {
    if (count == 0) return;
    // From the last pixel to the first: each is read before anything is
    // written over it (pixel i moves from 3 * i to 4 * i). The last one is
    // read byte by byte, there being nothing after it; the few above the
    // blocks word by word.
    std::size_t blocks = 0;
#if QUORVALE_CONVERT_SSSE3
    if (has_ssse3() && count >= 6) blocks = (count - 2) / 4 * 4;
#endif
    put(p, count - 1, rgb_bytes(p + 3 * (count - 1)));
    for (std::size_t i = count - 1; i-- > blocks;) put(p, i, rgb_word(p + 3 * i));
#if QUORVALE_CONVERT_SSSE3
    if (blocks > 0) rgb24_blocks_down(p, blocks);
#endif
}

}  // namespace platform
