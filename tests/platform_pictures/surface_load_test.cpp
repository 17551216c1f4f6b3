// Pictures are read from their files row by row (the common kinds) or whole
// (the rarer ones), straight into a surface or a bitmap: every way must give
// what the reader gives for the same bytes in memory, and a refused file must
// leave the surface as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bmp_builder.hpp"
#include "platform/error.hpp"
#include "platform/pictures/bitmap.hpp"
#include "platform/pictures/surface.hpp"

namespace {

using namespace pictures_test;

struct Kind {
    const char* name;
    Bytes file;
};

// Rows of `width` pixels of `bytes_per_pixel` bytes, each padded to four
// bytes, every byte different from its neighbours.
Bytes pattern_rows(int width, int height, int bytes_per_pixel) {
    // Neighbouring bytes in a row differ by 7 modulo 251, and each row starts 13 further on, so a
    // shifted byte or a swapped row shows. For example, byte 36 of row 1 is (252 + 13) % 251 = 14.
    Bytes out;
    for (int y = 0; y < height; ++y) {
        const int row = width * bytes_per_pixel;
        for (int i = 0; i < row; ++i) out.push_back(static_cast<std::uint8_t>((i * 7 + y * 13) % 251));
        // A 301-pixel row of 24 bits has 903 bytes and gets one of padding; a row whose length
        // already divides by four gets none.
        for (int i = row; i % 4 != 0; ++i) out.push_back(0);
    }
    return out;
}

std::vector<Kind> kinds() {
    const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080};
    std::vector<std::uint32_t> grey(256);
    // Multiplying by 0x010101 copies the level into all three channels, 0x80 giving 0x808080. All
    // 256 entries are needed because the pattern bytes run up to 250.
    for (std::uint32_t i = 0; i < 256; ++i) grey[i] = i * 0x010101u;
    // Larger than the reader's first bytes and its buffer, rows padded.
    Bytes large = make_bmp({.width = 301, .height = 250, .bits = 24, .pixels = pattern_rows(301, 250, 3)});
    // The last row's padding left out, as some writers do.
    Bytes unpadded_end = make_bmp({.width = 301, .height = -3, .bits = 24, .pixels = pattern_rows(301, 3, 3)});
    // Just the one padding byte goes: the last row keeps its 903 bytes of pixels, so the picture
    // is complete and must still be read.
    unpadded_end.resize(unpadded_end.size() - 1);
    // Pixels that start after a gap past the palette.
    Bytes gap_pixels(100, 0xEE);
    // The offset given below, 14 + 40 + 1024 + 100, counts the file header, the info header, 256
    // palette entries of four bytes and this gap. A reader that took the pixels to start right
    // after the palette would show the 0xEE filler.
    const Bytes gap_rows = pattern_rows(70, 80, 1);
    gap_pixels.insert(gap_pixels.end(), gap_rows.begin(), gap_rows.end());
    // The small pictures can be worked out by hand. In the 1-bit one, 0xA0 is 101 in its top three
    // bits, so the pixels use entries 1, 0 and 1. In the RLE8 one, 2, 3 is two pixels of entry 3,
    // 1, 4 is one pixel of entry 4, and 0, 1 ends the picture.
    return {
        {"24-bit, 301 x 250", large},
        {"24-bit top-down, the last row's padding left out", unpadded_end},
        {"8-bit, the pixels after a gap", make_bmp({.width = 70,
                                                    .height = 80,
                                                    .bits = 8,
                                                    .palette = grey,
                                                    .pixels = gap_pixels,
                                                    .offset = 14 + 40 + 1024 + 100})},
        {"32-bit, 600 x 40", make_bmp({.width = 600, .height = 40, .bits = 32, .pixels = pattern_rows(600, 40, 4)})},
        {"8-bit, padded rows",
         make_bmp({.width = 3, .height = 2, .bits = 8, .palette = palette, .pixels = rows({{1, 2, 3}, {4, 0, 1}})})},
        {"24-bit bottom-up, padded rows",
         make_bmp({.width = 3,
                   .height = 2,
                   .bits = 24,
                   .pixels = rows({{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18}})})},
        {"24-bit top-down",
         make_bmp({.width = 2, .height = -2, .bits = 24, .pixels = rows({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}})})},
        {"24-bit, wide enough for whole blocks",
         make_bmp({.width = 9, .height = 1, .bits = 24, .pixels = rows({{1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                                         10, 11, 12, 13, 14, 15, 16, 17, 18,
                                                                         19, 20, 21, 22, 23, 24, 25, 26, 27}})})},
        {"32-bit, fourth byte set",
         make_bmp({.width = 2, .height = 1, .bits = 32, .pixels = {1, 2, 3, 0xAA, 4, 5, 6, 0xBB}})},
        {"32-bit bit fields", make_bmp({.width = 1,
                                        .height = 1,
                                        .bits = 32,
                                        .compression = 3,
                                        .masks = {0xFF, 0xFF00, 0xFF0000},
                                        .pixels = {1, 2, 3, 4}})},
        {"16-bit", make_bmp({.width = 2, .height = 1, .bits = 16, .pixels = {0x1F, 0x7C, 0xE0, 0x03}})},
        {"1-bit",
         make_bmp({.width = 3, .height = 1, .bits = 1, .palette = {0x102030, 0xF0E0D0}, .pixels = {0xA0, 0, 0, 0}})},
        {"RLE8",
         make_bmp(
             {.width = 3, .height = 1, .bits = 8, .compression = 1, .palette = palette, .pixels = {2, 3, 1, 4, 0, 1}})},
    };
}

TEST(SurfaceLoad, EveryKindGivesWhatTheReaderGivesFromMemory) {
    TempDir dir;
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        const std::string path = dir.write("picture.bmp", k.file);
        // Decoding the bytes in memory gives the reference that both ways of reading the file are
        // held to.
        const platform::Bitmap from_memory = platform::Bitmap::decode(k.file.data(), k.file.size(), path);

        const platform::Bitmap from_file = platform::Bitmap::load_file(path);
        // The sizes are asserted, not just expected, because the loop below would otherwise read
        // outside a smaller picture.
        ASSERT_EQ(from_file.width(), from_memory.width());
        ASSERT_EQ(from_file.height(), from_memory.height());
        ASSERT_EQ(from_file.format(), from_memory.format());
        // Compared apart from the pixels, since those cannot show a difference in an entry that no
        // pixel uses.
        EXPECT_EQ(from_file.palette(), from_memory.palette());
        for (int y = 0; y < from_memory.height(); ++y)
            for (int x = 0; x < from_memory.width(); ++x)
                ASSERT_EQ(from_file.pixel(x, y), from_memory.pixel(x, y)) << x << "," << y;

        platform::Surface want;
        want.assign(from_memory);
        // The surface starts with another size and colour, so the load has to replace both;
        // anything left of the old picture would show.
        platform::Surface got(5, 5);
        got.fill(0x777777);
        got.load_file(path);
        ASSERT_EQ(got.width(), want.width());
        ASSERT_EQ(got.height(), want.height());
        // These are the stored values, all their bits included, so a fourth byte that only one of
        // the two ways carried over from a 32-bit file would show.
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) ASSERT_EQ(got.scanline(y)[x], want.scanline(y)[x]) << x << "," << y;
    }
}

TEST(SurfaceLoad, ARefusedFileLeavesTheSurfaceAsItWas) {
    TempDir dir;
    // Each file fails at a later point: the first ends inside its header, the second has a whole
    // header but 3 of the 252 bytes its rows need, and the third has a run of nine pixels in a
    // picture two wide.
    const Bytes refused[] = {
        Bytes{'B', 'M', 1},
        make_bmp({.width = 9, .height = 9, .bits = 24, .pixels = {1, 2, 3}}),
        make_bmp(
            {.width = 2, .height = 2, .bits = 8, .compression = 1, .palette = {0, 0xFFFFFF}, .pixels = {9, 1, 0, 1}}),
    };
    for (const Bytes& file : refused) {
        // 3x2 is the size of none of the refused pictures, so a surface resized before the failure
        // was noticed would be caught.
        platform::Surface s(3, 2);
        s.fill(0x123456);
        EXPECT_THROW(s.load_file(dir.write("bad.bmp", file)), platform::Error);
        ASSERT_EQ(s.width(), 3);
        ASSERT_EQ(s.height(), 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) ASSERT_EQ(s.pixel(x, y), 0x123456u);
    }
}

}  // namespace
