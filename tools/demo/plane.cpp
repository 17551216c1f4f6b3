/*
 * Turns paths into planes of 8-bit coverage and combines, widens or softens those planes. A plane
 * holds values only for its own box within the picture; outside it coverage counts as 0. Filling
 * samples four lines per pixel row and measures exact widths along them, and a stroke is first
 * rebuilt as many small overlapping shapes and then filled the same way. Operations that spread
 * coverage enlarge the box first, clipped to the picture.
 */
#include "tools/demo/plane.hpp"

#include <algorithm>
#include <climits>

#include "tools/demo/fixed_math.hpp"

namespace demo {

// A negative size becomes 0, giving an empty plane. The buffer is sized from the clamped members,
// so w and h must be initialised before v.
Plane::Plane(int x, int y, int width, int height)
    : x0(x), y0(y), w(std::max(0, width)), h(std::max(0, height)), v(static_cast<std::size_t>(w) * h, 0) {}

namespace {

// Stored with y0 less than y1; dir keeps the original direction, 1 for growing y and -1 for the
// reverse.
struct Edge {
    int x0, y0, x1, y1, dir;
};

struct Crossing {
    int x, dir;
};

// Adds the covered length of one sample line to each pixel, in 1/256 pixel. A span from 300 to 700
// adds 212 to pixel 1 and 188 to pixel 2, together 400.
void add_span(std::vector<int>& acc, int box_x0, int box_x1, int xa, int xb) {
    xa = std::max(xa, box_x0 * kSub);
    xb = std::min(xb, box_x1 * kSub);
    if (xa >= xb) return;
    const int ia = xa >> 8;
    // The end is exclusive: a span up to 512 finishes in pixel 1 and does not touch pixel 2.
    const int ib = (xb - 1) >> 8;
    if (ia == ib) {
        acc[ia - box_x0] += xb - xa;
        return;
    }
    acc[ia - box_x0] += (ia + 1) * kSub - xa;
    for (int i = ia + 1; i < ib; ++i) acc[i - box_x0] += kSub;
    acc[ib - box_x0] += xb - ib * kSub;
}

// Op 0 takes the larger value, otherwise the two are multiplied. With keep_a_box the result has
// a's box, which is enough for a product, as that is 0 wherever a is.
Plane merge(const Plane& a, const Plane& b, bool keep_a_box, int op) {
    if (a.empty() && (keep_a_box || b.empty())) return a;
    int x0 = a.x0, y0 = a.y0, x1 = a.x0 + a.w, y1 = a.y0 + a.h;
    if (a.empty()) {
        x0 = b.x0;
        y0 = b.y0;
        x1 = b.x0 + b.w;
        y1 = b.y0 + b.h;
    } else if (!keep_a_box && !b.empty()) {
        x0 = std::min(x0, b.x0);
        y0 = std::min(y0, b.y0);
        x1 = std::max(x1, b.x0 + b.w);
        y1 = std::max(y1, b.y0 + b.h);
    }
    Plane out(x0, y0, x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* o = out.row(y);
        const bool in_a = y >= a.y0 && y < a.y0 + a.h;
        const bool in_b = y >= b.y0 && y < b.y0 + b.h;
        for (int x = x0; x < x1; ++x) {
            const int va = in_a && x >= a.x0 && x < a.x0 + a.w ? a.row(y)[x - a.x0] : 0;
            const int vb = in_b && x >= b.x0 && x < b.x0 + b.w ? b.row(y)[x - b.x0] : 0;
            int r = 0;
            if (op == 0)
                r = std::max(va, vb);
            else
                r = va * vb / 255;
            o[x - x0] = static_cast<std::uint8_t>(r);
        }
    }
    return out;
}

// One box blur pass along rows (horizontal) or columns, radius r, in place.
void box_pass(Plane& p, int r, bool horizontal) {
    const int n = horizontal ? p.w : p.h;
    const int lines = horizontal ? p.h : p.w;
    const int stride = horizontal ? 1 : p.w;
    // A copy of the original values, because the window still needs them after the plane has been
    // overwritten.
    std::vector<int> line(static_cast<std::size_t>(n));
    // The divisor is the full window even near the ends, where missing samples count as 0, so
    // coverage fades towards the box border. With r = 1 a single 255 among zeros becomes 85, 85,
    // 85.
    const int div = 2 * r + 1;
    for (int l = 0; l < lines; ++l) {
        std::uint8_t* base = horizontal ? p.v.data() + static_cast<std::size_t>(l) * p.w : p.v.data() + l;
        for (int i = 0; i < n; ++i) line[i] = base[i * stride];
        int sum = 0;
        for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? line[i] : 0;
        // The window slides by dropping one value and adding one, so the cost does not depend on
        // r.
        for (int i = 0; i < n; ++i) {
            base[i * stride] = static_cast<std::uint8_t>((sum + div / 2) / div);
            const int out = i - r, in = i + r + 1;
            if (out >= 0) sum -= line[out];
            if (in < n) sum += line[in];
        }
    }
}

// Copies the plane into a box with r more pixels on each side, as far as the picture allows; the
// new margin is 0.
Plane grown(const Plane& p, int r, int pw, int ph) {
    const int x0 = std::max(0, p.x0 - r), y0 = std::max(0, p.y0 - r);
    const int x1 = std::min(pw, p.x0 + p.w + r), y1 = std::min(ph, p.y0 + p.h + r);
    Plane out(x0, y0, x1 - x0, y1 - y0);
    for (int y = p.y0; y < p.y0 + p.h; ++y) {
        if (y < y0 || y >= y1) continue;
        const std::uint8_t* src = p.row(y);
        std::uint8_t* dst = out.row(y);
        for (int x = std::max(p.x0, x0); x < std::min(p.x0 + p.w, x1); ++x) dst[x - x0] = src[x - p.x0];
    }
    return out;
}

}  // namespace

Plane cover(const Path& path, int width, int height, FillRule rule) {
    int min_x = INT_MAX, min_y = INT_MAX, max_x = INT_MIN, max_y = INT_MIN;
    std::vector<Edge> edges;
    for (const auto& c : path.contours()) {
        const std::size_t n = c.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Pt a = c[i];
            // The modulus joins the last point to the first, so contours are filled as closed
            // shapes.
            const Pt b = c[(i + 1) % n];
            min_x = std::min(min_x, a.x);
            max_x = std::max(max_x, a.x);
            min_y = std::min(min_y, a.y);
            max_y = std::max(max_y, a.y);
            // A level edge gives no single crossing with a sample line, but its points have
            // already counted for the box.
            if (a.y == b.y) continue;
            if (a.y < b.y)
                edges.push_back({a.x, a.y, b.x, b.y, 1});
            else
                edges.push_back({b.x, b.y, a.x, a.y, -1});
        }
    }
    if (edges.empty()) return {};
    // The low side rounds down and the high side up, so partly covered pixels are included: a
    // max_x of 513 gives an end of 3, which takes in pixel 2.
    const int bx0 = std::max(0, min_x >> 8), by0 = std::max(0, min_y >> 8);
    const int bx1 = std::min(width, (max_x + kSub - 1) >> 8), by1 = std::min(height, (max_y + kSub - 1) >> 8);
    if (bx0 >= bx1 || by0 >= by1) return {};
    Plane out(bx0, by0, bx1 - bx0, by1 - by0);
    // Ordered by upper end, so the loop over edges can stop at the first one that starts below the
    // sample line.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    std::vector<int> acc(static_cast<std::size_t>(out.w));
    std::vector<Crossing> xs;
    for (int py = by0; py < by1; ++py) {
        std::fill(acc.begin(), acc.end(), 0);
        for (int s = 0; s < 4; ++s) {
            // Sample lines at 32, 96, 160 and 224, the middles of four equal bands of the pixel
            // row.
            const int y = py * kSub + 32 + s * 64;
            xs.clear();
            for (const Edge& e : edges) {
                if (e.y0 > y) break;
                // The upper end belongs to an edge and the lower end does not, so a point shared
                // by two edges is not counted twice as the outline passes through it.
                if (y >= e.y1) continue;
                const std::int64_t x = e.x0 + std::int64_t{y - e.y0} * (e.x1 - e.x0) / (e.y1 - e.y0);
                xs.push_back({static_cast<int>(x), e.dir});
            }
            std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int wind = 0, start = 0;
            for (const Crossing& c : xs) {
                const int before = wind;
                // NonZero adds up directions, so overlapping shapes that turn the same way merge.
                // The other rule just toggles, so an overlap becomes a hole.
                wind = rule == FillRule::NonZero ? wind + c.dir : wind ^ 1;
                if (before == 0 && wind != 0)
                    start = c.x;
                else if (before != 0 && wind == 0)
                    add_span(acc, bx0, bx1, start, c.x);
            }
        }
        std::uint8_t* row = out.row(py);
        // Four full lines make 4 * 256 = 1024, which maps to 255; half of that, 512, maps to 128.
        for (int i = 0; i < out.w; ++i) row[i] = static_cast<std::uint8_t>(std::min(255, (acc[i] * 255 + 512) / 1024));
    }
    return out;
}

// Puts a disc on each point and a rectangle along each segment, then fills them together. The
// discs round both joins and open ends, and a contour of one point becomes a dot.
Plane cover_stroke(const Path& path, int width_sub, int picture_w, int picture_h, bool closed) {
    // Even a width of 0 keeps a thin trace.
    const int half = std::max(1, width_sub / 2);
    Path pieces;
    for (const auto& c : path.contours()) {
        const std::size_t n = c.size();
        // The closed form has one more segment, from the last point back to the first.
        const std::size_t segments = closed ? n : n - 1;
        for (std::size_t i = 0; i < n; ++i) {
            // A round join: a small circle, turning the same way as the quads.
            const int k = 16;
            pieces.move_sub({c[i].x + half, c[i].y});
            for (int j = 1; j < k; ++j) {
                const int a = kTurn * j / k;
                pieces.line_sub({c[i].x + static_cast<int>(std::int64_t{half} * icos(a) / 65536),
                                 c[i].y + static_cast<int>(std::int64_t{half} * isin(a) / 65536)});
            }
        }
        for (std::size_t i = 0; i < segments && n > 1; ++i) {
            const Pt a = c[i], b = c[(i + 1) % n];
            const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
            const std::int64_t len = isqrt(dx * dx + dy * dy);
            // Without a length there is no normal to compute, and the disc already covers the
            // point.
            if (len == 0) continue;
            // The segment's normal, scaled to half the width. For a step of (1024, 0) and half =
            // 128 it is (0, 128), so the rectangle reaches 128 to either side.
            const int nx = static_cast<int>(-dy * half / len), ny = static_cast<int>(dx * half / len);
            pieces.move_sub({a.x - nx, a.y - ny});
            pieces.line_sub({b.x - nx, b.y - ny});
            pieces.line_sub({b.x + nx, b.y + ny});
            pieces.line_sub({a.x + nx, a.y + ny});
        }
    }
    // The pieces overlap heavily and turn the same way, so NonZero is what joins them into one
    // solid line.
    return cover(pieces, picture_w, picture_h, FillRule::NonZero);
}

Plane unite(const Plane& a, const Plane& b) { return merge(a, b, false, 0); }
Plane intersect(const Plane& a, const Plane& b) { return merge(a, b, true, 1); }

// Each value becomes the largest within r pixels in both directions: one lit pixel with r = 2
// grows to a 5 by 5 square.
Plane dilate(const Plane& p, int r, int picture_w, int picture_h) {
    if (p.empty()) return p;
    Plane out = grown(p, r, picture_w, picture_h);
    // The row pass reads out and writes tmp, the column pass goes the other way, so neither reads
    // its own results.
    Plane tmp = out;
    // A square max filter, rows then columns.
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            int m = 0;
            for (int i = std::max(0, x - r); i <= std::min(out.w - 1, x + r); ++i)
                m = std::max(m, static_cast<int>(out.v[static_cast<std::size_t>(y) * out.w + i]));
            tmp.v[static_cast<std::size_t>(y) * out.w + x] = static_cast<std::uint8_t>(m);
        }
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            int m = 0;
            for (int j = std::max(0, y - r); j <= std::min(out.h - 1, y + r); ++j)
                m = std::max(m, static_cast<int>(tmp.v[static_cast<std::size_t>(j) * out.w + x]));
            out.v[static_cast<std::size_t>(y) * out.w + x] = static_cast<std::uint8_t>(m);
        }
    return out;
}

// Three box blurs in a row come close to a Gaussian.
Plane blur(const Plane& p, int r, int picture_w, int picture_h) {
    if (p.empty() || r <= 0) return p;
    // Each of the three passes spreads coverage by r, hence the margin of 3 * r.
    Plane out = grown(p, 3 * r, picture_w, picture_h);
    for (int pass = 0; pass < 3; ++pass) {
        box_pass(out, r, true);
        box_pass(out, r, false);
    }
    return out;
}

}  // namespace demo
