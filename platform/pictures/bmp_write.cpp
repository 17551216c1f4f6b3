/*
 * Turns a surface or a bitmap into an uncompressed BMP file. Both writers build the whole file in
 * one byte vector: `headers` starts it and fixes the sizes, the writer appends palette and rows,
 * and `save` puts it on disk in one go. The picture's size is checked before the file is opened,
 * so a refused picture leaves an existing file untouched. The rows appended must add up to the
 * stride times height that the headers already announced.
 */
#include "platform/pictures/bmp_write.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/error.hpp"

namespace platform {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half first, so the four bytes land in the little-endian order BMP uses: 0x00010203 becomes
// 03 02 01 00.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The file header and a 40-byte info header of a bottom-up BI_RGB picture;
// the caller appends the palette (if any) and the rows.
std::vector<std::uint8_t> headers(const std::string& path, int width, int height, int bits, int palette_entries) {
    if (width <= 0 || height <= 0) {
        throw Error(path + ": a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels cannot be written");
    }
    // Rows are rounded up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, so 16 bytes.
    const std::uint32_t stride = ((static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bits) + 31) / 32) * 4;
    const std::uint32_t image = stride * static_cast<std::uint32_t>(height);
    // With 256 palette entries the pixels start at 14 + 40 + 1024 = 1078, without a palette at 54.
    const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(palette_entries);
    std::vector<std::uint8_t> out;
    out.reserve(offset + image);
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + image);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(bits));
    put32(out, 0);  // BI_RGB
    put32(out, image);
    put32(out, 2835);  // 72 dots per inch, as paint programs write
    put32(out, 2835);
    put32(out, static_cast<std::uint32_t>(palette_entries));
    put32(out, 0);
    return out;
}

// Appends zeros up to the next multiple of 4: a row of 15 bytes gets one, a row of 16 none.
void pad_row(std::vector<std::uint8_t>& out, std::size_t row_bytes) {
    for (std::size_t i = row_bytes; i % 4 != 0; ++i) out.push_back(0);
}

void save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) throw Error(path + ": the file cannot be written (" + std::strerror(errno) + ")");
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Kept now because `fclose` may overwrite errno; closing also flushes buffered bytes, so a
    // full disk may show only there.
    const int saved_errno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        throw Error(path + ": the file cannot be written (" + std::strerror(written ? errno : saved_errno) + ")");
    }
}

}  // namespace

void write_bmp24(const std::string& path, const Surface& surface) {
    const int w = surface.width(), h = surface.height();
    std::vector<std::uint8_t> out = headers(path, w, h, 24, 0);
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3};
    std::size_t at = out.size();
    // The zero fill also supplies the row padding, which the loop below never touches.
    out.resize(at + stride * static_cast<std::size_t>(h), 0);
    for (int y = h - 1; y >= 0; --y, at += stride) {
        const std::uint32_t* s = surface.scanline(y);
        std::uint8_t* d = out.data() + at;
        for (int x = 0; x < w; ++x) {
            // Blue goes first, then green and red; the pixel's top byte is dropped.
            d[3 * x] = static_cast<std::uint8_t>(s[x]);
            d[3 * x + 1] = static_cast<std::uint8_t>(s[x] >> 8);
            d[3 * x + 2] = static_cast<std::uint8_t>(s[x] >> 16);
        }
    }
    save(path, out);
}

void write_bmp(const std::string& path, const Bitmap& bitmap) {
    const int palette_entries = bitmap.format() == PixelFormat::Indexed8 ? 256 : 0;
    // The format's numeric value doubles as its bits per pixel.
    const int bits = static_cast<int>(bitmap.format());
    std::vector<std::uint8_t> out = headers(path, bitmap.width(), bitmap.height(), bits, palette_entries);
    // The mask keeps each entry's fourth, reserved byte zero.
    for (int i = 0; i < palette_entries; ++i) put32(out, bitmap.palette()[i] & 0xFFFFFFu);
    const std::size_t row = static_cast<std::size_t>(bitmap.row_bytes());
    for (int y = bitmap.height() - 1; y >= 0; --y) {
        const std::uint8_t* s = bitmap.scanline(y);
        out.insert(out.end(), s, s + row);
        pad_row(out, row);
    }
    save(path, out);
}

}  // namespace platform
