#include "render/mask_blend.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "pictures.hpp"
#include "platform/error.hpp"
#include "render/mask_blend_rows.hpp"

namespace {

using platform::Bitmap;
using platform::PixelFormat;
using render_test::mask8;
using render_test::xrgb;

std::uint8_t byte_at(const Bitmap& b, int x, int y, int i) { return b.scanline(y)[4 * x + i]; }

unsigned expected_mix(unsigned d, unsigned s, unsigned w) { return (d * (255 - w) + s * w) / 255; }

TEST(Div255, MatchesIntegerDivisionOverEverySixteenBitValue) {
    for (unsigned v = 0; v <= 0xFFFFu; ++v) ASSERT_EQ(render::div255(v), v / 255) << v;
}

TEST(MaskBlend, WorkedExamplesOfOneColourByte) {
    struct Case {
        unsigned d, s, w, result;
    };
    const Case cases[] = {
        {0, 255, 128, 128}, {255, 0, 1, 254}, {100, 200, 100, 139}, {200, 0, 100, 121}, {10, 250, 255, 250}};
    for (const Case& c : cases) {
        Bitmap dest = xrgb(1, 1, [&](int, int) { return c.d * 0x010101u; });
        Bitmap src = xrgb(1, 1, [&](int, int) { return c.s * 0x010101u; });
        render::mask_blend(dest, {0, 0}, src, mask8(1, 1, [&](int, int) { return static_cast<int>(c.w); }));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(byte_at(dest, 0, 0, i), c.result) << c.d << " " << c.s << " " << c.w;
    }
}

// Every destination byte (row), source byte (column) and weight, through
// every row kernel this processor runs: all three colour bytes take the
// truncated mix, the fourth byte is left alone.
TEST(MaskBlend, EveryKernelGivesTheTruncatedMixForEveryByteAndWeight) {
    const Bitmap by_row = xrgb(
        256, 256, [](int, int y) { return static_cast<std::uint32_t>(y) * 0x010101u; }, 0xA5);
    const Bitmap src = xrgb(
        256, 256, [](int x, int) { return static_cast<std::uint32_t>(x) * 0x010101u; }, 0x5A);
    std::vector<std::uint8_t> weights(256);
    for (const auto& kernel : render::blend_rows::kernels()) {
        for (unsigned w = 0; w < 256; ++w) {
            Bitmap dest = by_row;
            std::memset(weights.data(), static_cast<int>(w), weights.size());
            // Each row in two pieces of every length, so that every tail of
            // the vector loops is reached.
            for (unsigned d = 0; d < 256; ++d) {
                const int first = 256 - static_cast<int>(d);
                std::uint8_t* row = dest.scanline(static_cast<int>(d));
                const std::uint8_t* from = src.scanline(0);
                kernel.blend(row, from, weights.data(), first);
                kernel.blend(row + 4 * first, from + 4 * first, weights.data() + first, 256 - first);
                for (int s = 0; s < 256; ++s) {
                    const unsigned want = expected_mix(d, static_cast<unsigned>(s), w);
                    const std::uint8_t* p = row + 4 * s;
                    if (p[0] != want || p[1] != want || p[2] != want || p[3] != 0xA5)
                        FAIL() << kernel.name << ": d=" << d << " s=" << s << " w=" << w << " gave " << int(p[0]) << ","
                               << int(p[1]) << "," << int(p[2]) << "," << int(p[3]);
                }
            }
        }
    }
}

// Each pixel's own weight reaches that pixel's bytes in every kernel: rows of
// different weights side by side (groups of all 0, all 255 and mixed), of
// every length up to a few vectors, give the plain loop's bytes.
TEST(MaskBlend, EveryKernelGivesEachPixelItsOwnWeight) {
    constexpr int kMax = 70;
    std::vector<std::uint8_t> src(4 * kMax), dst(4 * kMax), weights(kMax);
    for (int i = 0; i < 4 * kMax; ++i) {
        src[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 53 + 7);
        dst[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 29 + 101);
    }
    for (int x = 0; x < kMax; ++x) {
        const int group = x / 8;
        weights[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(group % 3 == 1   ? 0
                                                                         : group % 3 == 2 ? 255
                                                                                          : (x * 37 + 11) % 256);
    }
    for (const auto& kernel : render::blend_rows::kernels()) {
        for (int count = 1; count <= kMax; ++count) {
            std::vector<std::uint8_t> want = dst, got = dst;
            render::blend_rows::blend_row_plain(want.data(), src.data(), weights.data(), count);
            kernel.blend(got.data(), src.data(), weights.data(), count);
            ASSERT_EQ(got, want) << kernel.name << " over " << count << " pixels";
        }
    }
}

// The source lands with its column 0 at x, whatever part of it is cut off;
// weights vary (zeros included) and widths are odd so that every kind of
// pixel run is blended.
TEST(MaskBlend, ClipsToTheDestinationWithoutShifting) {
    const platform::Point positions[] = {{0, 0}, {-3, 0}, {6, 0}, {2, 4}, {-2, -1}, {-7, 0}, {1, 1}};
    const auto back = [](int x, int y) { return 0x102030u + static_cast<std::uint32_t>(x * 3 + y * 40); };
    const auto chara = [](int x, int y) { return 0xF0E0D0u - static_cast<std::uint32_t>(x * 5 + y * 50); };
    const auto weight = [](int x, int y) { return (x * 70 + y * 90) % 256; };
    for (const platform::Point pos : positions) {
        Bitmap dest = xrgb(9, 6, back, 7);
        Bitmap src = xrgb(7, 3, chara);
        render::mask_blend(dest, pos, src, mask8(7, 3, weight));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 9; ++x) {
                const int sx = x - pos.x, sy = y - pos.y;
                const bool inside = sx >= 0 && sx < 7 && sy >= 0 && sy < 3;
                const std::uint32_t d = back(x, y), s = inside ? chara(sx, sy) : 0;
                for (int i = 0; i < 3; ++i) {
                    const unsigned db = (d >> (8 * i)) & 255, sb = (s >> (8 * i)) & 255;
                    const unsigned want = inside ? expected_mix(db, sb, static_cast<unsigned>(weight(sx, sy))) : db;
                    ASSERT_EQ(byte_at(dest, x, y, i), want)
                        << "at " << pos.x << "," << pos.y << " pixel " << x << "," << y;
                }
                ASSERT_EQ(byte_at(dest, x, y, 3), 7);
            }
    }
}

TEST(MaskBlend, NoOverlapConvertsNothing) {
    const platform::Point outside[] = {{9, 0}, {-4, 0}, {0, 6}, {0, -3}};
    for (const platform::Point pos : outside) {
        Bitmap dest(9, 6, PixelFormat::Rgb24);
        Bitmap src(4, 3, PixelFormat::Indexed8);
        render::mask_blend(dest, pos, src, mask8(4, 3, [](int, int) { return 255; }));
        EXPECT_EQ(dest.format(), PixelFormat::Rgb24);
        EXPECT_EQ(src.format(), PixelFormat::Indexed8);
    }
    Bitmap empty_dest;
    Bitmap src(4, 3, PixelFormat::Rgb24);
    render::mask_blend(empty_dest, {0, 0}, src, Bitmap());
    EXPECT_EQ(src.format(), PixelFormat::Rgb24);
}

TEST(MaskBlend, ZeroMaskStillConvertsBothPictures) {
    Bitmap dest(5, 4, PixelFormat::Rgb24);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 15; ++x) dest.scanline(y)[x] = static_cast<std::uint8_t>(x * 17 + y);
    Bitmap src(3, 2, PixelFormat::Indexed8);
    src.palette()[0] = 0xFFFFFF;
    Bitmap before = dest;
    render::mask_blend(dest, {1, 1}, src, mask8(3, 2, [](int, int) { return 0; }));
    ASSERT_EQ(dest.format(), PixelFormat::Xrgb32);
    EXPECT_EQ(src.format(), PixelFormat::Xrgb32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(dest.pixel(x, y), before.pixel(x, y));
}

TEST(MaskBlend, FullMaskCopiesTheColourBytesAndKeepsTheFourth) {
    Bitmap dest = xrgb(
        6, 2, [](int, int) { return 0x000000u; }, 0x77);
    Bitmap src = xrgb(
        6, 2, [](int x, int y) { return 0x123456u + static_cast<std::uint32_t>(x + 16 * y); }, 0x11);
    render::mask_blend(dest, {0, 0}, src, mask8(6, 2, [](int, int) { return 255; }));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(dest.pixel(x, y), src.pixel(x, y));
            EXPECT_EQ(byte_at(dest, x, y, 3), 0x77);
        }
}

TEST(MaskBlend, BlendingTwiceMixesTwice) {
    Bitmap dest = xrgb(1, 1, [](int, int) { return 0u; });
    Bitmap src = xrgb(1, 1, [](int, int) { return 200u * 0x010101u; });
    const Bitmap mask = mask8(1, 1, [](int, int) { return 128; });
    render::mask_blend(dest, {0, 0}, src, mask);
    EXPECT_EQ(byte_at(dest, 0, 0, 0), 100);
    render::mask_blend(dest, {0, 0}, src, mask);
    EXPECT_EQ(byte_at(dest, 0, 0, 0), 150);
}

TEST(MaskBlend, MissingMaskRowsFailAfterBlendingTheRowsThatExist) {
    Bitmap dest = xrgb(4, 4, [](int, int) { return 0u; });
    Bitmap src = xrgb(4, 4, [](int, int) { return 0xFFFFFFu; });
    try {
        render::mask_blend(dest, {0, 0}, src, mask8(4, 2, [](int, int) { return 255; }));
        FAIL() << "a mask of 2 rows blended a character of 4";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()), "the mask has 2 rows but the character needs 4");
    }
    for (int y = 0; y < 4; ++y) EXPECT_EQ(dest.pixel(3, y), y < 2 ? 0xFFFFFFu : 0u) << y;
    EXPECT_EQ(src.format(), PixelFormat::Xrgb32);

    // Rows below the destination are never needed, so a mask cut there is enough.
    Bitmap short_dest = xrgb(4, 2, [](int, int) { return 0u; });
    EXPECT_NO_THROW(render::mask_blend(short_dest, {0, 0}, src, mask8(4, 2, [](int, int) { return 255; })));
}

// A mask row shorter than the part of the character being blended is refused
// before any pixel changes; reading stops at the row's end, never past it.
TEST(MaskBlend, NarrowMaskRowsFailBeforeAnyPixelChanges) {
    Bitmap dest = xrgb(6, 3, [](int, int) { return 0u; });
    Bitmap src = xrgb(4, 3, [](int, int) { return 0xFFFFFFu; });
    try {
        render::mask_blend(dest, {0, 0}, src, mask8(3, 3, [](int, int) { return 255; }));
        FAIL() << "a mask of 3 bytes per row blended a character 4 wide";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()), "the mask has 3 bytes per row but the character needs 4");
    }
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(dest.pixel(x, y), 0u);

    // Cut at the right edge, the character needs only the columns that show.
    render::mask_blend(dest, {3, 0}, src, mask8(3, 3, [](int, int) { return 255; }));
    EXPECT_EQ(dest.pixel(5, 2), 0xFFFFFFu);

    // A mask stored with more bits per pixel is read byte by byte.
    Bitmap wide_mask(2, 3, PixelFormat::Rgb24);
    for (int y = 0; y < 3; ++y)
        for (int i = 0; i < 6; ++i) wide_mask.scanline(y)[i] = i == 1 ? 255 : 0;
    Bitmap dest2 = xrgb(4, 3, [](int, int) { return 0u; });
    render::mask_blend(dest2, {0, 0}, src, wide_mask);
    EXPECT_EQ(dest2.pixel(0, 0), 0u);
    EXPECT_EQ(dest2.pixel(1, 0), 0xFFFFFFu);
    EXPECT_EQ(dest2.pixel(2, 0), 0u);
}

// The same bitmap as destination and source reads each pixel as the blend
// has left it so far, as a plain pixel-by-pixel pass does.
TEST(MaskBlend, ABitmapBlendedIntoItselfIsReadInOrder) {
    Bitmap pic = xrgb(5, 1, [](int x, int) { return static_cast<std::uint32_t>(x) * 0x101010u; });
    render::mask_blend(pic, {1, 0}, pic, mask8(5, 1, [](int, int) { return 255; }));
    for (int x = 0; x < 5; ++x) EXPECT_EQ(pic.pixel(x, 0), 0u) << x;
}

}  // namespace
