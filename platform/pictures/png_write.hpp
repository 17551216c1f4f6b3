#pragma once
// Writing PNG files: the pictures of a new story (a character with its own
// transparency) and the test pictures of the PNG reader.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A PNG's pixels as the format stores them: rows top-down, packed to the
// bit depth, 16-bit samples big-endian, no filter bytes.
struct PngImage {
    int width = 0;
    int height = 0;
    int color_type = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    int bit_depth = 8;
    bool interlaced = false;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB, for colour type 3
    // A transparent grey level or RGB colour (0x00RRGGBB, or the level), or
    // the palette's alphas, one byte each: the tRNS chunk.
    std::optional<std::uint32_t> transparent_value;
    std::vector<std::uint8_t> palette_alpha;
};

// The PNG file's bytes. Throws platform::Error when the image is not one a
// PNG can hold.
std::vector<std::uint8_t> encode_png(const PngImage& image);
// The same, written to `path`; throws platform::Error naming the file when it
// cannot be written.
void write_png(const std::string& path, const PngImage& image);

}  // namespace platform
