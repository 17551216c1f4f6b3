// Every BMP variant a paint program writes, built byte by byte, decoded to
// exact pixels.
#include <gtest/gtest.h>

#include "bmp_builder.hpp"
#include "platform/pictures/bitmap.hpp"

namespace {

using platform::Bitmap;
using platform::PixelFormat;
using namespace pictures_test;

struct VariantCase {
    const char* name;
    Bytes file;
    PixelFormat format;
    int width, height;
    std::vector<std::uint32_t> colours;  // pixel() of each pixel, rows top-down
    std::vector<std::uint8_t> stored;    // for Indexed8: the index of each pixel
};

std::vector<std::uint32_t> grey_palette(int n) {
    std::vector<std::uint32_t> p;
    for (int i = 0; i < n; ++i) p.push_back(static_cast<std::uint32_t>(i) * 0x010101u);
    return p;
}

std::vector<VariantCase> variant_cases() {
    std::vector<VariantCase> cases;

    // 1 bit: 10 pixels a row spill into a second byte; bottom row stored first.
    cases.push_back(
        {"1 bit, two-colour palette",
         make_bmp({.width = 10,
                   .height = 2,
                   .bits = 1,
                   .palette = {0x102030, 0xA0B0C0},
                   .pixels = rows({{0b1000'0000, 0b0100'0000}, {0b0110'0000, 0b1000'0000}})}),
         PixelFormat::Indexed8,
         10,
         2,
         {0x102030, 0xA0B0C0, 0xA0B0C0, 0x102030, 0x102030, 0x102030, 0x102030, 0x102030, 0xA0B0C0, 0x102030,
          0xA0B0C0, 0x102030, 0x102030, 0x102030, 0x102030, 0x102030, 0x102030, 0x102030, 0x102030, 0xA0B0C0},
         {0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}});

    // 4 bits: high nibble first; indices beyond the stored palette stay as they are.
    cases.push_back({"4 bits, palette shorter than 16",
                     make_bmp({.width = 3,
                               .height = 1,
                               .bits = 4,
                               .palette = {0x000000, 0x0000FF, 0x00FF00},
                               .pixels = rows({{0x21, 0xF0}})}),
                     PixelFormat::Indexed8,
                     3,
                     1,
                     {0x00FF00, 0x0000FF, 0x000000},
                     {2, 1, 15}});

    // 8 bits with the 12-byte core header and its three-byte palette entries.
    {
        BmpSpec s{.header_bytes = 12, .width = 2, .height = 2, .bits = 8, .palette = grey_palette(256)};
        s.palette[200] = 0x123456;
        s.pixels = rows({{0, 200}, {255, 1}});
        cases.push_back({"8 bits, core header",
                         make_bmp(s),
                         PixelFormat::Indexed8,
                         2,
                         2,
                         {0xFFFFFF, 0x010101, 0x000000, 0x123456},
                         {255, 1, 0, 200}});
    }

    // 8 bits with a V4 header, as a grey mask is stored.
    cases.push_back({"8 bits, V4 header",
                     make_bmp({.header_bytes = 108,
                               .width = 3,
                               .height = 1,
                               .bits = 8,
                               .palette = grey_palette(256),
                               .pixels = rows({{0, 128, 255}})}),
                     PixelFormat::Indexed8,
                     3,
                     1,
                     {0x000000, 0x808080, 0xFFFFFF},
                     {0, 128, 255}});

    // 16 bits 5-5-5: each channel widened to 8 bits, 31 -> 255.
    cases.push_back(
        {"16 bits 5-5-5",
         make_bmp({.width = 3, .height = 1, .bits = 16, .pixels = rows({{0xFF, 0x7F, 0x00, 0x7C, 0x10, 0x00}})}),
         PixelFormat::Rgb24,
         3,
         1,
         {0xFFFFFF, 0xFF0000, 0x000084},
         {}});

    // 16 bits 5-6-5 with the masks after a 40-byte header.
    cases.push_back({"16 bits 5-6-5 bit fields",
                     make_bmp({.width = 3,
                               .height = 1,
                               .bits = 16,
                               .compression = 3,
                               .masks = {0xF800, 0x07E0, 0x001F},
                               .pixels = rows({{0x00, 0xF8, 0xE0, 0x07, 0x00, 0x04}})}),
                     PixelFormat::Rgb24,
                     3,
                     1,
                     {0xFF0000, 0x00FF00, 0x008200},
                     {}});

    // 24 bits, bottom-up, 9-byte rows padded to 12.
    cases.push_back({"24 bits bottom-up",
                     make_bmp({.width = 3,
                               .height = 2,
                               .bits = 24,
                               .pixels = rows({{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18}})}),
                     PixelFormat::Rgb24,
                     3,
                     2,
                     {0x0C0B0A, 0x0F0E0D, 0x121110, 0x030201, 0x060504, 0x090807},
                     {}});

    // The same rows top-down: the first stored row is the top row.
    cases.push_back({"24 bits top-down",
                     make_bmp({.width = 3,
                               .height = -2,
                               .bits = 24,
                               .pixels = rows({{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18}})}),
                     PixelFormat::Rgb24,
                     3,
                     2,
                     {0x030201, 0x060504, 0x090807, 0x0C0B0A, 0x0F0E0D, 0x121110},
                     {}});

    // 24 bits, the last row's padding left out by its writer.
    {
        Bytes px = rows({{1, 2, 3}});
        px.push_back(4), px.push_back(5), px.push_back(6);
        cases.push_back({"24 bits, last row unpadded",
                         make_bmp({.width = 1, .height = 2, .bits = 24, .pixels = px}),
                         PixelFormat::Rgb24,
                         1,
                         2,
                         {0x060504, 0x030201},
                         {}});
    }

    // 32 bits BI_RGB and V5 bit fields with an alpha mask.
    cases.push_back({"32 bits",
                     make_bmp({.width = 2, .height = 1, .bits = 32, .pixels = {1, 2, 3, 0xEE, 4, 5, 6, 0x00}}),
                     PixelFormat::Xrgb32,
                     2,
                     1,
                     {0x030201, 0x060504},
                     {}});
    cases.push_back({"32 bits, V5 RGBA bit fields",
                     make_bmp({.header_bytes = 124,
                               .width = 1,
                               .height = 1,
                               .bits = 32,
                               .compression = 3,
                               .masks = {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF},
                               .pixels = {0x80, 0x30, 0x20, 0x10}}),
                     PixelFormat::Xrgb32,
                     1,
                     1,
                     {0x102030},
                     {}});
    return cases;
}

TEST(BmpDecode, EveryVariantGivesItsPixels) {
    for (const VariantCase& c : variant_cases()) {
        SCOPED_TRACE(c.name);
        const Bitmap b = Bitmap::decode(c.file.data(), c.file.size(), "test.bmp");
        ASSERT_EQ(b.format(), c.format);
        ASSERT_EQ(b.width(), c.width);
        ASSERT_EQ(b.height(), c.height);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * c.width + x);
                EXPECT_EQ(b.pixel(x, y), c.colours[i]) << "at " << x << ", " << y;
                if (!c.stored.empty()) {
                    EXPECT_EQ(b.scanline(y)[x], c.stored[i]) << "index at " << x << ", " << y;
                }
            }
        }
    }
}

TEST(BmpDecode, ThirtyTwoBitsKeepTheFourthByte) {
    const Bytes plain = make_bmp({.width = 2, .height = 1, .bits = 32, .pixels = {1, 2, 3, 0xEE, 4, 5, 6, 0x00}});
    EXPECT_EQ(Bitmap::decode(plain.data(), plain.size(), "a.bmp").scanline(0)[3], 0xEE);

    const Bytes rgba = make_bmp({.header_bytes = 124,
                                 .width = 1,
                                 .height = 1,
                                 .bits = 32,
                                 .compression = 3,
                                 .masks = {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF},
                                 .pixels = {0x80, 0x30, 0x20, 0x10}});
    EXPECT_EQ(Bitmap::decode(rgba.data(), rgba.size(), "b.bmp").scanline(0)[3], 0x80);
}

TEST(BmpDecode, Rle8RunsEndOfLineDeltaAndPaddedAbsoluteRuns) {
    const Bytes stream = {3, 5,              // bottom row: three 5s
                          0, 3, 7, 8, 9, 0,  // three literal pixels, padded to a word
                          0, 0,              // end of line
                          0, 2, 2, 1,        // move 2 right and 1 up: the middle row stays 0
                          2, 4,              // two 4s on the top row at column 2
                          0, 1};             // end of picture
    const Bytes file = make_bmp(
        {.width = 6, .height = 3, .bits = 8, .compression = 1, .palette = grey_palette(256), .pixels = stream});
    const Bitmap b = Bitmap::decode(file.data(), file.size(), "rle8.bmp");
    ASSERT_EQ(b.format(), PixelFormat::Indexed8);
    const std::uint8_t expected[3][6] = {{0, 0, 4, 4, 0, 0}, {0, 0, 0, 0, 0, 0}, {5, 5, 5, 7, 8, 9}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 6; ++x) EXPECT_EQ(b.scanline(y)[x], expected[y][x]) << x << ", " << y;
    }
}

TEST(BmpDecode, Rle4RunsAlternateNibblesAndAbsoluteRunsPadToWords) {
    const Bytes stream = {5, 0x12,                       // bottom row: 1 2 1 2 1
                          0, 0,                          // end of line
                          0, 3,    0x34, 0x50,           // three literal nibbles in two bytes: no pad
                          0, 2,    1,    0,              // skip one pixel
                          1, 0x70,                       // a 7 at column 4
                          0, 0,                          // end of line
                          0, 5,    0x12, 0x34, 0x50, 0,  // five nibbles in three bytes and a pad byte
                          0, 1};
    const Bytes file =
        make_bmp({.width = 5, .height = 3, .bits = 4, .compression = 2, .palette = grey_palette(16), .pixels = stream});
    const Bitmap b = Bitmap::decode(file.data(), file.size(), "rle4.bmp");
    const std::uint8_t expected[3][5] = {{1, 2, 3, 4, 5}, {3, 4, 5, 0, 7}, {1, 2, 1, 2, 1}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) EXPECT_EQ(b.scanline(y)[x], expected[y][x]) << x << ", " << y;
    }
}

TEST(BmpDecode, PixelOffsetDecidesWhereThePaletteStops) {
    // Claims 256 colours but starts its pixels after two: the offset wins.
    BmpSpec s{
        .width = 1, .height = 1, .bits = 8, .palette = {0x111111, 0x222222}, .colors_used = 256, .pixels = rows({{1}})};
    const Bytes file = make_bmp(s);
    const Bitmap b = Bitmap::decode(file.data(), file.size(), "short.bmp");
    EXPECT_EQ(b.pixel(0, 0), 0x222222u);
    EXPECT_EQ(b.palette()[2], 0u);
}

}  // namespace
