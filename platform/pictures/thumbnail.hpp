#pragma once
// A small copy of a picture, each pixel the average of the pixels it stands
// for: a saved game's picture on the load screen.
#include "platform/pictures/surface.hpp"

namespace platform {

// `source` shrunk (or stretched) to width x height; an empty source or size
// gives an empty surface.
Surface thumbnail(const Surface& source, int width, int height);

}  // namespace platform
