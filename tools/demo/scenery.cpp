/*
 * Draws light, fog, stars and a perspective floor onto a caller's Canvas. Most effects turn a Path
 * into coverage, blur it where the edge must be soft, and fill it through a Ramp paint with a
 * blend mode. Nothing is remembered between calls: the random sequence lives in the state variable
 * passed to next_random.
 */
#include "tools/demo/scenery.hpp"

#include <algorithm>

namespace demo {

int next_random(std::uint32_t& state, int n) {
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short cycles, so they are shifted away. An n
    // of 0 or less counts as 1 and gives 0.
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(std::max(1, n)));
}

void glow(Canvas& c, int cx, int cy, int rx, int ry, std::uint32_t color, int strength) {
    const Ramp ramp{{0, color}, {90, mix(with_alpha(color, 0), color, 110)}, {255, with_alpha(color, 0)}};
    fill(c, cover(Path::ellipse(cx, cy, rx, ry), c.w, c.h), Paint::radial(cx, cy, rx, ry, ramp), Blend::Screen,
         strength);
}

void light_cone(Canvas& c, int x, int top, int top_half, int bottom, int bottom_half, std::uint32_t color,
                int strength) {
    const Path beam =
        Path::polygon({{x - top_half, top}, {x + top_half, top}, {x + bottom_half, bottom}, {x - bottom_half, bottom}});
    const Ramp ramp{{0, color}, {255, with_alpha(color, 0)}};
    fill(c, blur(cover(beam, c.w, c.h), std::max(2, bottom_half / 10), c.w, c.h), Paint::vertical(top, bottom, ramp),
         Blend::Screen, strength);
}

void vignette(Canvas& c, int strength) {
    // White leaves a pixel unchanged under Multiply, so darkening begins only past stop 150.
    const Ramp ramp{{0, rgb(255, 255, 255)}, {150, rgb(255, 255, 255)}, {255, rgb(40, 40, 60)}};
    fill_all(c, Paint::radial(c.w / 2, c.h / 2, c.w * 3 / 4, c.h * 3 / 4, ramp), Blend::Multiply, strength);
}

void starfield(Canvas& c, int x0, int y0, int x1, int y1, int count, std::uint32_t seed, int max_bright) {
    std::uint32_t s = seed;
    for (int i = 0; i < count; ++i) {
        // Each star draws four numbers in a fixed order; adding or swapping a draw changes the
        // picture of a given seed.
        const int x = x0 + next_random(s, x1 - x0), y = y0 + next_random(s, y1 - y0);
        const int bright = max_bright / 3 + next_random(s, max_bright * 2 / 3);
        const int r = next_random(s, 9) == 0 ? 2 : 1;
        fill(c, Path::ellipse(x, y, r, r), rgb(225, 232, 255), bright);
    }
}

void mist(Canvas& c, int x0, int x1, int y, int thickness, std::uint32_t color, int strength) {
    const Ramp ramp{{0, with_alpha(color, 0)}, {128, color}, {255, with_alpha(color, 0)}};
    fill(c, cover(Path::rect(x0, y - thickness, x1 - x0, 2 * thickness), c.w, c.h),
         Paint::vertical(y - thickness, y + thickness, ramp), Blend::Screen, strength);
}

void floor_lines(Canvas& c, int y_top, int vx, int vy, int spacing, std::uint32_t color, int opacity) {
    Path lines;
    // spacing must be above zero or x never advances, and vy must differ from c.h, the divisor
    // below.
    for (int x = -c.w * 2; x <= c.w * 3; x += spacing * 3) {
        // From the vanishing point's line at y_top down to the bottom edge.
        const int xt = vx + (x - vx) * (y_top - vy) / (c.h - vy);
        lines.move(xt, y_top).line(x, c.h);
    }
    // Rows closer together towards the horizon.
    const int depth = c.h - y_top;
    for (int k = 1; k < 12; ++k) {
        // With depth 242, k = 1 gives 2, k = 2 gives 8 and k = 11 gives 242, the bottom edge.
        const int y = y_top + depth * k * k / 121;
        lines.move(0, y).line(c.w, y);
    }
    stroke(c, lines, 1, color, opacity);
}

void soft_fill(Canvas& c, const Path& shape, int r, const Paint& paint, Blend blend, int opacity) {
    fill(c, blur(cover(shape, c.w, c.h), r, c.w, c.h), paint, blend, opacity);
}

}  // namespace demo
