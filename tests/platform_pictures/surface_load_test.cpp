// A surface loads the common kinds of BMP straight into its pixels and the
// rarer ones through a bitmap: either way it must hold what the bitmap
// reader gives, and a refused file must leave it as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bmp_builder.hpp"
#include "platform/bitmap.hpp"
#include "platform/error.hpp"
#include "platform/surface.hpp"

namespace {

using namespace pictures_test;

struct Kind {
    const char* name;
    Bytes file;
};

std::vector<Kind> kinds() {
    const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080};
    return {
        {"8-bit, padded rows", make_bmp({.width = 3, .height = 2, .bits = 8, .palette = palette,
                                         .pixels = rows({{1, 2, 3}, {4, 0, 1}})})},
        {"24-bit bottom-up, padded rows",
         make_bmp({.width = 3, .height = 2, .bits = 24,
                   .pixels = rows({{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18}})})},
        {"24-bit top-down",
         make_bmp({.width = 2, .height = -2, .bits = 24, .pixels = rows({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}})})},
        {"24-bit, wide enough for whole blocks",
         make_bmp({.width = 9, .height = 1, .bits = 24,
                   .pixels = rows({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                    24, 25, 26, 27}})})},
        {"32-bit, fourth byte set",
         make_bmp({.width = 2, .height = 1, .bits = 32, .pixels = {1, 2, 3, 0xAA, 4, 5, 6, 0xBB}})},
        {"32-bit bit fields",
         make_bmp({.width = 1, .height = 1, .bits = 32, .compression = 3, .masks = {0xFF, 0xFF00, 0xFF0000},
                   .pixels = {1, 2, 3, 4}})},
        {"16-bit", make_bmp({.width = 2, .height = 1, .bits = 16, .pixels = {0x1F, 0x7C, 0xE0, 0x03}})},
        {"1-bit", make_bmp({.width = 3, .height = 1, .bits = 1, .palette = {0x102030, 0xF0E0D0}, .pixels = {0xA0, 0, 0, 0}})},
        {"RLE8", make_bmp({.width = 3, .height = 1, .bits = 8, .compression = 1, .palette = palette,
                           .pixels = {2, 3, 1, 4, 0, 1}})},
    };
}

TEST(SurfaceLoad, EveryKindGivesWhatTheBitmapReaderGives) {
    TempDir dir;
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        const std::string path = dir.write("picture.bmp", k.file);
        platform::Surface want;
        want.assign(platform::Bitmap::load_file(path));
        platform::Surface got(5, 5);
        got.fill(0x777777);
        got.load_file(path);
        ASSERT_EQ(got.width(), want.width());
        ASSERT_EQ(got.height(), want.height());
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) ASSERT_EQ(got.scanline(y)[x], want.scanline(y)[x]) << x << "," << y;
    }
}

TEST(SurfaceLoad, ARefusedFileLeavesTheSurfaceAsItWas) {
    TempDir dir;
    const Bytes refused[] = {
        Bytes{'B', 'M', 1},
        make_bmp({.width = 9, .height = 9, .bits = 24, .pixels = {1, 2, 3}}),
        make_bmp({.width = 2, .height = 2, .bits = 8, .compression = 1, .palette = {0, 0xFFFFFF}, .pixels = {9, 1, 0, 1}}),
    };
    for (const Bytes& file : refused) {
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
