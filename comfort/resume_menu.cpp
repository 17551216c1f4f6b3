#include "comfort/resume_menu.hpp"

#include <algorithm>

#include "platform/text/text.hpp"

namespace comfort {

namespace {

constexpr std::uint32_t kCardText = 0xF0F0F0;
constexpr std::uint32_t kFrame = 0x808080;
constexpr int kScale = 1;  // the saved step's small picture, as the load screen shows it

platform::Font card_font(int height, bool bold) {
    platform::Font f;
    f.height_px = height;
    f.bold = bold;
    f.color = kCardText;
    return f;
}

void centred(platform::Surface& target, int centre_x, int top, const platform::Sjis& text, const platform::Font& font,
             const platform::Rect& clip) {
    if (text.empty()) return;
    platform::draw_text_clipped(target, centre_x - platform::text_width(text, font) / 2, top, text, font, clip);
}

}  // namespace

void ResumeMenu::paint(platform::Surface& target, int x, int y, const platform::Rect& clip) const {
    if (has_card()) {
        const int centre = x + width / 2;
        int at = y + 36;
        const platform::Font title_font = card_font(24, true);
        if (!card_.title.empty()) {
            centred(target, centre, at, card_.title, title_font, clip);
            at += platform::text_height(title_font) + 12;
        }
        const platform::Surface& p = card_.picture;
        if (!p.empty()) {
            const int w = p.width() * kScale, h = p.height() * kScale;
            const platform::Rect frame = platform::Rect::of_size(centre - w / 2 - 1, at, w + 2, h + 2);
            const platform::Rect area = frame.intersect(clip).intersect(target.rect());
            for (int ty = area.top; ty < area.bottom; ++ty)
                for (int tx = area.left; tx < area.right; ++tx) {
                    const int px = (tx - frame.left - 1) / kScale, py = (ty - frame.top - 1) / kScale;
                    const bool edge =
                        tx == frame.left || ty == frame.top || tx == frame.right - 1 || ty == frame.bottom - 1;
                    target.set_pixel(
                        tx, ty,
                        edge ? kFrame : p.pixel(std::clamp(px, 0, p.width() - 1), std::clamp(py, 0, p.height() - 1)));
                }
            at += h + 10;
        }
        const platform::Font line_font = card_font(16, false);
        centred(target, centre, at, card_.place, line_font, clip);
        at += platform::text_height(line_font) + 2;
        centred(target, centre, at, card_.time, line_font, clip);
    }
    ChoiceBox::paint(target, x, y, clip);
}

}  // namespace comfort
