// Opening the free fonts that stand in for the original's, and rendering
// their glyphs once each.
#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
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

// A font file as the renderer reads it: a few bytes at a time all over the
// file (the tables, then each glyph's outline), each read after a seek.
// Through the C library's stream every one of them cost a call to the
// system, some three thousand to open the two fonts; here they are served
// from a block read once, and a seek is only a number.
struct FontStream {
    static constexpr std::size_t kBlock = 16 * 1024;
    int fd = -1;
    Sint64 size = 0;
    Sint64 at = 0;
    Sint64 block_at = 0;
    std::size_t block_bytes = 0;
    unsigned char block[kBlock];
};

FontStream& stream_of(SDL_RWops* rw) { return *static_cast<FontStream*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL stream_size(SDL_RWops* rw) { return stream_of(rw).size; }

Sint64 SDLCALL stream_seek(SDL_RWops* rw, Sint64 offset, int whence) {
    FontStream& s = stream_of(rw);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s.at : s.size;
    if (offset < -base || (offset > 0 && base > INT64_MAX - offset))
        return SDL_SetError("a seek outside the font file");
    s.at = base + offset;
    return s.at;
}

size_t SDLCALL stream_read(SDL_RWops* rw, void* into, size_t size, size_t count) {
    FontStream& s = stream_of(rw);
    if (size == 0 || count == 0 || s.at >= s.size) return 0;
    const std::size_t wanted = std::min<std::size_t>(count, static_cast<std::size_t>(s.size - s.at) / size) * size;
    auto* out = static_cast<unsigned char*>(into);
    std::size_t done = 0;
    while (done < wanted) {
        const bool in_block = s.at >= s.block_at && s.at < s.block_at + static_cast<Sint64>(s.block_bytes);
        if (!in_block && wanted - done >= FontStream::kBlock) {
            // A whole table: straight where it goes.
            const ssize_t got = pread(s.fd, out + done, wanted - done, static_cast<off_t>(s.at));
            if (got <= 0) {
                if (got < 0) SDL_SetError("%s", std::strerror(errno));
                break;
            }
            done += static_cast<std::size_t>(got);
            s.at += got;
            continue;
        }
        if (!in_block) {
            const ssize_t got = pread(s.fd, s.block, FontStream::kBlock, static_cast<off_t>(s.at));
            if (got <= 0) {
                if (got < 0) SDL_SetError("%s", std::strerror(errno));
                break;
            }
            s.block_at = s.at;
            s.block_bytes = static_cast<std::size_t>(got);
        }
        const std::size_t from = static_cast<std::size_t>(s.at - s.block_at);
        const std::size_t n = std::min(wanted - done, s.block_bytes - from);
        std::memcpy(out + done, s.block + from, n);
        done += n;
        s.at += static_cast<Sint64>(n);
    }
    return done / size;
}

size_t SDLCALL stream_write(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("a font file is not written");
    return 0;
}

int SDLCALL stream_close(SDL_RWops* rw) {
    FontStream* s = &stream_of(rw);
    close(s->fd);
    delete s;
    SDL_FreeRW(rw);
    return 0;
}

// The font file opened at a size through a FontStream; null with the reason
// in TTF_GetError when it cannot be.
TTF_Font* open_font(const std::string& file, int point_size) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        SDL_SetError("%s", fd < 0 ? std::strerror(errno) : "not a regular file");
        if (fd >= 0) close(fd);
        return nullptr;
    }
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        close(fd);
        return nullptr;
    }
    auto* s = new FontStream;
    s->fd = fd;
    s->size = static_cast<Sint64>(st.st_size);
    rw->size = stream_size;
    rw->seek = stream_seek;
    rw->read = stream_read;
    rw->write = stream_write;
    rw->close = stream_close;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = s;
    // The renderer closes the stream with the font, or at once if it fails.
    return TTF_OpenFontRW(rw, 1, point_size);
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
            if (TTF_Font* font = open_font(known, point_size)) {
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
    if (opened == nullptr) opened = open_font(file, key.point_size);
    auto loaded = std::make_unique<LoadedFont>(opened, file.c_str(), font.bold);
    return *c.fonts.emplace(key, std::move(loaded)).first->second;
}

}  // namespace platform
