// Three-byte pixels become four-byte ones in blocks where the processor
// allows, word by word near the ends of a row and byte by byte at its very
// end: every width must give each pixel exactly, wherever the row starts.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/pictures/bitmap.hpp"
#include "platform/pictures/surface.hpp"

namespace {

using platform::Bitmap;
using platform::PixelFormat;

Bitmap noise(int w, int h, unsigned seed) {
    Bitmap b(w, h, PixelFormat::Rgb24);
    std::uint32_t state = seed;
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < b.row_bytes(); ++i) {
            state = state * 1664525u + 1013904223u;
            b.scanline(y)[i] = static_cast<std::uint8_t>(state >> 24);
        }
    return b;
}

std::uint32_t stored(const Bitmap& b, int x, int y) {
    const std::uint8_t* p = b.scanline(y) + 3 * x;
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16;
}

TEST(PixelConvert, EveryWidthGivesEachPixel) {
    for (int w = 1; w <= 40; ++w) {
        for (int h : {1, 3}) {
            SCOPED_TRACE(testing::Message() << w << "x" << h);
            const Bitmap original = noise(w, h, static_cast<unsigned>(w * 7 + h));

            Bitmap widened = original;
            widened.set_format(PixelFormat::Xrgb32);
            platform::Surface surface;
            surface.assign(original);
            // Drawn 5 columns to the left: each row is read from column 5 on.
            platform::Surface shifted(w, h);
            shifted.canvas().draw(-5, 0, original);
            shifted.release_canvas();

            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t want = stored(original, x, y);
                    ASSERT_EQ(widened.pixel(x, y), want) << "widened, " << x << "," << y;
                    ASSERT_EQ(widened.scanline(y)[4 * x + 3], 0) << "fourth byte, " << x << "," << y;
                    ASSERT_EQ(surface.scanline(y)[x], want) << "surface, " << x << "," << y;
                    if (x + 5 < w) {
                        ASSERT_EQ(shifted.scanline(y)[x], stored(original, x + 5, y)) << "drawn, " << x << "," << y;
                    }
                }
        }
    }
}

}  // namespace
