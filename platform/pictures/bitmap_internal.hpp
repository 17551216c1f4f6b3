#pragma once
// Pieces shared by the picture code of the platform layer and nothing else:
// the RLE decoder the BMP reader hands compressed pixels to, the row
// converter that turns any bitmap row into surface pixels, and the clipped
// surface copies that take the colour key explicitly (the image list keys
// with its item's colour, not the surface's).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/geometry.hpp"
#include "platform/pictures/bitmap.hpp"

namespace platform {

class Surface;

// Decodes an RLE8 (bits 8) or RLE4 (bits 4) stream into the Indexed8 bitmap,
// whose first stored row is its bottom row. Throws platform::Error naming
// `name` when the stream ends before its end-of-picture mark or a run or a
// delta would leave the picture.
void decode_bmp_rle(const std::uint8_t* data, std::size_t size, int bits, Bitmap& out, const std::string& name);

// The BMP decoded straight into the surface's 0x00RRGGBB pixels, as
// Bitmap::decode followed by Surface::assign would give them. Throws the
// same errors; the surface is changed only once the file has passed every
// check that can refuse it.
void decode_bmp_into(Surface& target, const std::uint8_t* data, std::size_t size, const std::string& name);
// As above, from the file; a file cut short while its rows are read leaves
// the surface empty.
class PictureFile;
void decode_bmp_into(Surface& target, PictureFile& file, const std::string& name);

// Pixels x0 .. x0 + n - 1 of row y as 0x00RRGGBB. Callers must do clipping.
void bitmap_row_to_xrgb(const Bitmap& picture, int y, int x0, int n, std::uint32_t* out);

// The surface copy with an explicit key: source pixels whose colour equals
// *key are left out; a null key copies every pixel. Clipped to both surfaces.
void copy_surface_rect(Surface& dst, int x, int y, const Rect& src_rect, const Surface& src, const std::uint32_t* key);

// The surface alpha draw with an explicit key, as Surface::alpha_draw says.
void alpha_surface_rect(Surface& dst, const Rect& dst_rect, const Rect& src_rect, const Surface& src,
                        const std::uint32_t* key, int alpha);

}  // namespace platform
