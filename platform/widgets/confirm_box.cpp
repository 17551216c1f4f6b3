// The confirmation box: the question's lines centred above a row of answer
// buttons.
#include "platform/widgets/confirm_box.hpp"

#include <algorithm>

#include "platform/text/text.hpp"
#include "platform/widgets/controls_paint.hpp"

namespace platform {
namespace {

constexpr int kPadding = 20;
constexpr int kLineHeight = 30;
constexpr int kButtonWidth = 140;
constexpr int kButtonHeight = 40;
constexpr int kButtonGap = 24;
constexpr int kMinWidth = 360;
constexpr std::uint32_t kBoxColor = 0x101828;
constexpr std::uint32_t kRim = 0xC8C8D8;
constexpr std::uint32_t kButtonColor = 0x2A3040;
constexpr std::uint32_t kHighlight = 0xFF0000;  // the red of the place menu

Font question_font() {
    Font f;
    f.height_px = 20;
    f.bold = true;
    f.color = 0xFFFFFF;
    return f;
}

}  // namespace

// Splits the question into lines, then sizes and centres the box. answer_rect works from the box
// and the number of answers stored here, so this comes before any hit test or painting.
void ConfirmBox::set_question(Sjis question, std::vector<Sjis> answers, int highlighted, int client_width,
                              int client_height) {
    question_ = std::move(question);
    answers_ = std::move(answers);
    lines_.clear();
    // Each line feed ends a line: an empty question still gives one empty line, and a trailing
    // line feed adds an empty last one. Searching by byte cannot split a character, since
    // Shift-JIS trail bytes start at 0x40.
    for (std::size_t at = 0;;) {
        const std::size_t end = question_.bytes().find('\n', at);
        lines_.push_back(Sjis(question_.view().substr(at, end == std::string::npos ? std::string::npos : end - at)));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    const Font font = question_font();
    int widest = 0;
    for (const Sjis& line : lines_) widest = std::max(widest, text_width(line, font));
    const int n = static_cast<int>(answers_.size());
    // Gaps lie only between buttons: two answers take 2 * 140 + 24 = 304. The max keeps an empty
    // list from counting -1 gaps.
    const int buttons = n * kButtonWidth + std::max(0, n - 1) * kButtonGap;
    // The client width is the upper limit, even where it is below kMinWidth.
    const int w = std::min(client_width, std::max({kMinWidth, widest + 2 * kPadding, buttons + 2 * kPadding}));
    // One padding above the lines, one between lines and buttons, one below: a single line gives
    // 60 + 30 + 40 = 130.
    const int h = 3 * kPadding + static_cast<int>(lines_.size()) * kLineHeight + kButtonHeight;
    box_ = Rect::of_size((client_width - w) / 2, (client_height - h) / 2, w, h);
    // set_highlighted ignores an index out of range, so without this reset the previous question's
    // highlight would remain.
    highlighted_ = 0;
    set_highlighted(highlighted);
}

void ConfirmBox::set_highlighted(int index) {
    if (index >= 0 && index < static_cast<int>(answers_.size())) highlighted_ = index;
}

void ConfirmBox::move_highlight(int step) {
    const int n = static_cast<int>(answers_.size());
    if (n == 0) return;
    // Wraps both ways: with 2 answers, -1 from 0 gives -1 % 2 + 2 = 1.
    highlighted_ = ((highlighted_ + step) % n + n) % n;
}

Rect ConfirmBox::answer_rect(int index) const {
    const int n = static_cast<int>(answers_.size());
    const int buttons = n * kButtonWidth + std::max(0, n - 1) * kButtonGap;
    // The row of buttons is centred in the box: with two answers in a box 360 wide, they start 28
    // and 192 from its left edge.
    const int x = box_.left + (box_.width() - buttons) / 2 + index * (kButtonWidth + kButtonGap);
    return Rect::of_size(x, box_.bottom - kPadding - kButtonHeight, kButtonWidth, kButtonHeight);
}

int ConfirmBox::answer_at(int x, int y) const {
    for (int i = 0; i < static_cast<int>(answers_.size()); ++i)
        if (answer_rect(i).contains(x, y)) return i;
    // The gaps between the buttons belong to no answer.
    return -1;
}

void ConfirmBox::paint(Surface& target, int x, int y, const Rect& clip) const {
    const Rect box = box_.offset(x, y);
    const Rect area = box.intersect(clip);
    if (area.empty()) return;
    fill_rect(target, area, kBoxColor);
    frame_3d(target, box, area, kRim, kRim, 2);
    const Font font = question_font();
    // Lines stack down from the top while the buttons hang from the bottom edge; the height chosen
    // in set_question keeps the two apart.
    for (std::size_t i = 0; i < lines_.size(); ++i)
        draw_centred_caption(
            target,
            Rect::of_size(box.left, box.top + kPadding + static_cast<int>(i) * kLineHeight, box.width(), kLineHeight),
            area, lines_[i], font);
    for (int i = 0; i < static_cast<int>(answers_.size()); ++i) {
        const Rect b = answer_rect(i).offset(x, y);
        fill_rect(target, b.intersect(area), i == highlighted_ ? kHighlight : kButtonColor);
        frame_3d(target, b, area, kRim, kRim, 1);
        draw_centred_caption(target, b, area, answers_[static_cast<std::size_t>(i)], font);
    }
}

}  // namespace platform
