#pragma once
// A small menu over the picture: a column of choices, one highlighted. It
// covers the whole client area, so that the input meant for it does not
// reach the game beneath; its owner turns the input into choices.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/widgets/controls.hpp"

namespace platform {

class ChoiceBox : public Control {
public:
    // `highlight` (0xRRGGBB) fills the highlighted choice's row.
    ChoiceBox(std::string control_name, std::uint32_t highlight)
        : Control(std::move(control_name)), highlight_(highlight) {}

    // The choices, the box centred at (centre_x, centre_y) of
    // the client area; the first choice starts highlighted.
    void set_choices(std::vector<Sjis> choices, int centre_x, int centre_y);
    const std::vector<Sjis>& choices() const { return choices_; }
    int highlighted() const { return highlighted_; }

    // Moves the highlight by `step` choices, round the ends.
    void move_highlight(int step);
    void set_highlighted(int index);
    // The choice at a client point, or -1.
    int choice_at(int x, int y) const;

    Rect box() const { return box_; }
    Rect choice_rect(int index) const;
    void paint(Surface& target, int x, int y, const Rect& clip) const override;

private:
    std::vector<Sjis> choices_;
    int highlighted_ = 0;
    std::uint32_t highlight_;
    Font font_;
    Rect box_;
};

}  // namespace platform
