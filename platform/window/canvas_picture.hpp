#pragma once
// The picture a browser canvas shows, kept in the game's memory as the canvas
// takes it (R, G, B, A bytes), so that the page puts only the pixels that
// differ from what it shows.
// Used by the web window backend; plain C++, so the desktop tests check it.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/geometry.hpp"
#include "platform/pictures/surface.hpp"

namespace platform {

class CanvasPicture {
public:
    // The canvas is `width` x `height`; what it shows is not known (a new
    // canvas, or one a game before this one drew on): until a present
    // covers it whole, every present is put as it stands.
    void reset(int width, int height);

    // Converts the rectangle around the `parts` of `client` (clipped to it)
    // into the picture and returns the rectangle to put on the canvas: around
    // the pixels that now differ from what the canvas shows, or empty when
    // none does; while what the canvas shows is not known, all of it.
    Rect update(const Surface& client, std::span<const Rect> parts);

    // The picture, a row of `stride()` pixels after another.
    const std::uint32_t* pixels() const { return rgba_.data(); }
    int stride() const { return width_; }
    int height() const { return height_; }

private:
    // Converts `area` and widens `changed` by the pixels that differ.
    void convert(const Surface& client, const Rect& area, Rect& changed);
    void fit(int width, int height);

    std::vector<std::uint32_t> rgba_;
    int width_ = 0;
    int height_ = 0;
    int canvas_width_ = 0;
    int canvas_height_ = 0;
    bool known_ = false;
};

// One row of 0x00RRGGBB pixels as the canvas takes them (R, G, B, 255 in
// memory), pixel by pixel: the rule the vector path must match.
void canvas_row_plain(const std::uint32_t* in, std::uint32_t* out, int count);

}  // namespace platform
