#pragma once
// Turning rows of bitmap pixels into surface pixels (0x00RRGGBB, four bytes
// each), a whole row at a time. Internal to the platform layer. `out` is
// written byte-wise, so it may be any pixel storage; callers keep the
// ranges inside their rows.
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

void rgb24_to_xrgb(const std::uint8_t* s, int n, std::uint8_t* out);
void xrgb32_to_xrgb(const std::uint8_t* s, int n, std::uint8_t* out);
void indexed_to_xrgb(const std::uint8_t* s, int n, const std::array<std::uint32_t, 256>& palette, std::uint8_t* out);

// `count` pixels of three bytes at the start of `p` become pixels of four
// bytes in the same memory, which must hold 4 * count bytes.
void widen_rgb24_in_place(std::uint8_t* p, std::size_t count);

}  // namespace platform
