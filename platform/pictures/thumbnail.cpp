// Shrinking by a box filter: every source pixel counts towards exactly one
// thumbnail pixel, so thin lines and text stay visible as shades.
#include "platform/pictures/thumbnail.hpp"

#include <algorithm>
#include <cstdint>

namespace platform {

Surface thumbnail(const Surface& source, int width, int height) {
    if (source.empty() || width <= 0 || height <= 0) return Surface();
    Surface out(width, height);
    for (int ty = 0; ty < height; ++ty) {
        // The source rows and columns this pixel stands for: at least one.
        const int y0 = ty * source.height() / height;
        const int y1 = std::max(y0 + 1, (ty + 1) * source.height() / height);
        std::uint32_t* row = out.scanline(ty);
        for (int tx = 0; tx < width; ++tx) {
            const int x0 = tx * source.width() / width;
            const int x1 = std::max(x0 + 1, (tx + 1) * source.width() / width);
            std::uint64_t r = 0, g = 0, b = 0;
            for (int y = y0; y < y1; ++y) {
                const std::uint32_t* src = source.scanline(y);
                for (int x = x0; x < x1; ++x) {
                    r += (src[x] >> 16) & 0xFF;
                    g += (src[x] >> 8) & 0xFF;
                    b += src[x] & 0xFF;
                }
            }
            const std::uint64_t n = static_cast<std::uint64_t>(y1 - y0) * static_cast<std::uint64_t>(x1 - x0);
            row[tx] = static_cast<std::uint32_t>((r + n / 2) / n << 16 | (g + n / 2) / n << 8 | (b + n / 2) / n);
        }
    }
    return out;
}

}  // namespace platform
