#pragma once
// The game's tests on names and flow words: exact bytes, case included.
#include <string>
#include <string_view>

namespace scenario {

// A picture name counts only when characters 6 to 9 are ".bmp": a
// five-character stem followed by ".bmp", as the nine-column fields give it.
inline bool names_picture(std::string_view name) { return name.size() >= 9 && name.substr(5, 4) == ".bmp"; }

inline bool is_end(std::string_view flow) { return flow == "end"; }
inline bool is_next(std::string_view flow) { return flow == "next"; }

// The full-width space that the move command types (Shift-JIS).
inline const std::string kFullWidthSpace = "\x81\x40";

}  // namespace scenario
