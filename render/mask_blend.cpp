/*
 * Clips the source to the destination, then hands each visible row to a row blender. The overlap
 * is found in destination coordinates and shifted back into source coordinates, which the mask
 * shares. Both pictures are converted before any row pointer is taken, because the pointers step
 * four bytes per pixel.
 */
#include "render/mask_blend.hpp"

#include <cstdint>
#include <string>

#include "platform/error.hpp"
#include "render/mask_blend_rows.hpp"

namespace render {
namespace {

using platform::Bitmap;
using platform::Point;
using platform::Rect;

std::string count_text(long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

void mask_blend(Bitmap& dest, Point position, Bitmap& source, const Bitmap& mask) {
    const Rect placed = Rect{0, 0, source.width(), source.height()}.offset(position.x, position.y);
    const Rect clip = Rect{0, 0, dest.width(), dest.height()}.intersect(placed);
    if (clip.empty()) return;

    dest.set_format(platform::PixelFormat::Xrgb32);
    source.set_format(platform::PixelFormat::Xrgb32);

    // With position.x at -10, a 150-wide source on an 800-wide destination gives clip 0 to 140 and
    // from 10 to 150.
    const Rect from = clip.offset(-position.x, -position.y);
    const int columns = from.width();
    // Reading starts at from.left, so a row needs from.right bytes, not columns: 150 in that
    // example, though only 140 are blended.
    if (mask.row_bytes() < from.right) {
        throw platform::Error("the mask has " + count_text(mask.row_bytes(), "byte", "bytes") +
                              " per row but the character needs " + std::to_string(from.right));
    }

    const blend_rows::RowBlender blend_row = blend_rows::chosen_kernel();
    // The kernels' pointers are __restrict, so one bitmap in two roles must go through
    // blend_in_order, whose pointers may overlap.
    const bool shared = &dest == &source || &mask == &dest || &mask == &source;
    for (int y = from.top; y < from.bottom; ++y) {
        if (y >= mask.height()) {
            throw platform::Error("the mask has " + count_text(mask.height(), "row", "rows") +
                                  " but the character needs " + std::to_string(from.bottom));
        }
        std::uint8_t* d = dest.scanline(y + position.y) + 4 * static_cast<std::ptrdiff_t>(clip.left);
        const std::uint8_t* s = source.scanline(y) + 4 * static_cast<std::ptrdiff_t>(from.left);
        const std::uint8_t* m = mask.scanline(y) + from.left;
        if (shared)
            blend_rows::blend_in_order(d, s, m, columns);
        else
            blend_row(d, s, m, columns);
    }
}

}  // namespace render
