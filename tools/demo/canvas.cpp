/*
 * Paints colours through coverage onto a canvas of straight-alpha pixels, using whole numbers
 * throughout. A paint is either one colour or a gradient that looks up a 256-entry ramp. Drawing
 * calls that take a path first turn it into a coverage plane no larger than the canvas, then meet
 * in the plane version of fill, which clips, asks for one row of paint colours at a time and
 * blends pixel by pixel. Grain bypasses paint and coverage and changes the pixels directly.
 */
#include "tools/demo/canvas.hpp"

#include <algorithm>

#include "tools/demo/fixed_math.hpp"

namespace demo {

// Expects t in 0..255; both ends are exact, since 0 gives a and 255 gives b. The division drops
// the fraction: channels 10 and 20 with t = 128 give 10 + 1280 / 255 = 15.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int t) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(ca + (cb - ca) * t / 255) << shift;
    }
    return out;
}

Canvas::Canvas(int width, int height, std::uint32_t fill_color)
    : w(width), h(height), px(static_cast<std::size_t>(width) * height, fill_color) {}

// Needs at least one stop, in rising order of position. Entries before the first stop take its
// colour and entries after the last take the last colour.
Ramp::Ramp(std::initializer_list<std::pair<int, std::uint32_t>> stops) {
    std::vector<std::pair<int, std::uint32_t>> s(stops);
    for (int i = 0; i < 256; ++i) {
        // k ends on the last stop at or before i. When stops share a position the last of them
        // wins, which makes a hard edge.
        std::size_t k = 0;
        while (k + 1 < s.size() && s[k + 1].first <= i) ++k;
        if (k + 1 >= s.size() || i <= s[k].first) {
            c[i] = s[k].second;
            continue;
        }
        // Here i lies strictly between two stops, so span cannot be zero. With stops at 0 and 110,
        // entry 55 is mixed with t = 55 * 255 / 110 = 127.
        const int span = s[k + 1].first - s[k].first;
        c[i] = mix(s[k].second, s[k + 1].second, (i - s[k].first) * 255 / span);
    }
}

Paint Paint::solid(std::uint32_t c) {
    Paint p;
    p.color = c;
    return p;
}

Paint Paint::linear(int x0, int y0, int x1, int y1, Ramp r) {
    Paint p;
    p.kind = Kind::Linear;
    p.ramp = r;
    p.x0 = x0;
    p.y0 = y0;
    p.x1 = x1;
    p.y1 = y1;
    return p;
}

Paint Paint::radial(int cx, int cy, int rx, int ry, Ramp r) {
    Paint p;
    p.kind = Kind::Radial;
    p.ramp = r;
    p.x0 = cx;
    p.y0 = cy;
    // The radii are divisors in paint_row, so they are kept at 1 or more.
    p.x1 = std::max(1, rx);
    p.y1 = std::max(1, ry);
    return p;
}

namespace {

// Distance (squared, in 1/256 of the radius squared) to ramp position.
const std::array<std::uint8_t, 4097>& radius_table() {
    // Built on the first call and shared afterwards, which spares a square root for each pixel.
    static const std::array<std::uint8_t, 4097> table = [] {
        std::array<std::uint8_t, 4097> t{};
        // Index 4096 is the edge of the ellipse and maps to 255. Index 1024 is a quarter of the
        // squared distance, so half the radius: isqrt(262144) = 512, and 512 * 255 / 1024 = 127.
        for (int i = 0; i <= 4096; ++i)
            t[i] = static_cast<std::uint8_t>(std::min<std::int64_t>(255, isqrt(std::int64_t{i} << 8) * 255 / 1024));
        return t;
    }();
    return table;
}

// The paint's colours for pixels x0..x0+n-1 of row y.
void paint_row(const Paint& p, int x0, int y, int n, std::uint32_t* out) {
    switch (p.kind) {
    case Paint::Kind::Solid:
        std::fill(out, out + n, p.color);
        return;
    case Paint::Kind::Linear: {
        // Pixel centres in half pixels keep everything whole.
        const std::int64_t dx = 2 * (p.x1 - p.x0), dy = 2 * (p.y1 - p.y0);
        // When both ends of the gradient coincide, the 1 avoids a division by zero; num is then 0
        // too and the row gets the ramp's first colour.
        const std::int64_t len2 = std::max<std::int64_t>(1, dx * dx + dy * dy);
        // The pixel centre projected onto the gradient line, where len2 stands for its far end.
        // One pixel to the right adds 2 * dx. For a line from x = 0 to 10, pixel 4 has num = 9 *
        // 20 = 180 and len2 = 400, so t = 114.
        std::int64_t num = (2 * x0 + 1 - 2 * p.x0) * dx + (2 * y + 1 - 2 * p.y0) * dy;
        for (int i = 0; i < n; ++i, num += 2 * dx) {
            const std::int64_t t = std::clamp<std::int64_t>(num * 255 / len2, 0, 255);
            out[i] = p.ramp.c[static_cast<std::size_t>(t)];
        }
        return;
    }
    case Paint::Kind::Radial: {
        const auto& table = radius_table();
        // u and v are offsets from the centre in 1/1024 of each radius, which turns the ellipse
        // into a circle. On the edge u * u + v * v is 1024 * 1024, and the shift by 8 brings that
        // to table index 4096; anything farther out stays there.
        const std::int64_t v = std::int64_t{2 * y + 1 - 2 * p.y0} * 1024 / (2 * p.y1);
        for (int i = 0; i < n; ++i) {
            const std::int64_t u = std::int64_t{2 * (x0 + i) + 1 - 2 * p.x0} * 1024 / (2 * p.x1);
            const std::int64_t q = std::min<std::int64_t>((u * u + v * v) >> 8, 4096);
            out[i] = p.ramp.c[table[static_cast<std::size_t>(q)]];
        }
        return;
    }
    }
}

}  // namespace

// The other fills and the stroke calls end here. Coverage outside the canvas is cut off first, so
// the plane's box may reach past any side.
void fill(Canvas& c, const Plane& cov, const Paint& paint, Blend blend, int opacity) {
    const int xa = std::max(0, cov.x0), xb = std::min(c.w, cov.x0 + cov.w);
    const int ya = std::max(0, cov.y0), yb = std::min(c.h, cov.y0 + cov.h);
    if (xa >= xb || ya >= yb) return;
    std::vector<std::uint32_t> colors(static_cast<std::size_t>(xb - xa));
    for (int y = ya; y < yb; ++y) {
        paint_row(paint, xa, y, xb - xa, colors.data());
        // Coverage rows start at cov.x0, canvas rows at 0, hence the different offsets.
        const std::uint8_t* k = cov.row(y) + (xa - cov.x0);
        std::uint32_t* d = c.row(y) + xa;
        for (int i = 0; i < xb - xa; ++i) {
            const std::uint32_t s = colors[i];
            // Paint alpha, coverage and opacity multiplied, back in 0..255, as 65025 is 255 * 255.
            // An opaque paint at coverage 128 and opacity 128 gives 64.
            const int sa = static_cast<int>((s >> 24) * k[i] * static_cast<unsigned>(opacity) / 65025u);
            // Besides saving work, this keeps oa below at least 1, so it can be divided by.
            if (sa == 0) continue;
            const std::uint32_t dp = d[i];
            const int da = static_cast<int>(dp >> 24);
            std::uint32_t out = 0;
            // A destination that is not opaque gains alpha, and its colour must be weighted by its
            // own alpha. Dividing by oa returns to straight alpha: over a fully transparent pixel
            // the result is exactly the source colour, with alpha sa.
            if (blend == Blend::Over && da < 255) {
                const int oa = sa + da * (255 - sa) / 255;
                for (int shift = 0; shift < 24; shift += 8) {
                    const int sc = static_cast<int>((s >> shift) & 0xFF), dc = static_cast<int>((dp >> shift) & 0xFF);
                    out |= static_cast<std::uint32_t>((sc * sa + dc * da * (255 - sa) / 255) / oa) << shift;
                }
                d[i] = out | static_cast<std::uint32_t>(oa) << 24;
                continue;
            }
            for (int shift = 0; shift < 24; shift += 8) {
                const int sc = static_cast<int>((s >> shift) & 0xFF), dc = static_cast<int>((dp >> shift) & 0xFF);
                int r = dc;
                switch (blend) {
                case Blend::Over:
                    r = dc + (sc - dc) * sa / 255;
                    break;
                case Blend::Multiply:
                    // White leaves the picture unchanged and black darkens it by sa. At full
                    // strength 200 under 128 becomes 200 * 128 / 255 = 100.
                    r = dc * (255 - sa + sc * sa / 255) / 255;
                    break;
                case Blend::Screen:
                    // The reverse of Multiply: black changes nothing. At full strength 200 under
                    // 128 becomes 200 + 55 * 128 / 255 = 227.
                    r = dc + (255 - dc) * sc / 255 * sa / 255;
                    break;
                }
                out |= static_cast<std::uint32_t>(r) << shift;
            }
            // Multiply and Screen keep the destination's alpha, so they tint a transparent figure
            // without making it more solid.
            d[i] = out | (dp & 0xFF000000u);
        }
    }
}

void fill(Canvas& c, const Path& path, const Paint& paint, Blend blend, int opacity) {
    fill(c, cover(path, c.w, c.h), paint, blend, opacity);
}

void fill(Canvas& c, const Path& path, std::uint32_t color, int opacity) {
    fill(c, cover(path, c.w, c.h), Paint::solid(color), Blend::Over, opacity);
}

void fill_all(Canvas& c, const Paint& paint, Blend blend, int opacity) { fill(c, whole(c), paint, blend, opacity); }

void stroke(Canvas& c, const Path& path, int width, std::uint32_t color, int opacity) {
    stroke_sub(c, path, width * kSub, color, opacity);
}

// The width is in 1/256 pixel, which allows fractions: 384 draws a line of 1.5 pixels.
void stroke_sub(Canvas& c, const Path& path, int width_sub, std::uint32_t color, int opacity) {
    fill(c, cover_stroke(path, width_sub, c.w, c.h), Paint::solid(color), Blend::Over, opacity);
}

void outline(Canvas& c, const Path& path, int width, std::uint32_t color, int opacity) {
    // The final true also strokes the segment from the last point of a contour back to its first.
    fill(c, cover_stroke(path, width * kSub, c.w, c.h, true), Paint::solid(color), Blend::Over, opacity);
}

Plane whole(const Canvas& c) {
    Plane p(0, 0, c.w, c.h);
    std::fill(p.v.begin(), p.v.end(), std::uint8_t{255});
    return p;
}

void grain(Canvas& c, int amount, std::uint32_t seed) {
    // Unsigned arithmetic wraps in a defined way, so a seed gives the same sequence on every
    // machine.
    std::uint32_t state = seed * 2654435761u + 1u;
    const int span = 2 * amount + 1;
    for (auto& p : c.px) {
        state = state * 1664525u + 1013904223u;
        // Uses the upper half of the state, because the low bits of such a generator repeat after
        // short periods. An amount of 3 gives span 7 and n from -3 to 3; amount must not be
        // negative.
        const int n = static_cast<int>((state >> 16) % static_cast<std::uint32_t>(span)) - amount;
        std::uint32_t out = p & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const int v = std::clamp(static_cast<int>((p >> shift) & 0xFF) + n, 0, 255);
            out |= static_cast<std::uint32_t>(v) << shift;
        }
        p = out;
    }
}

}  // namespace demo
