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

typedef struct FT_FaceRec_* FT_Face;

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

// One font file opened at one size and style.
class LoadedFont {
public:
    // Opens `file` with its em `point_size` pixels high, emboldened when
    // `bold`; throws platform::Error naming the file when it cannot be read
    // as a font.
    LoadedFont(const std::string& file, int point_size, bool bold);
    ~LoadedFont();
    LoadedFont(const LoadedFont&) = delete;
    LoadedFont& operator=(const LoadedFont&) = delete;

    int height() const { return height_; }
    int ascent() const { return ascent_; }
    // The family the file names itself.
    std::string family() const;
    const Glyph& glyph(char32_t code_point);
    // The glyph's advance alone, the same as glyph(code_point).advance, without
    // rendering it: measuring text (laying out pages at start) needs no ink.
    int advance(char32_t code_point);
    // Whether the face has a glyph of its own for the character (not the
    // box it draws for what it lacks).
    bool has(char32_t code_point) const;

private:
    struct Stream;
    struct Box;
    bool load(char32_t code_point, Box& box);
    void ink(const Box& box, std::vector<Glyph::Span>& spans);

    std::unique_ptr<Stream> stream_;  // read by face_, so it outlives it
    FT_Face face_ = nullptr;
    bool bold_;
    int cell_height_ = 0;  // as the face gives it
    int height_ = 1;       // never less than a pixel
    int ascent_ = 0;
    int overhang_ = 0;  // the columns emboldening adds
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
