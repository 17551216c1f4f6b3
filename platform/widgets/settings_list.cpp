// The settings screen's list: a box of rows, the name on the left and
// "← value →" on the right, where a click on an arrow changes the value.
#include "platform/widgets/settings_list.hpp"

#include <algorithm>

#include "platform/text/text.hpp"
#include "platform/widgets/controls_paint.hpp"

namespace platform {
namespace {

constexpr int kBoxWidth = 560;
constexpr int kRowHeight = 38;
constexpr int kPadding = 16;
constexpr int kTitleHeight = 44;
constexpr int kHintHeight = 30;
constexpr int kArrowWidth = 28;
constexpr int kValueWidth = 200;
constexpr std::uint32_t kBoxColor = 0x101828;
constexpr std::uint32_t kRim = 0xC8C8D8;
constexpr std::uint32_t kHighlight = 0xFF0000;  // the red of the place menu
constexpr std::uint32_t kTextColor = 0xFFFFFF;
constexpr std::uint32_t kDimText = 0xA0A8B8;
constexpr SjisView kLeftArrow{"\x81\xA9"};   // "←"
constexpr SjisView kRightArrow{"\x81\xA8"};  // "→"

Font font_of(int height, bool bold, std::uint32_t color) {
    Font f;
    f.height_px = height;
    f.bold = bold;
    f.color = color;
    return f;
}

}  // namespace

// Fixes the box for this number of rows, so it must run again when rows are added or removed, and
// before the first paint, which takes the client size from here.
void SettingsList::set_rows(Sjis title, Sjis hint, std::vector<SettingRow> rows, int client_width, int client_height) {
    title_ = std::move(title);
    hint_ = std::move(hint);
    rows_ = std::move(rows);
    client_w_ = client_width;
    client_h_ = client_height;
    // Five rows need 44 + 190 + 30 + 32 = 296 pixels, which puts the box at (120, 152) in a client
    // area of 800 x 600.
    const int h = kTitleHeight + static_cast<int>(rows_.size()) * kRowHeight + kHintHeight + 2 * kPadding;
    box_ = Rect::of_size((client_width - kBoxWidth) / 2, (client_height - h) / 2, kBoxWidth, h);
    // With no rows at all the highlight still becomes 0, so it is a valid index only when the list
    // has rows.
    if (highlighted_ >= static_cast<int>(rows_.size())) highlighted_ = 0;
}

// An index outside the rows leaves the highlight where it was.
void SettingsList::set_highlighted(int index) {
    if (index >= 0 && index < static_cast<int>(rows_.size())) highlighted_ = index;
}

void SettingsList::move_highlight(int step) {
    const int n = static_cast<int>(rows_.size());
    if (n == 0) return;
    // The remainder of a negative number is negative, hence the second round: from row 0 of 5 a
    // step of -1 gives -1, then 4.
    highlighted_ = ((highlighted_ + step) % n + n) % n;
}

// In client coordinates, without a check of the index; paint adds its own origin.
Rect SettingsList::row_rect(int index) const {
    return Rect::of_size(box_.left + kPadding, box_.top + kPadding + kTitleHeight + index * kRowHeight,
                         box_.width() - 2 * kPadding, kRowHeight);
}

int SettingsList::row_at(int x, int y) const {
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if (row_rect(i).contains(x, y)) return i;
    return -1;
}

// The value field is the 200 pixels that end 8 before the row's right edge, with an arrow of 28 at
// each end and 144 between them for the value. Painting and arrow_at both use it, so a click lands
// on what is drawn.
Rect SettingsList::arrow_rect(int row, int side) const {
    const Rect r = row_rect(row);
    const int end = r.right - 8;
    const int start = end - kValueWidth;
    return side < 0 ? Rect{start, r.top, start + kArrowWidth, r.bottom} : Rect{end - kArrowWidth, r.top, end, r.bottom};
}

// A row without a value shows no arrows, so a point there gives 0, as does a row index out of
// range.
int SettingsList::arrow_at(int row, int x, int y) const {
    if (row < 0 || row >= static_cast<int>(rows_.size()) || rows_[static_cast<std::size_t>(row)].value.empty())
        return 0;
    if (arrow_rect(row, -1).contains(x, y)) return -1;
    if (arrow_rect(row, +1).contains(x, y)) return +1;
    return 0;
}

void SettingsList::paint(Surface& target, int x, int y, const Rect& clip) const {
    const Rect whole = Rect::of_size(x, y, client_w_, client_h_).intersect(clip);
    if (whole.empty()) return;
    // This darkens what the target already holds, so the picture beneath must be painted afresh
    // before each paint; dimming twice would leave a sixteenth of the brightness.
    dim_rect(target, whole);
    const Rect box = box_.offset(x, y);
    const Rect area = box.intersect(whole);
    if (area.empty()) return;
    fill_rect(target, area, kBoxColor);
    frame_3d(target, box, area, kRim, kRim, 2);
    const Font title_font = font_of(22, true, kTextColor);
    const Font row_font = font_of(18, true, kTextColor);
    const Font hint_font = font_of(14, false, kDimText);
    draw_centred_caption(target, Rect::of_size(box.left, box.top + kPadding, box.width(), kTitleHeight), area, title_,
                         title_font);
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const SettingRow& row = rows_[static_cast<std::size_t>(i)];
        const Rect r = row_rect(i).offset(x, y);
        // Filled before the texts, which are drawn over it.
        if (i == highlighted_) fill_rect(target, r.intersect(area), kHighlight);
        const int text_y = r.top + (r.height() - text_height(row_font)) / 2;
        draw_text_clipped(target, r.left + 10, text_y, row.name, row_font, r.intersect(area));
        if (row.value.empty()) continue;
        const Rect less = arrow_rect(i, -1).offset(x, y);
        const Rect more = arrow_rect(i, +1).offset(x, y);
        draw_centred_caption(target, less, area, kLeftArrow, row_font);
        draw_centred_caption(target, more, area, kRightArrow, row_font);
        // The value gets just the space between the arrows, so a long one is cut there and does
        // not run over them.
        draw_centred_caption(target, Rect{less.right, r.top, more.left, r.bottom}, area, row.value, row_font);
    }
    draw_centred_caption(target, Rect::of_size(box.left, box.bottom - kPadding - kHintHeight, box.width(), kHintHeight),
                         area, hint_, hint_font);
}

}  // namespace platform
