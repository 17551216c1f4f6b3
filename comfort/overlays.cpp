// The overlays: the backlog, the help, and the menus at the start and at the
// end. Each is a control on top of the form, shown while open; while one is
// open it takes all input but the close button.
#include <utility>

#include "comfort/comfort.hpp"
#include "platform/window/keys.hpp"
#include "render/layout.hpp"

namespace comfort {

using platform::InputEvent;
using platform::InputKind;
namespace keys = platform::keys;

namespace {

// Whether an Esc that comes while the game is busy quits: it does with
// nothing open (and over the menu at the start); an overlay open closes on
// it instead.
bool escape_quits_over(Overlay open) { return open == Overlay::None || open == Overlay::Resume; }

std::string sjis(const char* utf8) { return platform::utf8_to_sjis(utf8); }

const char* kHelp[] = {
    "Enter / Space / Page Down / ホイール手前 … 次へ（画面のクリックと同じ）",
    "1 / 2 / 3 … 見る / 話す / 移動",
    "移動の場所選び: ↑↓ で選んで Enter、Backspace / Esc / 右クリックで閉じる",
    "Page Up / ホイール奥 … これまでの台詞（Esc、右クリック、Enter で閉じる）",
    "F11 / Alt+Enter … フルスクリーン（そのまま続く）",
    "F4 … 元のフルスクリーン切り替え（場所 1 からやり直し）",
    "Esc … 開いているもの（場所選び、台詞、ヘルプ、終わりのメニュー）を閉じる",
    "Esc / ウィンドウを閉じる … 何も開いていなければ保存して終わる（次回つづきから）",
    "V … 読み上げ（オン / オフ）",
    "F1 … このヘルプ（クリックかキーで閉じる。F11 と Alt+Enter はそのまま効く）",
};

constexpr platform::Rect kPageBox{40, 40, 760, 560};

}  // namespace

void Comfort::build_overlays() {
    for (platform::Control* c :
         std::initializer_list<platform::Control*>{&resume_menu_, &end_menu_, &backlog_page_, &help_page_}) {
        c->set_bounds(0, 0, game_.width(), game_.height());
        c->visible = false;
        game_.add_on_top(*c);
    }
    const int cx = game_.width() / 2;
    const int cy = game_.height() / 2;
    resume_menu_.set_choices({sjis("つづきから"), sjis("はじめから")}, cx, cy);
    end_menu_.set_choices({sjis("はじめから"), sjis("終わる")}, cx, cy);
    std::vector<std::string> help;
    for (const char* line : kHelp) help.push_back(sjis(line));
    platform::Font help_font = render::layout::message_font();
    help_font.bold = false;
    help_page_.set_page(platform::Rect{80, 120, 720, 480}, sjis("操作"), help, help_font);
}

void Comfort::open(Overlay which) {
    // The help and the backlog over a menu go back to it when closed.
    const bool over_menu =
        (which == Overlay::Help || which == Overlay::Backlog) && (open_ == Overlay::Resume || open_ == Overlay::End);
    const Overlay under = over_menu ? open_ : Overlay::None;
    close_overlay();
    under_ = under;
    rest_ = {-1, -1};
    pointer_moved_ = false;
    platform::Control* control = nullptr;
    switch (which) {
    case Overlay::Resume:
        resume_menu_.set_choices(resume_menu_.choices(), game_.width() / 2, game_.height() / 2);
        control = &resume_menu_;
        break;
    case Overlay::End:
        end_menu_.set_choices(end_menu_.choices(), game_.width() / 2, game_.height() / 2);
        control = &end_menu_;
        break;
    case Overlay::Backlog: {
        const std::vector<std::string> lines(backlog_.lines().begin(), backlog_.lines().end());
        backlog_page_.set_page(kPageBox, sjis("これまでの台詞"), lines, render::layout::message_font());
        control = &backlog_page_;
        break;
    }
    case Overlay::Help:
        control = &help_page_;
        break;
    case Overlay::None:
        return;
    }
    open_ = which;
    app_.escape_quits = escape_quits_over(which);
    // On top of everything, the form's own panels included.
    game_.add_on_top(*control);
    game_.set_shown(*control, true);
    say_overlay();
}

void Comfort::say_overlay() {
    Reading& r = *reading_;
    switch (open_) {
    case Overlay::Resume:
        say_choice(resume_menu_);
        break;
    case Overlay::End:
        say_choice(end_menu_);
        break;
    case Overlay::Help: {
        std::string all = "操作";
        for (const char* line : kHelp) all += std::string("\n") + line;
        r.say(all);
        break;
    }
    case Overlay::Backlog: {
        std::string title = "これまでの台詞";
        if (!backlog_.lines().empty()) title += "\n" + platform::sjis_to_utf8(backlog_.lines().back());
        r.say(title);
        break;
    }
    case Overlay::None:
        break;
    }
}

void Comfort::say_choice(const platform::ChoiceBox& menu) {
    const int at = menu.highlighted();
    const auto& choices = menu.choices();
    if (at < 0 || static_cast<std::size_t>(at) >= choices.size()) return;
    reading_->say(platform::sjis_to_utf8(choices[static_cast<std::size_t>(at)]) + "、" + std::to_string(at + 1) +
                  " / " + std::to_string(choices.size()));
}

void Comfort::close_overlay() {
    for (platform::Control* c :
         std::initializer_list<platform::Control*>{&resume_menu_, &end_menu_, &backlog_page_, &help_page_})
        game_.set_shown(*c, false);
    open_ = Overlay::None;
    if (const Overlay back = std::exchange(under_, Overlay::None); back != Overlay::None) {
        // The menu as it was left, its highlight kept.
        open_ = back;
        game_.add_on_top(back == Overlay::Resume ? resume_menu_ : end_menu_);
        game_.set_shown(back == Overlay::Resume ? resume_menu_ : end_menu_, true);
    }
    app_.escape_quits = escape_quits_over(open_);
}

bool Comfort::keys_over_overlays(const InputEvent& e) {
    if (e.kind != InputKind::Key) return false;
    if (e.key == keys::kF11 || (e.key == keys::kEnter && e.alt)) {
        toggle_full_screen();
        return true;
    }
    if (e.key == keys::kF4) {
        // The original's switch enters place 1 anew: what it would hide is
        // closed first. The menu at the start stays, the start held for it.
        if (open_ != Overlay::Resume) {
            under_ = Overlay::None;
            close_overlay();
        }
        return false;
    }
    if (e.key == keys::kF1 && open_ != Overlay::Help) {
        open(Overlay::Help);
        return true;
    }
    if (e.key == keys::kPageUp && (open_ == Overlay::Resume || open_ == Overlay::End)) {
        open(Overlay::Backlog);
        return true;
    }
    return false;
}

bool Comfort::overlay_input(const InputEvent& e) {
    const bool escape = e.kind == InputKind::Key && e.key == keys::kEscape;
    if (keys_over_overlays(e)) return true;
    // F4 reaches the form, as with nothing open.
    if (e.kind == InputKind::Key && e.key == keys::kF4) return false;
    switch (open_) {
    case Overlay::Backlog:
        return backlog_input(e);
    case Overlay::Help:
        if (e.kind == InputKind::Key || e.kind == InputKind::Click || e.kind == InputKind::RightClick) close_overlay();
        return true;
    case Overlay::Resume:
        // Esc still quits at once; nothing has been played, so nothing is
        // saved over the save that is offered.
        if (escape) return false;
        if (const int choice = menu_input(resume_menu_, e); choice >= 0) resume(choice);
        return true;
    case Overlay::End:
        // Closed as the other overlays are, back to the story's last line.
        if (e.kind == InputKind::RightClick || escape || (e.kind == InputKind::Key && e.key == keys::kBackspace)) {
            close_overlay();
        } else if (const int choice = menu_input(end_menu_, e); choice >= 0) {
            end_choice(choice);
        }
        return true;
    case Overlay::None:
        break;
    }
    return false;
}

// Up and Down move the highlight, the pointer over a choice highlights it;
// Enter, Space or a click on a choice choose it.
int Comfort::menu_input(platform::ChoiceBox& menu, const InputEvent& e) {
    int chosen = -1;
    const int was = menu.highlighted();
    if (e.kind == InputKind::Key) {
        if (e.key == keys::kUp || e.key == keys::kDown) menu.move_highlight(e.key == keys::kUp ? -1 : 1);
        if ((e.key == keys::kEnter && !e.alt) || e.key == keys::kSpace) chosen = menu.highlighted();
    } else if (e.kind == InputKind::Click) {
        chosen = menu.choice_at(e.x, e.y);
        menu.set_highlighted(chosen);
    } else if (e.kind == InputKind::Move) {
        // The first the menu hears of the pointer is where it rests: the
        // highlight stays on the first choice until the pointer moves on.
        if (rest_.x < 0) rest_ = {e.x, e.y};
        pointer_moved_ = pointer_moved_ || e.x != rest_.x || e.y != rest_.y;
        if (pointer_moved_) menu.set_highlighted(menu.choice_at(e.x, e.y));
    }
    if (chosen < 0) app_.repaint();
    if (chosen < 0 && menu.highlighted() != was) say_choice(menu);
    return chosen;
}

bool Comfort::backlog_input(const InputEvent& e) {
    int delta = 0;
    bool close = e.kind == InputKind::RightClick;
    if (e.kind == InputKind::Wheel) delta = -e.notches;
    if (e.kind == InputKind::Key) {
        switch (e.key) {
        case keys::kUp:
            delta = -1;
            break;
        case keys::kDown:
            delta = 1;
            break;
        case keys::kPageUp:
            delta = -backlog_page_.rows_shown();
            break;
        case keys::kPageDown:
            delta = backlog_page_.rows_shown();
            break;
        case keys::kEscape:
        case keys::kEnter:
            close = true;
            break;
        default:
            break;
        }
    }
    // Scrolling on past the newest line closes the backlog: back to the game.
    if (delta != 0 && !backlog_page_.scroll(delta)) close = true;
    if (close) {
        close_overlay();
    } else if (delta != 0) {
        app_.repaint();
    }
    return true;
}

}  // namespace comfort
