#pragma once
// Writing the demo pictures in the forms the game reads.
#include <string>

#include "tools/demo/canvas.hpp"

namespace demo {

// The colours as a 24-bit BMP.
void save_picture(const Canvas& c, const std::string& path);
// The alpha as an 8-bit BMP with the identity grey palette: the pixel value
// is the weight of the character over the background.
void save_mask(const Canvas& c, const std::string& path);
// Colours and alpha together, as an RGBA PNG: a character that needs no mask.
void save_png(const Canvas& c, const std::string& path);

}  // namespace demo
