#pragma once
// A line of the story in another language than its own, in the message
// panel: UTF-8 in the message font, wrapped at spaces by its width into the
// lines the panel holds. A line that fits on one line lies exactly where the
// story's own line lies; longer ones are centred on it, and the continue mark
// follows the last line as it follows the one.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.hpp"
#include "platform/pictures/surface.hpp"

namespace render {

// The lines the message panel holds.
inline constexpr int kTranslatedLines = 3;

struct TranslatedLayout {
    std::vector<std::string> lines;  // as shown (at most kTranslatedLines)
    std::vector<platform::Point> at;
    int needed = 0;              // the lines the whole text needs
    platform::Point prompt;      // where the continue mark goes
    std::size_t characters = 0;  // code points shown, spaces at the breaks left out
    platform::Rect area;         // what the lines cover
};

// Words that do not fit break between characters.
std::vector<std::string> wrap_translated(std::string_view utf8, int width);
TranslatedLayout layout_translated(std::string_view utf8);
// The first `characters` code points of the layout, drawn on the target.
void draw_translated(platform::Surface& target, const TranslatedLayout& laid_out,
                     std::size_t characters = std::string_view::npos);

}  // namespace render
