// Our own BMP reader: every variant a Windows paint program writes, and a
// clear refusal of everything else. Each read is checked against the size of
// the file before it happens, and a picture's size is checked against the
// file before its pixels are allocated.
#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "platform/error.hpp"
#include "platform/pictures/bitmap.hpp"
#include "platform/pictures/bitmap_internal.hpp"
#include "platform/pictures/picture_file.hpp"
#include "platform/pictures/pixel_convert.hpp"
#include "platform/pictures/surface.hpp"

namespace platform {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3, kBiJpeg = 4, kBiPng = 5;

std::uint32_t u16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | p[1] << 8); }
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::int64_t s32(const std::uint8_t* p) { return static_cast<std::int32_t>(u32(p)); }

[[noreturn]] void fail(const std::string& name, const std::string& what) { throw Error(name + ": " + what); }

std::string truncated(const char* part, std::uint64_t need, std::uint64_t have) {
    return "the file is truncated (the " + std::string(part) + " need " + std::to_string(need) + " bytes, " +
           std::to_string(have) + " are there)";
}

struct Header {
    std::uint32_t header_bytes = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // rows, always positive here
    bool top_down = false;
    int bits = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t colors_used = 0;
    std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    std::size_t masks_end = 0;              // end of the headers and masks in the file
};

// A picture of another kind saved under a ".bmp" name, named by what its
// first bytes say it is, or null.
const char* other_kind(const std::uint8_t* data, std::size_t size) {
    const auto starts = [&](std::string_view s) {
        return size >= s.size() && std::memcmp(data, s.data(), s.size()) == 0;
    };
    if (starts("\xFF\xD8\xFF")) return "a JPEG picture";
    if (starts("GIF87a") || starts("GIF89a")) return "a GIF picture";
    if (starts("RIFF") && size >= 12 && std::memcmp(data + 8, "WEBP", 4) == 0) return "a WebP picture";
    if (starts("II*") || starts(std::string_view("MM\0*", 4))) return "a TIFF picture";
    return nullptr;
}

Header read_header(const std::uint8_t* data, std::size_t size, const std::string& name) {
    if (size == 0) fail(name, "the file is empty");
    if (const char* kind = other_kind(data, size)) {
        fail(name, std::string(kind) + " (whatever its name says), which the game cannot read: save it as BMP or PNG");
    }
    if (size < 2 || data[0] != 'B' || data[1] != 'M') fail(name, "not a BMP file (the first two bytes are not \"BM\")");
    if (size < kFileHeaderBytes + 4) fail(name, truncated("file headers", kFileHeaderBytes + 4, size));

    Header h;
    h.header_bytes = u32(data + kFileHeaderBytes);
    switch (h.header_bytes) {
    case 12:
    case 40:
    case 52:
    case 56:
    case 108:
    case 124:
        break;
    default:
        fail(name, "unsupported BMP header of " + std::to_string(h.header_bytes) +
                       " bytes (known sizes are 12, 40, 52, 56, 108 and 124)");
    }
    if (size < kFileHeaderBytes + h.header_bytes) {
        fail(name, truncated("file headers", kFileHeaderBytes + h.header_bytes, size));
    }
    const std::uint8_t* p = data + kFileHeaderBytes;
    std::int64_t raw_height = 0;
    if (h.header_bytes == 12) {
        h.width = u16(p + 4);
        raw_height = u16(p + 6);
        h.bits = static_cast<int>(u16(p + 10));
    } else {
        h.width = s32(p + 4);
        raw_height = s32(p + 8);
        h.bits = static_cast<int>(u16(p + 14));
        h.compression = u32(p + 16);
        h.colors_used = u32(p + 32);
    }
    h.top_down = raw_height < 0;
    h.height = raw_height < 0 ? -raw_height : raw_height;
    h.masks_end = kFileHeaderBytes + h.header_bytes;

    switch (h.bits) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        fail(name,
             "unsupported bit count " + std::to_string(h.bits) + " (a BMP has 1, 4, 8, 16, 24 or 32 bits per pixel)");
    }
    switch (h.compression) {
    case kBiRgb:
        break;
    case kBiRle8:
        if (h.bits != 8) fail(name, "RLE8 compression needs 8 bits per pixel, not " + std::to_string(h.bits));
        break;
    case kBiRle4:
        if (h.bits != 4) fail(name, "RLE4 compression needs 4 bits per pixel, not " + std::to_string(h.bits));
        break;
    case kBiBitfields:
        if (h.bits != 16 && h.bits != 32) {
            fail(name, "bit-field colours need 16 or 32 bits per pixel, not " + std::to_string(h.bits));
        }
        break;
    case kBiJpeg:
        fail(name, "a JPEG picture inside a BMP file is not supported");
    case kBiPng:
        fail(name, "a PNG picture inside a BMP file is not supported");
    default:
        fail(name, "unsupported compression method " + std::to_string(h.compression));
    }

    if (h.width <= 0 || h.height <= 0) {
        fail(name,
             "a picture of " + std::to_string(h.width) + " x " + std::to_string(raw_height) + " pixels has no pixels");
    }
    if (h.width > kMaxBitmapSide || h.height > kMaxBitmapSide) {
        fail(name, std::to_string(h.width) + " x " + std::to_string(h.height) + " pixels is too large for a picture");
    }
    if (h.width * h.height > kMaxPicturePixels) {
        fail(name, std::to_string(h.width) + " x " + std::to_string(h.height) + " pixels is more than the " +
                       std::to_string(kMaxPicturePixels) + " pixels (4096 x 4096) a picture may have");
    }
    if (h.top_down && (h.compression == kBiRle8 || h.compression == kBiRle4)) {
        fail(name, "a compressed picture cannot be stored top-down (its height is negative)");
    }

    if (h.compression == kBiBitfields) {
        const std::uint8_t* m = p + 40;
        if (h.header_bytes == 40) {
            // The three masks follow the short header.
            h.masks_end += 12;
            if (size < h.masks_end) fail(name, truncated("colour masks", 12, size - (h.masks_end - 12)));
        }
        h.masks[0] = u32(m);
        h.masks[1] = u32(m + 4);
        h.masks[2] = u32(m + 8);
        if (h.header_bytes >= 56) h.masks[3] = u32(m + 12);
    } else if (h.bits == 16) {
        h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
    } else if (h.bits == 32) {
        h.masks[0] = 0xFF0000, h.masks[1] = 0xFF00, h.masks[2] = 0xFF;
    }
    return h;
}

// Reads the palette and returns where it ends.
std::size_t read_palette(const std::uint8_t* data, std::size_t size, const Header& h, std::uint64_t pixel_offset,
                         Bitmap& out, const std::string& name) {
    const std::size_t start = h.masks_end;
    if (h.bits > 8) return start;
    const std::uint32_t full = 1u << h.bits;
    const std::size_t entry = h.header_bytes == 12 ? 3 : 4;
    std::uint64_t count = (h.colors_used == 0 || h.colors_used > full) ? full : h.colors_used;
    // Some writers keep the palette shorter than they claim and start the
    // pixels right after it; the pixel offset is the authority.
    if (pixel_offset >= start && pixel_offset < start + count * entry) count = (pixel_offset - start) / entry;
    const std::uint64_t need = count * entry;
    if (start + need > size)
        fail(name, "the palette needs " + std::to_string(need) + " bytes, " +
                       std::to_string(size - std::min(size, start)) + " are there");
    auto& pal = out.palette();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = data + start + i * entry;
        pal[i] = static_cast<std::uint32_t>(e[0]) | static_cast<std::uint32_t>(e[1]) << 8 |
                 static_cast<std::uint32_t>(e[2]) << 16;
    }
    return start + static_cast<std::size_t>(need);
}

// One colour channel of a bit-field pixel: where it sits and how its values
// widen to 8 bits (a table, so the pixel loop only shifts and looks up).
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int drop = 0;  // low bits dropped from channels wider than 8 bits
    std::uint8_t scale[256] = {};

    explicit Channel(std::uint32_t m) : mask(m) {
        if (m == 0) return;
        shift = std::countr_zero(m);
        int width = std::bit_width(m >> shift);
        if (width > 8) drop = width - 8, width = 8;
        const unsigned top = (1u << width) - 1;
        for (unsigned v = 0; v <= top; ++v) scale[v] = static_cast<std::uint8_t>((v * 255 + top / 2) / top);
    }
    std::uint8_t operator()(std::uint32_t px) const { return scale[(((px & mask) >> shift) >> drop) & 0xFF]; }
};

void decode_rows(const std::uint8_t* pixels, std::size_t stride, const Header& h, Bitmap& out) {
    const int w = out.width();
    const int rows = out.height();
    const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]), alpha(h.masks[3]);
    const bool plain32 = h.bits == 32 && h.masks[0] == 0xFF0000 && h.masks[1] == 0xFF00 && h.masks[2] == 0xFF;
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* s = pixels + static_cast<std::size_t>(r) * stride;
        std::uint8_t* d = out.scanline(h.top_down ? r : rows - 1 - r);
        switch (h.bits) {
        case 1:
            for (int x = 0; x < w; ++x) d[x] = static_cast<std::uint8_t>((s[x >> 3] >> (7 - (x & 7))) & 1);
            break;
        case 4:
            for (int x = 0; x < w; ++x) d[x] = static_cast<std::uint8_t>((s[x >> 1] >> ((x & 1) ? 0 : 4)) & 15);
            break;
        case 8:
            std::memcpy(d, s, static_cast<std::size_t>(w));
            break;
        case 24:
            std::memcpy(d, s, static_cast<std::size_t>(w) * 3);
            break;
        case 16:
            for (int x = 0; x < w; ++x) {
                const std::uint32_t px = u16(s + 2 * x);
                d[3 * x] = blue(px), d[3 * x + 1] = green(px), d[3 * x + 2] = red(px);
            }
            break;
        case 32:
            if (plain32) {
                std::memcpy(d, s, static_cast<std::size_t>(w) * 4);
                break;
            }
            for (int x = 0; x < w; ++x) {
                const std::uint32_t px = u32(s + 4 * x);
                d[4 * x] = blue(px), d[4 * x + 1] = green(px), d[4 * x + 2] = red(px);
                d[4 * x + 3] = h.masks[3] ? alpha(px) : 0;
            }
            break;
        }
    }
}

PixelFormat format_for(int bits) {
    if (bits <= 8) return PixelFormat::Indexed8;
    return bits == 32 ? PixelFormat::Xrgb32 : PixelFormat::Rgb24;
}

// The checks read the headers, the masks and the palette, all within the
// first bytes of the file that a PictureFile holds.
static_assert(PictureFile::kPrefixBytes >= kFileHeaderBytes + 124 + 12 + 256 * 4);

// Everything the reader checks before it touches any pixel: the headers,
// the palette (kept in `palette`), and that the pixel rows are all there.
// `data` holds at least the headers and the palette; `size` is the file's.
struct Checked {
    Header h;
    std::size_t offset = 0;  // where the pixels start in the file
    std::size_t stride = 0;
    std::size_t available = 0;  // bytes from the pixels to the end of the file
    bool compressed = false;
};

Checked check(const std::uint8_t* data, std::size_t size, const std::string& name, Bitmap& palette) {
    if (data == nullptr) size = 0;
    Checked c;
    c.h = read_header(data, size, name);
    const Header& h = c.h;

    // An offset of 0 is a writer's shortcut for "right after the palette".
    std::uint64_t offset = u32(data + 10);
    if (offset != 0 && offset < h.masks_end) {
        fail(name, "the pixel data offset " + std::to_string(offset) + " lies inside the headers");
    }
    const std::size_t palette_end = read_palette(data, size, h, offset, palette, name);
    if (offset > size) {
        fail(name, "the pixel data offset " + std::to_string(offset) + " lies beyond the end of the file (" +
                       std::to_string(size) + " bytes)");
    }

    c.stride = ((static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.bits) + 31) / 32) * 4;
    c.compressed = h.compression == kBiRle8 || h.compression == kBiRle4;
    if (offset == 0) offset = palette_end;
    c.available = size - static_cast<std::size_t>(offset);
    c.offset = static_cast<std::size_t>(offset);
    if (!c.compressed) {
        // The last row's padding is often left out; its pixels must be there.
        const std::size_t last_row = (static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.bits) + 7) / 8;
        const std::size_t need = c.stride * static_cast<std::size_t>(h.height - 1) + last_row;
        if (need > c.available) fail(name, truncated("pixel rows", need, c.available));
    }
    return c;
}

bool plain32(const Header& h) {
    return h.bits == 32 && h.masks[0] == 0xFF0000 && h.masks[1] == 0xFF00 && h.masks[2] == 0xFF;
}

// The kinds whose rows are stored as the pictures keep them, read from the
// file row by row; the others are read whole into memory and decoded there.
bool streamed(const Checked& c) { return !c.compressed && (c.h.bits == 8 || c.h.bits == 24 || plain32(c.h)); }

// Reads the rows of a streamed kind in the file's order, each into the
// memory that `row(y)` gives for picture row y (counted from the top).
template <class RowOf>
void read_rows(PictureFile& file, const Checked& c, std::size_t row_bytes, RowOf row) {
    const int rows = static_cast<int>(c.h.height);
    file.seek(c.offset);
    for (int r = 0; r < rows; ++r) {
        file.read(row(c.h.top_down ? r : rows - 1 - r), row_bytes);
        // The last row's padding may be left out of the file.
        if (r + 1 < rows) file.skip(c.stride - row_bytes);
    }
}

void to_surface_row(const std::uint8_t* s, int w, int bits, const Bitmap& palette, std::uint32_t* out) {
    auto* d = reinterpret_cast<std::uint8_t*>(out);
    if (bits == 8) {
        indexed_to_xrgb(s, w, palette.palette(), d);
    } else if (bits == 24) {
        rgb24_to_xrgb(s, w, d);
    } else {
        xrgb32_to_xrgb(s, w, d);
    }
}

}  // namespace

Bitmap Bitmap::decode(const std::uint8_t* data, std::size_t size, const std::string& name) {
    Bitmap out;
    decode_into(out, data, size, name);
    return out;
}

void Bitmap::decode_into(Bitmap& target, const std::uint8_t* data, std::size_t size, const std::string& name) {
    if (is_png(data, size)) {
        decode_png_into(target, data, size, name);
        return;
    }
    Bitmap probe;  // holds the palette until the pixels may be allocated
    const Checked c = check(data, size, name, probe);
    const int w = static_cast<int>(c.h.width), rows = static_cast<int>(c.h.height);
    if (c.compressed) {
        // Runs may skip pixels, which keep index 0; and a fault in the runs
        // shows only while they are read, so the target waits for the end.
        Bitmap out(w, rows, format_for(c.h.bits));
        out.palette() = probe.palette();
        decode_bmp_rle(data + c.offset, c.available, c.h.bits, out, name);
        target = std::move(out);
        return;
    }
    // Nothing can fail from here on; every byte of every row is written.
    target.reshape(w, rows, format_for(c.h.bits));
    target.palette() = probe.palette();
    decode_rows(data + c.offset, c.stride, c.h, target);
}

void Bitmap::decode_into(Bitmap& target, PictureFile& file, const std::string& name) {
    Bitmap probe;
    const Checked c = check(file.prefix().data(), file.size(), name, probe);
    if (!streamed(c)) {
        const std::vector<std::uint8_t> bytes = file.whole();
        decode_into(target, bytes.data(), bytes.size(), name);
        return;
    }
    target.reshape(static_cast<int>(c.h.width), static_cast<int>(c.h.height), format_for(c.h.bits));
    target.palette() = probe.palette();
    try {
        read_rows(file, c, static_cast<std::size_t>(target.row_bytes()), [&](int y) { return target.scanline(y); });
    } catch (...) {
        // A file cut short while it was read leaves no half picture behind.
        target = Bitmap();
        throw;
    }
}

void decode_bmp_into(Surface& target, const std::uint8_t* data, std::size_t size, const std::string& name) {
    Bitmap probe;
    const Checked c = check(data, size, name, probe);
    if (!streamed(c)) {
        // The rarer kinds go through a bitmap of their own.
        target.assign(Bitmap::decode(data, size, name));
        return;
    }
    // The common kinds are turned into surface pixels row by row: no bitmap
    // of the whole picture in between.
    const int w = static_cast<int>(c.h.width), rows = static_cast<int>(c.h.height);
    target.reshape(w, rows);
    for (int r = 0; r < rows; ++r) {
        to_surface_row(data + c.offset + static_cast<std::size_t>(r) * c.stride, w, c.h.bits, probe,
                       target.scanline(c.h.top_down ? r : rows - 1 - r));
    }
}

void decode_bmp_into(Surface& target, PictureFile& file, const std::string& name) {
    Bitmap probe;
    const Checked c = check(file.prefix().data(), file.size(), name, probe);
    if (!streamed(c)) {
        const std::vector<std::uint8_t> bytes = file.whole();
        decode_bmp_into(target, bytes.data(), bytes.size(), name);
        return;
    }
    const int w = static_cast<int>(c.h.width);
    const std::size_t row_bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(c.h.bits / 8);
    // One row of the file at a time, turned into surface pixels as soon as
    // the next is asked for.
    thread_local std::vector<std::uint8_t> row;
    row.resize(row_bytes);
    target.reshape(w, static_cast<int>(c.h.height));
    int pending = -1;  // the surface row of the file row read last
    const auto convert = [&] {
        if (pending >= 0) to_surface_row(row.data(), w, c.h.bits, probe, target.scanline(pending));
    };
    try {
        read_rows(file, c, row_bytes, [&](int y) {
            convert();
            pending = y;
            return row.data();
        });
        convert();
    } catch (...) {
        target.set_size(0, 0);
        throw;
    }
}

}  // namespace platform
