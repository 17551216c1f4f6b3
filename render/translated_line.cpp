/*
 * Wraps UTF-8 text into lines by its drawn width, places them round the spot of the story's own
 * message, and draws as many characters of them as asked. layout_translated takes its lines from
 * wrap_translated and works out the positions, the mark and the covered area; draw_translated
 * needs only that result, so one layout can be drawn with different character counts. Measuring
 * and drawing must use the same font, here layout::message_font(), or the line breaks would not
 * match the drawn widths.
 */
#include "render/translated_line.hpp"

#include <algorithm>

#include "platform/text/text.hpp"
#include "platform/text/utf8.hpp"
#include "render/layout.hpp"

namespace render {

namespace {

// The bytes of the first `n` code points.
std::size_t bytes_of(std::string_view utf8, std::size_t n) {
    std::size_t i = 0;
    while (n > 0 && i < utf8.size()) {
        std::size_t length = 0;
        platform::decode_utf8(utf8.substr(i), length);
        // A length of 0 still moves on one byte, so the loop also ends on malformed text.
        // count_characters steps the same way; the two must agree for a count to cut where it was
        // counted.
        i += length == 0 ? 1 : length;
        --n;
    }
    return i;
}

std::size_t count_characters(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++n) {
        std::size_t length = 0;
        platform::decode_utf8(utf8.substr(i), length);
        i += length == 0 ? 1 : length;
    }
    return n;
}

}  // namespace

std::vector<std::string> wrap_translated(std::string_view utf8, int width) {
    const platform::Font font = layout::message_font();
    std::vector<std::string> lines;
    std::string line;
    auto fits = [&](const std::string& s) { return platform::utf8_width(s, font) <= width; };
    std::size_t i = 0;
    while (i < utf8.size()) {
        while (i < utf8.size() && utf8[i] == ' ') ++i;
        if (i >= utf8.size()) break;
        std::size_t end = utf8.find(' ', i);
        if (end == std::string_view::npos) end = utf8.size();
        std::string word(utf8.substr(i, end - i));
        i = end;
        // Runs of blanks shrink to one here, and blanks at a break are dropped.
        const std::string joined = line.empty() ? word : line + " " + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        line.clear();
        // A word wider than the panel breaks where it must.
        while (!fits(word)) {
            // At least one character is taken even when it alone is too wide, so each pass
            // shortens the word.
            std::size_t n = 1;
            while (bytes_of(word, n + 1) < word.size() && fits(word.substr(0, bytes_of(word, n + 1)))) ++n;
            const std::size_t cut = bytes_of(word, n);
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        // The rest of a broken word opens the next line, and following words may still join it.
        line = std::move(word);
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

TranslatedLayout layout_translated(std::string_view utf8) {
    TranslatedLayout out;
    const platform::Font font = layout::message_font();
    const int width = layout::kPrompt.x - layout::kMessage.x;
    out.lines = wrap_translated(utf8, width);
    // Taken before the cut: a text of five lines gives needed 5 with three lines kept.
    out.needed = static_cast<int>(out.lines.size());
    if (out.lines.size() > kTranslatedLines) out.lines.resize(kTranslatedLines);
    // Empty text counts as one line, which keeps the mark at its usual place.
    const int shown = std::max(1, static_cast<int>(out.lines.size()));
    const int height = platform::text_height(font);
    const int top = layout::kMessage.y - (shown - 1) * height / 2;
    int right = layout::kMessage.x;
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        out.at.push_back({layout::kMessage.x, top + static_cast<int>(i) * height});
        out.characters += count_characters(out.lines[i]);
        right = std::max(right, layout::kMessage.x + platform::utf8_width(out.lines[i], font));
    }
    const int last = top + (shown - 1) * height;
    out.prompt = {layout::kPrompt.x, last + (layout::kPrompt.y - layout::kMessage.y)};
    out.area = platform::Rect{layout::kMessage.x, top, std::min(right, layout::kWhole.right), last + height};
    return out;
}

void draw_translated(platform::Surface& target, const TranslatedLayout& laid_out, std::size_t characters) {
    const platform::Font font = layout::message_font();
    for (std::size_t i = 0; i < laid_out.lines.size() && characters > 0; ++i) {
        const std::string& line = laid_out.lines[i];
        // The count is used up line by line: 12 characters over lines of 10 and 8 draw 10, then 2.
        const std::size_t n = std::min(characters, count_characters(line));
        platform::draw_utf8(target, laid_out.at[i].x, laid_out.at[i].y,
                            std::string_view(line).substr(0, bytes_of(line, n)), font);
        characters -= n;
    }
}

}  // namespace render
