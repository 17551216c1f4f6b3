// Surface copies, alpha draws and fills on 10x10 surfaces, checked pixel by
// pixel.
#include <gtest/gtest.h>

#include "platform/pictures/surface.hpp"

namespace {

using platform::Rect;
using platform::Surface;

// Every pixel different: base + 16 * y + x.
Surface numbered(int w, int h, std::uint32_t base) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y) {
        // The values stay distinct only while w is at most 16, since each row starts 16 above the
        // one before. On a 10x10 surface the offsets end at 16 * 9 + 9 = 153, so surfaces numbered
        // from 0x100000 and 0x200000 share no value.
        for (int x = 0; x < w; ++x) s.set_pixel(x, y, base + static_cast<std::uint32_t>(16 * y + x));
    }
    return s;
}

// A plain per-pixel statement of "src_rect of src copied to (x, y), clipped
// to both": the oracle for the row loops.
Surface reference_copy(const Surface& dst, int x, int y, const Rect& r, const Surface& src) {
    // Works on a copy, so dst keeps its pixels and can still be handed to the code under test.
    Surface out(dst);
    for (int sy = r.top; sy < r.bottom; ++sy) {
        for (int sx = r.left; sx < r.right; ++sx) {
            const int dx = x + sx - r.left, dy = y + sy - r.top;
            // Both ends are tested before either surface is touched. With x = -3 and r.left = 0,
            // sx = 2 gives dx = -1 and is skipped, while sx = 3 lands on column 0.
            if (src.rect().contains(sx, sy) && out.rect().contains(dx, dy)) out.set_pixel(dx, dy, src.pixel(sx, sy));
        }
    }
    return out;
}

void expect_same(const Surface& got, const Surface& want) {
    // The loops follow the size of want, so got has to be at least that large.
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            // A failed ASSERT returns from this helper only: each comparison reports its first
            // wrong pixel, and the calling test goes on.
            ASSERT_EQ(got.pixel(x, y), want.pixel(x, y)) << "at " << x << ", " << y;
        }
    }
}

TEST(SurfaceCopy, ClipsToBothSurfacesAtEveryEdge) {
    const Surface src = numbered(10, 10, 0x100000);
    struct Case {
        int x, y;
        Rect r;
    };
    // Going to (-3, -3), source (3, 3) lands on (0, 0) and a 3x3 corner is left. From {6, 6, 14,
    // 14} to (5, 5), only source columns and rows 6 to 9 exist, and they land on 5 to 8. From {-2,
    // -2, 4, 4}, source (0, 0) lands on (2, 2), because the missing part still takes up its room.
    const Case cases[] = {
        {1, 1, {2, 2, 5, 5}},    {-3, -3, {0, 0, 6, 6}},    {7, 7, {0, 0, 6, 6}},     {-3, 7, {0, 0, 6, 6}},
        {7, -3, {0, 0, 6, 6}},   {0, 0, {-2, -2, 4, 4}},    {5, 5, {6, 6, 14, 14}},   {0, -20, {0, 0, 10, 10}},
        {15, 0, {0, 0, 10, 10}}, {-100, 0, {0, 0, 10, 10}}, {0, 0, {20, 20, 30, 30}}, {0, 0, {0, 0, 10, 10}},
        {2, 3, {5, 5, 5, 9}},  // empty source rectangle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.x << ", " << c.y << " from " << c.r.left << ", " << c.r.top
                                        << " - " << c.r.right << ", " << c.r.bottom);
        Surface dst = numbered(10, 10, 0x200000);
        // Has to be worked out before copy_from changes dst, as the oracle starts from the
        // untouched pixels.
        const Surface want = reference_copy(dst, c.x, c.y, c.r, src);
        dst.copy_from(c.x, c.y, c.r, src, false);
        expect_same(dst, want);
    }
}

TEST(SurfaceCopy, ColourKeyLeavesOutOnlyTheKeyColour) {
    Surface src(3, 1);
    src.set_pixel(0, 0, 0x000000);
    src.set_pixel(1, 0, 0x00FF00);
    // One step away from black, so a key compared loosely rather than exactly would lose this
    // pixel.
    src.set_pixel(2, 0, 0x000001);
    Surface dst(3, 1);
    dst.fill(0x777777);

    Surface keyed = dst;
    keyed.copy_from(0, 0, src.rect(), src, true);  // the default key: black
    EXPECT_EQ(keyed.pixel(0, 0), 0x777777u);
    EXPECT_EQ(keyed.pixel(1, 0), 0x00FF00u);
    EXPECT_EQ(keyed.pixel(2, 0), 0x000001u);

    // The key is read from the source surface: black is now copied and green is left out.
    src.transparent_color = 0x00FF00;
    keyed = dst;
    keyed.copy_from(0, 0, src.rect(), src, true);
    EXPECT_EQ(keyed.pixel(0, 0), 0x000000u);
    EXPECT_EQ(keyed.pixel(1, 0), 0x777777u);

    // The green key is still set on src, but the last argument turns keying off.
    Surface plain = dst;
    plain.copy_from(0, 0, src.rect(), src, false);
    EXPECT_EQ(plain.pixel(1, 0), 0x00FF00u);
}

TEST(SurfaceCopy, OntoItselfReadsTheOriginalPixels) {
    Surface s = numbered(10, 1, 0);
    // Source and destination overlap, shifted by one. Copied in place from left to right, pixel 0
    // would be smeared along the whole row instead of each pixel receiving its left neighbour.
    s.copy_from(1, 0, {0, 0, 9, 1}, s, false);
    for (int x = 1; x < 10; ++x) EXPECT_EQ(s.pixel(x, 0), static_cast<std::uint32_t>(x - 1));
}

TEST(SurfaceAlpha, MixesEachChannelWithTheIntegerFormula) {
    // red 255 over 0, green 0 over 255, blue 200 over 100.
    const std::uint32_t src_colour = 0xFF00C8, dst_colour = 0x00FF64;
    struct Case {
        int alpha;
        std::uint32_t want;
    };
    // Each channel is (source * alpha + destination * (255 - alpha)) >> 8. Blue at 128 is (200 *
    // 128 + 100 * 127) >> 8 = 149 = 0x95. The ends must be exact, though the formula would turn
    // 255 into 254 there, and alphas beyond them count as 255 or 0.
    const Case cases[] = {
        {128, 0x7F7E95},   {88, 0x57A685},     {254, 0xFD00C6}, {1, 0x00FD64},
        {255, src_colour}, {1000, src_colour}, {0, dst_colour}, {-7, dst_colour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        Surface src(10, 10), dst(10, 10);
        src.fill(src_colour);
        dst.fill(dst_colour);
        dst.alpha_draw({2, 2, 6, 6}, {0, 0, 4, 4}, src, false, c.alpha);
        // The right and bottom edges are exclusive: (2, 2) and (5, 5) are the first and last
        // pixels drawn, while (1, 2) and (6, 5) lie just outside.
        EXPECT_EQ(dst.pixel(2, 2), c.want);
        EXPECT_EQ(dst.pixel(5, 5), c.want);
        EXPECT_EQ(dst.pixel(1, 2), dst_colour);
        EXPECT_EQ(dst.pixel(6, 5), dst_colour);
    }
    // The division cuts: white over white at 128 is not quite white.
    Surface white(1, 1), under(1, 1);
    white.fill(0xFFFFFF);
    under.fill(0xFFFFFF);
    under.alpha_draw({0, 0, 1, 1}, {0, 0, 1, 1}, white, false, 128);
    // The weights add up to 255 but the shift divides by 256: (255 * 128 + 255 * 127) >> 8 = 254 =
    // 0xFE.
    EXPECT_EQ(under.pixel(0, 0), 0xFEFEFEu);
}

TEST(SurfaceAlpha, SourceRectangleNotInsideTheSourceDrawsNothing) {
    const Surface src = numbered(10, 10, 0x400000);
    // Unlike copy_from, which clips such rectangles, alpha_draw refuses the whole draw when even
    // one row or column is outside. The last rectangle is inside but has no width.
    const Rect outside[] = {{0, 0, 11, 10}, {-1, 0, 9, 10},   {0, 5, 10, 11},
                            {3, -2, 6, 4},  {20, 20, 25, 25}, {4, 4, 4, 8}};
    for (const Rect& r : outside) {
        Surface dst = numbered(10, 10, 0x200000);
        const Surface before = dst;
        // Full alpha makes a single drawn pixel show, and the destination has the size of r, so no
        // scaling is involved.
        dst.alpha_draw({0, 0, r.width(), r.height()}, r, src, false, 255);
        expect_same(dst, before);
    }
}

TEST(SurfaceAlpha, ClipsToTheDestinationWithoutShiftingTheSource) {
    const Surface src = numbered(10, 10, 0x400000);
    // A window near the right edge: cut, not moved.
    Surface dst = numbered(10, 10, 0x200000);
    // Columns 7 to 9 and rows 6 to 9 remain, filled from source columns 0 to 2 and rows 0 to 3. At
    // alpha 255 the draw equals a plain copy, so the copy oracle serves here too.
    dst.alpha_draw({7, 6, 12, 11}, {0, 0, 5, 5}, src, false, 255);
    Surface want = reference_copy(numbered(10, 10, 0x200000), 7, 6, {0, 0, 5, 5}, src);
    expect_same(dst, want);
    // Beyond the left and top edges: destination (0, 0) receives source (3, 2).
    dst = numbered(10, 10, 0x200000);
    dst.alpha_draw({-3, -2, 2, 3}, {0, 0, 5, 5}, src, false, 255);
    want = reference_copy(numbered(10, 10, 0x200000), -3, -2, {0, 0, 5, 5}, src);
    expect_same(dst, want);
    // Wholly outside: nothing.
    dst = numbered(10, 10, 0x200000);
    // Column 10 is the first one past the right edge, so the rectangle touches the surface without
    // overlapping it.
    dst.alpha_draw({10, 0, 15, 5}, {0, 0, 5, 5}, src, false, 128);
    expect_same(dst, numbered(10, 10, 0x200000));
}

TEST(SurfaceAlpha, ColourKeyLeavesPixelsOut) {
    Surface src(2, 1), dst(2, 1);
    src.set_pixel(0, 0, 0x000000);
    src.set_pixel(1, 0, 0xFFFFFF);
    dst.fill(0x808080);
    Surface mixed = dst;
    mixed.alpha_draw({0, 0, 2, 1}, {0, 0, 2, 1}, src, true, 128);
    EXPECT_EQ(mixed.pixel(0, 0), 0x808080u);
    EXPECT_EQ(mixed.pixel(1, 0), 0xBFBFBFu);  // (255*128 + 128*127) >> 8
    mixed = dst;
    mixed.alpha_draw({0, 0, 2, 1}, {0, 0, 2, 1}, src, false, 128);
    EXPECT_EQ(mixed.pixel(0, 0), 0x3F3F3Fu);  // (0 + 128*127) >> 8
    mixed = dst;
    // Full alpha must still honour the key: the black pixel stays out although nothing is mixed.
    mixed.alpha_draw({0, 0, 2, 1}, {0, 0, 2, 1}, src, true, 255);
    EXPECT_EQ(mixed.pixel(0, 0), 0x808080u);
    EXPECT_EQ(mixed.pixel(1, 0), 0xFFFFFFu);
}

TEST(SurfaceAlpha, ScalesTheSourceToTheDestination) {
    Surface src(2, 2);
    src.set_pixel(0, 0, 1);
    src.set_pixel(1, 0, 2);
    src.set_pixel(0, 1, 3);
    src.set_pixel(1, 1, 4);
    Surface dst(10, 10);
    // Twice the size each way, so each source pixel becomes a 2x2 block. The values 1 to 4 are
    // copied unchanged, with no blending between neighbours.
    dst.alpha_draw({1, 1, 5, 5}, {0, 0, 2, 2}, src, false, 255);
    const std::uint32_t want[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.pixel(x + 1, y + 1), want[y][x]) << x << ", " << y;
    }
    EXPECT_EQ(dst.pixel(0, 0), 0u);
    EXPECT_EQ(dst.pixel(5, 5), 0u);
}

TEST(Surface, FillSetSizeAndCopiesOwnTheirPixels) {
    Surface s(10, 10);
    s.fill(0x123456);
    EXPECT_EQ(s.pixel(0, 0), 0x123456u);
    EXPECT_EQ(s.pixel(9, 9), 0x123456u);

    s.transparent_color = 0x00FF00;
    Surface copy(s);
    EXPECT_EQ(copy.transparent_color, 0x00FF00u);
    // Clearing the copy must not reach s, which shows that the two do not share pixels.
    copy.fill(0);
    EXPECT_EQ(s.pixel(4, 4), 0x123456u);

    s.set_size(3, 2);
    EXPECT_EQ(s.width(), 3);
    EXPECT_EQ(s.height(), 2);
    // This pixel held 0x123456 before, so the new size starts from zeroed pixels and keeps no old
    // content.
    EXPECT_EQ(s.pixel(2, 1), 0u);
}

TEST(Surface, CanvasIsCountedAndNotCopied) {
    Surface s(10, 10);
    EXPECT_FALSE(s.canvas_held());
    // Asking for the canvas is what acquires it; there is no separate call to take it.
    s.canvas().brush.style = platform::BrushStyle::Clear;
    EXPECT_TRUE(s.canvas_held());
    s.release_canvas();
    EXPECT_FALSE(s.canvas_held());
    (void)s.canvas();
    // The first acquisition came with setting the brush, the second with the call after
    // release_canvas.
    EXPECT_EQ(s.canvas_acquisitions(), 2);
    EXPECT_EQ(s.canvas().brush.style, platform::BrushStyle::Clear);  // kept between uses
    EXPECT_EQ(s.canvas_acquisitions(), 2);                           // taken again while held: no new acquisition

    Surface copy(s);
    EXPECT_FALSE(copy.canvas_held());
    EXPECT_EQ(copy.canvas_acquisitions(), 0);
    // A canvas has to draw on the surface that owns it, so the copy gets its own instead of one
    // that points back to s.
    EXPECT_EQ(&copy.canvas().target(), &copy);

    // A move carries the brush along, yet the canvas must now target the new surface and not the
    // one moved from.
    Surface moved(std::move(s));
    EXPECT_EQ(&moved.canvas().target(), &moved);
    EXPECT_EQ(moved.canvas().brush.style, platform::BrushStyle::Clear);
}

}  // namespace
