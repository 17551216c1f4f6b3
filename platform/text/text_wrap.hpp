#pragma once
// Shift-JIS text broken into lines that fit a width, for the dialogs and
// overlays that show more than one line.
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/text.hpp"

namespace platform {

// Lines of at most `width` pixels in `font`, broken between whole characters
// (never inside a double-byte one) and at every line feed. A character wider
// than the width on its own still gets a line.
std::vector<std::string> wrap_text(std::string_view sjis, const Font& font, int width);

}  // namespace platform
