#pragma once
// The demo generator's drawing: a picture with straight (not premultiplied)
// alpha, filled through coverage planes with solid colours and gradients.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tools/demo/plane.hpp"

namespace demo {

// Colours are 0xAARRGGBB; rgb() is opaque.
constexpr std::uint32_t rgb(int r, int g, int b) {
    return 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
           static_cast<std::uint32_t>(b);
}
constexpr std::uint32_t with_alpha(std::uint32_t c, int a) {
    return (c & 0xFFFFFFu) | (static_cast<std::uint32_t>(a) << 24);
}
// a + (b - a) * t / 255 on every channel, alpha included.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int t);

struct Canvas {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    // Opaque pictures start black; a character starts fully transparent.
    Canvas(int width, int height, std::uint32_t fill = rgb(0, 0, 0));
    std::uint32_t* row(int y) { return px.data() + static_cast<std::size_t>(y) * w; }
    const std::uint32_t* row(int y) const { return px.data() + static_cast<std::size_t>(y) * w; }
};

// A colour ramp: 256 steps between colour stops at positions 0..255.
struct Ramp {
    std::array<std::uint32_t, 256> c{};
    Ramp(std::initializer_list<std::pair<int, std::uint32_t>> stops);
};

struct Paint {
    enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
    std::uint32_t color = 0;
    Ramp ramp{{0, 0}};
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // Linear: from (x0, y0) to (x1, y1); Radial: centre and radii

    static Paint solid(std::uint32_t c);
    static Paint linear(int x0, int y0, int x1, int y1, Ramp r);
    static Paint vertical(int y0, int y1, Ramp r) { return linear(0, y0, 0, y1, r); }
    static Paint radial(int cx, int cy, int rx, int ry, Ramp r);
};

enum class Blend { Over, Multiply, Screen };

// The paint put through the coverage, scaled by opacity (0..255).
void fill(Canvas& c, const Plane& coverage, const Paint& paint, Blend blend = Blend::Over, int opacity = 255);
void fill(Canvas& c, const Path& path, const Paint& paint, Blend blend = Blend::Over, int opacity = 255);
void fill(Canvas& c, const Path& path, std::uint32_t color, int opacity = 255);
// The whole picture.
void fill_all(Canvas& c, const Paint& paint, Blend blend = Blend::Over, int opacity = 255);
// An open line of the given width in pixels.
void stroke(Canvas& c, const Path& path, int width, std::uint32_t color, int opacity = 255);
void stroke_sub(Canvas& c, const Path& path, int width_sub, std::uint32_t color, int opacity = 255);
// The line around a closed shape.
void outline(Canvas& c, const Path& path, int width, std::uint32_t color, int opacity = 255);

// The coverage of the whole picture.
Plane whole(const Canvas& c);

// Fine grain, the same on every run: each pixel's colour moves by up to
// +-amount, all channels together.
void grain(Canvas& c, int amount, std::uint32_t seed);

}  // namespace demo
