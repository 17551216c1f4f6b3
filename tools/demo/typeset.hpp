#pragma once
// Captions and titles for the demo pictures.
#include <string>

#include "tools/demo/plane.hpp"

namespace demo {

// The coverage of a line of text (UTF-8) in the proportional Japanese gothic,
// top-left corner at (x, y), `height` pixels high. The platform draws glyphs
// without smoothing, so the text is drawn three times as large and every
// 3 x 3 block averaged into one pixel: smooth edges for free.
Plane cover_text(const std::string& utf8, int x, int y, int height, bool bold, int picture_w, int picture_h);
// Its width in pixels.
int text_width(const std::string& utf8, int height, bool bold);

}  // namespace demo
