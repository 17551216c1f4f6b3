/*
 * Decides whether the scenario's bytes are UTF-8 or Shift-JIS, brings them to lines of Shift-JIS
 * bytes and passes these to read_scripts. read_scenario_text drives it: scenario_lines asks
 * detect_encoding, splits the bytes and, for UTF-8, sends each line through convert_line, which
 * collects what it cannot convert in one shared list. Such a problem does not stop the reading; it
 * is raised only after the scripts have been read into the stage.
 */
#include "scenario/encoding.hpp"

#include <cstdint>
#include <utility>

#include "platform/error.hpp"
#include "platform/text/text.hpp"
#include "platform/text/utf8.hpp"
#include "scenario/loader.hpp"

namespace scenario {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the well-formed UTF-8 character at the start of `s`, or 0.
std::size_t utf8_length(std::string_view s) {
    std::size_t length = 0;
    platform::decode_utf8(s, length);
    return length;
}

// The code point of one well-formed UTF-8 character.
std::uint32_t code_point(std::string_view ch) {
    std::size_t length = 0;
    return platform::decode_utf8(ch, length);
}

std::string hex(std::uint32_t value, int digits) {
    static const char* kDigits = "0123456789ABCDEF";
    std::string out(static_cast<std::size_t>(digits), '0');
    // Filled from the right, four bits a digit, so short values keep leading zeros: 0xA0 with 4
    // digits gives 00A0.
    for (int i = digits - 1; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kDigits[value & 15];
    return out;
}

// What a writer most likely wants in place of a character Shift-JIS lacks.
std::string instead_of(std::uint32_t cp) {
    if (cp == 0x2665 || cp == 0x2661 || cp == 0x2764) return "write ☆ or ♪ instead (Shift-JIS has no heart)";
    if (cp == 0x00A0) return "write a plain blank instead";
    if (cp == 0x2122) return "write TM instead";
    if ((cp >= 0x00C0 && cp <= 0x024F) || (cp >= 0x1E00 && cp <= 0x1EFF))
        return "write the letter without its accent instead";
    if (cp >= 0x1F000) return "write the feeling in words, or ♪ ☆ ！ instead (Shift-JIS has no emoji)";
    return "write another character instead";
}

std::string lacks_message(std::string_view ch) {
    const std::uint32_t cp = code_point(ch);
    return "the character \"" + std::string(ch) + "\" (U+" + hex(cp, cp > 0xFFFF ? 5 : 4) +
           ") has no Shift-JIS form, and the game shows only Shift-JIS text: " + instead_of(cp);
}

std::string convert_line(std::string_view line, int line_number, std::vector<EncodingProblem>& problems) {
    std::string out;
    out.reserve(line.size());
    int character = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        ++character;
        const auto b = static_cast<unsigned char>(line[i]);
        // ASCII is copied without conversion, so a question mark the writer typed never reaches
        // the test for "?" below.
        if (b < 0x80) {
            out += line[i++];
            continue;
        }
        const std::size_t n = utf8_length(line.substr(i));
        std::string converted;
        std::string problem;
        if (n == 0) {
            problem = "the byte 0x" + hex(b, 2) + " is not UTF-8, though the file is read as UTF-8";
        } else {
            converted = platform::utf8_to_sjis(line.substr(i, n));
            // A lone "?" is taken as the converter's sign that the character has no Shift-JIS
            // form.
            if (converted == "?") problem = lacks_message(line.substr(i, n));
        }
        if (!problem.empty()) {
            EncodingProblem found;
            found.line = line_number;
            found.message = problem;
            // Counted in the converted bytes before this character is added, while `character`
            // counts what the writer sees. In "あ♥" the heart is character 2 but column 3, since あ
            // takes two bytes.
            found.column = static_cast<int>(out.size()) + 1;
            found.character = character;
            problems.push_back(std::move(found));
            // One byte stands in for the lost character, and the columns after it are counted from
            // there. For a byte that is not UTF-8, `converted` was still empty.
            converted = "?";
        }
        out += converted;
        // After a malformed byte, reading resumes at the very next byte.
        i += n == 0 ? 1 : n;
    }
    return out;
}

std::string_view before_nul(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

}  // namespace

TextEncoding detect_encoding(std::string_view bytes) {
    bytes = before_nul(bytes);
    // The mark settles it before any other byte is looked at, so malformed bytes behind it become
    // problems in convert_line instead of turning the file into Shift-JIS.
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) return TextEncoding::Utf8WithBom;
    bool beyond_ascii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = utf8_length(bytes.substr(i));
        // A single malformed place is enough to read the whole file as Shift-JIS.
        if (n == 0) return TextEncoding::ShiftJis;
        beyond_ascii |= n > 1;
        i += n;
    }
    return beyond_ascii ? TextEncoding::Utf8 : TextEncoding::ShiftJis;
}

ScenarioLines scenario_lines(std::string_view bytes) {
    ScenarioLines text;
    text.encoding = detect_encoding(bytes);
    if (text.encoding == TextEncoding::ShiftJis) {
        // These lines stay byte for byte as they were and `problems` stays empty.
        text.lines = split_lines(bytes);
        return text;
    }
    // Removed before the split, so that characters and columns of the first line count from its
    // own text.
    if (text.encoding == TextEncoding::Utf8WithBom) bytes.remove_prefix(kByteOrderMark.size());
    text.lines = split_lines(bytes);
    for (std::size_t i = 0; i < text.lines.size(); ++i)
        text.lines[i] = convert_line(text.lines[i], static_cast<int>(i) + 1, text.problems);
    return text;
}

std::string describe_encoding(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return "read as UTF-8: its bytes are all UTF-8 and some are not ASCII";
    case TextEncoding::Utf8WithBom:
        return "read as UTF-8: it starts with the UTF-8 byte-order mark";
    case TextEncoding::ShiftJis:
        break;
    }
    return "read as Shift-JIS";
}

void read_scenario_text(std::string_view bytes, TStage& stage, int& line_no, const std::string& path) {
    const ScenarioLines text = scenario_lines(bytes);
    if (text.problems.empty()) {
        read_scripts(text.lines, stage, line_no, path);
        return;
    }
    std::string also;
    // A scenario that also ends too early raises its own error here. It is kept and added to the
    // end of the message, so that it does not hide the encoding problem.
    try {
        read_scripts(text.lines, stage, line_no, path);
    } catch (const platform::Error& e) {
        also = std::string("; besides, ") + e.what();
    }
    const EncodingProblem& first = text.problems.front();
    // The list is not empty at this point, so the subtraction cannot wrap below zero.
    const std::size_t more = text.problems.size() - 1;
    throw platform::Error(path + ": line " + std::to_string(first.line) + ", character " +
                          std::to_string(first.character) + ": " + first.message + "; it reads as \"?\"" +
                          (more ? " (and " + std::to_string(more) + " more such characters)" : "") + also);
}

}  // namespace scenario
