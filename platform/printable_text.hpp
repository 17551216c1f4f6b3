#pragma once
// Text that came from a data folder (names, lines, messages built from them)
// made fit to print: bounded, so that a name of megabytes costs a line, and
// escaped, so that no byte of it can steer the terminal or a log reader.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// A name longer than this, counting every byte up to the next blank, is cut
// to its start and its end around "…".
inline constexpr std::size_t kShownNameBytes = 256;
// A whole message longer than this is cut at its end with "…".
inline constexpr std::size_t kShownTextBytes = 4096;

// `text` with every run of non-blank bytes longer than kShownNameBytes cut
// to its first and last bytes around "…" (never inside a UTF-8 character),
// and the whole cut after kShownTextBytes. Time and memory linear in the
// length of `text`, the result bounded.
std::string bounded_text(std::string_view text);

// Every byte that is not printable UTF-8 written as \xNN: the control bytes
// but the tab (line ends and ESC among them), DEL, the C1 controls in their UTF-8 form,
// and bytes that are not part of well-formed UTF-8 (raw Shift-JIS).
std::string escaped_text(std::string_view text);

// Both: what goes to standard error or a log.
std::string printable_text(std::string_view text);

}  // namespace platform
