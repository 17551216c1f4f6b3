#pragma once
// Taking the bytes of "scene1.txt" from the data folder: a regular file only,
// read no further than the lines the game can use.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/data_folder.hpp"

namespace scenario {

// The most lines the game ever reads: five unread lines, eleven scripts of at
// most 33 steps of five lines, and the ten separators between them.
extern const int kLinesTheGameReads;

// The most bytes kept of those lines. A scenario is a few hundred kilobytes;
// a file whose lines in use run past this is refused whole.
inline constexpr std::size_t kMaxScenarioBytes = std::size_t{16} << 20;

// The file's bytes up to the end of line kLinesTheGameReads, or to its first
// NUL byte (which ends the text; it is kept, so that a message can tell of
// it), or to its end, from a file the data folder opened. A file whose lines
// in use hold more than kMaxScenarioBytes raises platform::Error naming
// `shown`.
std::string read_scenario_bytes(platform::DataFile& file, const std::string& shown);

// Why a text is shorter than it looks, for a message about a file that ends
// too early: a NUL byte that cuts it (and UTF-16, which has one in every
// other byte). Empty when there is nothing to tell.
std::string why_text_ends_early(std::string_view bytes);

}  // namespace scenario
