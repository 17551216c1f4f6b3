// Opening the free fonts that stand in for the original's, and rendering
// their glyphs once each.
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

#include "platform/error.hpp"
#include "platform/text/font_cache.hpp"
#include "platform/text_bytes.hpp"

namespace platform {
namespace {

struct FaceChoice {
    const char* families[2];  // tried in order
    const char* debian_package;
    bool bitmap_style;  // crisp only at multiples of 16 pixels
};

// The message font of the original was a fixed-pitch system font; Unifont is
// fixed pitch, covers Japanese and has the same blocky look. Its Japanese
// variant has the kanji forms the data files expect.
constexpr FaceChoice kFixedPitch{{"Unifont-JP", "Unifont"}, "fonts-unifont", true};
// Every other font of the form is the proportional Japanese gothic.
constexpr FaceChoice kProportional{{"IPAPGothic", nullptr}, "fonts-ipafont-gothic", false};

bool is_fixed_system_font(std::string_view name) { return equal_ignoring_ascii_case(name, "fixedsys"); }

// Unifont is drawn from a 16-pixel grid: any other size smears its pixels
// into uneven strokes, so it snaps to the nearest multiple of 16 (the
// 14-point message font, 19 pixels high, comes out 16 pixels high).
int point_size_for(const FaceChoice& face, int height_px) {
    const int height = std::clamp(height_px, 1, 256);
    if (face.bitmap_style) return std::max(16, (height + 8) / 16 * 16);
    return height;  // at SDL_ttf's 72 dpi a point is a pixel: the em is the height
}

void ensure_ttf() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw Error(std::string("the font renderer could not start: ") + TTF_GetError());
    }
}

// The form names fonts in Shift-JIS or UTF-8; an error message shows either.
std::string readable_name(const std::string& name) { return valid_utf8(name) ? name : sjis_to_utf8(name); }

// The face's file, tried family after family: for each, first where Debian
// puts it (accepted only when the file names that family itself), then
// through fontconfig. When the known file was the answer, it comes back
// already opened at `point_size` in `opened`.
std::string resolve_face(const FaceChoice& face, const std::string& font_name, int point_size, TTF_Font*& opened) {
    std::string tried;
    for (const char* family : face.families) {
        if (family == nullptr) continue;
        if (std::string known = known_font_file(family); !known.empty()) {
            if (TTF_Font* font = TTF_OpenFont(known.c_str(), point_size)) {
                const char* named = TTF_FontFaceFamilyName(font);
                if (named != nullptr && equal_ignoring_ascii_case(named, family)) {
                    opened = font;
                    return known;
                }
                TTF_CloseFont(font);
            }
        }
        std::string file = find_font_file(family);
        if (!file.empty()) return file;
        tried += tried.empty() ? "\"" : " or \"";
        tried += family;
        tried += "\"";
    }
    throw Error("font \"" + readable_name(font_name) + "\" is drawn with the font family " + tried +
                ", which fontconfig does not find; install the Debian package " + face.debian_package);
}

struct FontKey {
    const FaceChoice* face;
    int point_size;
    bool bold;
    auto operator<=>(const FontKey&) const = default;
};

struct Cache {
    std::map<const FaceChoice*, std::string> files;
    std::map<FontKey, std::unique_ptr<LoadedFont>> fonts;
};

// Never destroyed: fonts must not be closed after the renderer has shut
// down at exit, and the operating system frees them anyway.
Cache& cache() {
    static Cache* instance = new Cache;
    return *instance;
}

}  // namespace

std::mutex& font_cache_mutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

LoadedFont::LoadedFont(TTF_Font* font, const char* file, bool bold) : font_(font) {
    if (font_ == nullptr) throw Error(std::string("font file ") + file + " cannot be opened: " + TTF_GetError());
    // Pen positions are whole pixels, glyph after glyph, as the original's
    // text output placed them: no kerning.
    TTF_SetFontKerning(font_, 0);
    // Without a bold face of its own the font is emboldened by the renderer,
    // as Windows does for a font that has none.
    TTF_SetFontStyle(font_, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    // The glyphs are drawn without anti-aliasing; monochrome hinting keeps
    // their strokes even at small sizes.
    TTF_SetFontHinting(font_, TTF_HINTING_MONO);
    height_ = std::max(1, TTF_FontHeight(font_));
    ascent_ = TTF_FontAscent(font_);
}

LoadedFont::~LoadedFont() { TTF_CloseFont(font_); }

int LoadedFont::advance(char32_t code_point) {
    if (auto it = glyphs_.find(code_point); it != glyphs_.end()) return it->second.advance;
    if (auto it = advances_.find(code_point); it != advances_.end()) return it->second;
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
    const int width =
        TTF_GlyphMetrics32(font_, code_point, &min_x, &max_x, &min_y, &max_y, &advance) == 0 ? std::max(0, advance) : 0;
    advances_.emplace(code_point, width);
    return width;
}

const Glyph& LoadedFont::glyph(char32_t code_point) {
    if (auto it = glyphs_.find(code_point); it != glyphs_.end()) return it->second;
    Glyph glyph;
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, code_point, &min_x, &max_x, &min_y, &max_y, &advance) == 0) {
        glyph.advance = std::max(0, advance);
    }
    const SDL_Color white{255, 255, 255, 255};
    if (SDL_Surface* image = TTF_RenderGlyph32_Solid(font_, code_point, white)) {
        // The renderer shifts the picture when ink lies left of the pen or
        // above the ascent; undo that so the spans are relative to the pen
        // and the top of the cell.
        const int x_start = std::max(0, -min_x);
        const int y_start = std::max(0, max_y - ascent_);
        if (image->format->BytesPerPixel == 1 && SDL_LockSurface(image) == 0) {
            const auto* pixels = static_cast<const std::uint8_t*>(image->pixels);
            for (int sy = 0; sy < image->h; ++sy) {
                const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(sy) * image->pitch;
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
        }
        SDL_FreeSurface(image);
    }
    return glyphs_.emplace(code_point, std::move(glyph)).first->second;
}

LoadedFont& loaded_font(const Font& font) {
    const FaceChoice& face = is_fixed_system_font(font.name) ? kFixedPitch : kProportional;
    const FontKey key{&face, point_size_for(face, font.height_px), font.bold};
    Cache& c = cache();
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return *it->second;

    ensure_ttf();
    TTF_Font* opened = nullptr;
    auto file_it = c.files.find(&face);
    if (file_it == c.files.end())
        file_it = c.files.emplace(&face, resolve_face(face, font.name, key.point_size, opened)).first;
    const std::string& file = file_it->second;
    if (opened == nullptr) opened = TTF_OpenFont(file.c_str(), key.point_size);
    auto loaded = std::make_unique<LoadedFont>(opened, file.c_str(), font.bold);
    return *c.fonts.emplace(key, std::move(loaded)).first->second;
}

}  // namespace platform
