/*
 * Puts two labels on top of the game's picture: a notice that a timer hides, and a corner sign
 * listing the modes that are on. Both are styled and registered once in the constructor, start
 * hidden, and are afterwards just filled, placed and shown. The game and the application are held
 * by reference and have to outlive this object.
 */
#include "comfort/signs.hpp"

#include "platform/text/text.hpp"
#include "render/layout.hpp"
#include "scenario/data_folder.hpp"

namespace comfort {

namespace {

constexpr std::uint32_t kSignBack = 0x202020;
constexpr std::uint32_t kSignText = 0xF0F0F0;
constexpr int kMargin = 8;

void style(platform::Label& label) {
    label.visible = false;
    label.click_through = true;
    label.parent_color = false;
    label.color = kSignBack;
    label.font.height_px = 14;
    label.font.color = kSignText;
    // Measured from the font, so the font's size has to be set first.
    label.height = platform::text_height(label.font) + 2;
}

}  // namespace

Signs::Signs(platform::Application& app, game::Game& game) : app_(app), game_(game) {
    style(notice_);
    style(corner_);
    game_.add_on_top(notice_);
    game_.add_on_top(corner_);
    notice_timer_.interval_ms = kNoticeMs;
    notice_timer_.on_timer = [this] {
        // The timer turns itself off, so it fires once for a notice.
        notice_timer_.set_enabled(false, app_.now_ms());
        notice_.visible = false;
    };
    app_.add_timer(notice_timer_);
}

Signs::~Signs() {
    // The timer and labels are members, so they are taken out of their lists before they are
    // destroyed.
    app_.remove_timer(notice_timer_);
    game_.remove(notice_);
    game_.remove(corner_);
}

void Signs::notice(const std::string& utf8) {
    // Blanks around the words give the box its margin.
    notice_.set_caption(platform::to_sjis(" " + utf8 + " "));
    notice_.left = kMargin;
    notice_.top = scenario::kTop.height + kMargin;
    notice_.visible = true;
    notice_timer_.set_enabled(true, app_.now_ms());
}

void Signs::set_modes(bool skip, bool auto_forward, bool speech) {
    std::string words;
    for (const auto& [on, word] : {std::pair{skip, "スキップ"}, {auto_forward, "オート"}, {speech, "読み上げ"}})
        if (on) words += (words.empty() ? "" : "・") + std::string(word);
    const bool shown = !words.empty();
    if (shown) {
        const platform::Sjis caption = platform::to_sjis(" " + words + " ");
        if (caption.bytes() != corner_.caption.bytes()) corner_.set_caption(caption);
        // Placed from the label's width, so the caption has to be set first.
        corner_.left = game_.width() - kMargin - corner_.width;
        corner_.top = scenario::kTop.height + kMargin;
    }
    corner_.visible = shown;
}

std::string Signs::corner_text() const {
    if (!corner_.visible) return {};
    std::string text = platform::to_utf8(corner_.caption);
    // Takes off the blank that set_modes put at each end.
    return text.substr(1, text.size() - 2);
}

}  // namespace comfort
