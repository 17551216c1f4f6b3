#pragma once
// A list of settings over the picture: each row a name and its value between
// two arrows, one row highlighted. It covers the whole client area and dims
// what lies beneath; its owner changes the values and says what they show.
#include <string>
#include <vector>

#include "platform/widgets/controls.hpp"

namespace platform {

struct SettingRow {
    Sjis name;
    Sjis value;  // empty: a row without a value (an action)
};

class SettingsList : public Control {
public:
    explicit SettingsList(std::string control_name) : Control(std::move(control_name)) {}

    // The title and a hint under the rows, the rows centred in a
    // client area of client_width x client_height. The highlight stays on its
    // row when there still is one.
    void set_rows(Sjis title, Sjis hint, std::vector<SettingRow> rows, int client_width, int client_height);
    const std::vector<SettingRow>& rows() const { return rows_; }
    int highlighted() const { return highlighted_; }
    void set_highlighted(int index);
    // Moves the highlight by `step` rows, round the ends.
    void move_highlight(int step);
    // The row at a client point, or -1.
    int row_at(int x, int y) const;
    // -1 or +1 when the point is on the row's left or right arrow, else 0.
    int arrow_at(int row, int x, int y) const;
    Rect row_rect(int index) const;
    Rect box() const { return box_; }

    void paint(Surface& target, int x, int y, const Rect& clip) const override;

private:
    Rect arrow_rect(int row, int side) const;
    Sjis title_;
    Sjis hint_;
    std::vector<SettingRow> rows_;
    int highlighted_ = 0;
    Rect box_;
    int client_w_ = 0;
    int client_h_ = 0;
};

}  // namespace platform
