#pragma once
// A screen of save places over the picture: a grid of cells, each a small
// picture with a few lines of text under it, one cell highlighted. It covers
// the whole client area and dims what lies beneath; its owner turns the
// input into choices and fills the cells.
#include <string>
#include <vector>

#include "platform/pictures/surface.hpp"
#include "platform/widgets/controls.hpp"

namespace platform {

struct SlotCell {
    bool filled = false;
    Sjis label;               // first on the cell's first line
    Surface picture;          // best made at the grid's picture size; else scaled
    std::vector<Sjis> lines;  // under the picture
};

class SlotGrid : public Control {
public:
    explicit SlotGrid(std::string control_name) : Control(std::move(control_name)) {}

    static constexpr int kColumns = 4;
    static constexpr int kLines = 3;  // lines of text a cell shows

    // The title and a hint at the top, the cells laid out for a
    // client area of client_width x client_height. The highlight stays where
    // it was when it is still a cell, else it goes to the first.
    void set_cells(Sjis title, Sjis hint, std::vector<SlotCell> cells, int client_width, int client_height);
    const std::vector<SlotCell>& cells() const { return cells_; }
    int highlighted() const { return highlighted_; }
    void set_highlighted(int index);
    // Moves the highlight by columns and rows, round the ends.
    void move_highlight(int columns, int rows);
    // The cell at a client point, or -1.
    int cell_at(int x, int y) const;
    Rect cell_rect(int index) const;
    // The size a cell's picture is drawn at.
    int picture_width() const { return picture_w_; }
    int picture_height() const { return picture_h_; }

    void paint(Surface& target, int x, int y, const Rect& clip) const override;

private:
    Sjis title_;
    Sjis hint_;
    std::vector<SlotCell> cells_;
    int highlighted_ = 0;
    int cell_w_ = 0;
    int cell_h_ = 0;
    int picture_w_ = 0;
    int picture_h_ = 0;
    int client_w_ = 0;
    int client_h_ = 0;
};

}  // namespace platform
