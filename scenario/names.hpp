#pragma once
// The game's tests on names and flow words: exact bytes, case included.
#include <string>
#include <string_view>

#include "platform/sjis_text.hpp"

namespace scenario {

// A picture name counts only when characters 6 to 9 are ".bmp" or ".png": a
// five-character stem followed by its extension, as the nine-column fields
// give it. The case is exact: "BACK1.BMP" names no picture.
inline bool names_picture(std::string_view name) {
    if (name.size() < 9) return false;
    const std::string_view extension = name.substr(5, 4);
    return extension == ".bmp" || extension == ".png";
}

inline bool is_end(std::string_view flow) { return flow == "end"; }
inline bool is_next(std::string_view flow) { return flow == "next"; }

// The full-width space that the move command types (Shift-JIS).
inline constexpr platform::SjisView kFullWidthSpace{"\x81\x40"};

}  // namespace scenario
