// The save places' screen: cells of a picture and three lines each, laid out
// to fill the client area below a title band.
#include "platform/widgets/slot_grid.hpp"

#include <algorithm>

#include "platform/pictures/thumbnail.hpp"
#include "platform/text/text.hpp"
#include "platform/widgets/controls_paint.hpp"

namespace platform {
namespace {

constexpr int kMargin = 12;
constexpr int kGap = 6;
constexpr int kTitleBand = 44;
constexpr int kPad = 4;
constexpr int kLineHeight = 14;
constexpr int kMaxCellHeight = 180;
constexpr std::uint32_t kCellColor = 0x101828;
constexpr std::uint32_t kEmptyColor = 0x2A3040;
constexpr std::uint32_t kRim = 0x606878;
constexpr std::uint32_t kHighlight = 0xFF0000;  // the red of the place menu
constexpr std::uint32_t kTextColor = 0xFFFFFF;
constexpr std::uint32_t kDimText = 0xA0A8B8;

Font text_font(int height, bool bold, std::uint32_t color) {
    Font f;
    f.height_px = height;
    f.bold = bold;
    f.color = color;
    return f;
}

}  // namespace

// All sizes of the grid are worked out here, so cell_rect and paint depend on this call, and a new
// client size or number of cells needs another one.
void SlotGrid::set_cells(Sjis title, Sjis hint, std::vector<SlotCell> cells, int client_width, int client_height) {
    title_ = std::move(title);
    hint_ = std::move(hint);
    cells_ = std::move(cells);
    client_w_ = client_width;
    client_h_ = client_height;
    // Rounded up, so 10 cells take (10 + 3) / 4 = 3 rows. An empty grid counts as one row, which
    // keeps the division by rows below valid.
    const int rows = std::max(1, (static_cast<int>(cells_.size()) + kColumns - 1) / kColumns);
    cell_w_ = (client_width - 2 * kMargin - (kColumns - 1) * kGap) / kColumns;
    // In a client area of 800 x 600 three rows give (600 - 44 - 12 - 12) / 3 = 177, and the
    // columns are 189 wide.
    cell_h_ = std::min(kMaxCellHeight, (client_height - kTitleBand - kMargin - (rows - 1) * kGap) / rows);
    // The picture keeps the window's 4:3 shape in what the lines leave.
    picture_h_ = std::max(0, cell_h_ - 3 * kPad - kLines * kLineHeight);
    // The width is cut to a multiple of 4 so that three quarters of it is a whole height. Cells
    // 104 high leave 50 for the picture: 66 becomes 64, and the height 48.
    picture_w_ = std::min(cell_w_ - 2 * kPad, picture_h_ * 4 / 3) / 4 * 4;
    picture_h_ = picture_w_ * 3 / 4;
    if (highlighted_ >= static_cast<int>(cells_.size())) highlighted_ = 0;
}

void SlotGrid::set_highlighted(int index) {
    if (index >= 0 && index < static_cast<int>(cells_.size())) highlighted_ = index;
}

// A move by rows takes the place of one by columns when both are given.
void SlotGrid::move_highlight(int columns, int rows) {
    const int n = static_cast<int>(cells_.size());
    if (n == 0) return;
    // Left and right run through the cells in reading order; up and down stay
    // in the column where it has a cell.
    int next = ((highlighted_ + columns) % n + n) % n;
    if (rows != 0) {
        const int step = rows * kColumns;
        next = highlighted_ + step;
        const int col = highlighted_ % kColumns;
        const int last_row = (n - 1) / kColumns;
        // Past the top the move lands in the last row, past the end in the first. A short last row
        // may lack the column, and then the row above it is taken: with 10 cells, up from 3 gives
        // 8 + 3 = 11, then 7.
        if (next < 0 || next >= n) {
            const int row = next < 0 ? last_row : 0;
            next = row * kColumns + col;
            if (next >= n) next -= kColumns;
        }
    }
    highlighted_ = std::clamp(next, 0, n - 1);
}

// In client coordinates and for any index, checked or not. With cells of 189 x 177, index 5 is
// column 1 of row 1, at (207, 227).
Rect SlotGrid::cell_rect(int index) const {
    const int col = index % kColumns;
    const int row = index / kColumns;
    return Rect::of_size(kMargin + col * (cell_w_ + kGap), kTitleBand + row * (cell_h_ + kGap), cell_w_, cell_h_);
}

// The gaps between cells belong to none of them and give -1.
int SlotGrid::cell_at(int x, int y) const {
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i)
        if (cell_rect(i).contains(x, y)) return i;
    return -1;
}

void SlotGrid::paint(Surface& target, int x, int y, const Rect& clip) const {
    const Rect whole = Rect::of_size(x, y, client_w_, client_h_).intersect(clip);
    if (whole.empty()) return;
    // Works on what the target already holds, so the picture beneath has to be painted anew before
    // each paint, or it grows darker every time.
    dim_rect(target, whole);
    const Font title_font = text_font(20, true, kTextColor);
    const Font hint_font = text_font(14, false, kDimText);
    const Rect band = Rect::of_size(x + kMargin, y, client_w_ - 2 * kMargin, kTitleBand);
    draw_text_clipped(target, band.left, band.top + (kTitleBand - text_height(title_font)) / 2, title_, title_font,
                      band.intersect(whole));
    // Set against the right end of the band by its measured width, opposite the title.
    draw_text_clipped(target, band.right - text_width(hint_, hint_font),
                      band.top + (kTitleBand - text_height(hint_font)) / 2, hint_, hint_font, band.intersect(whole));

    const Font line_font = text_font(12, false, kTextColor);
    const Font label_font = text_font(12, true, kTextColor);
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
        const SlotCell& cell = cells_[static_cast<std::size_t>(i)];
        const Rect box = cell_rect(i).offset(x, y);
        const Rect area = box.intersect(whole);
        // Skipping cells outside the clip also saves scaling their pictures.
        if (area.empty()) continue;
        fill_rect(target, area, cell.filled ? kCellColor : kEmptyColor);
        // The highlight's three rings stay within the padding of 4, so they do not reach the
        // picture.
        frame_3d(target, box, area, i == highlighted_ ? kHighlight : kRim, i == highlighted_ ? kHighlight : kRim,
                 i == highlighted_ ? 3 : 1);
        const Rect picture =
            Rect::of_size(box.left + (box.width() - picture_w_) / 2, box.top + kPad, picture_w_, picture_h_);
        if (cell.filled && !cell.picture.empty()) {
            // A picture of another size is scaled again on every paint, which is why the owner
            // does better to supply it at picture_width() by picture_height().
            const bool fits = cell.picture.width() == picture_w_ && cell.picture.height() == picture_h_;
            const Surface scaled = fits ? Surface() : thumbnail(cell.picture, picture_w_, picture_h_);
            const Rect shown = picture.intersect(area);
            // The source rectangle is the visible part moved back to the picture's own origin: a
            // picture at 24 clipped from 100 is read from column 76.
            target.copy_from(shown.left, shown.top, shown.offset(-picture.left, -picture.top),
                             fits ? cell.picture : scaled, false);
        } else {
            // Stands out as a panel only in a cell that is not filled; a filled one has this same
            // colour as its ground.
            fill_rect(target, picture.intersect(area), kCellColor);
        }
        const Rect text_area{box.left + kPad, picture.bottom + kPad, box.right - kPad, box.bottom - kPad};
        // The text is laid out in its area, and its ink kept up to the rim:
        // a glyph that reaches left of its pen or below its line shows whole.
        const Rect ink{box.left + 3, picture.bottom, box.right - 3, box.bottom - 3};
        int line_y = text_area.top;
        const int label_w = text_width(cell.label, label_font);
        draw_text_clipped(target, text_area.left, line_y, cell.label, label_font, ink.intersect(area));
        // Lines beyond kLines are dropped, as the cell's height reserves room for just that many.
        for (std::size_t k = 0; k < cell.lines.size() && k < kLines; ++k) {
            // The first line follows the label on its line.
            const int from = k == 0 ? text_area.left + label_w + (label_w > 0 ? 6 : 0) : text_area.left;
            draw_text_clipped(target, from, line_y, cell.lines[k], line_font, ink.intersect(area));
            line_y += kLineHeight;
        }
    }
}

}  // namespace platform
