#pragma once
// The blind wipe: a new frame replaces the old one on the screen picture as
// a venetian blind of 50 bands of 16 columns, each band opening 2 columns
// further in each of 8 passes.
#include <functional>
#include <span>

#include "platform/geometry.hpp"
#include "platform/pictures/surface.hpp"
#include "render/layout.hpp"

namespace render {

inline constexpr int kWipeBands = 50;
inline constexpr int kWipeBandWidth = 16;
inline constexpr int kWipePasses = 8;
inline constexpr int kWipeStripWidth = 2;
using layout::kFrameHeight;
using layout::kFrameWidth;

// Shows the screen picture now; what changed lies within the rectangles.
using Refresh = std::function<void(std::span<const platform::Rect> changed)>;

// Restores `old_screen` onto `screen` and refreshes; then for each pass
// copies one 2x600 strip per band from `back` onto `screen`, taking and
// giving back the canvas of `back` around every strip, and refreshes after
// each pass (9 refreshes in all, the first of the whole picture, the others
// of the pass's 50 strips); finally `old_screen` becomes a copy of
// `back`. `screen` is drawn through its canvas and keeps it.
void blind_wipe(platform::Surface& back, platform::Surface& old_screen, platform::Surface& screen,
                const Refresh& refresh);
// Its parts: the old screen copied onto the screen, and the 8 passes of
// strips, each refreshed.
void restore_old_screen(platform::Surface& old_screen, platform::Surface& screen);
void wipe_strips(platform::Surface& back, platform::Surface& screen, const Refresh& refresh);

}  // namespace render
