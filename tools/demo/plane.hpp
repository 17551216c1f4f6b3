#pragma once
// Coverage planes: how much of each pixel a shape covers, 0..255, kept for
// the shape's bounding box only.
#include <cstdint>
#include <vector>

#include "tools/demo/path.hpp"

namespace demo {

struct Plane {
    int x0 = 0, y0 = 0;  // where the box lies in the picture
    int w = 0, h = 0;
    std::vector<std::uint8_t> v;

    Plane() = default;
    Plane(int x, int y, int width, int height);
    bool empty() const { return w <= 0 || h <= 0; }
    std::uint8_t* row(int y) { return v.data() + static_cast<std::size_t>(y - y0) * w; }
    const std::uint8_t* row(int y) const { return v.data() + static_cast<std::size_t>(y - y0) * w; }
};

enum class FillRule { NonZero, EvenOdd };

// Anti-aliased coverage of the path, clipped to a picture of width x height:
// four sample rows per pixel, exact horizontal coverage within each.
Plane cover(const Path& path, int width, int height, FillRule rule = FillRule::NonZero);
// The pixels within width/2 of the path's lines (open contours, round joins
// and ends), `width` in 1/256 pixel.
Plane cover_stroke(const Path& path, int width_sub, int picture_w, int picture_h, bool closed = false);

// Combinations over the union of both boxes, or the first box where the
// result can only shrink.
Plane unite(const Plane& a, const Plane& b);      // max
Plane intersect(const Plane& a, const Plane& b);  // a * b
// Grows the shape by r pixels (the box grows with it, clipped to w x h).
Plane dilate(const Plane& p, int r, int picture_w, int picture_h);
// Three box blurs of radius r: close to a Gaussian, soft edges.
Plane blur(const Plane& p, int r, int picture_w, int picture_h);

}  // namespace demo
