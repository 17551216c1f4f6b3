/*
 * Draws a titled box of wrapped text with a scroll bar, and keeps which row is at the top. Setting
 * a page only stores its lines and asks for the end. The first call that needs rows wraps them and
 * settles the top row, so const methods change the mutable state too.
 */
#include "platform/widgets/text_page.hpp"

#include <algorithm>

#include "platform/text/text_wrap.hpp"
#include "platform/widgets/controls_paint.hpp"

namespace platform {
namespace {

constexpr int kPadding = 16;
constexpr int kRowGap = 6;
constexpr int kTitleHeight = 34;
constexpr std::uint32_t kBoxColor = 0x0C1220;
constexpr std::uint32_t kRim = 0xC8C8D8;
constexpr std::uint32_t kTitleColor = 0xFFD870;
constexpr std::uint32_t kBarColor = 0x606878;

}  // namespace

void TextPage::set_page(const Rect& box, Sjis title, const std::vector<Sjis>& lines, const Font& font) {
    box_ = box;
    title_ = std::move(title);
    font_ = font;
    title_font_ = font;
    title_font_.color = kTitleColor;
    rows_.clear();
    lines_ = lines;
    wrapped_ = false;
    scroll_to_end();
}

// The flag is set before the work because last_first() comes back here through rows(); set later,
// the two would call each other without end.
void TextPage::wrap() const {
    if (wrapped_) return;
    wrapped_ = true;
    // One padding on the left and two on the right, matching text_area in paint(); the bar stands
    // in the wider right margin.
    const int wrap_width = box_.width() - 3 * kPadding;
    for (const Sjis& line : lines_)
        for (Sjis& row : wrap_text(line, font_, wrap_width)) rows_.push_back(std::move(row));
    lines_ = {};
    if (end_asked_) first_ = last_first();
    end_asked_ = false;
}

int TextPage::rows() const {
    wrap();
    return static_cast<int>(rows_.size());
}

int TextPage::first_row() const {
    wrap();
    return first_;
}

int TextPage::rows_shown() const {
    const int room = box_.height() - kTitleHeight - 2 * kPadding;
    // At least one row, however low the box. A height of 400 with text 20 high gives 334 / 26 =
    // 12.
    return std::max(1, room / (text_height(font_) + kRowGap));
}

int TextPage::last_first() const { return std::max(0, rows() - rows_shown()); }

bool TextPage::scroll(int delta) {
    wrap();
    // Only a downward move from the last position gives false; an upward move at the top still
    // gives true.
    if (delta > 0 && first_ >= last_first()) return false;
    first_ = std::clamp(first_ + delta, 0, last_first());
    return true;
}

void TextPage::scroll_to_end() {
    if (!wrapped_) {
        end_asked_ = true;
        return;
    }
    first_ = last_first();
}

void TextPage::paint(Surface& target, int x, int y, const Rect& clip) const {
    const Rect box = box_.offset(x, y);
    const Rect area = box.intersect(clip);
    if (area.empty()) return;
    fill_rect(target, area, kBoxColor);
    frame_3d(target, box, area, kRim, kRim, 2);
    draw_text_clipped(target, box.left + kPadding, box.top + kPadding / 2 + 4, title_, title_font_, area);
    const Rect text_area{box.left + kPadding, box.top + kTitleHeight + kPadding, box.right - 2 * kPadding,
                         box.bottom - kPadding};
    // Must come before first_ is read below, since wrapping may move it to the end.
    wrap();
    const int row_height = text_height(font_) + kRowGap;
    const int shown = rows_shown();
    for (int i = 0; i < shown && first_ + i < rows(); ++i)
        draw_text_clipped(target, text_area.left, text_area.top + i * row_height,
                          rows_[static_cast<std::size_t>(first_ + i)], font_, text_area.intersect(area));
    // Where the page lies in the whole: a bar along the right edge.
    if (rows() > shown) {
        const int track = text_area.height();
        const int bar = std::max(12, track * shown / rows());
        // With a track of 300 and 10 of 40 rows shown, the bar is 75 high; at first_ = 30 it
        // starts 225 down and ends flush with the track.
        const int bar_top = text_area.top + (track - bar) * first_ / std::max(1, last_first());
        fill_rect(target, Rect{box.right - kPadding - 4, bar_top, box.right - kPadding, bar_top + bar}.intersect(area),
                  kBarColor);
    }
}

}  // namespace platform
