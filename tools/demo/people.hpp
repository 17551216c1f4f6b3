#pragma once
// What the two characters share: drawing a part with its ink line, faces.
#include <cstdint>

#include "tools/demo/art.hpp"
#include "tools/demo/fixed_math.hpp"

namespace demo {

inline constexpr int kFigureW = 260;
inline constexpr int kFigureH = 480;
inline constexpr std::uint32_t kInk = rgb(44, 30, 40);

// A part of a figure: its ink line (`line` pixels wide, drawn round the
// shape) and its paint over it. Later parts lie over earlier ones.
void part(Canvas& c, const Path& shape, const Paint& paint, int line = 3, std::uint32_t ink = kInk);
// A tone inside an existing part: the shape clipped to the part.
void tone(Canvas& c, const Path& within, const Path& shape, const Paint& paint, int opacity = 255);

// Big, bright eyes (open), or the closed arcs of a laugh.
struct EyeStyle {
    int rx, ry;
    std::uint32_t iris;
    bool closed;
    bool lashes;  // the heavy upper lash line of a young face
};
void eye(Canvas& c, int cx, int cy, const EyeStyle& style, bool left);
// An eyebrow from the inner end (x0, y0) to the outer end (x1, y1), bowed up by `bow`.
void brow(Canvas& c, int x0, int y0, int x1, int y1, int bow, int width, std::uint32_t color);
// A smile, an open laugh, or a small worried mouth.
void mouth(Canvas& c, int cx, int cy, Mood mood, int size);
// Rosy cheeks.
void blush(Canvas& c, int cx, int cy, int rx, int strength);

}  // namespace demo
