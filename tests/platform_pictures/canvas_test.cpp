// Drawing bitmaps of every format through a canvas, loading surfaces, and
// the block copy between canvases.
#include <gtest/gtest.h>

#include <filesystem>

#include "bmp_builder.hpp"
#include "platform/error.hpp"
#include "platform/pictures/bmp_write.hpp"
#include "platform/pictures/surface.hpp"

namespace {

using platform::Bitmap;
using platform::PixelFormat;
using platform::Surface;

// A 3x2 bitmap whose pixel (x, y) has the colour 0x10 * (y * 3 + x + 1) in
// every channel, stored in the given format (Indexed8 through a palette
// that is not the identity, so that the lookup shows).
Bitmap sample(PixelFormat format) {
    Bitmap b(3, 2, format);
    // Index 1 is 0x101010 and index 6 is 0x606060, the range the pixels below use. From 16 on the
    // values wrap, which does not matter here.
    for (std::uint32_t i = 0; i < 256; ++i) b.palette()[i] = ((i * 0x10u) & 0xFFu) * 0x010101u;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const auto v = static_cast<std::uint8_t>(y * 3 + x + 1);
            std::uint8_t* p = b.scanline(y) + x * b.bytes_per_pixel();
            if (format == PixelFormat::Indexed8) {
                p[0] = v;
            } else {
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(v * 0x10);
                // A value that no expected colour contains, so a fourth byte that leaks into a
                // result is noticed.
                if (format == PixelFormat::Xrgb32) p[3] = 0xEE;
            }
        }
    }
    return b;
}

// The colour that sample() gives the pixel, worked out without the bitmap: (2, 1) is 0x10 * 6, so
// 0x606060.
std::uint32_t sample_colour(int x, int y) { return static_cast<std::uint32_t>(0x10 * (y * 3 + x + 1)) * 0x010101u; }

TEST(CanvasDraw, EachFormatIsDrawnOpaqueAndClipped) {
    struct Spot {
        int x, y;
    };
    for (PixelFormat format : {PixelFormat::Indexed8, PixelFormat::Rgb24, PixelFormat::Xrgb32}) {
        // Wholly inside, over the top left corner, over the bottom right corner, and wholly
        // outside. At (-1, -1) just the bitmap's pixels (1, 1) and (2, 1) remain, at (0, 0) and
        // (1, 0) of the surface.
        for (Spot at : {Spot{2, 3}, Spot{-1, -1}, Spot{8, 9}, Spot{-5, 0}}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(format) << " at " << at.x << ", " << at.y);
            Surface s(10, 10);
            // Not a grey, so it cannot be mistaken for a sample colour.
            s.fill(0xABCDEF);
            s.canvas().draw(at.x, at.y, sample(format));
            s.release_canvas();
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 10; ++x) {
                    // Goes back from the surface pixel to the bitmap pixel that should cover it.
                    // Checking the whole surface also catches writes outside the picture.
                    const int bx = x - at.x, by = y - at.y;
                    const bool inside = bx >= 0 && bx < 3 && by >= 0 && by < 2;
                    // The fourth byte of a 32-bit picture does not reach the surface.
                    ASSERT_EQ(s.scanline(y)[x], inside ? sample_colour(bx, by) : 0xABCDEFu) << x << ", " << y;
                }
            }
        }
    }
}

TEST(CanvasDraw, SurfacesAndEmptyPictures) {
    Surface picture(2, 2);
    picture.fill(0);  // black: a canvas draw has no colour key
    Surface s(10, 10);
    s.fill(0x111111);
    // Only the picture's top left pixel lands on the surface, so (9, 9) turns black and its
    // neighbour keeps the fill.
    s.canvas().draw(9, 9, picture);
    // An empty bitmap must draw nothing and raise no error.
    s.canvas().draw(0, 0, Bitmap());
    s.release_canvas();
    EXPECT_EQ(s.pixel(9, 9), 0u);
    EXPECT_EQ(s.pixel(8, 9), 0x111111u);
    EXPECT_EQ(s.pixel(0, 0), 0x111111u);
}

TEST(SurfaceLoad, TakesThePicturesSizeAndColours) {
    pictures_test::TempDir dir;
    for (PixelFormat format : {PixelFormat::Indexed8, PixelFormat::Rgb24, PixelFormat::Xrgb32}) {
        const std::string path = dir.file("p.bmp");
        platform::write_bmp(path, sample(format));
        // Starts larger than the picture, so the size checks show that loading replaces the old
        // size.
        Surface s(10, 10);
        s.load_file(path);
        ASSERT_EQ(s.width(), 3);
        ASSERT_EQ(s.height(), 2);
        for (int y = 0; y < 2; ++y) {
            // Reads the raw surface value, so the 0xEE that the 32-bit file carries must be gone
            // after loading.
            for (int x = 0; x < 3; ++x) EXPECT_EQ(s.scanline(y)[x], sample_colour(x, y));
        }
    }
    Surface kept(4, 4);
    EXPECT_THROW(kept.load_file(dir.file("none.bmp")), platform::Error);
    EXPECT_EQ(kept.width(), 4);  // a failed load changes nothing
}

TEST(SurfaceLoad, FindsANameWrittenWithOtherCaseOrBackslashes) {
    pictures_test::TempDir dir;
    std::filesystem::create_directory(dir.file("Data"));
    platform::write_bmp(dir.file("Data/back1.bmp"), sample(PixelFormat::Rgb24));
    // The first name differs from the disk in the file's case, the second in the folder's case and
    // the separator, so the lookup has to cover folders as well as the last part.
    for (const std::string name : {"Data/Back1.BMP", "DATA\\back1.bmp"}) {
        Surface s;
        s.load_file(dir.file(name));
        EXPECT_EQ(s.width(), 3) << name;
    }
}

TEST(BitBlt, CopiesTheRectangleClippedToBothCanvases) {
    Surface src(10, 10), dst(10, 10);
    // The values run from 0x100 to 0x199 without repeats and never equal the 7 that fills the
    // target, so each copied pixel tells where it came from.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) src.set_pixel(x, y, static_cast<std::uint32_t>(0x100 + 16 * y + x));
    }
    // The target corner, the size, then the source corner, in the order bit_blt takes them.
    struct Case {
        int x, y, w, h, sx, sy;
    };
    // In turn: a full copy, a height far beyond the canvas, a target past its edge, a source
    // starting before its edge, both clipped at once, and a negative width that copies nothing. In
    // the fifth only target column 0, rows 1 to 3, is written, from source column 9, rows 6 to 8.
    const Case cases[] = {{0, 0, 10, 10, 0, 0}, {2, 0, 2, 600, 2, 0}, {5, 5, 10, 10, 0, 0},
                          {0, 0, 4, 4, -2, -2}, {-3, 1, 5, 3, 6, 6},  {0, 0, -4, 4, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h << " from " << c.sx << ","
                                        << c.sy);
        dst.fill(7);
        platform::bit_blt(dst.canvas(), c.x, c.y, c.w, c.h, src.canvas(), c.sx, c.sy);
        dst.release_canvas();
        src.release_canvas();
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                // Clipping must not shift the picture: a target pixel keeps its distance from the
                // corner. With a source corner of (-2, -2), target (2, 2) takes source (0, 0), and
                // (1, 1) keeps its 7.
                const int sx = c.sx + x - c.x, sy = c.sy + y - c.y;
                const bool copied =
                    x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h && sx >= 0 && sx < 10 && sy >= 0 && sy < 10;
                ASSERT_EQ(dst.pixel(x, y), copied ? src.pixel(sx, sy) : 7u) << x << ", " << y;
            }
        }
    }
}

TEST(BitmapFormat, ConversionsKeepTheColours) {
    for (PixelFormat from : {PixelFormat::Indexed8, PixelFormat::Rgb24, PixelFormat::Xrgb32}) {
        for (PixelFormat to : {PixelFormat::Rgb24, PixelFormat::Xrgb32}) {
            Bitmap b = sample(from);
            b.set_format(to);
            ASSERT_EQ(b.format(), to);
            for (int y = 0; y < 2; ++y) {
                for (int x = 0; x < 3; ++x) EXPECT_EQ(b.pixel(x, y), sample_colour(x, y));
            }
            if (to == PixelFormat::Xrgb32 && from != PixelFormat::Xrgb32) {
                // Byte 7 is the fourth byte of the second pixel. A source format without such a
                // byte must give 0 there, not leftover memory. From Xrgb32 to itself it is not
                // checked, as sample() put 0xEE there.
                EXPECT_EQ(b.scanline(1)[7], 0);
            }
        }
    }
    // True colour to 8 bits keeps grey levels with a grey palette.
    Bitmap grey = sample(PixelFormat::Rgb24);
    grey.set_format(PixelFormat::Indexed8);
    // Pixel (2, 1) is 0x606060, and its index becomes the grey level itself, 0x60. The next check
    // goes through the palette and must give the same colour back.
    EXPECT_EQ(grey.scanline(1)[2], 0x60);
    EXPECT_EQ(grey.pixel(2, 1), 0x606060u);
}

}  // namespace
