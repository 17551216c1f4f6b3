#pragma once
// The scenario file may be written in UTF-8 as well as in Shift-JIS. The
// game counts its columns in Shift-JIS bytes, so a UTF-8 file is turned,
// line by line, into the very bytes its Shift-JIS twin holds before any
// field is cut.
//
// The rule: a file is read as UTF-8 when it starts with the UTF-8
// byte-order mark, or when all its bytes (up to a NUL, which ends the text)
// are well-formed UTF-8 and at least one of them is not ASCII. Every other
// file is read byte for byte, as Shift-JIS. Japanese text in Shift-JIS is
// practically never well-formed UTF-8 (its hiragana and katakana start with
// bytes that UTF-8 allows only inside a character), and a file of ASCII
// alone is the same in both.
#include <string>
#include <string_view>
#include <vector>

#include "platform/problems.hpp"
#include "scenario/model.hpp"

namespace scenario {

enum class TextEncoding { ShiftJis, Utf8, Utf8WithBom };

// A character of a UTF-8 file that the game cannot hold: an error at its
// line and at its byte column in the line as the game reads it; the message
// says what the character is and what to write instead.
struct EncodingProblem : platform::Problem {
    int character = 0;  // 1-based character of the line as the writer's editor counts it
};

struct ScenarioLines {
    TextEncoding encoding = TextEncoding::ShiftJis;
    std::vector<std::string> lines;  // Shift-JIS bytes, as the loader cuts them
    std::vector<EncodingProblem> problems;
};

TextEncoding detect_encoding(std::string_view bytes);

// The file's bytes as lines of Shift-JIS bytes. A character that Shift-JIS
// (code page 932) lacks, or a byte that is not UTF-8 in a file marked as
// UTF-8, reads as "?" and is listed in `problems`.
ScenarioLines scenario_lines(std::string_view bytes);

// A sentence for the writer: "read as UTF-8 (with a byte-order mark)".
std::string describe_encoding(TextEncoding encoding);

// Reads the file's bytes into `stage` as load_scenario_file does. The
// scenario is read in full even when characters could not be converted;
// the first of them is then raised as platform::Error naming `path`, the
// line and the column, so that the game plays on and the writer is told.
void read_scenario_text(std::string_view bytes, TStage& stage, int& line_no, const std::string& path);

}  // namespace scenario
