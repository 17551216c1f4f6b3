// What the writer stores, the reader gives back: format, palette, pixels and
// the fourth byte, with row padding exercised by odd widths.
#include <gtest/gtest.h>

#include "bmp_builder.hpp"
#include "platform/error.hpp"
#include "platform/pictures/bmp_write.hpp"

namespace {

using pictures_test::TempDir;
using platform::Bitmap;
using platform::PixelFormat;

// Byte i of row y holds y * 50 + i * 7 + 1. Even the last byte of a 32-bit row, 50 + 77 + 1 = 128,
// fits, and no two bytes are equal, so a shifted or swapped byte shows. The odd multiplier keeps
// the 256 palette colours distinct too.
Bitmap numbered(PixelFormat format) {
    Bitmap b(3, 2, format);
    for (int y = 0; y < 2; ++y) {
        std::uint8_t* row = b.scanline(y);
        for (int i = 0; i < b.row_bytes(); ++i) row[i] = static_cast<std::uint8_t>(y * 50 + i * 7 + 1);
    }
    for (std::uint32_t i = 0; i < 256; ++i) b.palette()[i] = (i * 0x030507u) & 0xFFFFFFu;
    return b;
}

TEST(BmpWrite, EachFormatRoundTrips) {
    TempDir dir;
    for (PixelFormat format : {PixelFormat::Indexed8, PixelFormat::Rgb24, PixelFormat::Xrgb32}) {
        SCOPED_TRACE(static_cast<int>(format));
        const Bitmap original = numbered(format);
        const std::string path = dir.file("round.bmp");
        platform::write_bmp(path, original);
        const Bitmap back = Bitmap::load_file(path);
        // The shape is asserted before the bytes are compared, since the loops below index both
        // bitmaps by the original's size.
        ASSERT_EQ(back.format(), format);
        ASSERT_EQ(back.width(), 3);
        ASSERT_EQ(back.height(), 2);
        for (int y = 0; y < 2; ++y) {
            // For Xrgb32 this covers the fourth bytes, which numbered() makes non-zero (22 for the
            // first pixel), so a writer that drops them fails.
            for (int i = 0; i < original.row_bytes(); ++i) {
                EXPECT_EQ(back.scanline(y)[i], original.scanline(y)[i]) << "row " << y << " byte " << i;
            }
        }
        if (format == PixelFormat::Indexed8) {
            EXPECT_EQ(back.palette(), original.palette());
        }
    }
}

TEST(BmpWrite, SurfaceBecomesA24BitPicture) {
    TempDir dir;
    platform::Surface s(5, 3);
    // Green is x and blue x + 3, so swapped channels show: (4, 2) gives 0x200407. The 0xAB on top
    // has no place in a 24-bit file, so the comparison needs s.pixel() to leave it out. Five
    // pixels make 15 bytes, padded to 16.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            s.set_pixel(x, y, 0xAB000000u | static_cast<std::uint32_t>(y * 0x100000 + x * 0x0101 + 3));
    }
    const std::string path = dir.file("shot.bmp");
    platform::write_bmp24(path, s);
    const Bitmap back = Bitmap::load_file(path);
    ASSERT_EQ(back.format(), PixelFormat::Rgb24);
    ASSERT_EQ(back.width(), 5);
    ASSERT_EQ(back.height(), 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) EXPECT_EQ(back.pixel(x, y), s.pixel(x, y)) << x << ", " << y;
    }
}

TEST(BmpWrite, UnwritablePlacesAndEmptyPicturesAreErrors) {
    TempDir dir;
    const std::string nowhere = dir.file("no/such/folder/x.bmp");
    try {
        platform::write_bmp24(nowhere, platform::Surface(2, 2));
        ADD_FAILURE();
    } catch (const platform::Error& e) {
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        // The reason in the brackets is left open.
        EXPECT_EQ(std::string(e.what()).rfind(nowhere + ": the file cannot be written (", 0), 0u) << e.what();
    }
    // This path can be written, so the error has to come from the bitmap having no pixels.
    EXPECT_THROW(platform::write_bmp(dir.file("e.bmp"), Bitmap()), platform::Error);
}

}  // namespace
