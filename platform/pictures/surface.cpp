#include "platform/pictures/surface.hpp"

#include <algorithm>
#include <cstring>

#include "platform/data_folder.hpp"
#include "platform/error.hpp"
#include "platform/pictures/bitmap_internal.hpp"
#include "platform/pictures/picture_file.hpp"
#include "platform/wide_paths.hpp"

namespace platform {

namespace {

// The mixing loops below are written plainly for the compiler to
// vectorize, and built also for wider vectors (platform/wide_paths.hpp).

constexpr std::uint32_t kColourBits = 0xFFFFFF;
constexpr int kNarrowColumn = 4;

// d[i] keeps its value where cmp[i] has the key colour and takes t[i]
// elsewhere. Fixed blocks of four let the compiler vectorize the select even
// at -O2, where it only vectorizes loops without a scalar remainder.
QUORVALE_ALWAYS_INLINE inline void select_unless_key_rows(std::uint32_t* __restrict d,
                                                          const std::uint32_t* __restrict cmp,
                                                          const std::uint32_t* __restrict t, int n, std::uint32_t key) {
    const std::uint32_t k = key & kColourBits;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        for (int j = 0; j < 4; ++j) {
            const std::uint32_t keep = (cmp[i + j] & kColourBits) == k ? ~0u : 0u;
            d[i + j] = (d[i + j] & keep) | (t[i + j] & ~keep);
        }
    }
    for (; i < n; ++i) d[i] = (cmp[i] & kColourBits) == k ? d[i] : t[i];
}
QUORVALE_WIDE_PATHS(select_unless_key_rows,
                    (std::uint32_t* __restrict d, const std::uint32_t* __restrict cmp,
                     const std::uint32_t* __restrict t, int n, std::uint32_t key),
                    (d, cmp, t, n, key))
void select_unless_key(std::uint32_t* d, const std::uint32_t* cmp, const std::uint32_t* t, int n, std::uint32_t key) {
    select_unless_key_rows_dispatch(d, cmp, t, n, key);
}

// A copy of n pixels of one row, with or without a colour key. Callers must
// do clipping and keep the rows apart.
void copy_row(std::uint32_t* d, const std::uint32_t* s, int n, const std::uint32_t* key) {
    if (key == nullptr) {
        std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
    } else {
        select_unless_key(d, s, s, n, *key);
    }
}

// A copy a few pixels wide and many rows high, as the wipe's strips are: a
// call per row would cost more than its pixels, and each row lies in another
// cache line, so the rows ahead are fetched while this one is copied.
// Callers must do clipping and keep the surfaces apart.
void copy_column(std::uint32_t* d, std::ptrdiff_t d_stride, const std::uint32_t* s, std::ptrdiff_t s_stride, int n,
                 int rows) {
    constexpr int kAhead = 16;
    for (int row = 0; row < rows; ++row) {
        if (row + kAhead < rows) {
            __builtin_prefetch(s + kAhead * s_stride, 0);
            __builtin_prefetch(d + kAhead * d_stride, 1);
        }
        if (n == 2) {
            // A blind wipe's strip: one move of eight bytes a row.
            std::memcpy(d, s, 2 * sizeof(std::uint32_t));
        } else {
            for (int i = 0; i < n; ++i) d[i] = s[i];
        }
        d += d_stride;
        s += s_stride;
    }
}

// Every byte of d becomes (s * a + d * (255 - a)) >> 8; the largest sum,
// 255 * 255, fits the 16 bits the vector lanes work in. Blocks of 16 bytes,
// as above.
QUORVALE_ALWAYS_INLINE inline void mix_bytes_rows(std::uint8_t* __restrict d, const std::uint8_t* __restrict s,
                                                  std::size_t n, int alpha) {
    const auto a = static_cast<std::uint16_t>(alpha);
    const auto ia = static_cast<std::uint16_t>(255 - alpha);
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        for (std::size_t j = 0; j < 16; ++j) d[i + j] = static_cast<std::uint8_t>((s[i + j] * a + d[i + j] * ia) >> 8);
    }
    for (; i < n; ++i) d[i] = static_cast<std::uint8_t>((s[i] * a + d[i] * ia) >> 8);
}
QUORVALE_WIDE_PATHS(mix_bytes_rows,
                    (std::uint8_t* __restrict d, const std::uint8_t* __restrict s, std::size_t n, int alpha),
                    (d, s, n, alpha))
void mix_bytes(std::uint8_t* d, const std::uint8_t* s, std::size_t n, int alpha) {
    mix_bytes_rows_dispatch(d, s, n, alpha);
}

// One row of the alpha draw for alpha 1..254. With a key the mix is made in
// `scratch` first, so that the keyed pixels can keep the destination.
// Callers must do clipping and keep the rows apart.
void blend_row(std::uint32_t* d, const std::uint32_t* s, int n, const std::uint32_t* key, int alpha,
               std::vector<std::uint32_t>& scratch) {
    const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(std::uint32_t);
    const auto* sb = reinterpret_cast<const std::uint8_t*>(s);
    if (key == nullptr) {
        mix_bytes(reinterpret_cast<std::uint8_t*>(d), sb, bytes, alpha);
        return;
    }
    if (scratch.size() < static_cast<std::size_t>(n)) scratch.resize(static_cast<std::size_t>(n));
    std::memcpy(scratch.data(), d, bytes);
    mix_bytes(reinterpret_cast<std::uint8_t*>(scratch.data()), sb, bytes, alpha);
    select_unless_key(d, s, scratch.data(), n, *key);
}

// The part of the w x h rectangle at (x, y) that lies inside `bounds`, worked
// out in 64 bits so that far-away coordinates cannot overflow.
Rect clip_to(long long x, long long y, long long w, long long h, const Rect& bounds) {
    const long long l = std::max<long long>(x, bounds.left), t = std::max<long long>(y, bounds.top);
    const long long r = std::min<long long>(x + w, bounds.right), b = std::min<long long>(y + h, bounds.bottom);
    if (l >= r || t >= b) return Rect{};
    return {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)};
}

void check_size(int width, int height) {
    if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) {
        throw Error("a surface of " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels cannot be made");
    }
}

}  // namespace

void copy_surface_rect(Surface& dst, int x, int y, const Rect& src_rect, const Surface& src, const std::uint32_t* key) {
    if (&dst == &src) {
        // Overlapping rows would read pixels already written.
        const Surface copy(src);
        copy_surface_rect(dst, x, y, src_rect, copy, key);
        return;
    }
    const Rect s = clip_to(src_rect.left, src_rect.top, static_cast<long long>(src_rect.right) - src_rect.left,
                           static_cast<long long>(src_rect.bottom) - src_rect.top, src.rect());
    if (s.empty()) return;
    const long long dx = static_cast<long long>(x) + (s.left - src_rect.left);
    const long long dy = static_cast<long long>(y) + (s.top - src_rect.top);
    const Rect d = clip_to(dx, dy, s.width(), s.height(), dst.rect());
    if (d.empty()) return;
    const int sx = static_cast<int>(s.left + (d.left - dx));
    const int sy = static_cast<int>(s.top + (d.top - dy));
    if (key == nullptr && d.width() <= kNarrowColumn) {
        copy_column(dst.scanline(d.top) + d.left, dst.width(), src.scanline(sy) + sx, src.width(), d.width(),
                    d.height());
        return;
    }
    for (int row = 0; row < d.height(); ++row) {
        copy_row(dst.scanline(d.top + row) + d.left, src.scanline(sy + row) + sx, d.width(), key);
    }
}

void alpha_surface_rect(Surface& dst, const Rect& dst_rect, const Rect& src_rect, const Surface& src,
                        const std::uint32_t* key, int alpha) {
    if (alpha <= 0 || dst_rect.empty() || src_rect.empty()) return;
    if (src_rect.left < 0 || src_rect.top < 0 || src_rect.right > src.width() || src_rect.bottom > src.height()) {
        return;
    }
    if (&dst == &src) {
        const Surface copy(src);
        alpha_surface_rect(dst, dst_rect, src_rect, copy, key, alpha);
        return;
    }
    const long long dw = static_cast<long long>(dst_rect.right) - dst_rect.left;
    const long long dh = static_cast<long long>(dst_rect.bottom) - dst_rect.top;
    const Rect d = clip_to(dst_rect.left, dst_rect.top, dw, dh, dst.rect());
    if (d.empty()) return;
    const int n = d.width();
    const int sw = src_rect.width(), sh = src_rect.height();
    const bool scaled = sw != dw || sh != dh;

    // Scaling picks the nearest source pixel; the columns are worked out once.
    std::vector<std::uint32_t> gathered, scratch;
    std::vector<int> columns;
    if (scaled) {
        gathered.resize(static_cast<std::size_t>(n));
        columns.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            columns[i] =
                src_rect.left + static_cast<int>((d.left + i - dst_rect.left) * static_cast<long long>(sw) / dw);
        }
    }
    for (int row = 0; row < d.height(); ++row) {
        const int y = d.top + row;
        const int sy = src_rect.top + static_cast<int>((y - dst_rect.top) * static_cast<long long>(sh) / dh);
        const std::uint32_t* s = src.scanline(sy);
        if (scaled) {
            for (int i = 0; i < n; ++i) gathered[i] = s[columns[i]];
            s = gathered.data();
        } else {
            s += src_rect.left + (d.left - dst_rect.left);
        }
        std::uint32_t* out = dst.scanline(y) + d.left;
        if (alpha >= 255) {
            copy_row(out, s, n, key);
        } else {
            blend_row(out, s, n, key, alpha, scratch);
        }
    }
}

Surface::Surface(int width, int height) { set_size(width, height); }

Surface::Surface(const Surface& other)
    : transparent_color(other.transparent_color), width_(other.width_), height_(other.height_), pixels_(other.pixels_) {
}

Surface& Surface::operator=(const Surface& other) {
    if (this == &other) return *this;
    pixels_ = other.pixels_;
    width_ = other.width_;
    height_ = other.height_;
    transparent_color = other.transparent_color;
    return *this;
}

void Surface::load_file(const std::string& path) { load_file(DataFolder(), path); }

void Surface::load_file(const DataFolder& folder, const std::string& path) {
    PictureFile file(folder, path);
    if (is_png(file.prefix().data(), file.prefix().size())) {
        // A surface has no transparency of its own: a PNG's colours are
        // shown as they are stored.
        const std::vector<std::uint8_t> bytes = file.whole();
        assign(Bitmap::decode(bytes.data(), bytes.size(), file.name()));
        return;
    }
    decode_bmp_into(*this, file, file.name());
}

void Surface::assign(const Bitmap& picture) {
    reshape(std::max(picture.width(), 0), std::max(picture.height(), 0));
    for (int y = 0; y < height_; ++y) bitmap_row_to_xrgb(picture, y, 0, width_, scanline(y));
}

void Surface::reshape(int width, int height) {
    check_size(width, height);
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Growing would copy the old pixels into the new block, for nothing.
    if (count > pixels_.capacity()) PixelVector<std::uint32_t>().swap(pixels_);
    pixels_.resize(count);
    prepare_pixel_memory_for_writing(pixels_.data(), pixels_.size() * sizeof(std::uint32_t));
    width_ = width;
    height_ = height;
}

void Surface::set_size(int width, int height) {
    check_size(width, height);
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (pixels_.capacity() == 0 && new_pixel_memory_is_zero(count * sizeof(std::uint32_t))) {
        // New memory that is zero already: it is taken only where drawn on.
        pixels_.resize(count);
    } else {
        pixels_.assign(count, 0);
    }
    width_ = width;
    height_ = height;
}

void Surface::fill(std::uint32_t value) { std::fill(pixels_.begin(), pixels_.end(), value); }

void Surface::copy_from(int x, int y, const Rect& src_rect, const Surface& src, bool transparent) {
    copy_surface_rect(*this, x, y, src_rect, src, transparent ? &src.transparent_color : nullptr);
}

void Surface::alpha_draw(const Rect& dst_rect, const Rect& src_rect, const Surface& src, bool transparent, int alpha) {
    alpha_surface_rect(*this, dst_rect, src_rect, src, transparent ? &src.transparent_color : nullptr, alpha);
}

Canvas& Surface::canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<Canvas>(*this);
    } else if (&canvas_->target() != this) {
        // The surface was moved: its canvas keeps font and brush but must
        // draw here, not on the surface it came from.
        auto moved = std::make_unique<Canvas>(*this);
        moved->font = canvas_->font;
        moved->brush = canvas_->brush;
        canvas_ = std::move(moved);
    }
    if (!canvas_held_) ++canvas_acquisitions_;
    canvas_held_ = true;
    return *canvas_;
}

void Surface::release_canvas() { canvas_held_ = false; }

void Canvas::draw(int x, int y, const Bitmap& picture) {
    if (picture.empty()) return;
    const Rect d = clip_to(x, y, picture.width(), picture.height(), target_->rect());
    if (d.empty()) return;
    for (int row = d.top; row < d.bottom; ++row) {
        bitmap_row_to_xrgb(picture, row - y, d.left - x, d.width(), target_->scanline(row) + d.left);
    }
}

void Canvas::draw(int x, int y, const Surface& picture) {
    copy_surface_rect(*target_, x, y, picture.rect(), picture, nullptr);
}

void bit_blt(Canvas& dst, int x, int y, int w, int h, const Canvas& src, int sx, int sy) {
    if (w <= 0 || h <= 0) return;
    const Rect src_rect = clip_to(sx, sy, w, h, Rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
    if (src_rect.left != sx || src_rect.top != sy) return;  // a rectangle beyond the range of coordinates
    copy_surface_rect(dst.target(), x, y, src_rect, src.target(), nullptr);
}

}  // namespace platform
