#pragma once
// 32-bit drawing surfaces and their canvases.
//
// A Surface holds 0x00RRGGBB pixels (bytes blue, green, red, fourth byte) in
// rows top-down. Every public drawing operation clips once at its entry and
// then runs a plain loop over the clipped rectangle.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font.hpp"
#include "platform/geometry.hpp"
#include "platform/pictures/bitmap.hpp"
#include "platform/pictures/pixel_memory.hpp"

namespace platform {

class PictureFile;
class DataFolder;
class Surface;

enum class BrushStyle { Solid, Clear };

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    std::uint32_t color = 0xFFFFFF;
};

// A drawing context on a surface, with a font and a brush that stay set
// between uses.
class Canvas {
public:
    explicit Canvas(Surface& target) : target_(&target) {}

    Font font;
    Brush brush;

    // A picture copied opaque at its own size, top-left corner at (x, y),
    // clipped to the target.
    void draw(int x, int y, const Bitmap& picture);
    void draw(int x, int y, const Surface& picture);
    // The text (Shift-JIS bytes) in the canvas's font, top-left corner at
    // (x, y). With a clear brush the pixels between the glyphs keep their
    // colour; with a solid brush the text's cell is filled first.
    void text_out(int x, int y, SjisView sjis);

    Surface& target() { return *target_; }
    const Surface& target() const { return *target_; }

private:
    Surface* target_;
};

// SRCCOPY: a plain copy of the w x h rectangle at (sx, sy) of src to (x, y)
// of dst, clipped to both.
void bit_blt(Canvas& dst, int x, int y, int w, int h, const Canvas& src, int sx, int sy);

class Surface {
public:
    Surface() = default;
    Surface(int width, int height);
    Surface(const Surface& other);
    Surface& operator=(const Surface& other);
    Surface(Surface&&) noexcept = default;
    Surface& operator=(Surface&&) noexcept = default;

    // Takes the picture's size and content. Throws platform::Error naming
    // the file and the fault.
    void load_file(const std::string& path);
    // A path of the data folder (DataFolder::open_path), read by its rules.
    void load_file(const DataFolder& folder, const std::string& path);
    void assign(const Bitmap& picture);
    // New size, every pixel 0.
    void set_size(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    Rect rect() const { return {0, 0, width_, height_}; }

    // Callers must keep y inside the surface.
    std::uint32_t* scanline(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* scanline(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    std::uint32_t pixel(int x, int y) const { return scanline(y)[x] & 0xFFFFFF; }
    void set_pixel(int x, int y, std::uint32_t value) { scanline(y)[x] = value; }

    // The colour key used by the copies and alpha draws with the transparent
    // flag on. A surface gets none from the game, so it is 0 (black).
    std::uint32_t transparent_color = 0;

    // Every pixel set to the value.
    void fill(std::uint32_t value);
    // src_rect of src copied 1:1 to (x, y), clipped to both surfaces; with
    // `transparent`, source pixels equal to src's transparent colour are
    // left out.
    void copy_from(int x, int y, const Rect& src_rect, const Surface& src, bool transparent);
    // Each channel of dst_rect becomes (src * alpha + dst * (255 - alpha)) / 256
    // for alpha 1..254; 255 or more copies; 0 or less draws nothing. Nothing
    // is drawn when src_rect does not lie wholly inside src. The source is
    // scaled to dst_rect when the sizes differ; clipped to this surface.
    void alpha_draw(const Rect& dst_rect, const Rect& src_rect, const Surface& src, bool transparent, int alpha);

    // The canvas: taken before a drawing operation and released right after.
    // The counter lets tests see that a caller takes and releases it.
    Canvas& canvas();
    void release_canvas();
    bool canvas_held() const { return canvas_held_; }
    long canvas_acquisitions() const { return canvas_acquisitions_; }

private:
    friend void decode_bmp_into(Surface&, const std::uint8_t*, std::size_t, const std::string&);
    friend void decode_bmp_into(Surface&, PictureFile&, const std::string&);
    // New size over the same memory, the pixels left as they lie; callers
    // write them all.
    void reshape(int width, int height);

    int width_ = 0;
    int height_ = 0;
    PixelVector<std::uint32_t> pixels_;
    std::unique_ptr<Canvas> canvas_;
    bool canvas_held_ = false;
    long canvas_acquisitions_ = 0;
};

}  // namespace platform
