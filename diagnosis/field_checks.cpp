// Name and number fields: what the columns give against what the writer
// most likely meant.
#include "diagnosis/field_checks.hpp"
#include "platform/text_bytes.hpp"

#include <algorithm>

#include "scenario/loader.hpp"

namespace check::detail {

namespace {

std::string lower(std::string_view text) { return platform::ascii_lowercase(text); }

std::string columns(int from, int to) { return "columns " + std::to_string(from) + "-" + std::to_string(to); }

}  // namespace

// Gives at most one warning for a field, and none when the value is empty or already names a
// picture. The columns of a Field count from 1, and a field.to of 0 means up to the end of the
// line.
void check_name_field(Report& report, const ScenarioRead& read, int line_index, const Field& field,
                      std::string_view value) {
    if (value.empty() || names_picture(value)) return;
    const std::string& line = read.lines[static_cast<std::size_t>(line_index)];
    if (const std::size_t tab = value.find('\t'); tab != std::string_view::npos) {
        // The tab's offset counts from 0 and field.from from 1, so the sum is a column: an offset
        // of 2 in a field from column 11 is column 13.
        const int column = field.from + static_cast<int>(tab);
        add_at(report, read, line_index, column, Severity::Warning,
               std::string("a tab at column ") + std::to_string(column) + " in the " + field.label +
                   " name: the game counts a tab as one column, however wide the editor shows it, and takes it as "
                   "part of the name, so it reads " +
                   quote_sjis(value) + " and ignores it; write blanks instead of tabs");
        return;
    }
    const std::size_t first = static_cast<std::size_t>(field.from - 1);
    // The last column, counted from 1, is also the index just past the field, counted from 0. A
    // shorter line ends the field early.
    const std::size_t last = field.to == 0 ? line.size() : std::min(line.size(), static_cast<std::size_t>(field.to));

    // The word the writer typed around the field's first column, or the
    // first one inside the field.
    std::size_t start = first;
    // When the field's first column falls inside a word, the search walks left to the word's
    // start, which may lie before the field. Otherwise it skips blanks to the first word inside
    // it.
    if (start < line.size() && line[start] != ' ') {
        while (start > 0 && line[start - 1] != ' ') --start;
    } else {
        while (start < last && line[start] == ' ') ++start;
        // Nothing but blanks in the field, or a line that ends before it: no word to talk about.
        if (start >= last) return;
    }
    // The end may lie beyond the field, which is how a name that is too long is noticed.
    std::size_t end = start;
    while (end < line.size() && line[end] != ' ') ++end;
    // Lower case just for finding the extension; the message quotes the word as it was typed.
    const std::string typed = lower(std::string_view(line).substr(start, end - start));
    // npos is the largest value, so min gives the extension that was found, or npos when neither
    // was.
    const std::size_t dot = std::min(typed.find(".bmp"), typed.find(".png"));
    // A word without a picture's extension gets no warning.
    if (dot == std::string::npos) return;
    const std::string extension = "\"" + typed.substr(dot, 4) + "\"";
    // A number written against the name belongs to the next field.
    end = start + dot + 4;
    // Cut right after the extension: "ab001.bmp12" is quoted as "ab001.bmp", with the 12 left out.
    const std::string_view word = std::string_view(line).substr(start, end - start);

    const std::string what = std::string("the ") + field.label + " name " + quote_sjis(word);
    const std::string ignored = ", so the game reads " + quote_sjis(value) + " and ignores it";
    const int word_column = static_cast<int>(start) + 1;
    // The position is judged before the form. From the third case on, the word starts exactly at
    // the field's first column.
    if (start < first) {
        add_at(report, read, line_index, word_column, Severity::Warning,
               what + " starts at column " + std::to_string(word_column) + ", before column " +
                   std::to_string(field.from) + " where the field begins" + ignored);
    } else if (start > first) {
        add_at(report, read, line_index, word_column, Severity::Warning,
               what + " starts at column " + std::to_string(word_column) + " instead of column " +
                   std::to_string(field.from) + ignored);
    } else if (field.to != 0 && end > static_cast<std::size_t>(field.to)) {
        // Points at the first column outside the field. In a field of columns 1-9, "abcdef.bmp"
        // takes ten, and the caret goes under column 10.
        add_at(report, read, line_index, field.to + 1, Severity::Warning,
               what + " runs past column " + std::to_string(field.to) + ": the game reads only " +
                   columns(field.from, field.to) + " and ignores " + quote_sjis(value) +
                   "; a picture name is five characters and " + extension);
    } else if (dot == 5) {
        // Five characters, then the extension, in the right columns: what is left is its case, as
        // in "ab001.BMP". The caret goes under the dot.
        add_at(report, read, line_index, word_column + 5, Severity::Warning,
               what + " is ignored: the game looks for " + extension + " in lower case");
    } else {
        // What remains has its extension in the wrong place, as in "ab1.bmp", where it starts at
        // the fourth character.
        add_at(report, read, line_index, word_column, Severity::Warning,
               what + " is ignored: the game takes a name as a picture only when characters 6 to 9 are "
                      "\".bmp\" or \".png\" (five characters, then the extension)");
    }
}

namespace {

// Where the game stops reading the number: the offset of the first byte it
// does not take, or npos when it reads the whole text.
std::size_t unread_at(std::string_view text) {
    // Leading blanks are passed over, so a number set to the right of its field reads whole. A
    // blank after the digits is not: "12 " gives 2.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) return std::string_view::npos;  // blank: 0, as written
    bool hex = false;
    // "$" starts a hexadecimal number and takes the place of a sign, so in "$-1" and "-$1" the
    // second character is the unread one.
    if (text[i] == '$') {
        hex = true;
        ++i;
    } else if (text[i] == '-' || text[i] == '+') {
        ++i;
    }
    // Points at the sign itself, because no character follows it.
    if (i == text.size()) return i - 1;  // a lone sign or "$"
    for (; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
        if (!digit) return i;
    }
    return std::string_view::npos;
}

std::string shown_char(char c) {
    if (c == ' ') return "a blank";
    if (c == '\t') return "a tab";
    // Made unsigned before it serves as an index: a byte from 0x80 up may be negative as a char.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
        static const char* hex = "0123456789ABCDEF";
        // The upper and lower half of the byte each pick a digit: 0x82 gives "82".
        return std::string("the byte 0x") + hex[byte >> 4] + hex[byte & 15];
    }
    return "\"" + std::string(1, c) + "\"";
}

}  // namespace

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits that go on past the field's last column: the number was typed a
// column or more too far right, and the game reads only its first digits.
bool check_number_overrun(Report& report, const ScenarioRead& read, int line_index, const NumberField& field,
                          const std::string& text) {
    const std::string& line = read.lines[static_cast<std::size_t>(line_index)];
    const auto after = static_cast<std::size_t>(field.to);  // 0-based index of the column after the field
    // Without a digit right after the field nothing runs over.
    if (after >= line.size() || !is_digit(line[after])) return false;
    // When the column before the field is taken too, the whole line is out
    // of its columns, which the name before says.
    if (field.from > 1 && line[static_cast<std::size_t>(field.from - 2)] != ' ') return false;
    const bool blank = text.find_first_not_of(' ') == std::string::npos;
    // The field's last column has to hold a digit as well, or be blank with the whole field;
    // otherwise the digits after it are not the rest of this number.
    if (!blank && !is_digit(line[after - 1])) return false;
    // In a field of columns 11-13 with "125" typed in 12-14, the text is " 12", the start is index
    // 11 and the end 14, so the whole "125" is quoted. In a blank field the number starts right
    // after it.
    std::size_t start = blank ? after : text.find_first_not_of(' ') + static_cast<std::size_t>(field.from - 1);
    if (!blank && start > 0 && (line[start - 1] == '-' || line[start - 1] == '+')) --start;
    std::size_t end = after;
    while (end < line.size() && is_digit(line[end])) ++end;
    const std::string number = line.substr(start, end - start);
    const int width = field.to - field.from + 1;
    // The number is padded with blanks on the left so that it ends in the last column: 7 in three
    // columns becomes "  7". One with more characters than the field has columns cannot be moved
    // into it, so the advice gives the limit instead.
    const std::string advice =
        number.size() <= static_cast<std::size_t>(width)
            ? "write " + quote_sjis(std::string(static_cast<std::size_t>(width) - number.size(), ' ') + number) +
                  " in " + columns(field.from, field.to)
            : "a number in " + columns(field.from, field.to) + " has at most " + std::to_string(width) + " digits";
    add_at(report, read, line_index, field.to + 1, Severity::Warning,
           std::string("the ") + field.label + " number " + quote_sjis(number) + " runs past column " +
               std::to_string(field.to) + ": the game reads only " + columns(field.from, field.to) + ", which give " +
               std::to_string(scenario::read_number(text)) + "; " + advice);
    return true;
}

}  // namespace

namespace {

// The bytes 0x81-0x9F and 0xE0-0xFC begin a double-byte character in Shift-JIS. One at the very
// end of the text counts as a single byte, so that callers do not read past it.
std::size_t sjis_length(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return lead && i + 1 < s.size() ? 2 : 1;
}

// The full-width digits 0 to 9 are the byte pairs 82 4F to 82 58.
bool is_wide_digit(std::string_view s, std::size_t i) {
    return i + 1 < s.size() && static_cast<unsigned char>(s[i]) == 0x82 &&
           static_cast<unsigned char>(s[i + 1]) >= 0x4F && static_cast<unsigned char>(s[i + 1]) <= 0x58;
}

// A double-byte character in the number's columns or in the blank column
// before them. The game counts bytes: it reads half of the character, or
// what the character pushed one column along, and the number gives what
// the three columns happen to hold.
bool check_wide_characters(Report& report, const ScenarioRead& read, int line_index, const NumberField& field,
                           const std::string& text) {
    const std::string& line = read.lines[static_cast<std::size_t>(line_index)];
    // The index of the column before the field: 9 for a field from column 11. The max keeps a
    // field that starts at column 1 from going below 0.
    const auto first = static_cast<std::size_t>(std::max(field.from - 2, 0));
    const auto end = static_cast<std::size_t>(field.to);
    std::size_t at = 0;
    // Walks from the start of the line, since the second byte of a character can look like a first
    // byte or a plain letter. It stops at the first double-byte character whose second byte
    // reaches the watched columns, even when its first byte lies before them.
    while (at < line.size() && at < end && !(sjis_length(line, at) == 2 && at + 1 >= first))
        at += sjis_length(line, at);
    if (at >= line.size() || at >= end) return false;
    const int column = static_cast<int>(at) + 1;
    // The last character of the label serves as the number's name in the message, so the label
    // must not be empty.
    const std::string gives = "the game reads " + columns(field.from, field.to) + " as " +
                              std::to_string(scenario::read_number(text)) + " and plays on with " +
                              std::string(1, std::string_view(field.label).back()) + " = " +
                              std::to_string(scenario::read_number(text));
    const std::string what = std::string("the ") + field.label + " number";
    if (is_wide_digit(line, at)) {
        // typed keeps the characters as written and meant gathers the same digits in half width.
        // The run may mix both widths and go on past the field.
        std::string typed, meant;
        for (std::size_t i = at; i < line.size();) {
            if (is_wide_digit(line, i)) {
                typed += line.substr(i, 2);
                // The second byte less 0x4F is the digit: 82 51 gives 2.
                meant += static_cast<char>('0' + (static_cast<unsigned char>(line[i + 1]) - 0x4F));
                i += 2;
            } else if (is_digit(line[i])) {
                typed += line[i];
                meant += line[i++];
            } else {
                break;
            }
        }
        add_at(report, read, line_index, column, Severity::Warning,
               what + " " + quote_sjis(typed) +
                   " is written in full-width digits, two bytes each, which the game does not read as a number: " +
                   gives + "; write " + quote_sjis(meant) + " in half-width digits");
    } else if (line.compare(at, 2, "\x81\x40") == 0) {
        add_at(report, read, line_index, column, Severity::Warning,
               "a full-width space at column " + std::to_string(column) +
                   " takes two columns where a blank takes one, and pushes " + what + " one column right: " + gives +
                   "; use a half-width blank");
    } else {
        add_at(report, read, line_index, column, Severity::Warning,
               "the full-width character " + quote_sjis(line.substr(at, 2)) + " at column " + std::to_string(column) +
                   " takes two columns, and the game does not read it in " + what + ": " + gives +
                   "; use half-width characters in the number's columns");
    }
    return true;
}

}  // namespace

// Gives at most one warning, the first that fits. Double-byte characters come first, because the
// later checks go byte by byte and would describe halves of them. The overrun comes before
// unread_at, which finds nothing wrong with " 12" although a 5 follows in the next column.
void check_number_field(Report& report, const ScenarioRead& read, int line_index, const NumberField& field) {
    const std::string& line = read.lines[static_cast<std::size_t>(line_index)];
    const std::string text = scenario::cut_columns(line, field.from, field.to);
    if (check_wide_characters(report, read, line_index, field, text)) return;
    if (check_number_overrun(report, read, line_index, field, text)) return;
    const std::size_t at = unread_at(text);
    if (at == std::string_view::npos) return;
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    const std::string head = std::string("the ") + field.label + " number " + quote_sjis(text) + " (" +
                             columns(field.from, field.to) + ") reads as 0";
    // Blanks at the end are the sole trouble when the text reads whole without them: "12 " is then
    // advised as " 12", of the same width. With another bad character in it, the message below
    // names that character instead.
    if (trimmed.size() < text.size() && unread_at(trimmed) == std::string_view::npos) {
        const std::string right_aligned = std::string(text.size() - trimmed.size(), ' ') + trimmed;
        add_at(report, read, line_index, field.from, Severity::Warning,
               head + ": a number must reach the end of its columns; write " + quote_sjis(right_aligned));
        return;
    }
    // at counts from 0 within the field, so adding field.from gives the column: the x of "1x2" in
    // a field from column 11 is at column 12.
    add_at(report, read, line_index, field.from + static_cast<int>(at), Severity::Warning,
           head + ": the game does not read " + shown_char(text[at]) + " in a number");
}

}  // namespace check::detail
