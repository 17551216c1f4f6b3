// The glyphs drawn with FreeType are the glyphs SDL_ttf drew before, as the
// game took them from it (TTF_GlyphMetrics32's advance, the ink of
// TTF_RenderGlyph32_Solid's picture, the cell of TTF_FontHeight and
// TTF_FontAscent): for both fonts, at every size and style the game and its
// tools draw text in, for every character a story can hold and every
// character of the interface's own texts.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/font_cache.hpp"
#include "platform/text/text.hpp"
#include "platform/text/utf8.hpp"

namespace {

using platform::Glyph;
using platform::LoadedFont;

bool same_spans(const std::vector<Glyph::Span>& a, const std::vector<Glyph::Span>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Glyph::Span& x, const Glyph::Span& y) {
        return x.y == y.y && x.x0 == y.x0 && x.x1 == y.x1;
    });
}

std::string describe(const Glyph& g) {
    std::ostringstream out;
    out << "advance " << g.advance << ", spans";
    for (const Glyph::Span& s : g.spans) out << " (" << s.y << ": " << s.x0 << "-" << s.x1 << ")";
    return out.str();
}

// The old way: the font opened and set as the game set it, each glyph
// rendered alone and its picture read back into runs relative to the pen and
// the top of the cell.
struct TtfFont {
    TTF_Font* font;
    TtfFont(const std::string& file, int point_size, bool bold) : font(TTF_OpenFont(file.c_str(), point_size)) {
        if (font == nullptr) return;
        TTF_SetFontKerning(font, 0);
        TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        TTF_SetFontHinting(font, TTF_HINTING_MONO);
    }
    ~TtfFont() {
        if (font != nullptr) TTF_CloseFont(font);
    }

    Glyph glyph(char32_t code_point) const {
        Glyph glyph;
        int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, code_point, &min_x, &max_x, &min_y, &max_y, &advance) == 0)
            glyph.advance = std::max(0, advance);
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* image = TTF_RenderGlyph32_Solid(font, code_point, white);
        if (image == nullptr) return glyph;
        const int x_start = std::max(0, -min_x);
        const int y_start = std::max(0, max_y - TTF_FontAscent(font));
        SDL_LockSurface(image);
        for (int sy = 0; sy < image->h; ++sy) {
            const auto* row =
                static_cast<const std::uint8_t*>(image->pixels) + static_cast<std::ptrdiff_t>(sy) * image->pitch;
            int sx = 0;
            while (sx < image->w) {
                if (row[sx] == 0) {
                    ++sx;
                    continue;
                }
                const int begin = sx;
                while (sx < image->w && row[sx] != 0) ++sx;
                glyph.spans.push_back({sy - y_start, begin - x_start, sx - x_start});
            }
        }
        SDL_UnlockSurface(image);
        SDL_FreeSurface(image);
        return glyph;
    }
};

// What CP932 decodes to (every single byte and every lead and trail byte
// pair, U+FFFD for what does not decode), and every character of the
// interface's own texts, as written in the sources.
std::vector<char32_t> repertoire() {
    std::set<char32_t> points;
    const auto add_utf8 = [&](std::string_view utf8) {
        for (std::size_t i = 0; i < utf8.size();) {
            std::size_t length = 0;
            const char32_t c = platform::decode_utf8(utf8.substr(i), length);
            if (length == 0) {
                ++i;
                continue;
            }
            points.insert(c);
            i += length;
        }
    };
    for (int b = 0; b < 0x100; ++b) add_utf8(platform::sjis_to_utf8(std::string(1, static_cast<char>(b))));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead < 0xE0) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            add_utf8(platform::sjis_to_utf8(std::string_view(pair, 2)));
        }
    }
    namespace fs = std::filesystem;
    for (const char* dir :
         {"app", "comfort", "diagnosis", "form", "platform", "render", "scenario", "tools", "writer"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(QUORVALE_SOURCE_DIR) / dir)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".hpp") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            add_utf8(std::string(std::istreambuf_iterator<char>(in), {}));
        }
    }
    return {points.begin(), points.end()};
}

std::string font_file(const char* family) {
    std::string file = platform::known_font_file(family);
    return file.empty() ? platform::find_font_file(family) : file;
}

struct Variant {
    const char* family;
    int point_size;  // the em in pixels, as the font cache opens it
    bool bold;
    const char* used_by;
};

// Every font the game and its tools open (Unifont snaps to its 16-pixel
// grid; the demo's pictures and the checker's new story are drawn three
// times larger than they show).
const Variant kVariants[] = {
    {"Unifont-JP", 16, true, "the message"},
    {"Unifont-JP", 16, false, "the help page"},
    {"Unifont-JP", 32, true, "the message in large type"},
    {"IPAPGothic", 12, false, "the form's labels, the slot grid's lines"},
    {"IPAPGothic", 12, true, "the slot grid's labels"},
    {"IPAPGothic", 14, false, "the hints of the slot grid and the settings"},
    {"IPAPGothic", 16, false, "the error dialog"},
    {"IPAPGothic", 16, true, "the error dialog's title"},
    {"IPAPGothic", 18, true, "the settings' rows"},
    {"IPAPGothic", 20, true, "the slot grid's title, the confirmation"},
    {"IPAPGothic", 22, true, "the settings' title"},
    {"IPAPGothic", 24, true, "the choice box"},
    {"IPAPGothic", 27, true, "the place menu's labels"},
    {"IPAPGothic", 42, false, "the pictures of the demo and the new story"},
    {"IPAPGothic", 42, true, "the pictures of the demo and the new story"},
    {"IPAPGothic", 45, true, "the demo's pictures"},
    {"IPAPGothic", 48, true, "the demo's pictures"},
    {"IPAPGothic", 72, true, "the demo's pictures"},
    {"IPAPGothic", 84, true, "the demo's pictures"},
    {"IPAPGothic", 120, true, "the demo's pictures"},
};

TEST(GlyphParity, FreeTypeDrawsWhatSdlTtfDrew) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const std::vector<char32_t> points = repertoire();
    ASSERT_GT(points.size(), 7000u);
    for (const Variant& v : kVariants) {
        const std::string file = font_file(v.family);
        ASSERT_FALSE(file.empty()) << v.family;
        SCOPED_TRACE(std::string(v.family) + " " + std::to_string(v.point_size) + (v.bold ? " bold" : "") + ", " +
                     v.used_by);
        const TtfFont old(file, v.point_size, v.bold);
        ASSERT_NE(old.font, nullptr) << TTF_GetError();
        LoadedFont measured(file, v.point_size, v.bold);  // advances first, as laying out pages asks
        LoadedFont drawn(file, v.point_size, v.bold);
        EXPECT_EQ(drawn.height(), std::max(1, TTF_FontHeight(old.font)));
        EXPECT_EQ(drawn.ascent(), TTF_FontAscent(old.font));
        int differ = 0;
        for (char32_t c : points) {
            const Glyph before = old.glyph(c);
            const int advance = measured.advance(c);
            const Glyph& now = drawn.glyph(c);
            if (advance == before.advance && now.advance == before.advance && same_spans(now.spans, before.spans))
                continue;
            if (++differ <= 3)
                ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(c) << std::dec << ": SDL_ttf "
                              << describe(before) << "; FreeType advance " << advance << ", " << describe(now);
        }
        EXPECT_EQ(differ, 0) << "glyphs of " << points.size() << " differ";
    }
    TTF_Quit();
}

}  // namespace
