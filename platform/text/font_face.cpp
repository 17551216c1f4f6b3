// A font file drawn with FreeType: its cell, each glyph's advance and its ink
// as runs, hinted for black and white and never anti-aliased. Bold is made
// by smearing the plain ink to the right, as Windows emboldens a font that
// has no bold face of its own.
#include <fcntl.h>
#include <ft2build.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/error.hpp"
#include "platform/text/font_cache.hpp"

namespace platform {
namespace {

// 26.6 fixed point to whole pixels.
int floor_px(FT_Pos v) { return static_cast<int>((v & -64) / 64); }
int ceil_px(FT_Pos v) { return floor_px(v + 63); }

// Monochrome hinting keeps strokes even at small sizes; the glyphs are
// loaded and measured with it, so advances are whole pixels.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO;

// Never shut down: fonts stay open until the process ends.
FT_Library library() {
    static FT_Library instance = [] {
        FT_Library lib = nullptr;
        return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
    }();
    if (instance == nullptr) throw Error("the font renderer could not start");
    return instance;
}

std::string reason(FT_Error error) {
    if (const char* text = FT_Error_String(error)) return text;
    return "not a font FreeType can read (error " + std::to_string(error) + ")";
}

// Ink or no ink: the top bit of a pixel, whatever its depth (outlines render
// one bit a pixel; a font's embedded bitmaps may have grey levels).
bool inked(const FT_Bitmap& bitmap, const unsigned char* row, unsigned x) {
    switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
        return (row[x / 8] & (0x80 >> (x % 8))) != 0;
    case FT_PIXEL_MODE_GRAY2:
        return (row[x / 4] & (0x80 >> (2 * (x % 4)))) != 0;
    case FT_PIXEL_MODE_GRAY4:
        return (row[x / 2] & (0x80 >> (4 * (x % 2)))) != 0;
    case FT_PIXEL_MODE_GRAY:
        return row[x] >= 0x80;
    default:
        return false;
    }
}

}  // namespace

// A font file as FreeType reads it: a few bytes at a time all over the file
// (the tables, then each glyph's outline). Served from a block read once,
// they cost no call to the system each.
struct LoadedFont::Stream {
    static constexpr unsigned long kBlock = 16 * 1024;
    FT_StreamRec record{};
    int fd = -1;
    unsigned long block_at = 0;
    unsigned long block_bytes = 0;
    unsigned char block[kBlock];

    ~Stream() {
        if (fd >= 0) close(fd);
    }

    static unsigned long read(FT_Stream record, unsigned long offset, unsigned char* into, unsigned long count) {
        Stream& s = *static_cast<Stream*>(record->descriptor.pointer);
        if (count == 0) return offset <= record->size ? 0 : 1;  // a seek: 0 when it lands inside
        if (offset >= record->size) return 0;
        count = std::min(count, record->size - offset);
        unsigned long done = 0;
        while (done < count) {
            const unsigned long at = offset + done;
            const bool in_block = at >= s.block_at && at < s.block_at + s.block_bytes;
            if (!in_block && count - done >= kBlock) {
                // A whole table: straight where it goes.
                const ssize_t got = pread(s.fd, into + done, count - done, static_cast<off_t>(at));
                if (got <= 0) break;
                done += static_cast<unsigned long>(got);
                continue;
            }
            if (!in_block) {
                const ssize_t got = pread(s.fd, s.block, kBlock, static_cast<off_t>(at));
                if (got <= 0) break;
                s.block_at = at;
                s.block_bytes = static_cast<unsigned long>(got);
            }
            const unsigned long n = std::min(count - done, s.block_bytes - (at - s.block_at));
            std::memcpy(into + done, s.block + (at - s.block_at), n);
            done += n;
        }
        return done;
    }
};

// Where a glyph's ink may lie, as the glyph's own metrics say, in pixels
// from the pen (x, rightwards) and the baseline (y, upwards).
struct LoadedFont::Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    FT_Pos advance = 0;      // 26.6, with what emboldening adds
    FT_Pos pen_advance = 0;  // 26.6, of the plain glyph
};

LoadedFont::LoadedFont(const std::string& file, int point_size, bool bold) : stream_(new Stream), bold_(bold) {
    const auto fail = [&](const std::string& why) { throw Error("font file " + file + " cannot be opened: " + why); };
    stream_->fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (stream_->fd < 0) fail(std::strerror(errno));
    if (fstat(stream_->fd, &st) != 0 || !S_ISREG(st.st_mode)) fail("not a regular file");
    stream_->record.size = static_cast<unsigned long>(st.st_size);
    stream_->record.descriptor.pointer = stream_.get();
    stream_->record.read = &Stream::read;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream_->record;
    if (const FT_Error error = FT_Open_Face(library(), &args, 0, &face_); error != 0) {
        face_ = nullptr;
        fail(reason(error));
    }
    if (!FT_IS_SCALABLE(face_)) {
        FT_Done_Face(face_);
        face_ = nullptr;
        fail("it has no outlines to draw at any size");
    }
    // A Unicode character map, the fullest first.
    FT_CharMap unicode = nullptr;
    for (const auto& [platform_id, encoding_id] : {std::pair{3, 10}, {3, 1}, {3, 0}, {2, 1}, {0, -1}}) {
        for (FT_Int i = 0; i < face_->num_charmaps && unicode == nullptr; ++i) {
            const FT_CharMap map = face_->charmaps[i];
            if (map->platform_id == platform_id && (encoding_id < 0 || map->encoding_id == encoding_id)) unicode = map;
        }
        if (unicode != nullptr) break;
    }
    if (unicode != nullptr) FT_Set_Charmap(face_, unicode);
    // The em is point_size pixels: points at 72 dots per inch.
    if (const FT_Error error = FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(point_size) * 64, 0, 0); error != 0) {
        FT_Done_Face(face_);
        face_ = nullptr;
        fail(reason(error));
    }
    const FT_Fixed scale = face_->size->metrics.y_scale;
    ascent_ = ceil_px(FT_MulFix(face_->ascender, scale));
    cell_height_ = ceil_px(FT_MulFix(face_->ascender - face_->descender, scale));
    height_ = std::max(1, cell_height_);
    // A tenth of the em, as wide as the smear of bold.
    overhang_ = bold_ ? static_cast<int>(face_->size->metrics.y_ppem / 10) : 0;
}

LoadedFont::~LoadedFont() {
    if (face_ != nullptr) FT_Done_Face(face_);
}

std::string LoadedFont::family() const { return face_->family_name != nullptr ? face_->family_name : ""; }

bool LoadedFont::load(char32_t code_point, Box& box) {
    if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, code_point), kLoadFlags) != 0) return false;
    const FT_GlyphSlot slot = face_->glyph;
    box.left = slot->bitmap_left;
    box.top = slot->bitmap_top;
    box.rows = static_cast<int>(slot->bitmap.rows);
    box.width = static_cast<int>(slot->bitmap.width);
    if (box.left == 0 && box.top == 0 && box.rows == 0 && box.width == 0) {
        // An outline, not rendered yet: its box comes from its metrics.
        const FT_Glyph_Metrics& m = slot->metrics;
        const int min_x = floor_px(m.horiBearingX);
        const int max_x = ceil_px(m.horiBearingX + m.width);
        const int max_y = floor_px(m.horiBearingY);
        box.left = min_x;
        box.top = max_y;
        box.rows = ceil_px(m.height);
        box.width = max_x - min_x;
    }
    box.advance = slot->metrics.horiAdvance + static_cast<FT_Pos>(overhang_) * 64;
    box.width += overhang_;
    box.pen_advance = slot->advance.x;
    return true;
}

bool LoadedFont::has(char32_t code_point) const { return FT_Get_Char_Index(face_, code_point) != 0; }

int LoadedFont::advance(char32_t code_point) {
    if (auto it = glyphs_.find(code_point); it != glyphs_.end()) return it->second.advance;
    if (auto it = advances_.find(code_point); it != advances_.end()) return it->second;
    Box box;
    const int width = load(code_point, box) ? std::max(0, ceil_px(box.advance)) : 0;
    advances_.emplace(code_point, width);
    return width;
}

const Glyph& LoadedFont::glyph(char32_t code_point) {
    if (auto it = glyphs_.find(code_point); it != glyphs_.end()) return it->second;
    Glyph glyph;
    Box box;
    // No ink for what the text decoder never yields: the null character and
    // what is no Unicode scalar value.
    const bool drawable = code_point != 0 && code_point < 0x110000 && (code_point < 0xD800 || code_point > 0xDFFF);
    if (load(code_point, box)) {
        glyph.advance = std::max(0, ceil_px(box.advance));
        if (drawable) ink(box, glyph.spans);
    }
    return glyphs_.emplace(code_point, std::move(glyph)).first->second;
}

void LoadedFont::ink(const Box& box, std::vector<Glyph::Span>& spans) {
    const FT_GlyphSlot slot = face_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int plain_width = static_cast<int>(bitmap.width);
    const int rows = plain_width == 0 ? 0 : static_cast<int>(bitmap.rows);
    const int width = plain_width + overhang_;

    // The glyph is drawn into a box that holds its metrics' box, the pen's
    // advance and the cell; ink that strays outside it is cut off.
    const int min_x = std::min(0, box.left);
    const int max_x = std::max(box.left + box.width, floor_px(box.pen_advance));
    if (max_x == min_x) return;
    const int min_y = std::min(0, ascent_ - box.top);
    const int max_y = std::max(cell_height_, ascent_ - box.top + box.rows);

    std::vector<unsigned char> row(static_cast<std::size_t>(std::max(0, width)));
    for (int r = 0; r < rows; ++r) {
        const int y = ascent_ - slot->bitmap_top + r;
        if (y < min_y || y >= max_y) continue;
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch;
        std::fill(row.begin(), row.end(), 0);
        for (int c = 0; c < plain_width; ++c) row[c] = inked(bitmap, source, static_cast<unsigned>(c)) ? 1 : 0;
        // Bold: each column takes the ink of the ones left of it, a column
        // per pass.
        for (int pass = 0; pass < overhang_; ++pass)
            for (int c = width - 1; c > 0; --c) row[c] |= row[c - 1];
        const int x_at = slot->bitmap_left;
        int c = 0;
        while (c < width) {
            if (row[c] == 0 || x_at + c < min_x || x_at + c >= max_x) {
                ++c;
                continue;
            }
            const int begin = c;
            while (c < width && row[c] != 0 && x_at + c < max_x) ++c;
            spans.push_back({y, x_at + begin, x_at + c});
        }
    }
}

}  // namespace platform
