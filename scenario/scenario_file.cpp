#include "scenario/scenario_file.hpp"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/data_folder.hpp"
#include "platform/error.hpp"
#include "scenario/loader.hpp"

namespace scenario {

const int kLinesTheGameReads = 5 + static_cast<int>(std::size(kFileScripts)) * kStepsPerScript * 5 +
                               (static_cast<int>(std::size(kFileScripts)) - 1) * kLinesBetweenScripts;

namespace {

// Takes the lines the game reads from pieces given by `next` (which fills
// the chunk and returns how many bytes it holds, 0 at the end).
template <typename Next>
std::string take_lines(Next next, const std::string& shown) {
    // Lines are counted as split_lines counts them: CR LF, a lone CR or a
    // lone LF ends one.
    std::string bytes;
    std::vector<char> chunk(64 * 1024);
    int lines = 0;
    bool after_cr = false;
    while (true) {
        const std::size_t got = next(chunk);
        if (got == 0) return bytes;
        for (std::size_t i = 0; i < got; ++i) {
            const char c = chunk[i];
            const bool lf_of_crlf = after_cr && c == '\n';
            after_cr = c == '\r';
            if (c == '\0' || (!lf_of_crlf && (c == '\r' || c == '\n') && ++lines == kLinesTheGameReads)) {
                bytes.append(chunk.data(), i + 1);
                return bytes;
            }
        }
        if (bytes.size() + got > kMaxScenarioBytes) {
            throw platform::Error(shown + ": the file is too large to be a scenario: its first " +
                                  std::to_string(lines) + " lines already hold more than " +
                                  std::to_string(kMaxScenarioBytes >> 20) + " MB, and the game reads " +
                                  std::to_string(kLinesTheGameReads) + " lines at most");
        }
        bytes.append(chunk.data(), got);
    }
}

}  // namespace

std::string read_scenario_bytes(const std::string& found, const std::string& shown) {
    platform::RegularFile file(found, shown, "scenario file");
    return take_lines([&](std::vector<char>& chunk) { return file.read(chunk.data(), chunk.size()); }, shown);
}

std::string read_scenario_bytes(std::string_view whole, const std::string& shown) {
    std::size_t at = 0;
    return take_lines(
        [&](std::vector<char>& chunk) {
            const std::size_t n = std::min(chunk.size(), whole.size() - at);
            std::copy_n(whole.data() + at, n, chunk.data());
            at += n;
            return n;
        },
        shown);
}

std::string why_text_ends_early(std::string_view bytes) {
    const std::size_t nul = bytes.find('\0');
    if (nul == std::string_view::npos) return {};
    const bool utf16_mark = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    // Text in UTF-16 has a NUL in every other byte from its first letters on.
    const bool utf16_look = nul < 2 && nul + 2 < bytes.size() && bytes[nul + 2] == '\0';
    if (utf16_mark || utf16_look) {
        return "the file is UTF-16 text, which the game cannot read: save it as UTF-8 (or Shift-JIS)";
    }
    std::size_t line = 1;
    for (std::size_t i = 0; i < nul; ++i)
        if (bytes[i] == '\r' || (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))) ++line;
    return "a NUL byte at byte " + std::to_string(nul + 1) + " (line " + std::to_string(line) +
           ") ends the text there, and nothing after it is read";
}

}  // namespace scenario
