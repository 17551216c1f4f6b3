// How the scenario file was read, and the characters of a UTF-8 file that
// the game cannot hold.
#include "diagnosis/scan.hpp"
#include "scenario/encoding.hpp"

namespace check::detail {

namespace {

bool is_utf8_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// A file read as Shift-JIS that is mostly UTF-8: one stray byte (a cut
// character, a Shift-JIS line pasted in) spoils the rule, and every message
// would then show as mojibake. Points at the first byte that is not UTF-8.
bool looks_like_broken_utf8(const ScenarioRead& read, int& line_index, int& column) {
    int good = 0, bad = 0;
    line_index = -1;
    for (std::size_t l = 0; l < read.lines.size(); ++l) {
        const std::string& line = read.lines[l];
        for (std::size_t i = 0; i < line.size();) {
            const auto b = static_cast<unsigned char>(line[i]);
            std::size_t n = b < 0x80 ? 1 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 0;
            for (std::size_t k = 1; k < n; ++k)
                if (i + k >= line.size() || !is_utf8_continuation(static_cast<unsigned char>(line[i + k]))) n = 0;
            if (n > 1) ++good;
            if (n == 0) {
                ++bad;
                if (line_index < 0) {
                    line_index = static_cast<int>(l);
                    column = static_cast<int>(i) + 1;
                }
                n = 1;
            }
            i += n;
        }
    }
    return bad > 0 && good >= 8 * bad;
}

}  // namespace

void check_encoding(const ScenarioRead& read, Report& report) {
    if (read.encoding != scenario::TextEncoding::ShiftJis) {
        add_file(report, read.file_name, Severity::Note, scenario::describe_encoding(read.encoding));
        for (const scenario::EncodingProblem& p : read.encoding_problems)
            add_at(report, read, p.line - 1, p.column, Severity::Error, p.message);
        return;
    }
    int line_index = 0, column = 0;
    if (looks_like_broken_utf8(read, line_index, column)) {
        add_at(report, read, line_index, column, Severity::Error,
               std::string(kBrokenUtf8) +
                   ", which are not UTF-8, so the game reads the "
                   "whole file as Shift-JIS and its messages show as garbage; save the file again as UTF-8 (or "
                   "as Shift-JIS) throughout");
    }
}

}  // namespace check::detail
