/*
 * Turns a line of UTF-8 text into a coverage plane: it is converted to Shift-JIS, drawn enlarged
 * on a scratch Surface, averaged down and clipped to the picture. Measuring and drawing share
 * font_for, so a caller can place text by its measured width.
 */
#include "tools/demo/typeset.hpp"

#include <algorithm>

#include "platform/pictures/surface.hpp"
#include "platform/text/text.hpp"

namespace demo {

namespace {

constexpr int kScale = 3;

platform::Font font_for(int height, bool bold) {
    platform::Font f;  // the form's proportional gothic
    f.height_px = height * kScale;
    f.bold = bold;
    f.color = 0xFFFFFF;
    return f;
}

}  // namespace

int text_width(const std::string& utf8, int height, bool bold) {
    const platform::Sjis sjis = platform::to_sjis(utf8);
    // Rounds up, so a partly used last pixel counts: 100 enlarged pixels give 34.
    return (platform::text_width(sjis, font_for(height, bold)) + kScale - 1) / kScale;
}

Plane cover_text(const std::string& utf8, int x, int y, int height, bool bold, int picture_w, int picture_h) {
    const platform::Sjis sjis = platform::to_sjis(utf8);
    const platform::Font f = font_for(height, bold);
    const int big_w = platform::text_width(sjis, f);
    const int big_h = platform::text_height(f);
    const int w = (big_w + kScale - 1) / kScale, h = (big_h + kScale - 1) / kScale;
    if (w <= 0 || h <= 0) return {};
    // Sized in whole blocks, so the sampling below stays inside the surface.
    platform::Surface big(w * kScale, h * kScale);
    platform::draw_text(big, 0, 0, sjis, f);
    Plane out(x, y, w, h);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            int lit = 0;
            for (int sy = 0; sy < kScale; ++sy) {
                const std::uint32_t* src = big.scanline(py * kScale + sy) + px * kScale;
                // The text is white, so one colour channel is enough to tell how lit a pixel is.
                for (int sx = 0; sx < kScale; ++sx) lit += static_cast<int>(src[sx] & 0xFF);
            }
            out.v[static_cast<std::size_t>(py) * w + px] = static_cast<std::uint8_t>(lit / (kScale * kScale));
        }
    // Clip to the picture.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(picture_w, x + w), y1 = std::min(picture_h, y + h);
    if (x0 >= x1 || y0 >= y1) return {};
    Plane clipped(x0, y0, x1 - x0, y1 - y0);
    // row() takes picture coordinates. With x = -5, x0 is 0 and the first five columns are
    // skipped.
    for (int py = y0; py < y1; ++py) std::copy_n(out.row(py) + (x0 - x), x1 - x0, clipped.row(py));
    return clipped;
}

}  // namespace demo
