/*
 * Draws figure parts and facial features in layers, each call painting over what is already on the
 * canvas. Part lays down an ink line and then the body, while tone adds shading that cannot leave
 * the given shape. The features combine these two with plain fills and strokes, placing everything
 * relative to a centre and size.
 */
#include "tools/demo/people.hpp"

namespace demo {

void part(Canvas& c, const Path& shape, const Paint& paint, int line, std::uint32_t ink) {
    const Plane body = cover(shape, c.w, c.h);
    // The stroke is centred on the outline, so it is made twice as wide and the body then covers
    // its inner half. A line of 3 strokes 6 pixels and leaves 3 outside an opaque part.
    if (line > 0) fill(c, cover_stroke(shape, line * 2 * kSub, c.w, c.h, true), Paint::solid(ink));
    fill(c, body, paint);
}

void tone(Canvas& c, const Path& within, const Path& shape, const Paint& paint, int opacity) {
    // Coverages are multiplied, so the tone also fades along the soft edge of the part.
    fill(c, intersect(cover(shape, c.w, c.h), cover(within, c.w, c.h)), paint, Blend::Over, opacity);
}

void eye(Canvas& c, int cx, int cy, const EyeStyle& s, bool left) {
    const int q = kTurn / 4;
    if (s.closed) {
        // A laughing eye: an arch, thicker in the middle.
        stroke(c, Path().arc(cx, cy + s.ry / 2, s.rx, s.ry * 2 / 3, -q - q * 7 / 10, -q + q * 7 / 10), 3, kInk);
        return;
    }
    // Also the clip for iris and pupil, which may reach beyond the open eye.
    const Path white = Path::ellipse(cx, cy, s.rx, s.ry);
    fill(c, white,
         Paint::vertical(cy - s.ry, cy + s.ry,
                         Ramp{{0, rgb(200, 210, 235)}, {110, rgb(250, 250, 255)}, {255, rgb(255, 255, 255)}}));
    const int irx = s.rx * 3 / 4, iry = s.ry * 9 / 10;
    const Ramp iris{{0, mix(s.iris, rgb(0, 0, 0), 200)},
                    {120, mix(s.iris, rgb(0, 0, 0), 80)},
                    {255, mix(s.iris, rgb(255, 255, 255), 60)}};
    tone(c, white, Path::ellipse(cx, cy + s.ry / 8, irx, iry), Paint::vertical(cy - iry, cy + iry, iris));
    tone(c, white, Path::ellipse(cx, cy + s.ry / 6, irx / 2, iry / 2), Paint::solid(mix(s.iris, rgb(0, 0, 0), 210)));
    // Puts the large highlight towards the inner side of each eye and the small one towards the
    // outer, so the two eyes mirror each other. The minimum sizes below keep both visible in small
    // eyes.
    const int hx = left ? -1 : 1;
    fill(c, Path::ellipse(cx - hx * irx / 3, cy - iry / 3, std::max(2, irx / 3), std::max(2, iry / 4)),
         rgb(255, 255, 255));
    fill(c, Path::ellipse(cx + hx * irx / 3, cy + iry / 2, std::max(1, irx / 6), std::max(1, iry / 8)),
         rgb(255, 255, 255), 220);
    if (s.lashes) {
        // The upper lash line, with a flick at the outer corner.
        stroke(c, Path().arc(cx, cy + 1, s.rx + 1, s.ry + 1, -q - q * 9 / 10, -q + q * 9 / 10), 4, kInk);
        // The outer corner is on the left for the left eye.
        const int ox = cx + (left ? -s.rx : s.rx);
        fill(c, Path::polygon({{ox, cy - 4}, {ox + (left ? -6 : 6), cy - 8}, {ox + (left ? -1 : 1), cy + 2}}), kInk);
        stroke(c, Path().arc(cx, cy, s.rx - 2, s.ry, q - q * 5 / 10, q + q * 5 / 10), 1,
               mix(kInk, rgb(255, 255, 255), 90), 200);
    } else {
        outline(c, white, 1, kInk, 220);
        stroke(c, Path().arc(cx, cy + 1, s.rx + 1, s.ry + 1, -q - q * 8 / 10, -q + q * 8 / 10), 2, kInk);
    }
}

void brow(Canvas& c, int x0, int y0, int x1, int y1, int bow, int width, std::uint32_t color) {
    // A quadratic curve rises only half as far as its control point: a bow of 6 lifts the middle
    // by 3 pixels.
    stroke(c, Path().move(x0, y0).quad((x0 + x1) / 2, (y0 + y1) / 2 - bow, x1, y1), width, color);
}

void mouth(Canvas& c, int cx, int cy, Mood mood, int size) {
    const int q = kTurn / 4;
    if (mood == Mood::Happy) {
        // The lower half of a circle; filling closes it with a straight upper lip.
        const Path open = Path().arc(cx, cy - size / 3, size, size, 0, 2 * q);
        part(c, open, Paint::solid(rgb(150, 50, 60)), 1);
        tone(c, open, Path::ellipse(cx, cy + size * 2 / 3, size * 2 / 3, size / 2), Paint::solid(rgb(240, 120, 120)));
        // The teeth, a strip two pixels high just under that lip.
        fill(c, Path::rect(cx - size * 3 / 4, cy - size / 3, size * 3 / 2, 2), rgb(255, 255, 255), 230);
    } else if (mood == Mood::Worried) {
        part(c, Path::ellipse(cx, cy + 1, size / 2, size / 3 + 1), Paint::solid(rgb(140, 50, 60)), 1);
    } else {
        // An arc around the lowest point of an ellipse, so the corners turn up.
        stroke(c, Path().arc(cx, cy - size / 2, size * 3 / 4, size / 2, q - q * 6 / 10, q + q * 6 / 10), 2,
               mix(kInk, rgb(200, 80, 80), 90));
    }
}

void blush(Canvas& c, int cx, int cy, int rx, int strength) {
    // The ramp fades to the same colour with alpha 0, so only the strength changes towards the
    // edge, not the hue.
    fill(c, Path::ellipse(cx, cy, rx, rx / 2),
         Paint::radial(cx, cy, rx, rx / 2, Ramp{{0, rgb(255, 130, 140)}, {255, with_alpha(rgb(255, 130, 140), 0)}}),
         Blend::Over, strength);
}

}  // namespace demo
