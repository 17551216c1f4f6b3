#pragma once
// Drawing helpers shared by the controls. Internal to the platform layer.
#include <cstdint>

#include "platform/widgets/controls.hpp"

namespace platform {

// The control's own area in its own coordinates: its size, or a form's
// client size.
Rect local_rect(const Control& control);

// Whether `inner` lies wholly inside `outer` (an empty `inner` never does).
inline bool holds(const Rect& outer, const Rect& inner) {
    return !inner.empty() && inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Fills the rectangle, clipped to the target.
void fill_rect(Surface& target, const Rect& area, std::uint32_t color);

// `width` nested rings just inside `outer`, each one pixel wide, in the
// classic 3-D style: the top and left edges in `top_left`, the bottom and
// right edges in `bottom_right` (which take the top-right and bottom-left
// corners). Clipped to `clip`. Returns the rectangle inside the rings.
Rect frame_3d(Surface& target, Rect outer, const Rect& clip, std::uint32_t top_left, std::uint32_t bottom_right,
              int width);

// What lies in `area` darkened to a quarter of its brightness: the picture
// beneath a screen that covers it, still seen. Clipped to the target.
void dim_rect(Surface& target, const Rect& area);

// The caption centred in `box`, clipped to `box` and `clip`.
void draw_centred_caption(Surface& target, const Rect& box, const Rect& clip, SjisView sjis, const Font& font);

}  // namespace platform
