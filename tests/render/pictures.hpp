#pragma once
// Small pictures made in the tests, and exact pixel comparisons.
#include <cstdint>
#include <functional>

#include "platform/pictures/bitmap.hpp"
#include "platform/pictures/surface.hpp"

namespace render_test {

// An Xrgb32 bitmap whose pixel (x, y) holds colour(x, y) in its three colour
// bytes and `fourth` in byte 3.
inline platform::Bitmap xrgb(int w, int h, const std::function<std::uint32_t(int, int)>& colour,
                             std::uint8_t fourth = 0) {
    platform::Bitmap b(w, h, platform::PixelFormat::Xrgb32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = colour(x, y);
            std::uint8_t* p = b.scanline(y) + 4 * x;
            p[0] = static_cast<std::uint8_t>(c);
            p[1] = static_cast<std::uint8_t>(c >> 8);
            p[2] = static_cast<std::uint8_t>(c >> 16);
            p[3] = fourth;
        }
    return b;
}

// An 8-bit mask whose stored value at (x, y) is weight(x, y).
inline platform::Bitmap mask8(int w, int h, const std::function<int(int, int)>& weight) {
    platform::Bitmap b(w, h, platform::PixelFormat::Indexed8);
    for (int i = 0; i < 256; ++i) b.palette()[static_cast<std::size_t>(i)] = 0x010101u * static_cast<std::uint32_t>(i);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.scanline(y)[x] = static_cast<std::uint8_t>(weight(x, y));
    return b;
}

inline platform::Surface surface(int w, int h, const std::function<std::uint32_t(int, int)>& colour) {
    platform::Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.set_pixel(x, y, colour(x, y));
    return s;
}

inline platform::Surface solid(int w, int h, std::uint32_t colour) {
    return surface(w, h, [colour](int, int) { return colour; });
}

}  // namespace render_test
