// The browser build's pixel loops, checked where they run: built with emcc
// for WebAssembly's SIMD and run under node by scripts/web.sh, as the native
// tests check the desktop's paths. Every row kernel of the character blend
// gives the plain loop's bytes for every destination byte, source byte and
// weight, and each pixel its own weight; the canvas's picture converts what
// is presented as the plain row does and puts a rectangle holding every pixel
// that differs and nothing outside the rectangle around the parts.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/window/canvas_picture.hpp"
#include "render/mask_blend_rows.hpp"

namespace {

int failures = 0;

void fail(const char* what) {
    std::fprintf(stderr, "check_pixels: %s\n", what);
    ++failures;
}

void every_byte_and_weight() {
    std::vector<std::uint8_t> row(4 * 256), src(4 * 256), weights(256);
    for (int s = 0; s < 256; ++s) std::memset(src.data() + 4 * s, s, 3), src[4 * s + 3] = 0x5A;
    for (const auto& kernel : render::blend_rows::kernels()) {
        for (unsigned w = 0; w < 256; ++w) {
            std::memset(weights.data(), static_cast<int>(w), weights.size());
            for (unsigned d = 0; d < 256; ++d) {
                for (int x = 0; x < 256; ++x)
                    std::memset(row.data() + 4 * x, static_cast<int>(d), 3), row[4 * x + 3] = 0xA5;
                // In two pieces of every length: every tail of the vector loop.
                const int first = 256 - static_cast<int>(d);
                kernel.blend(row.data(), src.data(), weights.data(), first);
                kernel.blend(row.data() + 4 * first, src.data() + 4 * first, weights.data() + first, 256 - first);
                for (unsigned s = 0; s < 256; ++s) {
                    const unsigned want = (d * (255 - w) + s * w) / 255;
                    const std::uint8_t* p = row.data() + 4 * s;
                    if (p[0] != want || p[1] != want || p[2] != want || p[3] != 0xA5) {
                        std::fprintf(stderr, "check_pixels: %s: d=%u s=%u w=%u gave %d,%d,%d,%d\n", kernel.name, d, s,
                                     w, p[0], p[1], p[2], p[3]);
                        ++failures;
                        return;
                    }
                }
            }
        }
    }
}

void each_pixel_its_weight() {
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
            if (got != want) return fail(kernel.name);
        }
    }
}

// Pseudo-random pictures and parts, each present checked against the plain
// conversion and against what the canvas showed before it.
void canvas_picture() {
    using platform::Rect;
    constexpr int kW = 97;
    constexpr int kH = 31;
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    platform::Surface client(kW, kH);
    platform::CanvasPicture picture;
    picture.reset(kW, kH);
    const Rect whole = client.rect();
    picture.update(client, {&whole, 1});
    for (int round = 0; round < 2000; ++round) {
        // A few pixels changed, some of them to their own value.
        const int changes = static_cast<int>(next() % 6);
        for (int i = 0; i < changes; ++i) {
            const int x = static_cast<int>(next() % kW);
            const int y = static_cast<int>(next() % kH);
            client.set_pixel(x, y, next() % 3 == 0 ? client.scanline(y)[x] : next());
        }
        std::vector<Rect> parts;
        for (int i = 1 + static_cast<int>(next() % 3); i > 0; --i) {
            const int l = static_cast<int>(next() % kW);
            const int t = static_cast<int>(next() % kH);
            parts.push_back({l, t, l + 1 + static_cast<int>(next() % kW), t + 1 + static_cast<int>(next() % kH)});
        }
        std::vector<std::uint32_t> before(picture.pixels(), picture.pixels() + picture.stride() * kH);
        const Rect put = picture.update(client, parts);
        Rect bounds;
        for (const Rect& p : parts) bounds = bounds.united(p.intersect(whole));
        if (!put.empty() && put.intersect(bounds) != put)
            return fail("the canvas picture put outside the rectangle around the parts");
        {
            const Rect a = bounds;
            for (int y = a.top; y < a.bottom; ++y) {
                std::uint32_t want[kW];
                platform::canvas_row_plain(client.scanline(y) + a.left, want, a.width());
                for (int x = 0; x < a.width(); ++x) {
                    const std::size_t at = static_cast<std::size_t>(y) * picture.stride() + a.left + x;
                    if (picture.pixels()[at] != want[x]) return fail("the canvas picture converted a pixel wrong");
                    const bool inside =
                        x + a.left >= put.left && x + a.left < put.right && y >= put.top && y < put.bottom;
                    if (want[x] != before[at] && !inside) return fail("the canvas picture left a changed pixel unput");
                }
            }
        }
    }
}

}  // namespace

int main() {
    every_byte_and_weight();
    each_pixel_its_weight();
    canvas_picture();
    if (failures) return 1;
    std::printf("The browser's pixel loops give the plain loops' bytes (blend kernels:");
    for (const auto& kernel : render::blend_rows::kernels()) std::printf(" %s", kernel.name);
    std::printf("; the canvas's picture)\n");
    return 0;
}
