// Telling whether the five lines the reader takes for a step look like one.
// The tests are loose on purpose: a name in the wrong columns or a number
// written left-aligned are reported by the field checks; what matters here
// is which kind of line a line is.
#include "diagnosis/layout_checks.hpp"

#include <algorithm>
#include <vector>

#include "scenario/loader.hpp"

namespace check::detail {

namespace {

bool is_blank_char(char c) { return c == ' ' || c == '\t'; }

// The length of the Shift-JIS character at s[i]: 2 for a double-byte one.
std::size_t char_length(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return lead && i + 1 < s.size() ? 2 : 1;
}

// A full-width space: a blank to the eye, and to the layout (the field
// checks name it in a column where it does harm).
bool is_wide_blank(std::string_view s, std::size_t i) { return s.substr(i, 2) == "\x81\x40"; }

// A full-width digit ("０" to "９"), which a writer types for a number with
// the input method still on.
bool is_wide_digit(std::string_view s, std::size_t i) {
    return i + 1 < s.size() && static_cast<unsigned char>(s[i]) == 0x82 &&
           static_cast<unsigned char>(s[i + 1]) >= 0x4F && static_cast<unsigned char>(s[i + 1]) <= 0x58;
}

bool is_ascii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::vector<std::string_view> words_of(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    const auto blank_at = [&](std::size_t k) { return is_blank_char(s[k]) || is_wide_blank(s, k); };
    while (i < s.size()) {
        while (i < s.size() && blank_at(i)) i += char_length(s, i);
        const std::size_t start = i;
        while (i < s.size() && !blank_at(i)) i += char_length(s, i);
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A name has a dot and something besides dots and separators: "aa.bmp", and
// also "../aa.bmp", which the name checks refuse on their own.
bool name_like(std::string_view w) {
    return w.find('.') != std::string_view::npos && w.find_first_not_of("./\\") != std::string_view::npos;
}
// What a writer may leave in a number's three columns by mistake ("4o0",
// or "Ａ00" with the input method on): three characters at most, and a
// full-width one only beside a digit, so that a short message is not taken
// for one.
bool field_like(std::string_view w) {
    std::size_t chars = 0;
    bool digit = false;
    for (std::size_t i = 0; i < w.size(); i += char_length(w, i)) {
        ++chars;
        digit = digit || (w[i] >= '0' && w[i] <= '9') || is_wide_digit(w, i);
    }
    return chars <= 3 && (is_ascii(w) || digit);
}

bool number_like(std::string_view w) {
    std::size_t i = (w[0] == '-' || w[0] == '+' || w[0] == '$') ? 1 : 0;
    if (i == w.size()) return false;
    for (; i < w.size(); ++i) {
        if (is_wide_digit(w, i)) {
            ++i;
            continue;
        }
        if (!((w[i] >= '0' && w[i] <= '9') || (w[0] == '$' && std::isxdigit(static_cast<unsigned char>(w[i])))))
            return false;
    }
    return true;
}

// Each test gives what is wrong with the line, or nothing when it fits.
using Verdict = std::optional<std::string>;

Verdict first_line(std::string_view line) {
    if (line.size() <= 4) return {};
    const std::vector<std::string_view> words = words_of(line.substr(4));
    if (words.empty() || (words.size() == 1 && name_like(words[0]) && is_ascii(words[0]))) return {};
    return "it does not look like the first line of a step (four free columns, then a background name)";
}

Verdict picture_line(std::string_view line, std::size_t most_numbers, const char* what) {
    const std::vector<std::string_view> words = words_of(line);
    std::size_t names = 0, numbers = 0;
    for (std::string_view w : words) {
        if (name_like(w))
            ++names;
        else if (number_like(w) || field_like(w))
            ++numbers;
        else
            return std::string("it does not look like ") + what + " (names and numbers only)";
    }
    // A line may open with blanks (a slot left out) and then a number, but
    // not with a number in column 1: that is a step's first line.
    const bool opens_with_number = !words.empty() && !line.empty() && line[0] != ' ' && !name_like(words[0]);
    if (names > 2 || numbers > most_numbers + 2 || opens_with_number)
        return std::string("it does not look like ") + what;
    return {};
}

Verdict message_line(std::string_view line) {
    if (!is_ascii(line)) return {};
    for (std::string_view w : words_of(line))
        if (lower(w).ends_with(".bmp")) return "it names a picture where the message should be";
    return {};
}

Verdict flow_line(std::string_view line) {
    const std::vector<std::string_view> words = words_of(line);
    if (words.empty() || (words.size() == 1 && is_ascii(line) && !name_like(words[0]) && !number_like(words[0])))
        return {};
    return "it does not look like a flow word";
}

struct Misfit {
    int line_index = -1;  // the first line that does not fit
    std::string why;
    int fitting = 5;  // how many of the five lines fit
};

// Whether the five lines from `first` look like a step; lines past the end
// of the file are not held against it.
Misfit fit_step(const std::vector<std::string>& lines, int first) {
    Misfit m;
    m.fitting = 0;
    bool all_blank = true;
    for (int k = 0; k < 5; ++k) {
        const int index = first + k;
        if (index < 0) return {first, "it lies before the file's first line", 0};
        if (static_cast<std::size_t>(index) >= lines.size()) {
            ++m.fitting;
            continue;
        }
        const std::string& line = lines[static_cast<std::size_t>(index)];
        if (!words_of(line).empty()) all_blank = false;
        Verdict v;
        switch (k) {
        case 0:
            v = first_line(line);
            break;
        case 1:
            v = picture_line(line, 2, "a line of characters");
            break;
        case 2:
            v = picture_line(line, 4, "a line of picture windows");
            break;
        case 3:
            v = message_line(line);
            break;
        default:
            v = flow_line(line);
            break;
        }
        if (!v) {
            ++m.fitting;
        } else if (m.line_index < 0) {
            m.line_index = index;
            m.why = *v;
        }
    }
    if (all_blank && static_cast<std::size_t>(first) < lines.size() && m.line_index < 0) {
        m.line_index = first;
        m.why = "a step of five blank lines";
        m.fitting = 0;
    }
    return m;
}

bool fits(const std::vector<std::string>& lines, int first) { return fit_step(lines, first).line_index < 0; }

std::string line_word(int index) { return "line " + std::to_string(index + 1); }

std::string step_name(const StepAt& at) { return "step " + std::to_string(at.slot) + " of " + script_title(at.script); }

std::optional<OutOfStep> explain(const ScenarioRead& read, const StepAt& at, const Misfit& misfit) {
    const std::vector<std::string>& lines = read.lines;
    const int f = at.first_line;
    const std::string tail = "; every later script is read out of step";
    // A script that went on into the separator lines: its last flow word did
    // not end it.
    if (at.slot > 1 && misfit.fitting <= 2 && fits(lines, f + scenario::kLinesBetweenScripts)) {
        const int flow_index = f - 1;
        const std::string& flow = lines[static_cast<std::size_t>(flow_index)];
        const std::string meant = meant_flow_word(flow);
        const std::string head =
            meant == "end" ? "the flow word " + quote_sjis(flow) + " is not \"end\", though \"end\" was probably meant"
                           : "the flow word " + quote_sjis(flow) + " does not end " + script_title(at.script);
        return OutOfStep{flow_index, 1,
                         head + ": the game reads the separator lines after it (" + line_word(f) + " on) as " +
                             step_name(at) + tail};
    }
    if (fits(lines, f - 1)) {
        return OutOfStep{f - 1, 0,
                         line_word(f - 1) + " looks like the first line of " + step_name(at) +
                             ", but the game reads it as the line before it: a line is missing above (" +
                             (at.slot == 1 ? "the separator before a script has five lines" : "a step has five lines") +
                             ")" + tail};
    }
    if (fits(lines, f + 1)) {
        return OutOfStep{
            f, 0,
            "one line too many: the game reads " + line_word(f) + " as the first line of " + step_name(at) +
                ", which looks as if it starts on the next line; remove a line here "
                "or above (" +
                (at.slot == 1 ? "the separator before a script has five lines" : "a step has five lines") + ")" + tail};
    }
    if (at.slot > 1 && meant_flow_word(lines[static_cast<std::size_t>(f - 1)]) == "end") {
        return OutOfStep{f - 1, 1,
                         "the flow word " + quote_sjis(lines[static_cast<std::size_t>(f - 1)]) +
                             " is not \"end\", though \"end\" was probably meant: the game reads the lines after it "
                             "as " +
                             step_name(at) + tail};
    }
    return OutOfStep{misfit.line_index, 0,
                     "the game reads " + line_word(misfit.line_index) + " as part of " + step_name(at) + " (from " +
                         line_word(f) + "), but " + misfit.why +
                         ": the layout is out of step from here (a line missing or extra above, or a flow word "
                         "that did not end its script)" +
                         tail};
}

}  // namespace

int edit_distance(std::string_view a, std::string_view b) {
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
    for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

std::string meant_flow_word(std::string_view flow) {
    if (flow.size() > 16 || !is_ascii(flow)) return {};
    std::string word;
    for (char c : flow)
        if (!is_blank_char(c)) word += c;
    word = lower(word);
    if (word.empty()) return {};
    const auto near = [&](std::string_view target) {
        const int d = edit_distance(word, target);
        return d <= 1 || (d == 2 && std::max(word.size(), target.size()) >= 4) ? d : 99;
    };
    const int to_end = near("end"), to_next = near("next");
    if (to_end == 99 && to_next == 99) return {};
    return to_end <= to_next ? "end" : "next";
}

std::optional<OutOfStep> find_out_of_step(const ScenarioRead& read) {
    const int line_count = static_cast<int>(read.lines.size());
    for (const StepAt& at : read.steps) {
        // A step cut short by the end of the file is the file's own fault,
        // which is reported as such.
        if (at.first_line + 5 > line_count) break;
        const Misfit misfit = fit_step(read.lines, at.first_line);
        if (misfit.line_index >= 0) return explain(read, at, misfit);
    }
    return std::nullopt;
}

}  // namespace check::detail
