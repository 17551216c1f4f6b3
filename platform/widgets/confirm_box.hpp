#pragma once
// A question over the picture with its answers side by side, one
// highlighted: "Start a new game?" [yes] [no]. It covers the whole client
// area, so the input meant for it does not reach the game beneath; its owner
// turns the input into an answer.
#include <string>
#include <vector>

#include "platform/widgets/controls.hpp"

namespace platform {

class ConfirmBox : public Control {
public:
    explicit ConfirmBox(std::string control_name) : Control(std::move(control_name)) {}

    // The question (a line feed starts a new line) and the
    // answers, the box centred in the client area; `highlighted` starts
    // highlighted.
    void set_question(Sjis question, std::vector<Sjis> answers, int highlighted, int client_width, int client_height);
    const Sjis& question() const { return question_; }
    const std::vector<Sjis>& answers() const { return answers_; }
    int highlighted() const { return highlighted_; }
    void set_highlighted(int index);
    // Moves the highlight by `step` answers, round the ends.
    void move_highlight(int step);
    // The answer at a client point, or -1.
    int answer_at(int x, int y) const;
    Rect answer_rect(int index) const;
    Rect box() const { return box_; }

    void paint(Surface& target, int x, int y, const Rect& clip) const override;

private:
    Sjis question_;
    std::vector<Sjis> lines_;
    std::vector<Sjis> answers_;
    int highlighted_ = 0;
    Rect box_;
};

}  // namespace platform
