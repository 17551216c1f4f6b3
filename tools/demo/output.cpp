/*
 * Converts a canvas row by row into a platform image and hands it to the matching writer. Colours
 * and alpha can go to separate files or together into one.
 */
#include "tools/demo/output.hpp"

#include "platform/pictures/bmp_write.hpp"
#include "platform/pictures/png_write.hpp"

namespace demo {

void save_picture(const Canvas& c, const std::string& path) {
    platform::Surface s(c.w, c.h);
    for (int y = 0; y < c.h; ++y) {
        const std::uint32_t* src = c.row(y);
        std::uint32_t* dst = s.scanline(y);
        // Alpha is dropped, not applied: a half-transparent pixel keeps its full colour here.
        for (int x = 0; x < c.w; ++x) dst[x] = src[x] & 0xFFFFFFu;
    }
    platform::write_bmp24(path, s);
}

void save_mask(const Canvas& c, const std::string& path) {
    platform::Bitmap b(c.w, c.h, platform::PixelFormat::Indexed8);
    // Each index shows as the grey of the same value, for example 128 as 0x808080.
    for (int i = 0; i < 256; ++i) b.palette()[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i * 0x010101);
    for (int y = 0; y < c.h; ++y) {
        const std::uint32_t* src = c.row(y);
        std::uint8_t* dst = b.scanline(y);
        for (int x = 0; x < c.w; ++x) dst[x] = static_cast<std::uint8_t>(src[x] >> 24);
    }
    platform::write_bmp(path, b);
}

void save_png(const Canvas& c, const std::string& path) {
    platform::PngImage png;
    png.width = c.w;
    png.height = c.h;
    // In PNG, colour type 6 is truecolour with alpha, so four bytes per pixel follow.
    png.color_type = 6;
    png.pixels.reserve(static_cast<std::size_t>(c.w) * static_cast<std::size_t>(c.h) * 4);
    for (int y = 0; y < c.h; ++y) {
        const std::uint32_t* src = c.row(y);
        for (int x = 0; x < c.w; ++x) {
            const std::uint32_t p = src[x];
            // PNG wants the order R, G, B, A, while the canvas value holds alpha in its top byte.
            png.pixels.insert(png.pixels.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                                 static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
        }
    }
    platform::write_png(path, png);
}

}  // namespace demo
