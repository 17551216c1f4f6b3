// Text drawn in a box keeps all its ink: every printable ASCII character,
// and the interface's own texts, in each widget's font and box, show every
// pixel their glyphs have (the underscore and what reaches below the line
// included), so that "m_hero2.bmp" never reads "m hero2.bmp".
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/pictures/surface.hpp"
#include "platform/text/text.hpp"
#include "platform/widgets/choice_box.hpp"
#include "platform/widgets/confirm_box.hpp"
#include "platform/widgets/error_dialog.hpp"
#include "platform/widgets/settings_list.hpp"
#include "platform/widgets/slot_grid.hpp"
#include "platform/widgets/text_page.hpp"

namespace {

using platform::Font;
using platform::Sjis;
using platform::Surface;

Font font(int height, bool bold) {
    Font f;
    f.height_px = height;
    f.bold = bold;
    return f;
}

// The pixels a text's glyphs ink, drawn freely on a large surface.
int ink_of(const std::string& utf8, const Font& f) {
    Surface s(400, 200);
    s.fill(0xFFFFFF);
    Font black = f;
    black.color = 0x000000;
    platform::draw_text(s, 100, 60, platform::to_sjis(utf8), black);
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) n += s.pixel(x, y) == 0x000000;
    return n;
}

std::vector<std::string> printable_ascii() {
    std::vector<std::string> out;
    for (char c = '!'; c <= '~'; ++c) out.emplace_back(1, c);
    return out;
}

// A widget showing `text` in one of its places, in `font`.
struct Widget {
    const char* name;
    Font font;
    std::uint32_t ink;  // the text's colour there
    std::function<void(Surface&, const std::string&)> paint;
};

Surface painted(const Widget& w, const std::string& text) {
    Surface s(800, 600);
    s.fill(0x336699);
    w.paint(s, text);
    return s;
}

// The pixels of the text's colour that `with` has and `without` has not: the
// text's ink, whatever else its length moves (a box that grows).
int ink_added(const Surface& with, const Surface& without, std::uint32_t ink) {
    int n = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            n += (with.pixel(x, y) & 0xFFFFFF) == ink && with.pixel(x, y) != without.pixel(x, y);
    return n;
}

std::vector<Widget> widgets() {
    const auto sjis = [](const std::string& utf8) { return platform::to_sjis(utf8); };
    return {
        {"the error dialog", font(16, false), 0x000000,
         [](Surface& s, const std::string& text) {
             platform::ErrorDialog d("Quorvale", text, 800, 600);
             d.paint(s, 0, 0, s.rect());
         }},
        {"a menu", font(24, true), 0xFFFFFF,
         [sjis](Surface& s, const std::string& text) {
             platform::ChoiceBox m("Menu", 0xFF0000);
             // A first choice wider than every text: the box keeps its size.
             m.set_choices({sjis("はいはいはいはいはいはいはいはいはいはいはいはいはいはいはい"), sjis(text)}, 400,
                           300);
             m.paint(s, 0, 0, s.rect());
         }},
        {"a confirmation", font(20, true), 0xFFFFFF,
         [sjis](Surface& s, const std::string& text) {
             platform::ConfirmBox c("Confirm");
             c.set_question(sjis(text), {sjis("いいえ"), sjis("はい")}, 0, 800, 600);
             c.paint(s, 0, 0, s.rect());
         }},
        {"the settings", font(18, true), 0xFFFFFF,
         [sjis](Surface& s, const std::string& text) {
             platform::SettingsList l("Settings");
             l.set_rows(sjis("設定"), sjis(""), {{sjis(text), sjis("")}}, 800, 600);
             l.paint(s, 0, 0, s.rect());
         }},
        {"the help", font(16, false), 0xFFFFFF,
         [sjis](Surface& s, const std::string& text) {
             platform::TextPage p("Help");
             Font white = font(16, false);
             white.color = 0xFFFFFF;
             p.set_page(platform::Rect{40, 30, 760, 570}, sjis("操作"), {sjis(text)}, white);
             p.paint(s, 0, 0, s.rect());
         }},
        {"a slot", font(12, false), 0xFFFFFF,
         [sjis](Surface& s, const std::string& text) {
             platform::SlotGrid g("Slots");
             platform::SlotCell cell;
             cell.filled = true;
             cell.lines = {sjis(text)};
             g.set_cells(sjis("ロード"), sjis(""), {cell}, 800, 600);
             g.paint(s, 0, 0, s.rect());
         }},
    };
}

}  // namespace

// Each character alone, and a file name with an underscore: what the text
// adds to the widget is its whole ink in the widget's font.
TEST(GlyphInk, EveryCharacterKeepsItsInkInEveryWidget) {
    std::vector<std::string> texts = printable_ascii();
    for (const char* t :
         {"m_hero2.bmp", "SPEECHD_ADDRESS", "gjpqy_", "クイックセーブしました", "スキップ・オート・読み上げ"})
        texts.emplace_back(t);
    for (const Widget& w : widgets()) {
        SCOPED_TRACE(w.name);
        for (const std::string& text : texts) {
            const int ink = ink_of(text, w.font);
            ASSERT_GT(ink, 0) << text;
            const Surface with = painted(w, text);
            const Surface without = painted(w, " ");
            EXPECT_EQ(ink_added(with, without, w.ink), ink) << "\"" << text << "\"";
        }
    }
}
