#pragma once
// Writing BMP files: the replay tool's pictures and the demo data generator.
#include <string>

#include "platform/pictures/bitmap.hpp"
#include "platform/pictures/surface.hpp"

namespace platform {

// A 24-bit bottom-up BMP of the surface. Throws platform::Error naming the
// file when it cannot be written.
void write_bmp24(const std::string& path, const Surface& surface);
// The bitmap in its own format: Indexed8 with its palette, Rgb24, or Xrgb32
// as a 32-bit BMP.
void write_bmp(const std::string& path, const Bitmap& bitmap);

}  // namespace platform
