// Drawing Shift-JIS text into a surface with the glyphs of the font cache.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pictures/surface.hpp"
#include "platform/text/font_cache.hpp"
#include "platform/text/text.hpp"
#include "platform/text/utf8.hpp"

namespace platform {
namespace {

std::u32string utf8_code_points(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t length = 0;
        const char32_t c = decode_utf8(std::string_view(utf8).substr(i), length);
        // A byte of anything but UTF-8 is skipped alone.
        if (length == 0) {
            ++i;
            continue;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

std::u32string code_points(SjisView sjis) { return utf8_code_points(sjis_to_utf8(whole_characters(sjis.bytes()))); }

int advance_of(LoadedFont& font, const std::u32string& text) {
    int width = 0;
    for (char32_t cp : text) width += font.advance(cp);
    return width;
}

void fill(Surface& target, const Rect& area, std::uint32_t color) {
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint32_t* row = target.scanline(y);
        std::fill(row + area.left, row + area.right, color);
    }
}

}  // namespace

void draw_text(Surface& target, int x, int y, SjisView sjis, const Font& font, const std::uint32_t* background) {
    draw_text_clipped(target, x, y, sjis, font, target.rect(), background);
}

namespace {

void draw_code_points(Surface& target, int x, int y, const std::u32string& text, const Font& font, const Rect& clip,
                      const std::uint32_t* background) {
    // No text reaches that far; refusing it keeps the cell arithmetic from
    // overflowing.
    constexpr int kFar = 1 << 28;
    if (x <= -kFar || x >= kFar || y <= -kFar || y >= kFar) return;
    if (text.empty()) return;
    std::lock_guard lock(font_cache_mutex());
    LoadedFont& face = loaded_font(font);

    // Over a solid brush, ink is kept inside the text's cell as well, so
    // that drawing the same text again covers every pixel the last one
    // left. Without one, a glyph keeps the ink that reaches below the
    // font's descent (the underscore of some fonts) or past its advance.
    const Rect cell = Rect::of_size(x, y, advance_of(face, text), face.height());
    const Rect area = (background != nullptr ? cell.intersect(clip) : Rect(clip)).intersect(target.rect());
    if (area.empty()) return;
    if (background != nullptr) fill(target, area, *background);

    const std::uint32_t color = font.color & 0xFFFFFF;
    int pen = x;
    for (char32_t cp : text) {
        const Glyph& glyph = face.glyph(cp);
        for (const Glyph::Span& span : glyph.spans) {
            const int row = y + span.y;
            if (row < area.top || row >= area.bottom) continue;
            const int x0 = std::max(pen + span.x0, area.left);
            const int x1 = std::min(pen + span.x1, area.right);
            if (x0 >= x1) continue;
            std::uint32_t* line = target.scanline(row);
            std::fill(line + x0, line + x1, color);
        }
        pen += glyph.advance;
    }
}

}  // namespace

void draw_text_clipped(Surface& target, int x, int y, SjisView sjis, const Font& font, const Rect& clip,
                       const std::uint32_t* background) {
    draw_code_points(target, x, y, code_points(sjis), font, clip, background);
}

void draw_utf8(Surface& target, int x, int y, std::string_view utf8, const Font& font) {
    draw_code_points(target, x, y, utf8_code_points(utf8), font, target.rect(), nullptr);
}

int utf8_width(std::string_view utf8, const Font& font) {
    const std::u32string text = utf8_code_points(utf8);
    std::lock_guard lock(font_cache_mutex());
    return advance_of(loaded_font(font), text);
}

std::u32string characters_missing(std::string_view utf8, const Font& font) {
    const std::u32string text = utf8_code_points(utf8);
    std::lock_guard lock(font_cache_mutex());
    LoadedFont& face = loaded_font(font);
    std::u32string missing;
    for (char32_t cp : text)
        if (!face.has(cp) && missing.find(cp) == std::u32string::npos) missing.push_back(cp);
    return missing;
}

int text_width(SjisView sjis, const Font& font) {
    const std::u32string text = code_points(sjis);
    std::lock_guard lock(font_cache_mutex());
    return advance_of(loaded_font(font), text);
}

int text_height(const Font& font) {
    std::lock_guard lock(font_cache_mutex());
    return loaded_font(font).height();
}

}  // namespace platform
