/*
 * Lays out an error box once and draws it from the stored result. The constructor wraps the
 * message, derives the box's height from the number of lines and fixes the box and the OK button
 * in client coordinates; painting shifts both by the given origin. Both work out the line height
 * and use the same spacing constants, so a change to either layout must be matched in the other.
 */
#include "platform/widgets/error_dialog.hpp"

#include <algorithm>

#include "platform/text/text_wrap.hpp"
#include "platform/widgets/controls_paint.hpp"

namespace platform {
namespace {

constexpr int kBoxWidth = 460;
constexpr int kTitleHeight = 26;
constexpr int kPadding = 16;
constexpr int kSignSize = 40;
constexpr int kLineGap = 4;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 30;
constexpr std::uint32_t kFace = 0xF0F0F0;
constexpr std::uint32_t kTitleBar = 0x1F3A70;
constexpr std::uint32_t kSignRed = 0xD42020;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kText = 0x000000;
constexpr std::uint32_t kFocusRing = 0x3070D0;

// A filled disc with a white cross: the error sign.
void draw_error_sign(Surface& target, int left, int top, const Rect& clip) {
    const int r = kSignSize / 2;
    const int cx = left + r, cy = top + r;
    const Rect area = Rect::of_size(left, top, kSignSize, kSignSize).intersect(clip).intersect(target.rect());
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint32_t* row = target.scanline(y);
        for (int x = area.left; x < area.right; ++x) {
            // Twice the distance from the disc's centre to the pixel's centre. The disc's centre
            // lies between pixels, and doubling keeps the halves whole: x = cx - 1 gives -1, x =
            // cx gives 1. Hence 4 * r * r in the test.
            const int dx = 2 * (x - cx) + 1, dy = 2 * (y - cy) + 1;
            if (dx * dx + dy * dy > 4 * r * r) continue;
            // The cross: within two pixels of either diagonal, inside the
            // middle of the disc.
            const int along = std::abs(dx) + std::abs(dy);
            // On a diagonal 19 + 19 = 38 is within 2 * r = 40 but 21 + 21 = 42 is not, which ends
            // the arms well short of the disc's edge.
            const bool cross = (std::abs(dx - dy) <= 5 || std::abs(dx + dy) <= 5) && along <= 2 * r;
            row[x] = cross ? kWhite : kSignRed;
        }
    }
}

}  // namespace

ErrorDialog::ErrorDialog(const std::string& title, const std::string& message, int client_width, int client_height)
    : Control("ErrorDialog"), title_(to_sjis(title)), message_(message) {
    set_bounds(0, 0, client_width, client_height);
    text_font_.height_px = 16;
    title_font_.height_px = 16;
    title_font_.bold = true;
    title_font_.color = kWhite;
    const int text_width_px = kBoxWidth - 3 * kPadding - kSignSize;
    // Long enough messages are cut, so the box always fits the window; only
    // the lines that show are made.
    const int line_height = text_height(text_font_) + kLineGap;
    // The box takes three paddings; the fourth leaves a margin above and below it. A height of 600
    // leaves 600 - 26 - 30 - 64 = 480 pixels for text.
    const int room = client_height - kTitleHeight - kButtonHeight - 4 * kPadding;
    // At least one line even when the room is negative, which the cast would turn into a huge
    // count.
    const std::size_t max_lines = static_cast<std::size_t>(std::max(1, room / line_height));
    lines_ = wrap_text(to_sjis(message), text_font_, text_width_px, max_lines);
    // A short message still leaves room for the whole sign.
    const int text_height_px = std::max(kSignSize, static_cast<int>(lines_.size()) * line_height);
    const int h = kTitleHeight + 3 * kPadding + text_height_px + kButtonHeight;
    box_ = Rect::of_size((client_width - kBoxWidth) / 2, (client_height - h) / 2, kBoxWidth, h);
    ok_ = Rect::of_size(box_.right - kPadding - kButtonWidth, box_.bottom - kPadding - kButtonHeight, kButtonWidth,
                        kButtonHeight);
}

void ErrorDialog::paint(Surface& target, int x, int y, const Rect& clip) const {
    const Rect box = box_.offset(x, y);
    const Rect area = box.intersect(clip);
    if (area.empty()) return;
    fill_rect(target, area, kFace);
    Rect inside = frame_3d(target, box, area, 0xFFFFFF, 0x404040, 1);
    inside = frame_3d(target, inside, area, 0xE3E3E3, 0xA0A0A0, 1);
    const Rect bar{inside.left, inside.top, inside.right, inside.top + kTitleHeight};
    fill_rect(target, bar.intersect(area), kTitleBar);
    draw_text_clipped(target, bar.left + 8, bar.top + (kTitleHeight - text_height(title_font_)) / 2, title_,
                      title_font_, bar.intersect(area));

    // The two frame rings push the bar, and so the body, down by 2 pixels that the box's height
    // does not count: the gap above the button is 14, not 16.
    const int body_top = bar.bottom + kPadding;
    draw_error_sign(target, box.left + kPadding, body_top, area);
    const int text_left = box.left + 2 * kPadding + kSignSize;
    const int line_height = text_height(text_font_) + kLineGap;
    Font font = text_font_;
    font.color = kText;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        draw_text_clipped(target, text_left, body_top + static_cast<int>(i) * line_height, lines_[i], font,
                          Rect{text_left, body_top, box.right - kPadding, box.bottom}.intersect(area));

    const Rect ok = ok_.offset(x, y);
    fill_rect(target, ok.intersect(area), kFace);
    // The hover ring grows inwards, so the button's outline stays equal to the rectangle in ok_.
    Rect face = frame_3d(target, ok, area, kFocusRing, kFocusRing, ok_hovered_ ? 2 : 1);
    face = frame_3d(target, face, area, 0xFFFFFF, 0xA0A0A0, 1);
    draw_centred_caption(target, face, area, ascii_sjis("OK"), font);
}

}  // namespace platform
