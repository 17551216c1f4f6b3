#pragma once
// story.ini's reader where the INI library is not built (the browser): the
// same rules, line for line, as the library the desktop uses, and proved
// equal to it by the tests (tests/scenario/ini_reader_test.cpp), on chosen
// cases and on random texts.
//
// - Lines end at '\n'; a line longer than 199 bytes is read as several, of
//   199 bytes each and the rest, each counted as a line.
// - A UTF-8 byte-order mark at the start of the first line is skipped.
// - Each line is trimmed of ASCII white space at both ends. An empty line,
//   and one starting with ';' or '#', is a comment.
// - "[name]" starts a section; "name = value" and "name: value" give a key
//   (the first '=' or ':' splits them; both sides trimmed).
// - A ';' after white space starts a comment to the end of the line, in a
//   key's line and in a section's line (where it leaves the ']' unfound).
// - An indented line after a key continues it: the key is given again with
//   the whole line, trimmed, as its value.
// - A line that is none of these is an error; reading goes on, and the first
//   such line's number is returned (0: none).
#include <functional>
#include <string>
#include <string_view>

namespace scenario {

using IniEntry = std::function<void(const std::string& section, const std::string& name, const std::string& value)>;

int read_ini(std::string_view text, const IniEntry& entry);

// The line of the file (from 1) in which the reader's line `read_line` (as
// counted above, long lines counting as several) lies; 0 for 0.
int file_line_of(std::string_view text, int read_line);

}  // namespace scenario
