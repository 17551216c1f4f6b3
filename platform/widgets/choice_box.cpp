/*
 * Lays out, hit-tests and paints a vertical menu. set_choices measures the captions and fixes the
 * box in client coordinates; choice_rect derives each row from that box, and both choice_at and
 * paint go through it, so a click lands on the row as drawn.
 */
#include "platform/widgets/choice_box.hpp"

#include <algorithm>

#include "platform/widgets/controls_paint.hpp"

namespace platform {
namespace {

constexpr int kRowHeight = 40;
constexpr int kPadding = 12;
constexpr int kMinWidth = 220;
constexpr std::uint32_t kBoxColor = 0x101828;
constexpr std::uint32_t kRim = 0xC8C8D8;
constexpr std::uint32_t kTextColor = 0xFFFFFF;

}  // namespace

void ChoiceBox::set_choices(std::vector<Sjis> choices, int centre_x, int centre_y) {
    choices_ = std::move(choices);
    highlighted_ = 0;
    font_.height_px = 24;
    font_.bold = true;
    font_.color = kTextColor;
    int widest = 0;
    for (const Sjis& c : choices_) widest = std::max(widest, text_width(c, font_));
    // Two paddings inset the row from the box, two more keep the widest caption off the row's
    // ends.
    const int w = std::max(kMinWidth, widest + 4 * kPadding);
    const int h = static_cast<int>(choices_.size()) * kRowHeight + 2 * kPadding;
    box_ = Rect::of_size(centre_x - w / 2, centre_y - h / 2, w, h);
}

Rect ChoiceBox::choice_rect(int index) const {
    return Rect::of_size(box_.left + kPadding, box_.top + kPadding + index * kRowHeight, box_.width() - 2 * kPadding,
                         kRowHeight);
}

int ChoiceBox::choice_at(int x, int y) const {
    for (int i = 0; i < static_cast<int>(choices_.size()); ++i)
        if (choice_rect(i).contains(x, y)) return i;
    return -1;
}

void ChoiceBox::move_highlight(int step) {
    const int n = static_cast<int>(choices_.size());
    if (n == 0) return;
    // Adding n again handles C++'s negative remainders: with 3 choices, -1 from 0 gives -1 % 3 =
    // -1, then 2.
    highlighted_ = ((highlighted_ + step) % n + n) % n;
}

void ChoiceBox::set_highlighted(int index) {
    // An index out of range leaves the highlight where it was.
    if (index >= 0 && index < static_cast<int>(choices_.size())) highlighted_ = index;
}

void ChoiceBox::paint(Surface& target, int x, int y, const Rect& clip) const {
    const Rect box = box_.offset(x, y);
    // The box stays whole for the rim, so a partial repaint does not draw a rim along the clip's
    // edge.
    const Rect area = box.intersect(clip);
    if (area.empty()) return;
    fill_rect(target, area, kBoxColor);
    frame_3d(target, box, area, kRim, kRim, 2);
    for (int i = 0; i < static_cast<int>(choices_.size()); ++i) {
        const Rect row = choice_rect(i).offset(x, y);
        if (i == highlighted_) fill_rect(target, row.intersect(area), highlight_);
        draw_centred_caption(target, row, area, choices_[static_cast<std::size_t>(i)], font_);
    }
}

}  // namespace platform
