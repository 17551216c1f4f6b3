#pragma once
// The fonts behind draw_text: each Font opened once, each glyph rendered once.
// Internal to the text code of the platform layer.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/text.hpp"

typedef struct _TTF_Font TTF_Font;

namespace platform {

// A rendered glyph as runs of ink, relative to the pen position (x) and the
// top of the text cell (y). No anti-aliasing: a pixel is ink or it is not.
struct Glyph {
    struct Span {
        int y;
        int x0;
        int x1;  // exclusive
    };
    int advance = 0;
    std::vector<Span> spans;
};

class LoadedFont {
public:
    // Takes ownership of `font`; throws platform::Error when it is null.
    LoadedFont(TTF_Font* font, const char* file, bool bold);
    ~LoadedFont();
    LoadedFont(const LoadedFont&) = delete;
    LoadedFont& operator=(const LoadedFont&) = delete;

    int height() const { return height_; }
    const Glyph& glyph(char32_t code_point);
    // The glyph's advance alone, the same as glyph(code_point).advance, without
    // rendering it: measuring text (laying out pages at start) needs no ink.
    int advance(char32_t code_point);

private:
    TTF_Font* font_;
    int height_;
    int ascent_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<char32_t, int> advances_;  // of glyphs measured, not rendered
};

// The face a Font stands for, opened at its size and style. Throws
// platform::Error when the free font it maps to is not installed. Callers
// hold font_cache_mutex() while they use the result.
LoadedFont& loaded_font(const Font& font);
std::mutex& font_cache_mutex();

// The file of an installed font family, through fontconfig; empty when
// fontconfig knows no family of that name (it would otherwise hand back
// whatever font it likes best).
std::string find_font_file(const std::string& family);
// Where the family's Debian package puts its file, when that file is there;
// empty otherwise, and empty whenever the environment names a fontconfig
// configuration. Whether it really holds the family is told only by opening
// it. Reading fontconfig's configuration costs more than the rest of
// start-up, so a file found here spares it.
std::string known_font_file(const std::string& family);

}  // namespace platform
