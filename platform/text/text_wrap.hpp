#pragma once
// Shift-JIS text broken into lines that fit a width, for the dialogs and
// overlays that show more than one line.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/text.hpp"

namespace platform {

// Lines of at most `width` pixels in `font`, broken at every line feed and
// otherwise where a line may break: after a blank (the blanks at a break are
// dropped), after a path separator ('/' or '\'), and before or after a
// double-byte character (Japanese breaks between any two). A word wider than
// the width on its own is broken between two of its characters, never inside
// a double-byte one. At most `max_lines` lines are made. Time linear in the
// length of the text: each line is measured a few times, not once per
// character.
std::vector<Sjis> wrap_text(SjisView sjis, const Font& font, int width,
                            std::size_t max_lines = std::numeric_limits<std::size_t>::max());

}  // namespace platform
