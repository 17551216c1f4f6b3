#include "platform/bitmap.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/bitmap_internal.hpp"
#include "platform/error.hpp"
#include "platform/file_lookup.hpp"

namespace platform {

namespace {

// The largest BMP file worth reading: a 32-bit picture of the largest size
// with the longest headers and a full palette. Anything bigger is not one of
// ours, and reading it would only exhaust memory.
constexpr std::uintmax_t kMaxBmpFileBytes =
    14u + 124u + 1024u + 4u * static_cast<std::uintmax_t>(kMaxBitmapSide) * kMaxBitmapSide;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// `found` is the file on disk; messages name `path`, the name the caller gave.
std::vector<std::uint8_t> read_whole_file(const std::string& found, const std::string& path) {
    // A message that starts with an empty name would leave the player
    // guessing what was asked for.
    if (path.empty()) throw Error("(no file name): a picture was to be loaded, but its file name is empty");
    std::error_code ec;
    const auto status = std::filesystem::status(found, ec);
    if (!std::filesystem::exists(status)) throw Error(path + ": the file does not exist");
    if (std::filesystem::is_directory(status)) throw Error(path + ": this is a folder, not a picture file");

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(found.c_str(), "rb"));
    if (!file) throw Error(path + ": the file cannot be opened (" + std::strerror(errno) + ")");
    const auto size = std::filesystem::file_size(found, ec);
    if (ec) throw Error(path + ": the file cannot be read (" + ec.message() + ")");
    if (size > kMaxBmpFileBytes) {
        throw Error(path + ": the file is too large to be a picture (" + std::to_string(size) + " bytes)");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    const std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (got != bytes.size() || std::ferror(file.get())) {
        throw Error(path + ": the file cannot be read (" + std::strerror(errno) + ")");
    }
    return bytes;
}

// Pixel i of `out` written through memcpy, so that `out` may be any pixel
// storage.
inline void put(std::uint8_t* out, int i, std::uint32_t v) { std::memcpy(out + 4 * i, &v, sizeof v); }

// n pixels of 3 bytes (blue, green, red) as 0x00RRGGBB. Each pixel but the
// last is read as four bytes at once and the neighbour's byte masked off, so
// the loop does one load per pixel.
void rgb24_to_xrgb(const std::uint8_t* s, int n, std::uint8_t* out) {
    int i = 0;
    for (; i + 1 < n; ++i) {
        std::uint32_t v;
        std::memcpy(&v, s + 3 * i, sizeof v);
        put(out, i, v & 0xFFFFFFu);
    }
    for (; i < n; ++i) {
        put(out, i,
            static_cast<std::uint32_t>(s[3 * i]) | static_cast<std::uint32_t>(s[3 * i + 1]) << 8 |
                static_cast<std::uint32_t>(s[3 * i + 2]) << 16);
    }
}

// n pixels of 4 bytes as 0x00RRGGBB: the fourth byte dropped.
void xrgb32_to_xrgb(const std::uint8_t* s, int n, std::uint8_t* out) {
    for (int i = 0; i < n; ++i) {
        std::uint32_t v;
        std::memcpy(&v, s + 4 * i, sizeof v);
        put(out, i, v & 0xFFFFFFu);
    }
}

void indexed_to_xrgb(const std::uint8_t* s, int n, const std::array<std::uint32_t, 256>& pal, std::uint8_t* out) {
    for (int i = 0; i < n; ++i) put(out, i, pal[s[i]] & 0xFFFFFFu);
}

// Luma weights out of 256 (0.30, 0.59, 0.11), for turning colours into the
// grey levels of an 8-bit picture.
inline std::uint8_t grey_of(unsigned r, unsigned g, unsigned b) {
    return static_cast<std::uint8_t>((r * 77u + g * 151u + b * 28u) >> 8);
}

}  // namespace

Bitmap::Bitmap(int width, int height, PixelFormat format) : format_(format) {
    if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) {
        throw Error("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels cannot be made");
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(row_bytes()) * static_cast<std::size_t>(height), 0);
}

Bitmap Bitmap::load_file(const std::string& path) {
    // Names from the data files are matched the way their system did.
    const std::vector<std::uint8_t> bytes = read_whole_file(resolve_path(path), path);
    return decode(bytes.data(), bytes.size(), path);
}

std::uint8_t* Bitmap::scanline(int y) {
    return const_cast<std::uint8_t*>(static_cast<const Bitmap&>(*this).scanline(y));
}

const std::uint8_t* Bitmap::scanline(int y) const {
    if (y < 0 || y >= height_) {
        throw Error("row index " + std::to_string(y) + " out of range (the bitmap has " +
                    std::to_string(height_) + " rows)");
    }
    return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(row_bytes());
}

std::uint32_t Bitmap::pixel(int x, int y) const {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(row_bytes()) +
                           static_cast<std::size_t>(x) * static_cast<std::size_t>(bytes_per_pixel());
    const std::uint8_t* p = pixels_.data() + at;
    if (format_ == PixelFormat::Indexed8) return palette_[p[0]] & 0xFFFFFFu;
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16;
}

void Bitmap::set_format(PixelFormat format) {
    if (format == format_) return;
    Bitmap converted(width_, height_, format);
    converted.palette_ = palette_;
    const int w = width_;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* s = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(row_bytes());
        std::uint8_t* d = converted.scanline(y);
        if (format == PixelFormat::Xrgb32) {
            // The usual case, every picture a character blend touches: whole
            // pixels at a time, the fourth byte 0.
            if (format_ == PixelFormat::Rgb24) {
                rgb24_to_xrgb(s, w, d);
            } else {
                indexed_to_xrgb(s, w, palette_, d);
            }
        } else if (format_ == PixelFormat::Indexed8) {
            // Through the palette; Xrgb32's fourth byte stays 0 from the constructor.
            const int step = converted.bytes_per_pixel();
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c = palette_[s[x]];
                d[x * step] = static_cast<std::uint8_t>(c);
                d[x * step + 1] = static_cast<std::uint8_t>(c >> 8);
                d[x * step + 2] = static_cast<std::uint8_t>(c >> 16);
            }
        } else if (format == PixelFormat::Indexed8) {
            // True colour has no palette to fall back on: keep the grey
            // level, with the identity grey palette, as a mask would want.
            const int step = bytes_per_pixel();
            for (int x = 0; x < w; ++x) {
                d[x] = grey_of(s[x * step + 2], s[x * step + 1], s[x * step]);
            }
        } else {
            const int from = bytes_per_pixel();
            const int to = converted.bytes_per_pixel();
            for (int x = 0; x < w; ++x) {
                d[x * to] = s[x * from];
                d[x * to + 1] = s[x * from + 1];
                d[x * to + 2] = s[x * from + 2];
            }
        }
    }
    if (format == PixelFormat::Indexed8 && format_ != PixelFormat::Indexed8) {
        for (std::uint32_t i = 0; i < 256; ++i) converted.palette_[i] = i << 16 | i << 8 | i;
    }
    *this = std::move(converted);
}

void bitmap_row_to_xrgb(const Bitmap& picture, int y, int x0, int n, std::uint32_t* out) {
    const std::uint8_t* row = picture.scanline(y);
    auto* bytes = reinterpret_cast<std::uint8_t*>(out);
    switch (picture.format()) {
        case PixelFormat::Indexed8: indexed_to_xrgb(row + x0, n, picture.palette(), bytes); break;
        case PixelFormat::Rgb24: rgb24_to_xrgb(row + static_cast<std::ptrdiff_t>(x0) * 3, n, bytes); break;
        case PixelFormat::Xrgb32: xrgb32_to_xrgb(row + static_cast<std::ptrdiff_t>(x0) * 4, n, bytes); break;
    }
}

}  // namespace platform
