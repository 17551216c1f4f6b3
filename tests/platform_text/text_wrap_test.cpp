// Breaking text into lines: words stay whole where they fit, paths break
// after their separators, Japanese between any two characters, every line
// fits, nothing is lost but the blanks at a break; and a text of megabytes
// costs only the lines asked for.
#include "platform/text/text_wrap.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "platform/text/text.hpp"
#include "tests/support/time_out_guard.hpp"

namespace {

using platform::Font;
using platform::SjisView;

// The wrapper and the measure over the plain bytes the cases are written in.
std::vector<std::string> wrap_text(const std::string& sjis, const Font& font, int width,
                                   std::size_t max_lines = std::numeric_limits<std::size_t>::max()) {
    std::vector<std::string> lines;
    for (platform::Sjis& line : platform::wrap_text(SjisView(sjis), font, width, max_lines))
        lines.push_back(std::move(line.bytes()));
    return lines;
}
int text_width(const std::string& sjis, const Font& font) { return platform::text_width(SjisView(sjis), font); }

Font dialog_font() {
    Font f;
    f.height_px = 16;
    return f;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "[" + l + "]";
    return all;
}

// The lines hold the text in order, without the blanks dropped at breaks.
std::string without_blanks(std::string s) {
    std::erase(s, ' ');
    return s;
}

TEST(WrapText, BreaksWhereALineMayBreakAndEveryLineFits) {
    const Font font = dialog_font();
    const int width = text_width("the picture window photo.bmp is", font);
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> whole;  // words that must not be split
    } cases[] = {
        {"words", "the picture window photo.bmp is missing from the data folder", {"photo.bmp", "missing"}},
        {"a path",
         "/home/player/stories/harbour/pictures/lighthouse_night.bmp: does not exist",
         {"lighthouse_night.bmp:", "harbour/"}},
        {"Japanese",
         platform::utf8_to_sjis("港の夜の灯台は遠くに見える。霧が濃くなってきた。桟橋には誰もいない。"),
         {}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = wrap_text(c.text, font, width);
        SCOPED_TRACE(std::string(c.name) + ": " + joined(lines));
        EXPECT_GT(lines.size(), 1u);
        std::string all;
        for (const std::string& line : lines) {
            EXPECT_LE(text_width(line, font), width);
            EXPECT_FALSE(line.starts_with(" ") || line.ends_with(" "));
            all += without_blanks(line);
        }
        EXPECT_EQ(all, without_blanks(c.text));
        for (const std::string& word : c.whole) {
            bool found = false;
            for (const std::string& line : lines) found = found || line.find(word) != std::string::npos;
            EXPECT_TRUE(found) << "\"" << word << "\" was split";
        }
        // Japanese fills each line: the next character would not have fit.
        if (c.whole.empty()) {
            for (std::size_t i = 0; i + 1 < lines.size(); ++i)
                EXPECT_GT(text_width(lines[i] + lines[i + 1].substr(0, 2), font), width) << i;
        }
    }
}

TEST(WrapText, AWordLongerThanALineIsBrokenBetweenWholeCharacters) {
    const Font font = dialog_font();
    const std::string word = platform::utf8_to_sjis("abc港の夜") + std::string(200, 'x');
    const std::vector<std::string> lines = wrap_text(word, font, 100);
    ASSERT_GT(lines.size(), 2u);
    std::string all;
    for (const std::string& line : lines) {
        EXPECT_LE(text_width(line, font), 100) << line;
        EXPECT_EQ(platform::whole_characters(line).size(), line.size());
        all += line;
    }
    EXPECT_EQ(all, word);
}

TEST(WrapText, LineFeedsStartLinesAndATrailingOneOpensNone) {
    const Font font = dialog_font();
    EXPECT_EQ(wrap_text("a\n\nb\n", font, 400), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(wrap_text("", font, 400), (std::vector<std::string>{""}));
}

TEST(WrapText, SixteenMegabytesMakeOnlyTheLinesAskedFor) {
    const testing_support::TimeOutGuard guard("wrapping 16 MB", std::chrono::seconds(20));
    const Font font = dialog_font();
    for (const std::string& text : {std::string(16 << 20, 'x'), std::string(16 << 20, ' ')}) {
        const std::vector<std::string> lines = wrap_text(text, font, 396, 20);
        EXPECT_LE(lines.size(), 20u);
    }
}

}  // namespace
