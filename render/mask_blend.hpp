#pragma once
// Puts a character into a background: each pixel of the source replaces the
// destination pixel in the proportion its mask weight gives (0 keeps the
// background, 255 takes the character exactly).
#include "platform/geometry.hpp"
#include "platform/pictures/bitmap.hpp"

namespace render {

// Blends `source` into `dest` with its top-left pixel at `position`, weighted
// by `mask`: byte x of mask row y is the weight of source pixel (x, y), read
// as stored whatever the mask's format. Each colour byte becomes
// (d * (255 - w) + s * w) / 255, rounded down; the fourth byte and every
// pixel of weight 0 are left alone.
//
// When the source does not overlap the destination nothing happens at all.
// Otherwise both `dest` and `source` are converted to Xrgb32 first and stay
// so. Throws platform::Error when the mask is too small for the part being
// blended: a mask with too few bytes per row is refused before any pixel is
// touched; a mask with too few rows is refused at its first missing row,
// after the rows above it have been blended.
void mask_blend(platform::Bitmap& dest, platform::Point position, platform::Bitmap& source,
                const platform::Bitmap& mask);

// x / 255 rounded down, by a multiply: exact for every x from 0 to 65535,
// which covers every sum the blend forms (at most 255 * 255). The vector
// paths use the same step on 16-bit lanes (the high half of x * 0x8081,
// shifted right by 7).
constexpr unsigned div255(unsigned x) { return (x * 0x8081u) >> 23; }

}  // namespace render
