// The player menu's screens as drawn things: where a point lands, how the
// highlight moves round the ends, and what the paint puts where.
#include <gtest/gtest.h>

#include "platform/pictures/thumbnail.hpp"
#include "platform/widgets/confirm_box.hpp"
#include "platform/widgets/settings_list.hpp"
#include "platform/widgets/slot_grid.hpp"

using namespace platform;

namespace {

// The colour of a highlighted cell, row or answer; the paint tests below probe for it in all three
// widgets.
constexpr std::uint32_t kRed = 0xFF0000;

Surface picture_of(std::uint32_t color, int w = 800, int h = 600) {
    Surface s(w, h);
    s.fill(color);
    return s;
}

// Labels count from 1 while indexes count from 0, and only the first `filled` cells get a picture
// and lines. The picture's plain green is neither the highlight red nor a dimmed grey, so a single
// pixel proves that the picture was drawn.
std::vector<SlotCell> cells(int n, int filled) {
    std::vector<SlotCell> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        SlotCell& c = out[static_cast<std::size_t>(i)];
        c.label = Sjis(std::to_string(i + 1));
        c.filled = i < filled;
        if (c.filled) {
            c.picture = picture_of(0x00FF00);
            c.lines = {Sjis("place"), Sjis("line"), Sjis("2026-12-17 15:00")};
        }
    }
    return out;
}

}  // namespace

TEST(Thumbnail, EachPixelIsTheAverageOfWhatItStandsFor) {
    // Columns alternating black and white average to grey; a picture that
    // does not divide evenly still gives every pixel a value.
    Surface stripes(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) stripes.set_pixel(x, y, x % 2 ? 0xFFFFFF : 0x000000);
    const Surface t = thumbnail(stripes, 200, 150);
    ASSERT_EQ(t.width(), 200);
    ASSERT_EQ(t.height(), 150);
    // 800x600 into 200x150 gives each pixel a 4 by 4 block, 8 pixels black and 8 white. Their mean
    // is 127.5, so the expected 0x80 (128) also fixes the rounding upwards.
    EXPECT_EQ(t.pixel(0, 0), 0x808080u);
    EXPECT_EQ(t.pixel(199, 149), 0x808080u);
    // 7 does not divide by 3 nor 5 by 2, so the blocks are uneven; with one flat colour the
    // average must still be exactly that colour, whatever share each source pixel has.
    EXPECT_EQ(thumbnail(picture_of(0x123456, 7, 5), 3, 2).pixel(2, 1), 0x123456u);
    EXPECT_EQ(thumbnail(picture_of(0x123456, 2, 2), 5, 5).pixel(4, 4), 0x123456u);  // stretched
    // An empty source, or a target with no width, gives an empty surface and not an error.
    EXPECT_TRUE(thumbnail(Surface(), 10, 10).empty());
    EXPECT_TRUE(thumbnail(stripes, 0, 10).empty());
}

TEST(SlotGrid, CellsFillTheClientAreaAndAnswerPoints) {
    SlotGrid grid("Slots");
    grid.set_cells(Sjis("Load"), Sjis("Esc"), cells(14, 3), 800, 600);
    const Rect last = grid.cell_rect(13);
    // Cell 13 stands in the lowest row and cell 3 ends the first row of four, so these two bound
    // the whole grid below and on the right.
    EXPECT_LE(last.bottom, 600);
    EXPECT_LE(grid.cell_rect(3).right, 800);
    // The 4:3 shape of the picture is compared by cross-multiplying, which keeps it in whole
    // numbers.
    EXPECT_EQ(grid.picture_width() * 3, grid.picture_height() * 4);
    EXPECT_GE(grid.picture_width(), 100);
    for (int i : {0, 5, 13}) {
        const Rect r = grid.cell_rect(i);
        EXPECT_EQ(grid.cell_at(r.left + 3, r.top + 3), i);
    }
    EXPECT_EQ(grid.cell_at(2, 2), -1);

    // Reading order left and right, columns up and down, round the ends.
    struct Move {
        int from, columns, rows, to;
    };
    // Fourteen cells in rows of four leave 12 and 13 alone in the last row. Column 1 therefore
    // wraps from 1 up to 13, while column 2 has no cell in that row and wraps from 2 up to 10.
    for (const Move m : {Move{0, 1, 0, 1}, Move{0, -1, 0, 13}, Move{13, 1, 0, 0}, Move{1, 0, 1, 5}, Move{1, 0, -1, 13},
                         Move{13, 0, 1, 1}, Move{2, 0, -1, 10}, Move{10, 0, 1, 2}}) {
        // The highlight is set anew for each case, so that no move depends on where the one before
        // ended.
        grid.set_highlighted(m.from);
        grid.move_highlight(m.columns, m.rows);
        EXPECT_EQ(grid.highlighted(), m.to) << m.from << " by " << m.columns << "," << m.rows;
    }
}

TEST(SlotGrid, PaintsPicturesScaledAndTheHighlightInRed) {
    SlotGrid grid("Slots");
    grid.set_cells(Sjis("Load"), Sjis("Esc"), cells(14, 3), 800, 600);
    grid.set_highlighted(1);
    Surface screen = picture_of(0x808080);
    grid.paint(screen, 0, 0, screen.rect());
    const Rect first = grid.cell_rect(0);
    const Rect second = grid.cell_rect(1);
    // The picture, shrunk into its place; the highlighted cell's rim; the
    // picture beneath dimmed between the cells.
    EXPECT_EQ(screen.pixel(first.left + first.width() / 2, first.top + 20), 0x00FF00u);
    EXPECT_EQ(screen.pixel(second.left + 1, second.top + 1), kRed);
    EXPECT_NE(screen.pixel(first.left + 1, first.top + 1), kRed);
    // Two pixels right of the first cell lies the gap before the next one. The grey under it drops
    // from 0x80 to 0x20 in each channel, a quarter of its value.
    EXPECT_EQ(screen.pixel(first.right + 2, first.top + 30), 0x202020u);
}

TEST(SettingsList, RowsArrowsAndHighlight) {
    SettingsList list("Settings");
    list.set_rows(Sjis("Settings"), Sjis("Esc"),
                  {{Sjis("speed"), Sjis("paced")}, {Sjis("delay"), Sjis("2 s")}, {Sjis("back"), Sjis()}}, 800, 600);
    const Rect row = list.row_rect(1);
    EXPECT_EQ(list.row_at(row.left + 5, row.top + 5), 1);
    EXPECT_EQ(list.row_at(0, 0), -1);
    // The arrows sit at the two ends of the value; a row without a value has
    // none.
    EXPECT_EQ(list.arrow_at(1, row.right - 15, row.top + 10), +1);
    int less = 0;
    // The scan keeps the last x that answers -1, the right edge of the left arrow. If no point
    // answers, less stays 0 and the check after the loop fails.
    for (int x = row.left; x < row.right; ++x)
        if (list.arrow_at(1, x, row.top + 10) == -1) less = x;
    EXPECT_GT(less, row.left + row.width() / 2);
    // Over the row's name a point is in the row but on neither arrow, which is 0.
    EXPECT_EQ(list.arrow_at(1, row.left + 20, row.top + 10), 0);
    const Rect action = list.row_rect(2);
    // The same distance from the right end gave +1 in row 1; here the row has no value to change.
    EXPECT_EQ(list.arrow_at(2, action.right - 15, action.top + 10), 0);

    // A new list starts on row 0, so one step up goes round to row 2, the last of three, and one
    // step down returns.
    list.move_highlight(-1);
    EXPECT_EQ(list.highlighted(), 2);
    list.move_highlight(1);
    EXPECT_EQ(list.highlighted(), 0);
    // Row 1 is chosen because a set_rows that reset the highlight would put it on row 0, and the
    // check would see it.
    list.set_highlighted(1);
    list.set_rows(Sjis("Settings"), Sjis("Esc"),
                  {{Sjis("speed"), Sjis("fast")}, {Sjis("delay"), Sjis("3 s")}, {Sjis("back"), Sjis()}}, 800, 600);
    EXPECT_EQ(list.highlighted(), 1);  // a value changed: the row stays

    Surface screen = picture_of(0x808080);
    list.paint(screen, 0, 0, screen.rect());
    EXPECT_EQ(screen.pixel(row.left + 2, row.top + 2), kRed);
    // The settings dim the screen outside their rows as well, where the confirm box leaves it
    // untouched.
    EXPECT_EQ(screen.pixel(2, 2), 0x202020u);
}

TEST(ConfirmBox, AnswersSideBySideTheChosenOneHighlighted) {
    ConfirmBox box("Confirm");
    box.set_question(Sjis("Start over?\nProgress is lost."), {Sjis("Yes"), Sjis("No")}, 1, 800, 600);
    EXPECT_EQ(box.highlighted(), 1);
    const Rect yes = box.answer_rect(0);
    const Rect no = box.answer_rect(1);
    // Strictly less: the two answers neither overlap nor touch.
    EXPECT_LT(yes.right, no.left);
    EXPECT_EQ(yes.top, no.top);
    // A rectangle's right and bottom lie just outside it, hence the - 1 to test the last pixel of
    // the second answer.
    EXPECT_TRUE(box.box().contains(yes.left, yes.top) && box.box().contains(no.right - 1, no.bottom - 1));
    EXPECT_EQ(box.answer_at(no.left + 3, no.top + 3), 1);
    EXPECT_EQ(box.answer_at(0, 0), -1);
    // From answer 1 of two, a step forward goes round to answer 0.
    box.move_highlight(1);
    EXPECT_EQ(box.highlighted(), 0);
    box.set_question(Sjis("?"), {Sjis("Yes"), Sjis("No")}, 7, 800, 600);  // no such answer: the first
    EXPECT_EQ(box.highlighted(), 0);

    Surface screen = picture_of(0x808080);
    box.paint(screen, 0, 0, screen.rect());
    EXPECT_EQ(screen.pixel(yes.left + 3, yes.top + 3), kRed);
    EXPECT_EQ(screen.pixel(2, 2), 0x808080u);  // only the box is drawn
}
