// The browser canvas's picture kept by the web backend: what a present
// converts, and the rectangle it puts, against what the canvas shows.
#include "platform/window/canvas_picture.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr int kW = 64;
constexpr int kH = 48;

// The bytes the canvas gets for pixel (x, y): R, G, B, A.
std::vector<std::uint8_t> bytes_at(const CanvasPicture& p, int x, int y) {
    std::vector<std::uint8_t> out(4);
    std::memcpy(out.data(), p.pixels() + y * p.stride() + x, 4);
    return out;
}

Surface patterned() {
    Surface s(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) s.set_pixel(x, y, static_cast<std::uint32_t>((x * 7 + y * 131) * 2654435761u));
    return s;
}

// A canvas that has shown `s` whole.
CanvasPicture shown(const Surface& s) {
    CanvasPicture p;
    p.reset(kW, kH);
    const Rect whole = s.rect();
    EXPECT_EQ(p.update(s, {&whole, 1}), whole);
    return p;
}

TEST(CanvasPicture, PixelsBecomeTheCanvasBytesOpaqueWhateverTheHighByte) {
    Surface s(kW, kH);
    s.set_pixel(3, 4, 0xAB112233u);
    const CanvasPicture p = shown(s);
    EXPECT_EQ(bytes_at(p, 3, 4), (std::vector<std::uint8_t>{0x11, 0x22, 0x33, 0xFF}));
    EXPECT_EQ(bytes_at(p, 0, 0), (std::vector<std::uint8_t>{0, 0, 0, 0xFF}));
}

TEST(CanvasPicture, WhileTheCanvasIsUnknownEveryPresentIsPutAroundAllItsParts) {
    const Surface s = patterned();
    CanvasPicture p;
    p.reset(kW, kH);
    const std::vector<Rect> parts{{2, 0, 4, kH}, {40, 0, 42, kH}};
    // Nothing differs from the picture kept, but the canvas may show
    // anything: the whole rectangle, converted between the parts too.
    EXPECT_EQ(p.update(s, parts), (Rect{2, 0, 42, kH}));
    EXPECT_EQ(p.pixels()[10 * p.stride() + 20],
              0xFF000000u | ((s.pixel(20, 10) & 0xFF) << 16) | (s.pixel(20, 10) & 0xFF00) | (s.pixel(20, 10) >> 16));
    // Still unknown outside that rectangle: the same present is put again.
    EXPECT_EQ(p.update(s, parts), (Rect{2, 0, 42, kH}));
    // Once shown whole, only what differs is put; after a reset (a canvas
    // sized anew, a repaint asked for), everything again.
    const Rect whole = s.rect();
    EXPECT_EQ(p.update(s, {&whole, 1}), whole);
    EXPECT_TRUE(p.update(s, parts).empty());
    p.reset(kW, kH);
    EXPECT_EQ(p.update(s, parts), (Rect{2, 0, 42, kH}));
}

struct Change {
    const char* name;
    std::vector<Point> pixels;  // changed in the client
    std::vector<Rect> parts;    // presented
    Rect put;                   // expected
};

TEST(CanvasPicture, OnlyWhatDiffersWithinThePartsIsPut) {
    const std::vector<Change> cases{
        {"nothing changed", {}, {{0, 0, kW, kH}}, {}},
        {"one pixel", {{5, 7}}, {{0, 0, kW, kH}}, {5, 7, 6, 8}},
        {"two pixels far apart", {{1, 2}, {60, 40}}, {{0, 0, kW, kH}}, {1, 2, 61, 41}},
        {"a strip of a wipe", {{16, 0}, {17, 0}, {16, 47}, {17, 47}}, {{16, 0, 18, kH}}, {16, 0, 18, kH}},
        {"changes in two of three strips",
         {{2, 5}, {34, 9}},
         {{2, 0, 4, kH}, {18, 0, 20, kH}, {34, 0, 36, kH}},
         {2, 5, 35, 10}},
        // Between the parts the client shows too, as in the desktop's window.
        {"between the parts", {{10, 5}}, {{2, 0, 4, kH}, {34, 0, 36, kH}}, {10, 5, 11, 6}},
        // Outside them the canvas keeps showing what it showed.
        {"outside the parts", {{30, 30}}, {{0, 0, 10, 10}}, {}},
        {"a part partly outside the picture", {{63, 47}}, {{60, 44, 100, 100}}, {63, 47, 64, 48}},
    };
    for (const Change& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s = patterned();
        CanvasPicture p = shown(s);
        for (const Point& at : c.pixels) s.set_pixel(at.x, at.y, s.pixel(at.x, at.y) ^ 0x010203u);
        EXPECT_EQ(p.update(s, c.parts), c.put);
        // What the canvas is given is the client's, around the parts.
        Rect a;
        for (const Rect& part : c.parts) a = a.united(part.intersect(s.rect()));
        {
            for (int y = a.top; y < a.bottom; ++y) {
                std::uint32_t want[kW];
                canvas_row_plain(s.scanline(y) + a.left, want, a.width());
                ASSERT_EQ(std::memcmp(want, p.pixels() + y * p.stride() + a.left, 4u * a.width()), 0) << "row " << y;
            }
        }
        // ... and presenting it again puts nothing.
        EXPECT_TRUE(p.update(s, c.parts).empty());
    }
}

}  // namespace
}  // namespace platform
