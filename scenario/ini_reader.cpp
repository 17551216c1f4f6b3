#include "scenario/ini_reader.hpp"

#include <algorithm>
#include <cstring>

namespace scenario {

namespace {

// Bytes of a line read at a time, and the longest section name and key name
// kept for a continued key (as the library keeps them).
constexpr std::size_t kLineBytes = 199;
constexpr std::size_t kNameBytes = 49;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    return s;
}

// Where one of `stops` is, or a ';' after white space (a comment): the end
// of `s` when neither is there.
std::size_t find_stop_or_comment(std::string_view s, const char* stops) {
    bool after_space = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (stops && std::strchr(stops, c) && c != '\0') return i;
        if (after_space && c == ';') return i;
        after_space = is_space(c);
    }
    return s.size();
}

}  // namespace

int read_ini(std::string_view text, const IniEntry& entry) {
    text = text.substr(0, text.find('\0'));
    std::string section;
    std::string previous_name;
    int line_no = 0;
    int error = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // One line as read: up to the newline (kept), at most kLineBytes.
        std::size_t end = at;
        while (end < text.size() && end - at < kLineBytes) {
            if (text[end++] == '\n') break;
        }
        std::string_view raw = text.substr(at, end - at);
        at = end;
        ++line_no;

        if (line_no == 1 && raw.size() >= 3 && static_cast<unsigned char>(raw[0]) == 0xEF &&
            static_cast<unsigned char>(raw[1]) == 0xBB && static_cast<unsigned char>(raw[2]) == 0xBF) {
            raw.remove_prefix(3);
        }
        std::string_view right = raw;
        while (!right.empty() && is_space(right.back())) right.remove_suffix(1);
        std::string_view line = right;
        while (!line.empty() && is_space(line.front())) line.remove_prefix(1);

        if (line.empty() || line.front() == ';' || line.front() == '#') continue;

        if (!previous_name.empty() && line.data() != right.data()) {
            // Indented: a continuation of the key before, taken whole (a
            // comment is not looked for here).
            entry(section, previous_name, std::string(line));
            continue;
        }
        if (line.front() == '[') {
            const std::string_view inside = line.substr(1);
            const std::size_t close = find_stop_or_comment(inside, "]");
            if (close < inside.size() && inside[close] == ']') {
                section = std::string(inside.substr(0, std::min(close, kNameBytes)));
                previous_name.clear();
            } else if (error == 0) {
                error = line_no;
            }
            continue;
        }
        const std::size_t split = find_stop_or_comment(line, "=:");
        if (split < line.size() && (line[split] == '=' || line[split] == ':')) {
            std::string_view name = line.substr(0, split);
            while (!name.empty() && is_space(name.back())) name.remove_suffix(1);
            std::string_view value = line.substr(split + 1);
            value = value.substr(0, find_stop_or_comment(value, nullptr));
            value = trimmed(value);
            previous_name = std::string(name.substr(0, std::min(name.size(), kNameBytes)));
            entry(section, std::string(name), std::string(value));
        } else if (error == 0) {
            error = line_no;
        }
    }
    return error;
}

int file_line_of(std::string_view text, int read_line) {
    if (read_line <= 0) return 0;
    text = text.substr(0, text.find('\0'));
    int read = 0;
    int file = 1;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at;
        bool line_end = false;
        while (end < text.size() && end - at < kLineBytes) {
            if (text[end++] == '\n') {
                line_end = true;
                break;
            }
        }
        if (++read == read_line) return file;
        if (line_end) ++file;
        at = end;
    }
    return file;
}

}  // namespace scenario
