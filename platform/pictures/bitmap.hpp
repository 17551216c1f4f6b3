#pragma once
// A bitmap as the game's pictures need it: loaded from any BMP a Windows paint
// program writes or from a PNG, kept in one of three pixel formats, rows
// addressed top-down.
//
// Storage formats after loading:
//   1, 4 and 8 bits per pixel  -> Indexed8: one byte per pixel, the stored
//                                 index kept as it is (a grey mask keeps its
//                                 weights), with the file's palette;
//   16 and 24 bits per pixel   -> Rgb24: bytes blue, green, red;
//   32 bits per pixel          -> Xrgb32: bytes blue, green, red, fourth byte
//                                 as stored.
// Rows are packed: row_bytes() is width * bytes per pixel, no padding.
//
// A PNG reads as Indexed8 with a grey palette when it is grey (each byte its
// grey level, so that a grey PNG is a mask as an 8-bit grey BMP is), as
// Xrgb32 with the fourth byte 0 otherwise. Its transparency, when it has any,
// is kept beside the pixels as one weight per pixel (alpha()).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pictures/pixel_memory.hpp"

namespace platform {

class PictureFile;
class DataFolder;

enum class PixelFormat { Indexed8 = 8, Rgb24 = 24, Xrgb32 = 32 };

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, PixelFormat format);

    // Reads a BMP or PNG file. Throws platform::Error naming the file and the fault
    // when it is missing, unreadable or not a valid BMP; absurd dimensions are
    // refused before anything large is allocated.
    static Bitmap load_file(const std::string& path);
    static Bitmap load_file(const DataFolder& folder, const std::string& path);
    // Decodes a BMP or PNG held in memory; `name` is used in error messages.
    static Bitmap decode(const std::uint8_t* data, std::size_t size, const std::string& name);
    // As load_file, into this bitmap, reusing its pixel memory. A file that
    // is refused leaves the bitmap as it was.
    void load_from_file(const std::string& path);
    // A path of the data folder (DataFolder::open_path), read by its rules.
    void load_from_file(const DataFolder& folder, const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    PixelFormat format() const { return format_; }
    int bytes_per_pixel() const { return static_cast<int>(format_) / 8; }
    int row_bytes() const { return width_ * bytes_per_pixel(); }

    // Row y, counted from the top. Throws platform::Error ("row index y out
    // of range") when y is not a row of the bitmap.
    std::uint8_t* scanline(int y);
    const std::uint8_t* scanline(int y) const;

    // Converts the pixels in place (Indexed8 through the palette). Converting
    // to Xrgb32 sets the fourth byte of converted pixels to 0.
    void set_format(PixelFormat format);

    // The colour of pixel (x, y) as 0x00RRGGBB; the caller keeps x, y inside.
    std::uint32_t pixel(int x, int y) const;

    const std::array<std::uint32_t, 256>& palette() const { return palette_; }
    std::array<std::uint32_t, 256>& palette() { return palette_; }

    // The picture's own transparency, one byte per pixel, rows top-down (0 is
    // transparent, 255 opaque): a PNG with an alpha channel or a transparent
    // colour. Empty for every other picture.
    bool has_alpha() const { return !alpha_.empty(); }
    const PixelVector<std::uint8_t>& alpha() const { return alpha_; }
    // The transparency as an 8-bit mask of the picture's size, each byte a
    // weight as a grey mask's would be. Throws platform::Error when the
    // picture has no transparency.
    Bitmap alpha_mask() const;

private:
    // For pixels that are written whole right after: not zeroed first.
    struct Unfilled {};
    Bitmap(int width, int height, PixelFormat format, Unfilled);
    // Neither zeroed nor made ready for writing: the other two start here.
    struct Unprepared {};
    Bitmap(int width, int height, PixelFormat format, Unprepared);
    // New size and format over the same memory, the pixels left as they
    // lie; callers write them all.
    void reshape(int width, int height, PixelFormat format);
    // set_format to Xrgb32 from either of the narrower formats.
    void widen_to_xrgb32();
    // Decodes into `out`, reusing its memory. `out` is changed only once the
    // file has passed every check that can refuse it.
    static void decode_into(Bitmap& out, const std::uint8_t* data, std::size_t size, const std::string& name);
    // As above, from the file, the pixel rows read straight into `out`. A
    // file that is cut short while the rows are read leaves `out` empty.
    static void decode_into(Bitmap& out, PictureFile& file, const std::string& name);
    // The PNG reader (png_decode.cpp); `out` is changed only when the file
    // decodes whole.
    static void decode_png_into(Bitmap& out, const std::uint8_t* data, std::size_t size, const std::string& name);

    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::Xrgb32;
    PixelVector<std::uint8_t> pixels_;
    std::array<std::uint32_t, 256> palette_{};
    PixelVector<std::uint8_t> alpha_;
};

// Whether the bytes start with the PNG signature: how a PNG is told from a
// BMP, whatever its name says.
bool is_png(const std::uint8_t* data, std::size_t size);

// A character's blend weights: its mask file when there is one (a mask file
// always wins); else, for a character with its own transparency, that; else
// the mask file is loaded all the same, so that its absence is reported as
// before. `mask_path` is the mask's name as the game gives it. Throws
// platform::Error for a mask with fewer rows, or fewer bytes in a row, than
// the character has pixels: it cannot be used, as if it were missing.
void load_character_mask(Bitmap& mask, const DataFolder& folder, const std::string& mask_path, const Bitmap& character);

// The largest picture the loader accepts, in pixels per side; larger headers
// are refused as absurd before any pixel memory is allocated.
inline constexpr int kMaxBitmapSide = 16384;

// The most pixels a picture file may claim, checked from its header before
// anything is allocated: 4096 x 4096, some fifty times a whole screen of an
// 800x600 game and 64 MB as surface pixels. A compressed picture of a few
// bytes may claim any size; this is what keeps such a file from taking
// gigabytes and seconds.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{4096} * 4096;

}  // namespace platform
