// Kept apart from the pixel operations so that a program that draws no text
// does not pull in the font machinery.
#include "platform/pictures/surface.hpp"
#include "platform/text/text.hpp"

namespace platform {

void Canvas::text_out(int x, int y, SjisView sjis) {
    draw_text(*target_, x, y, sjis, font, brush.style == BrushStyle::Solid ? &brush.color : nullptr);
}

}  // namespace platform
