#include "platform/pictures/bitmap.hpp"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>

#include "platform/data_folder.hpp"
#include "platform/error.hpp"
#include "platform/pictures/bitmap_internal.hpp"
#include "platform/pictures/picture_file.hpp"
#include "platform/pictures/pixel_convert.hpp"

namespace platform {

namespace {

// Luma weights out of 256 (0.30, 0.59, 0.11), for turning colours into the
// grey levels of an 8-bit picture.
inline std::uint8_t grey_of(unsigned r, unsigned g, unsigned b) {
    return static_cast<std::uint8_t>((r * 77u + g * 151u + b * 28u) >> 8);
}

}  // namespace

Bitmap::Bitmap(int width, int height, PixelFormat format) : Bitmap(width, height, format, Unprepared{}) {
    // New memory of a large picture is zero already.
    if (!new_pixel_memory_is_zero(pixels_.size())) std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
}

Bitmap::Bitmap(int width, int height, PixelFormat format, Unfilled) : Bitmap(width, height, format, Unprepared{}) {
    prepare_pixel_memory_for_writing(pixels_.data(), pixels_.size());
}

Bitmap::Bitmap(int width, int height, PixelFormat format, Unprepared) : format_(format) {
    if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) {
        throw Error("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels cannot be made");
    }
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<std::size_t>(row_bytes()) * static_cast<std::size_t>(height));
}

Bitmap Bitmap::load_file(const std::string& path) { return load_file(DataFolder(), path); }

Bitmap Bitmap::load_file(const DataFolder& folder, const std::string& path) {
    Bitmap picture;
    picture.load_from_file(folder, path);
    return picture;
}

void Bitmap::load_from_file(const std::string& path) { load_from_file(DataFolder(), path); }

void Bitmap::load_from_file(const DataFolder& folder, const std::string& path) {
    PictureFile file(folder, path);
    if (is_png(file.prefix().data(), file.prefix().size())) {
        const std::vector<std::uint8_t> bytes = file.whole();
        decode_png_into(*this, bytes.data(), bytes.size(), file.name());
        return;
    }
    decode_into(*this, file, file.name());
}

Bitmap Bitmap::alpha_mask() const {
    if (!has_alpha()) throw Error("the picture has no transparency to serve as its mask");
    Bitmap mask(width_, height_, PixelFormat::Indexed8, Unfilled{});
    std::memcpy(mask.pixels_.data(), alpha_.data(), alpha_.size());
    for (std::uint32_t i = 0; i < 256; ++i) mask.palette_[i] = i << 16 | i << 8 | i;
    return mask;
}

void load_character_mask(Bitmap& mask, const DataFolder& folder, const std::string& mask_path,
                         const Bitmap& character) {
    // Only a mask file that is not there at all gives way to the character's
    // own transparency: one that is there but broken is reported, since the
    // writer meant it to be used.
    if (character.has_alpha() && !folder.look_path(mask_path).there) {
        mask = character.alpha_mask();
        return;
    }
    mask.load_from_file(folder, mask_path);
    // The weights are the mask's bytes as stored, one per pixel of the
    // character: a mask short of rows or of bytes in a row cannot weigh
    // the whole character, and is as good as missing.
    const auto count = [](long n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string short_of;
    if (mask.height() < character.height())
        short_of =
            count(mask.height(), "row", "rows") + " where the character needs " + std::to_string(character.height());
    else if (mask.row_bytes() < character.width())
        short_of = count(mask.row_bytes(), "byte", "bytes") + " per row where the character needs " +
                   std::to_string(character.width());
    if (!short_of.empty())
        throw Error(mask_path + ": the mask has " + short_of + ", so the character is left out of the step");
}

void Bitmap::reshape(int width, int height, PixelFormat format) {
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(static_cast<int>(format) / 8) *
                              static_cast<std::size_t>(height);
    // Growing would copy the old pixels into the new block, for nothing.
    if (bytes > pixels_.capacity()) PixelVector<std::uint8_t>().swap(pixels_);
    pixels_.resize(bytes);
    prepare_pixel_memory_for_writing(pixels_.data(), pixels_.size());
    PixelVector<std::uint8_t>().swap(alpha_);
    width_ = width;
    height_ = height;
    format_ = format;
}

std::uint8_t* Bitmap::scanline(int y) {
    return const_cast<std::uint8_t*>(static_cast<const Bitmap&>(*this).scanline(y));
}

const std::uint8_t* Bitmap::scanline(int y) const {
    if (y < 0 || y >= height_) {
        throw Error("row index " + std::to_string(y) + " out of range (the bitmap has " + std::to_string(height_) +
                    " rows)");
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
    if (format == PixelFormat::Xrgb32) {
        widen_to_xrgb32();
        return;
    }
    // Every byte of every row is written below.
    Bitmap converted(width_, height_, format, Unfilled{});
    converted.palette_ = palette_;
    const int w = width_;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* s = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(row_bytes());
        std::uint8_t* d = converted.scanline(y);
        if (format_ == PixelFormat::Indexed8) {
            // Through the palette, to three bytes a pixel.
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c = palette_[s[x]];
                d[x * 3] = static_cast<std::uint8_t>(c);
                d[x * 3 + 1] = static_cast<std::uint8_t>(c >> 8);
                d[x * 3 + 2] = static_cast<std::uint8_t>(c >> 16);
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
    converted.alpha_ = std::move(alpha_);
    *this = std::move(converted);
}

// Every picture a character blend touches comes here, each step, so it is
// done in place: the rows are packed, so pixel i moves from i * n to i * 4,
// never below where it was, and going from the last pixel to the first
// each is read before anything is written over it. Whole pixels at a time,
// the fourth byte 0.
void Bitmap::widen_to_xrgb32() {
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    const PixelFormat from = format_;
    // Exactly the size: growing by resize alone would double the block, a
    // background of 1.7 MB taking 2.6 MB for as long as it is kept.
    pixels_.reserve(count * 4);
    pixels_.resize(count * 4);
    std::uint8_t* p = pixels_.data();
    if (from == PixelFormat::Rgb24) {
        widen_rgb24_in_place(p, count);
    } else if (from == PixelFormat::Indexed8) {
        for (std::size_t i = count; i-- > 0;) {
            const std::uint32_t v = palette_[p[i]] & 0xFFFFFFu;
            std::memcpy(p + 4 * i, &v, sizeof v);
        }
    }
    format_ = PixelFormat::Xrgb32;
}

void bitmap_row_to_xrgb(const Bitmap& picture, int y, int x0, int n, std::uint32_t* out) {
    const std::uint8_t* row = picture.scanline(y);
    auto* bytes = reinterpret_cast<std::uint8_t*>(out);
    switch (picture.format()) {
    case PixelFormat::Indexed8:
        indexed_to_xrgb(row + x0, n, picture.palette(), bytes);
        break;
    case PixelFormat::Rgb24:
        rgb24_to_xrgb(row + static_cast<std::ptrdiff_t>(x0) * 3, n, bytes);
        break;
    case PixelFormat::Xrgb32:
        xrgb32_to_xrgb(row + static_cast<std::ptrdiff_t>(x0) * 4, n, bytes);
        break;
    }
}

}  // namespace platform
