// Name and number fields: what the columns give against what the writer
// most likely meant.
#include "tools/lib/check/field_checks.hpp"
#include "platform/text_bytes.hpp"

#include <algorithm>

#include "scenario/loader.hpp"

namespace check::detail {

namespace {

std::string lower(std::string_view text) { return platform::ascii_lowercase(text); }

std::string columns(int from, int to) { return "columns " + std::to_string(from) + "-" + std::to_string(to); }

}  // namespace

// Warns when a name field holds no picture name although a word with ".bmp" stands at or in it.
// The word's place is compared with the field first, then its length, then its letter case, and
// the first mismatch gives the single warning. A word without ".bmp" is passed over silently.
void check_name_field(Report& report, const ScenarioRead& read, int line_index, const Field& field,
                      std::string_view value) {
    if (value.empty() || names_picture(value)) return;
    const std::string& line = read.lines[static_cast<std::size_t>(line_index)];
    // Columns count from 1 and include both ends, while offsets count from 0: columns 11-19 become
    // first = 10 and last = 19, one past the end. A `to` of 0 means up to the end of the line.
    const std::size_t first = static_cast<std::size_t>(field.from - 1);
    const std::size_t last = field.to == 0 ? line.size() : std::min(line.size(), static_cast<std::size_t>(field.to));

    // The word the writer typed around the field's first column, or the
    // first one inside the field.
    std::size_t start = first;
    // A word that began too early covers the field's first column, so its start is found by
    // walking back to a blank. Otherwise the search goes forward, but not past the field, or the
    // next field's word would be blamed.
    if (start < line.size() && line[start] != ' ') {
        while (start > 0 && line[start - 1] != ' ') --start;
    } else {
        while (start < last && line[start] == ' ') ++start;
        // Also taken when the line ends before the field begins.
        if (start >= last) return;
    }
    // The end may lie beyond the field, so that a name running over is seen whole.
    std::size_t end = start;
    while (end < line.size() && line[end] != ' ') ++end;
    // Searched in lower case so that ".BMP" is found as well and can be explained below.
    const std::size_t dot = lower(std::string_view(line).substr(start, end - start)).find(".bmp");
    if (dot == std::string::npos) return;
    // A number written against the name belongs to the next field.
    end = start + dot + 4;
    const std::string_view word = std::string_view(line).substr(start, end - start);

    const std::string what = std::string("the ") + field.label + " name " + quote_sjis(word);
    const std::string ignored = ", so the game reads " + quote_sjis(value) + " and ignores it";
    const int word_column = static_cast<int>(start) + 1;
    if (start < first) {
        add_at(report, read, line_index, word_column, Severity::Warning,
               what + " starts at column " + std::to_string(word_column) + ", before column " +
                   std::to_string(field.from) + " where the field begins" + ignored);
    } else if (start > first) {
        add_at(report, read, line_index, word_column, Severity::Warning,
               what + " starts at column " + std::to_string(word_column) + " instead of column " +
                   std::to_string(field.from) + ignored);
    } else if (field.to != 0 && end > static_cast<std::size_t>(field.to)) {
        // For columns 1-9, "castle1.bmp" ends at 11, so the warning points at column 10, the first
        // character lost.
        add_at(report, read, line_index, field.to + 1, Severity::Warning,
               what + " runs past column " + std::to_string(field.to) + ": the game reads only " +
                   columns(field.from, field.to) + " and ignores " + quote_sjis(value) +
                   "; a picture name is five characters and \".bmp\"");
    } else if (dot == 5) {
        // Place and length are right here, which leaves the letter case. Five characters on from
        // the word's start is the dot.
        add_at(report, read, line_index, word_column + 5, Severity::Warning,
               what + " is ignored: the game looks for \".bmp\" in lower case");
    } else {
        add_at(report, read, line_index, word_column, Severity::Warning,
               what + " is ignored: the game takes a name as a picture only when characters 6 to 9 are "
                      "\".bmp\" (five characters, then \".bmp\")");
    }
}

namespace {

// Where the game stops reading the number: the offset of the first byte it
// does not take, or npos when it reads the whole text.
std::size_t unread_at(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) return std::string_view::npos;  // blank: 0, as written
    bool hex = false;
    if (text[i] == '$') {
        hex = true;
        ++i;
    } else if (text[i] == '-' || text[i] == '+') {
        ++i;
    }
    // Points at the sign itself, since there is no character after it to name.
    if (i == text.size()) return i - 1;  // a lone sign or "$"
    for (; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
        // A blank after the digits stops the reading too: "40 " gives 2. check_number_field relies
        // on this to notice numbers that are not right-aligned.
        if (!digit) return i;
    }
    return std::string_view::npos;
}

std::string shown_char(char c) {
    if (c == ' ') return "a blank";
    if (c == '\t') return "a tab";
    // char may be signed; without the cast a byte such as 0x81 could be negative and index outside
    // the hex digits.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
        static const char* hex = "0123456789ABCDEF";
        return std::string("the byte 0x") + hex[byte >> 4] + hex[byte & 15];
    }
    return "\"" + std::string(1, c) + "\"";
}

}  // namespace

void check_number_field(Report& report, const ScenarioRead& read, int line_index, const NumberField& field) {
    const std::string& line = read.lines[static_cast<std::size_t>(line_index)];
    const std::string text = scenario::cut_columns(line, field.from, field.to);
    const std::size_t at = unread_at(text);
    if (at == std::string_view::npos) return;
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    const std::string head = std::string("the ") + field.label + " number " + quote_sjis(text) + " (" +
                             columns(field.from, field.to) + ") reads as 0";
    // If the number is fine once its trailing blanks are gone, only its alignment is wrong: "40 "
    // leads to the advice to write " 40".
    if (trimmed.size() < text.size() && unread_at(trimmed) == std::string_view::npos) {
        const std::string right_aligned = std::string(text.size() - trimmed.size(), ' ') + trimmed;
        add_at(report, read, line_index, field.from, Severity::Warning,
               head + ": a number must reach the end of its columns; write " + quote_sjis(right_aligned));
        return;
    }
    // at counts from 0 and the field's columns from 1, so the sum is a column: from 11 and at 2
    // give column 13.
    add_at(report, read, line_index, field.from + static_cast<int>(at), Severity::Warning,
           head + ": the game does not read " + shown_char(text[at]) + " in a number");
}

}  // namespace check::detail
