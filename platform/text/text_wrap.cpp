// Breaking text into lines: words kept whole where they fit, each line found
// from the widths of its characters and then measured as a whole.
#include "platform/text/text_wrap.hpp"

#include <unordered_map>

#include "platform/text_bytes.hpp"

namespace platform {
namespace {

std::size_t character_length(std::string_view s, std::size_t at) {
    return is_sjis_lead_byte(static_cast<unsigned char>(s[at])) && at + 1 < s.size() ? 2 : 1;
}

bool is_blank(std::string_view s, std::size_t at) { return at < s.size() && s[at] == ' '; }

// Whether a line may end between the character that ends at `at` and the
// one that starts there.
bool may_break(std::string_view s, std::size_t at, std::size_t before_len) {
    if (at >= s.size()) return true;
    if (before_len == 2 || character_length(s, at) == 2) return true;
    const char last = s[at - 1];
    return last == ' ' || last == '/' || last == '\\' || s[at] == ' ';
}

class Wrapper {
public:
    Wrapper(const Font& font, int width) : font_(font), width_(width) {}

    // Adds the lines of one paragraph (no line feed in it).
    void paragraph(std::string_view s, std::vector<Sjis>& lines, std::size_t max_lines) {
        std::size_t i = 0;
        do {
            if (lines.size() >= max_lines) return;
            starts_.clear();
            // The most characters that fit, from their widths one by one...
            std::size_t end = i;
            int estimate = 0;
            while (end < s.size()) {
                const std::size_t n = character_length(s, end);
                const int w = char_width(s.substr(end, n));
                if (end > i && estimate + w > width_) break;
                starts_.push_back(end);
                estimate += w;
                end += n;
            }
            // ...then measured together, which may differ by the kerning.
            while (starts_.size() > 1 && text_width(SjisView(s.substr(i, end - i)), font_) > width_) {
                end = starts_.back();
                starts_.pop_back();
            }
            while (end < s.size()) {
                const std::size_t n = character_length(s, end);
                if (text_width(SjisView(s.substr(i, end + n - i)), font_) > width_) break;
                starts_.push_back(end);
                end += n;
            }
            // A line that does not hold the rest ends where a line may end;
            // a word longer than the line is broken where it reaches the end.
            if (end < s.size()) {
                for (std::size_t k = starts_.size(); k >= 1; --k) {
                    const std::size_t at = k == starts_.size() ? end : starts_[k];
                    if (may_break(s, at, at - starts_[k - 1])) {
                        end = at;
                        break;
                    }
                }
            }
            std::size_t line_end = end;
            while (line_end > i && s[line_end - 1] == ' ') --line_end;
            lines.emplace_back(std::string(s.substr(i, line_end - i)));
            i = end;
            while (is_blank(s, i)) ++i;
        } while (i < s.size());
    }

private:
    int char_width(std::string_view ch) {
        const auto code = static_cast<unsigned>(static_cast<unsigned char>(ch[0])) << 8 |
                          (ch.size() > 1 ? static_cast<unsigned char>(ch[1]) : 0u);
        const auto found = widths_.find(code);
        if (found != widths_.end()) return found->second;
        const int w = text_width(SjisView(ch), font_);
        widths_.emplace(code, w);
        return w;
    }

    const Font& font_;
    int width_;
    std::unordered_map<unsigned, int> widths_;
    std::vector<std::size_t> starts_;  // where each character of the line starts
};

}  // namespace

std::vector<Sjis> wrap_text(SjisView text, const Font& font, int width, std::size_t max_lines) {
    const std::string_view sjis = text.bytes();
    std::vector<Sjis> lines;
    Wrapper wrapper(font, width);
    std::size_t start = 0;
    while (lines.size() < max_lines) {
        const std::size_t feed = sjis.find('\n', start);
        const std::string_view paragraph = sjis.substr(start, feed == std::string_view::npos ? feed : feed - start);
        if (paragraph.empty())
            lines.emplace_back();
        else
            wrapper.paragraph(paragraph, lines, max_lines);
        // A line feed that ends the text opens no line of its own.
        if (feed == std::string_view::npos || feed + 1 == sjis.size()) break;
        start = feed + 1;
    }
    if (lines.size() > max_lines) lines.resize(max_lines);
    return lines;
}

}  // namespace platform
