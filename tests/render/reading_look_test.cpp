// The message under the player's reading look: where its lines go, and how
// the high-contrast panel and outline are drawn.
#include <gtest/gtest.h>

#include <string>

#include "platform/pictures/surface.hpp"
#include "platform/text/text.hpp"
#include "render/layout.hpp"
#include "render/reading_look.hpp"

namespace {

namespace layout = render::layout;
using platform::Surface;

std::string sjis_of(const std::string& utf8) { return platform::utf8_to_sjis(utf8); }
render::MessageLayout laid_out(const std::string& sjis, const render::ReadingLook& look) {
    return render::layout_message(platform::SjisView(sjis), look);
}

std::string repeat(const std::string& utf8, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += utf8;
    return sjis_of(s);
}

constexpr std::uint32_t kGrey = 0x808080;

// Every line lies inside the panel, left of the continue mark, and the lines
// together hold the message (or its start, when the panel is full).
TEST(ReadingLook, LaysTheMessageOutInsideThePanel) {
    const render::ReadingLook large{false, true, true};
    struct Case {
        std::string name;
        std::string sjis;
        std::size_t lines;
        bool large_font;
        bool whole;
    } cases[] = {
        {"short", sjis_of("霧ヶ丘に着いた。"), 1, true, true},
        {"two large lines", repeat("あ", 30), 2, true, true},
        {"too long for two large lines", repeat("あ", 60), 2, false, true},
        {"longer than the panel holds", repeat("あ", 400), 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const render::MessageLayout m = laid_out(c.sjis, large);
        ASSERT_EQ(m.lines.size(), c.lines);
        EXPECT_EQ(m.font.height_px > layout::message_font().height_px, c.large_font);
        std::string joined;
        for (const render::MessageLine& line : m.lines) {
            joined += line.sjis.bytes();
            EXPECT_GE(line.at.y, layout::kPanel.top);
            EXPECT_LE(line.at.y + platform::text_height(m.font), layout::kPanel.bottom);
            EXPECT_LE(line.at.x + platform::text_width(line.sjis, m.font), layout::kPrompt.x);
        }
        if (c.whole)
            EXPECT_EQ(joined, c.sjis);
        else
            EXPECT_EQ(c.sjis.substr(0, joined.size()), joined);
    }
    // A line does not begin with a closing mark or the long vowel mark.
    const int per_line = static_cast<int>(laid_out(repeat("あ", 30), large).lines[0].sjis.size() / 2);
    const render::MessageLayout kana = laid_out(repeat("あ", per_line - 1) + sjis_of("カード"), large);
    ASSERT_EQ(kana.lines.size(), 2u);
    EXPECT_EQ(kana.lines[1].sjis.bytes().substr(0, 2), sjis_of("カ"));
    // Without the larger text the line stays the game's own.
    const render::MessageLayout own = laid_out(repeat("あ", 60), render::ReadingLook{true, false, true});
    ASSERT_EQ(own.lines.size(), 1u);
    EXPECT_EQ(own.lines[0].at.x, layout::kMessage.x);
    EXPECT_EQ(own.lines[0].at.y, layout::kMessage.y);
    EXPECT_EQ(own.font.height_px, layout::message_font().height_px);
}

// High contrast: the panel is opaque inside a light rule, and no pixel of
// the text touches the picture under it: an outline lies between.
TEST(ReadingLook, HighContrastPanelAndOutlinedText) {
    const render::ReadingLook look{true, true, true};
    Surface s(800, 600);
    s.fill(kGrey);
    render::draw_contrast_panel(s);
    const platform::Rect p = layout::kPanel;
    EXPECT_EQ(s.pixel(p.left, p.top), 0xFFFFFFu);
    EXPECT_EQ(s.pixel(p.left + 10, p.top + 10), 0u);
    EXPECT_EQ(s.pixel(p.left - 1, p.top), kGrey);
    EXPECT_EQ(s.pixel(p.right, p.bottom - 1), kGrey);

    // On the grey picture itself, to see the outline.
    s.fill(kGrey);
    const render::MessageLayout m = laid_out(repeat("霧", 30), look);
    render::draw_message(s, m, look);
    int text_pixels = 0;
    for (int y = 1; y < 599; ++y)
        for (int x = 1; x < 799; ++x) {
            if (s.pixel(x, y) != 0xFFFFFFu) continue;
            ++text_pixels;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                ASSERT_NE(s.pixel(x + dx, y + dy), kGrey) << "at " << x << "," << y;
        }
    EXPECT_GT(text_pixels, 100);
}

// Typing draws each prefix over the last; the screen ends as one drawing of
// the whole message, outline and all.
TEST(ReadingLook, TypedPrefixesEndAsTheWholeMessage) {
    for (const render::ReadingLook look :
         {render::ReadingLook{true, false, true}, render::ReadingLook{true, true, true},
          render::ReadingLook{false, true, true}}) {
        const std::string message = repeat("見る話す移動", 6);
        const render::MessageLayout m = laid_out(message, look);
        Surface typed(800, 600), whole(800, 600);
        typed.fill(kGrey);
        whole.fill(kGrey);
        for (std::size_t i = 2; i <= message.size(); i += 2) render::draw_message(typed, m, look, i);
        render::draw_message(whole, m, look);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) ASSERT_EQ(typed.pixel(x, y), whole.pixel(x, y)) << x << "," << y;
    }
}

}  // namespace
