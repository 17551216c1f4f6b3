#pragma once
// Pieces the backgrounds share: light, fog, stars, perspective.
#include <cstdint>

#include "tools/demo/canvas.hpp"
#include "tools/demo/fixed_math.hpp"

namespace demo {

// A soft round light added to the picture (screen blend, fading to nothing).
void glow(Canvas& c, int cx, int cy, int rx, int ry, std::uint32_t color, int strength);
// A beam from a narrow top to a wide bottom, bright at the top, soft-edged.
void light_cone(Canvas& c, int x, int top, int top_half, int bottom, int bottom_half, std::uint32_t color,
                int strength);
// Darker corners, drawing the eye to the middle.
void vignette(Canvas& c, int strength);
// Scattered stars in the box (x0, y0)-(x1, y1), the same for the same seed.
void starfield(Canvas& c, int x0, int y0, int x1, int y1, int count, std::uint32_t seed, int max_bright);
// A soft horizontal band of mist around y, from x0 to x1.
void mist(Canvas& c, int x0, int x1, int y, int thickness, std::uint32_t color, int strength);
// Lines of a tiled floor from y_top to the bottom, meeting at (vx, vy).
void floor_lines(Canvas& c, int y_top, int vx, int vy, int spacing, std::uint32_t color, int opacity);
// A shape blurred by r pixels and filled: soft shadows and glows.
void soft_fill(Canvas& c, const Path& shape, int r, const Paint& paint, Blend blend = Blend::Over, int opacity = 255);

// A pseudo-random number in 0..n-1 that only depends on the state.
int next_random(std::uint32_t& state, int n);

}  // namespace demo
