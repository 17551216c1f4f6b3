// Drawing text: where pixels may change, redrawing, brushes, clipping, the
// message font and widths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pictures/surface.hpp"
#include "platform/text/font_cache.hpp"
#include "platform/text/text.hpp"

namespace {

using platform::Font;
using platform::Rect;
using platform::SjisView;
using platform::Surface;

constexpr std::uint32_t kPaper = 0x204060;

Font message_font() {
    Font f;
    f.name = platform::Sjis("FixedSys");
    f.set_size_points(14);
    f.bold = true;
    f.color = 0xFFFFFF;
    return f;
}

Font place_label_font() {
    Font f;
    f.height_px = 27;
    f.bold = true;
    f.color = 0xFFFFFF;
    return f;
}

Font form_font() { return Font{}; }  // "ＭＳ Ｐゴシック", 12 px, black

Surface paper(int w, int h) {
    Surface s(w, h);
    s.fill(kPaper);
    return s;
}

bool same_pixels(const Surface& a, const Surface& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
        }
    }
    return true;
}

constexpr SjisView kMixed{"\x8D\xA1\x93\xFA\x82\xCD OK\x81\x49"};  // 今日は OK！
constexpr SjisView kContinueMark{"\x81\xA5"};

struct FontCase {
    const char* what;
    Font font;
};
const std::vector<FontCase>& font_cases() {
    static const std::vector<FontCase> cases{
        {"message font", message_font()},
        {"place label font", place_label_font()},
        {"form font", form_font()},
    };
    return cases;
}

TEST(DrawText, InkOnlyInsideTheTextCellAndInTheFontColour) {
    for (const FontCase& c : font_cases()) {
        for (const std::uint32_t* brush : {static_cast<const std::uint32_t*>(nullptr), &kPaper}) {
            Surface s = paper(300, 60);
            const std::uint32_t cell_colour = 0x00FF00;
            draw_text(s, 12, 7, kMixed, c.font, brush ? &cell_colour : nullptr);
            const Rect cell = Rect::of_size(12, 7, text_width(kMixed, c.font), text_height(c.font));
            int ink = 0;
            for (int y = 0; y < s.height(); ++y) {
                for (int x = 0; x < s.width(); ++x) {
                    const std::uint32_t p = s.pixel(x, y);
                    if (!cell.contains(x, y)) {
                        ASSERT_EQ(p, kPaper) << c.what << " at " << x << "," << y;
                    } else if (p == c.font.color) {
                        ++ink;
                    } else {
                        // A solid brush fills the whole cell; a clear one leaves it.
                        ASSERT_EQ(p, brush ? cell_colour : kPaper) << c.what << " at " << x << "," << y;
                    }
                }
            }
            EXPECT_GT(ink, 20) << c.what;
        }
    }
}

TEST(DrawText, DrawingTwiceAtThePlaceLeavesThePixelsOfOneDrawing) {
    for (const FontCase& c : font_cases()) {
        for (const std::uint32_t* brush : {static_cast<const std::uint32_t*>(nullptr), &kPaper}) {
            Surface once = paper(300, 40);
            draw_text(once, 3, 2, kMixed, c.font, brush);
            Surface twice = once;
            draw_text(twice, 3, 2, kMixed, c.font, brush);
            EXPECT_TRUE(same_pixels(once, twice)) << c.what;
        }
    }
}

TEST(DrawText, ClippedAtEveryEdgeOfTheSurfaceLikeTheSameTextOnALargerOne) {
    const Font f = place_label_font();
    const int w = text_width(kMixed, f);
    const int h = text_height(f);
    Surface big = paper(w + 80, h + 80);
    draw_text(big, 40, 40, kMixed, f, &kPaper);
    // A small surface seen as a window onto the big one at (ox, oy).
    struct Window {
        int ox, oy, w, h;
    };
    const Window windows[] = {
        {50, 45, 40, 10},                   // inside the text
        {0, 0, 60, 60},                     // text runs out right and bottom
        {40 + w - 20, 40 + h - 9, 40, 40},  // text starts left of and above it
        {30, 45, w + 20, 6},                // a strip across the middle of the line
        {40 + w + 1, 0, 10, 10},            // beside the text: nothing
    };
    for (const Window& win : windows) {
        Surface small = paper(win.w, win.h);
        draw_text(small, 40 - win.ox, 40 - win.oy, kMixed, f, &kPaper);
        for (int y = 0; y < win.h; ++y) {
            for (int x = 0; x < win.w; ++x) {
                ASSERT_EQ(small.pixel(x, y), big.pixel(x + win.ox, y + win.oy)) << win.ox << "," << win.oy;
            }
        }
    }
    Surface s = paper(20, 20);
    draw_text(s, -5000, 3, kMixed, f, &kPaper);
    draw_text(s, 2147483600, 3, kMixed, f, &kPaper);
    draw_text(s, 3, -2147483600, kMixed, f, &kPaper);
    draw_text(s, 3, 5000, kMixed, f, &kPaper);
    Surface none;
    draw_text(none, 0, 0, kMixed, f, &kPaper);  // an empty surface takes nothing
    EXPECT_TRUE(same_pixels(s, paper(20, 20)));
}

TEST(DrawText, ClippedToTheGivenRectangle) {
    const Font f = message_font();
    Surface clipped = paper(200, 30);
    const Rect clip{10, 4, 30, 12};
    draw_text_clipped(clipped, 4, 2, kMixed, f, clip, &kPaper);
    Surface full = paper(200, 30);
    draw_text(full, 4, 2, kMixed, f, &kPaper);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 200; ++x) {
            ASSERT_EQ(clipped.pixel(x, y), clip.contains(x, y) ? full.pixel(x, y) : kPaper) << x << "," << y;
        }
    }
}

TEST(DrawText, MessageFontIsACrispFixedPitchJapaneseFont) {
    const Font bold = message_font();
    Font plain = bold;
    plain.bold = false;
    // Unifont drawn on its own 16-pixel grid.
    EXPECT_EQ(text_height(bold), 16);
    EXPECT_EQ(text_width(SjisView("A"), plain), 8);
    EXPECT_EQ(text_width(SjisView("\x8E\xC0"), plain), 16);  // 実
    EXPECT_EQ(text_width(SjisView("AB\x8E\xC0\x8C\xB1"), plain), 48);
    // Every glyph of a Japanese line has ink, also the continue mark.
    for (const std::string ch : {"\x8E\xC0", "\x82\xA0", "\x83\x41", "\xB1", "\x81\xA5", "\x81\x60"}) {
        Surface s = paper(40, 20);
        draw_text(s, 0, 0, SjisView(ch), bold);
        int ink = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) ink += s.pixel(x, y) == 0xFFFFFF;
        }
        EXPECT_GT(ink, 4) << testing::PrintToString(ch);
    }
}

TEST(DrawText, BoldIsHeavierThanPlain) {
    Font bold = message_font();
    Font plain = bold;
    plain.bold = false;
    auto ink = [](const Font& f) {
        Surface s = paper(100, 20);
        draw_text(s, 0, 0, SjisView("\x8E\xC0\x8C\xB1"), f);
        int n = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 100; ++x) n += s.pixel(x, y) == 0xFFFFFF;
        }
        return n;
    };
    EXPECT_GT(ink(bold), ink(plain) + 10);
}

TEST(DrawText, WidthsGrowWithTheTextAndALoneLeadByteIsNotDrawn) {
    for (const FontCase& c : font_cases()) {
        EXPECT_EQ(text_width(SjisView(""), c.font), 0) << c.what;
        int last = 0;
        for (std::size_t n = 2; n <= kMixed.size(); n += 2) {
            const int w = text_width(kMixed.substr(0, n), c.font);
            EXPECT_GT(w, last) << c.what << " " << n;
            last = w;
        }
        // A double-byte character cut in half counts and draws as nothing.
        const platform::Sjis cut = platform::Sjis(kContinueMark) + SjisView("\x82");
        EXPECT_EQ(text_width(cut, c.font), text_width(kContinueMark, c.font)) << c.what;
        Surface a = paper(60, 30);
        Surface b = paper(60, 30);
        draw_text(a, 1, 1, cut, c.font, &kPaper);
        draw_text(b, 1, 1, kContinueMark, c.font, &kPaper);
        EXPECT_TRUE(same_pixels(a, b)) << c.what;
    }
    Surface s = paper(10, 10);
    const std::uint32_t black = 0;
    draw_text(s, 0, 0, SjisView("\x82"), message_font(), &black);  // nothing at all, not even the cell
    EXPECT_TRUE(same_pixels(s, paper(10, 10)));
}

TEST(FontLookup, AFamilyFontconfigDoesNotHaveIsNotFound) {
    // fontconfig answers every question with some font; only the family
    // asked for counts.
    EXPECT_EQ(platform::find_font_file("Quorvale No Such Family"), "");
    EXPECT_NE(platform::find_font_file("IPAPGothic"), "");
    EXPECT_NE(platform::find_font_file("unifont"), "");
}

TEST(FontLookup, AKnownFileIsTheOneFontconfigFinds) {
    // Where Debian puts a family must be where fontconfig finds it, or the
    // game would draw with another file than the one the player installed.
    for (const char* family : {"Unifont-JP", "Unifont", "IPAPGothic"}) {
        const std::string known = platform::known_font_file(family);
        if (known.empty()) continue;  // installed elsewhere: fontconfig alone finds it
        EXPECT_EQ(known, platform::find_font_file(family)) << family;
    }
    EXPECT_EQ(platform::known_font_file("Quorvale No Such Family"), "");
}

}  // namespace
