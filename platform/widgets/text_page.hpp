#pragma once
// A page of text over the picture: a title and lines in a box, scrolled a
// row or a page at a time. It covers the whole client area, so that the
// input meant for it does not reach the game beneath.
#include <string>
#include <vector>

#include "platform/widgets/controls.hpp"

namespace platform {

class TextPage : public Control {
public:
    explicit TextPage(std::string control_name) : Control(std::move(control_name)) {}

    // The box within the client area, the title and the lines;
    // lines wider than the box are wrapped. Shows the last rows.
    void set_page(const Rect& box, Sjis title, const std::vector<Sjis>& lines, const Font& font);

    int rows() const;
    int rows_shown() const;
    int first_row() const;
    // Moves by `delta` rows (negative: toward the top), stopping at either
    // end. Returns false when it was asked to go past the end while there.
    bool scroll(int delta);
    void scroll_to_end();

    void paint(Surface& target, int x, int y, const Rect& clip) const override;

private:
    // The lines are wrapped when the page is first measured or painted, not
    // when they are set: wrapping measures every character, and a page set at
    // start-up (the help) may never be opened.
    void wrap() const;
    int last_first() const;
    Rect box_;
    Sjis title_;
    mutable std::vector<Sjis> lines_;  // set, not wrapped yet
    mutable std::vector<Sjis> rows_;
    mutable bool wrapped_ = true;
    mutable bool end_asked_ = false;  // scroll_to_end before the wrapping
    Font font_;
    Font title_font_;
    mutable int first_ = 0;
};

}  // namespace platform
