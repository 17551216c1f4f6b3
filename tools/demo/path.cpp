/*
 * Builds outlines as lists of points. Whole-pixel coordinates are scaled to 1/256 pixel, and
 * curves and arcs are cut at once into short straight pieces, so users of a path see only points.
 * All drawing goes through line_sub, which extends the last contour or starts the first. Contours
 * carry no closing mark; whoever reads them decides whether the last point joins the first.
 */
#include "tools/demo/path.hpp"

#include <algorithm>
#include <cstdint>

#include "tools/demo/fixed_math.hpp"

namespace demo {

namespace {

// Curves are cut into straight pieces about 4 pixels long, at least 4.
int pieces_for(std::int64_t length_sub) { return std::clamp(static_cast<int>(length_sub / (4 * kSub)), 4, 48); }

// The squares are taken in 64 bits, as sub-pixel differences soon overflow an int when squared.
std::int64_t distance(Pt a, Pt b) {
    const std::int64_t dx = b.x - a.x;
    const std::int64_t dy = b.y - a.y;
    return isqrt(dx * dx + dy * dy);
}

}  // namespace

// The start for curves; on an empty path this is (0, 0).
Pt Path::last() const {
    if (contours_.empty() || contours_.back().empty()) return {};
    return contours_.back().back();
}

// A contour is born with one point, so none is ever empty; cover_stroke relies on that when it
// computes n - 1.
Path& Path::move_sub(Pt p) {
    contours_.push_back({p});
    return *this;
}

Path& Path::line_sub(Pt p) {
    if (contours_.empty()) return move_sub(p);
    contours_.back().push_back(p);
    return *this;
}

Path& Path::move(int x, int y) { return move_sub({x * kSub, y * kSub}); }
Path& Path::line(int x, int y) { return line_sub({x * kSub, y * kSub}); }

Path& Path::quad(int cx, int cy, int x, int y) {
    const Pt p0 = last();
    const Pt p1{cx * kSub, cy * kSub};
    const Pt p2{x * kSub, y * kSub};
    // The way through the control point is never shorter than the curve, so it serves as an
    // estimate. 100 pixels give 25 pieces; beyond 192 pixels the count stays at 48.
    const int n = pieces_for(distance(p0, p1) + distance(p1, p2));
    // Starts at 1 because p0 is already in the contour. The last step has u = 0 and lands exactly
    // on p2.
    for (int i = 1; i <= n; ++i) {
        const std::int64_t t = i, u = n - i, nn = std::int64_t{n} * n;
        const std::int64_t px = (u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x) / nn;
        const std::int64_t py = (u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y) / nn;
        line_sub({static_cast<int>(px), static_cast<int>(py)});
    }
    return *this;
}

Path& Path::cubic(int c1x, int c1y, int c2x, int c2y, int x, int y) {
    const Pt p0 = last();
    const Pt p1{c1x * kSub, c1y * kSub};
    const Pt p2{c2x * kSub, c2y * kSub};
    const Pt p3{x * kSub, y * kSub};
    const int n = pieces_for(distance(p0, p1) + distance(p1, p2) + distance(p2, p3));
    for (int i = 1; i <= n; ++i) {
        // The weights grow with the cube of n, up to 110592, and are multiplied by sub-pixel
        // coordinates, which needs 64 bits.
        const std::int64_t t = i, u = n - i, n3 = std::int64_t{n} * n * n;
        const std::int64_t a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        const std::int64_t px = (a * p0.x + b * p1.x + c * p2.x + d * p3.x) / n3;
        const std::int64_t py = (a * p0.y + b * p1.y + c * p2.y + d * p3.y) / n3;
        line_sub({static_cast<int>(px), static_cast<int>(py)});
    }
    return *this;
}

// Runs backwards when a1 is less than a0. A full turn of radius 30 gives 60 pieces, a tiny one
// still 24.
Path& Path::arc(int cx, int cy, int rx, int ry, int a0, int a1) {
    const int span = a1 > a0 ? a1 - a0 : a0 - a1;
    const int radius = std::max(rx, ry);
    // About one piece per 3 pixels of arc, and never fewer than 24 per turn.
    const int n =
        std::clamp(static_cast<int>(std::int64_t{span} * radius * 2 / kTurn), std::max(3, span * 24 / kTurn), 256);
    // Includes both ends: step 0 joins the arc to what came before.
    for (int i = 0; i <= n; ++i) {
        const int a = a0 + static_cast<int>(std::int64_t{a1 - a0} * i / n);
        const Pt p{cx * kSub + static_cast<int>(std::int64_t{rx} * kSub * icos(a) / 65536),
                   cy * kSub + static_cast<int>(std::int64_t{ry} * kSub * isin(a) / 65536)};
        line_sub(p);
    }
    return *this;
}

Path& Path::add(const Path& other) {
    for (const auto& c : other.contours_) contours_.push_back(c);
    return *this;
}

Path Path::ellipse(int cx, int cy, int rx, int ry) {
    Path p;
    p.move_sub({cx * kSub + rx * kSub, cy * kSub});
    p.arc(cx, cy, rx, ry, 0, kTurn);
    return p;
}

Path Path::rect(int x, int y, int w, int h) { return polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}); }

Path Path::round_rect(int x, int y, int w, int h, int r) {
    // Limits the radius to half of each side, so corners cannot overlap: a 20 by 10 box asked for
    // 8 gets 5.
    r = std::min({r, w / 2, h / 2});
    const int q = kTurn / 4;
    Path p;
    p.move(x + r, y);
    // With y growing down, -q points up, so the corners run clockwise from the top right. Each
    // arc's first point draws the straight side before it.
    p.arc(x + w - r, y + r, r, r, -q, 0);
    p.arc(x + w - r, y + h - r, r, r, 0, q);
    p.arc(x + r, y + h - r, r, r, q, 2 * q);
    p.arc(x + r, y + r, r, r, 2 * q, 3 * q);
    return p;
}

Path Path::polygon(std::initializer_list<std::pair<int, int>> points) {
    Path p;
    // The first call finds no contour and starts one.
    for (const auto& [x, y] : points) p.line(x, y);
    return p;
}

}  // namespace demo
