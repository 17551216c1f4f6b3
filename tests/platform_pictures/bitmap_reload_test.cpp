// A bitmap loaded again and again (the game's background, characters and
// masks, every step) reuses its memory: each load must give exactly the new
// picture, whatever the old one was, and a refused file must leave the old
// one whole.
#include <gtest/gtest.h>

#include <string>

#include "bmp_builder.hpp"
#include "platform/error.hpp"
#include "platform/pictures/bitmap.hpp"

namespace {

using platform::Bitmap;
using platform::PixelFormat;
using namespace pictures_test;

// The expected pixels come from a formula, colour(x, y) with y counted from the top, instead of a
// stored table.
struct Picture {
    const char* name;
    Bytes file;
    PixelFormat format;
    int width, height;
    std::uint32_t (*colour)(int x, int y);
};

// Equals the palette entry for index x + 3 * y, so it fits only a picture three pixels wide: (2,
// 1) is index 5, or 0x050505.
std::uint32_t grey(int x, int y) { return 0x010101u * static_cast<std::uint32_t>(x + 3 * y); }
// Red grows with x and green with y while blue stays put, so swapped axes or channels show up: (2,
// 1) gives 0x122130.
std::uint32_t rgb(int x, int y) { return static_cast<std::uint32_t>(0x102030 + x * 0x010000 + y * 0x000100); }

Bytes rgb24_rows(int w, int h) {
    Bytes out;
    for (int r = 0; r < h; ++r) {  // bottom-up: the first row stored is the last
        Bytes row;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = rgb(x, h - 1 - r);
            row.insert(row.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                                   static_cast<std::uint8_t>(c >> 16)});
        }
        out.insert(out.end(), row.begin(), row.end());
        // BMP rows fill whole groups of four bytes: 3 pixels take 9 bytes and 3 of padding, 7
        // pixels take 21 and 3.
        for (std::size_t i = row.size(); i % 4 != 0; ++i) out.push_back(0);
    }
    return out;
}

std::vector<Picture> pictures() {
    std::vector<std::uint32_t> palette;
    for (std::uint32_t i = 0; i < 256; ++i) palette.push_back(0x010101u * i);
    Bytes indexed;
    for (int r = 0; r < 2; ++r) {
        Bytes row;
        // The first row stored is the bottom one, so r = 0 writes the indices 3, 4, 5 and r = 1
        // writes 0, 1, 2.
        for (int x = 0; x < 3; ++x) row.push_back(static_cast<std::uint8_t>(x + 3 * (1 - r)));
        indexed.insert(indexed.end(), row.begin(), row.end());
        indexed.push_back(0);
    }
    return {
        {"small 24-bit", make_bmp({.width = 3, .height = 2, .bits = 24, .pixels = rgb24_rows(3, 2)}),
         PixelFormat::Rgb24, 3, 2, rgb},
        {"large 24-bit", make_bmp({.width = 7, .height = 5, .bits = 24, .pixels = rgb24_rows(7, 5)}),
         PixelFormat::Rgb24, 7, 5, rgb},
        {"8-bit grey", make_bmp({.width = 3, .height = 2, .bits = 8, .palette = palette, .pixels = indexed}),
         PixelFormat::Indexed8, 3, 2, grey},
    };
}

void expect_picture(const Bitmap& b, const Picture& p) {
    ASSERT_EQ(b.format(), p.format) << p.name;
    ASSERT_EQ(b.width(), p.width) << p.name;
    ASSERT_EQ(b.height(), p.height) << p.name;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) ASSERT_EQ(b.pixel(x, y), p.colour(x, y)) << p.name << " at " << x << "," << y;
}

TEST(BitmapReload, EachLoadGivesExactlyTheNewPicture) {
    TempDir dir;
    const std::vector<Picture> all = pictures();
    for (const Picture& before : all) {
        // Runs through all nine pairs, so a load follows a smaller picture, a larger one, another
        // format and the same file again.
        for (const Picture& after : all) {
            Bitmap b;
            b.load_from_file(dir.write("before.bmp", before.file));
            // Widened as the blend does, so the memory is larger than either file's pixels.
            b.set_format(PixelFormat::Xrgb32);
            // The bitmap is Xrgb32 at this point, so the load has to bring back the file's own
            // format as well as its size and pixels.
            b.load_from_file(dir.write("after.bmp", after.file));
            SCOPED_TRACE(std::string(before.name) + " then " + after.name);
            expect_picture(b, after);
            b.set_format(PixelFormat::Xrgb32);
            for (int y = 0; y < after.height; ++y)
                for (int x = 0; x < after.width; ++x) {
                    ASSERT_EQ(b.pixel(x, y), after.colour(x, y));
                    // The colour from pixel() does not include the fourth byte, so it is read from
                    // the row itself. Anything left there by the earlier, widened picture would
                    // show as a value other than 0.
                    ASSERT_EQ(b.scanline(y)[4 * x + 3], 0) << "the fourth byte of " << x << "," << y;
                }
        }
    }
}

TEST(BitmapReload, ARefusedFileLeavesTheOldPicture) {
    TempDir dir;
    const Picture old = pictures()[1];
    const std::vector<std::uint32_t> two_colours = {0, 0xFFFFFF};
    // The files fail at different depths: the first stops after four bytes, the second holds 3 of
    // the 252 bytes its nine rows need, and the third has a run of nine pixels in a row of two.
    const Bytes refused[] = {
        Bytes{'B', 'M', 1, 2},
        make_bmp({.width = 9, .height = 9, .bits = 24, .pixels = {1, 2, 3}}),  // rows missing
        // A run that overflows the picture shows only while the runs are read.
        make_bmp(
            {.width = 2, .height = 2, .bits = 8, .compression = 1, .palette = two_colours, .pixels = {9, 1, 0, 1}}),
    };
    for (const Bytes& file : refused) {
        Bitmap b;
        b.load_from_file(dir.write("old.bmp", old.file));
        EXPECT_THROW(b.load_from_file(dir.write("bad.bmp", file)), platform::Error);
        expect_picture(b, old);
        // Tried on the same bitmap after the refused file, so the old picture has to outlast two
        // failures in a row.
        EXPECT_THROW(b.load_from_file(dir.file("missing.bmp")), platform::Error);
        expect_picture(b, old);
    }
}

}  // namespace
