// The canvas's picture in the game's memory: conversion of the changed parts
// and the rectangle of what differs from the canvas. See canvas_picture.hpp.
#include "platform/window/canvas_picture.hpp"

#include <algorithm>
#include <cstddef>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace platform {
namespace {

inline std::uint32_t canvas_pixel(std::uint32_t p) {
    // Little-endian memory: R, G, B, A from the low byte up.
    return 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

// Converts one row into `out` and returns the first and one past the last
// pixel that differed from what `out` held (first == last: none did). The
// vector path looks at sixteen pixels at a time, so its span may start up to
// fifteen pixels early and end up to fifteen late, within the row: those
// pixels are unchanged, and putting them again shows the same.
struct Span {
    int first;
    int last;
};
Span convert_row(const std::uint32_t* in, std::uint32_t* out, int count) {
    int first = count;
    int last = 0;
    int x = 0;
#if defined(__wasm_simd128__)
    const v128_t opaque = wasm_i32x4_splat(static_cast<int>(0xFF000000u));
    // B, G, R, x in memory become R, G, B, 255; the difference from what was
    // there is gathered over the sixteen pixels, each stored either way.
    const auto step = [&](int at, v128_t& diff) {
        const v128_t p = wasm_v128_load(in + at);
        const v128_t q =
            wasm_v128_or(wasm_i8x16_shuffle(p, p, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15), opaque);
        diff = wasm_v128_or(diff, wasm_v128_xor(q, wasm_v128_load(out + at)));
        wasm_v128_store(out + at, q);
    };
    for (; x + 16 <= count; x += 16) {
        v128_t diff = wasm_i32x4_splat(0);
        step(x, diff);
        step(x + 4, diff);
        step(x + 8, diff);
        step(x + 12, diff);
        if (wasm_v128_any_true(diff)) {
            first = std::min(first, x);
            last = x + 16;
        }
    }
#endif
    for (; x < count; ++x) {
        const std::uint32_t q = canvas_pixel(in[x]);
        if (q != out[x]) {
            first = std::min(first, x);
            last = x + 1;
            out[x] = q;
        }
    }
    return first < last ? Span{first, last} : Span{0, 0};
}

}  // namespace

void canvas_row_plain(const std::uint32_t* in, std::uint32_t* out, int count) {
    for (int x = 0; x < count; ++x) out[x] = canvas_pixel(in[x]);
}

void CanvasPicture::reset(int width, int height) {
    canvas_width_ = width;
    canvas_height_ = height;
    known_ = false;
    fit(width, height);
}

void CanvasPicture::fit(int width, int height) {
    if (width <= width_ && height <= height_) return;
    // Grown only: a picture larger than the canvas (one that makes up the
    // whole window) is put in at its place, never made anew for each.
    const int w = std::max(width, width_);
    const int h = std::max(height, height_);
    std::vector<std::uint32_t> grown(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF000000u);
    for (int y = 0; y < height_; ++y) {
        std::copy_n(rgba_.data() + static_cast<std::ptrdiff_t>(y) * width_, width_,
                    grown.data() + static_cast<std::ptrdiff_t>(y) * w);
    }
    rgba_ = std::move(grown);
    width_ = w;
    height_ = h;
}

void CanvasPicture::convert(const Surface& client, const Rect& area, Rect& changed) {
    int first = area.right;
    int last = area.left;
    int top = -1;
    int bottom = -1;
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint32_t* out = rgba_.data() + static_cast<std::ptrdiff_t>(y) * width_ + area.left;
        const Span s = convert_row(client.scanline(y) + area.left, out, area.width());
        if (s.first == s.last) continue;
        first = std::min(first, area.left + s.first);
        last = std::max(last, area.left + s.last);
        if (top < 0) top = y;
        bottom = y + 1;
    }
    if (top >= 0) changed = changed.united(Rect{first, top, last, bottom});
}

Rect CanvasPicture::update(const Surface& client, std::span<const Rect> parts) {
    if (client.empty()) return {};
    fit(client.width(), client.height());
    Rect bounds;
    for (const Rect& part : parts) bounds = bounds.united(part.intersect(client.rect()));
    if (bounds.empty()) return {};
    // The whole rectangle around the parts is the client's (what lies
    // between them too, as the desktop's window shows it): converted row by
    // row in one go, that costs far less than part by part, a wipe's strips
    // being two pixels wide.
    Rect changed;
    convert(client, bounds, changed);
    if (known_) return changed;
    // What the canvas showed is not known: all of it is put.
    if (bounds.left <= 0 && bounds.top <= 0 && bounds.right >= canvas_width_ && bounds.bottom >= canvas_height_) {
        known_ = true;
    }
    return bounds;
}

}  // namespace platform
