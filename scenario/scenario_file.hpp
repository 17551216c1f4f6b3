#pragma once
// Taking the bytes of "scene1.txt" from the data folder: a regular file only,
// read no further than the lines the game can use.
#include <cstddef>
#include <string>
#include <string_view>

namespace scenario {

// The most lines the game ever reads: five unread lines, eleven scripts of at
// most 33 steps of five lines, and the ten separators between them.
extern const int kLinesTheGameReads;

// The most bytes kept of those lines. A scenario is a few hundred kilobytes;
// a file whose lines in use run past this is refused whole.
inline constexpr std::size_t kMaxScenarioBytes = std::size_t{16} << 20;

// The file's bytes up to the end of line kLinesTheGameReads, or to its first
// NUL byte (which ends the text; it is kept, so that a message can tell of
// it), or to its end. Opened through platform::RegularFile: a folder, a pipe
// or a device raises platform::Error naming `shown`, as does a file whose
// lines in use hold more than kMaxScenarioBytes.
std::string read_scenario_bytes(const std::string& found, const std::string& shown);
// The same from the file's bytes in memory (a packed story).
std::string read_scenario_bytes(std::string_view whole, const std::string& shown);

// Why a text is shorter than it looks, for a message about a file that ends
// too early: a NUL byte that cuts it (and UTF-16, which has one in every
// other byte). Empty when there is nothing to tell.
std::string why_text_ends_early(std::string_view bytes);

}  // namespace scenario
