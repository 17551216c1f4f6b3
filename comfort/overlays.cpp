// The overlays: the backlog, the help, and the menus at the start and at the
// end. Each is a control on top of the form, shown while open; while one is
// open it takes all input but the close button.
#include <utility>

#include "comfort/actions.hpp"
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

platform::Sjis sjis(const std::string& utf8) { return platform::to_sjis(utf8); }

constexpr platform::Rect kPageBox{40, 40, 760, 560};

}  // namespace

void Comfort::build_overlays() {
    std::vector<platform::Control*> controls = overlay_controls();
    controls.push_back(&picture_alone_);
    for (platform::Control* c : controls) {
        c->set_bounds(0, 0, game_.width(), game_.height());
        c->visible = false;
        game_.add_on_top(*c);
    }
    label_overlays();
}

void Comfort::label_overlays() {
    const int cx = game_.width() / 2;
    const int cy = game_.height() / 2;
    resume_menu_.set_choices({sjis(ui("つづきから")), sjis(ui("はじめから")), sjis(ui("ロード")), sjis(ui("設定"))}, cx,
                             cy + ResumeMenu::kDrop);
    end_menu_.set_choices({sjis(ui("はじめから")), sjis(ui("終わる"))}, cx, cy);
    std::vector<platform::Sjis> help;
    for (const std::string& line : help_lines()) help.push_back(sjis(ui(line)));
    platform::Font help_font = render::layout::message_font();
    help_font.bold = false;
    help_page_.set_page(platform::Rect{40, 30, 760, 570}, sjis(ui("操作")), help, help_font);
    build_menus();
}

std::vector<platform::Control*> Comfort::overlay_controls() {
    return {&resume_menu_, &end_menu_,  &backlog_page_, &help_page_,
            &game_menu_,   &slot_grid_, &confirm_,      &settings_list_};
}

platform::Control* Comfort::control_of(Overlay which) {
    switch (which) {
    case Overlay::Resume:
        return &resume_menu_;
    case Overlay::End:
        return &end_menu_;
    case Overlay::Backlog:
        return &backlog_page_;
    case Overlay::Help:
        return &help_page_;
    case Overlay::Menu:
        return &game_menu_;
    case Overlay::Save:
    case Overlay::Load:
        return &slot_grid_;
    case Overlay::Confirm:
        return &confirm_;
    case Overlay::Settings:
        return &settings_list_;
    case Overlay::None:
        break;
    }
    return nullptr;
}

namespace {

// The menus, screens and questions that what is opened over them (the help,
// the backlog, a question) goes back to.
bool returns_to(Overlay o) { return o != Overlay::None && o != Overlay::Backlog && o != Overlay::Help; }

}  // namespace

void Comfort::open(Overlay which) {
    if (which == Overlay::None) return;
    if (open_ != Overlay::None && open_ != which && returns_to(open_)) under_.push_back(open_);
    if (platform::Control* shown = control_of(open_)) game_.set_shown(*shown, false);
    rest_ = {-1, -1};
    pointer_moved_ = false;
    switch (which) {
    case Overlay::Resume:
        resume_menu_.set_choices(resume_menu_.choices(), game_.width() / 2, game_.height() / 2 + ResumeMenu::kDrop);
        break;
    case Overlay::End:
        end_menu_.set_choices(end_menu_.choices(), game_.width() / 2, game_.height() / 2);
        break;
    case Overlay::Menu:
        game_menu_.set_choices(game_menu_.choices(), game_.width() / 2, game_.height() / 2);
        break;
    case Overlay::Backlog: {
        const std::vector<platform::Sjis> lines(backlog_.lines().begin(), backlog_.lines().end());
        backlog_page_.set_page(kPageBox, sjis(ui("これまでの台詞")), lines, render::layout::message_font());
        break;
    }
    default:
        break;
    }
    open_ = which;
    app_.escape_quits = escape_quits(which);
    // On top of everything, the form's own panels included.
    platform::Control& control = *control_of(which);
    game_.add_on_top(control);
    game_.set_shown(control, true);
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
        std::string all = ui("操作");
        for (const std::string& line : help_lines()) all += "\n" + ui(line);
        r.say(all);
        break;
    }
    case Overlay::Backlog: {
        std::string title = ui("これまでの台詞");
        if (!backlog_.lines().empty()) title += "\n" + platform::to_utf8(backlog_.lines().back());
        r.say(title);
        break;
    }
    case Overlay::Menu:
        say_choice(game_menu_);
        break;
    case Overlay::Save:
    case Overlay::Load:
        r.say(ui(open_ == Overlay::Save ? "セーブ" : "ロード"));
        say_slot();
        break;
    case Overlay::Confirm:
        r.say(platform::to_utf8(confirm_.question()));
        say_answer();
        break;
    case Overlay::Settings:
        r.say(ui("設定"));
        break;
    case Overlay::None:
        break;
    }
}

void Comfort::say_slot() {
    const auto& cells = slot_grid_.cells();
    const int at = slot_grid_.highlighted();
    if (at < 0 || static_cast<std::size_t>(at) >= cells.size()) return;
    const platform::SlotCell& cell = cells[static_cast<std::size_t>(at)];
    std::string said = platform::to_utf8(cell.label);
    for (const platform::Sjis& line : cell.lines) said += "、" + platform::to_utf8(line);
    reading_->say(said);
}

void Comfort::say_answer() {
    const auto& answers = confirm_.answers();
    const int at = confirm_.highlighted();
    if (at < 0 || static_cast<std::size_t>(at) >= answers.size()) return;
    reading_->say(platform::to_utf8(answers[static_cast<std::size_t>(at)]));
}

void Comfort::say_choice(const platform::ChoiceBox& menu) {
    const int at = menu.highlighted();
    const auto& choices = menu.choices();
    if (at < 0 || static_cast<std::size_t>(at) >= choices.size()) return;
    reading_->say(platform::to_utf8(choices[static_cast<std::size_t>(at)]) + "、" + std::to_string(at + 1) + " / " +
                  std::to_string(choices.size()));
}

void Comfort::close_overlay() {
    if (platform::Control* shown = control_of(open_)) game_.set_shown(*shown, false);
    open_ = Overlay::None;
    if (!under_.empty()) {
        // The menu as it was left, its highlight kept.
        open_ = under_.back();
        under_.pop_back();
        platform::Control& back = *control_of(open_);
        game_.add_on_top(back);
        game_.set_shown(back, true);
    }
    app_.escape_quits = escape_quits(open_);
}

void Comfort::close_all_overlays() {
    under_.clear();
    while (open_ != Overlay::None) close_overlay();
}

bool Comfort::escape_quits(Overlay open) const {
    // A page cannot close its tab: there Esc opens the game menu.
    return !options_.escape_opens_menu && escape_quits_over(open);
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
        if (open_ != Overlay::Resume) close_all_overlays();
        return false;
    }
    if (e.key == keys::kF1 && open_ != Overlay::Help) {
        open(Overlay::Help);
        return true;
    }
    if (e.key == keys::kPageUp && open_ != Overlay::Backlog && open_ != Overlay::Help) {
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
        if (escape && app_.escape_quits) return false;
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
    case Overlay::Menu:
    case Overlay::Save:
    case Overlay::Load:
    case Overlay::Settings:
    case Overlay::Confirm:
        return menu_overlay_input(e);
    case Overlay::None:
        break;
    }
    return false;
}

void Comfort::pointer_moves(const InputEvent& e) {
    // The first the menu hears of the pointer is where it rests; so is where
    // it lies just after the picture moved under it (the full screen, a new
    // size), which the window tells as moves of its own.
    if (rest_.x < 0 || app_.now_ms() < picture_moved_until_) {
        rest_ = {e.x, e.y};
        return;
    }
    pointer_moved_ = pointer_moved_ || e.x != rest_.x || e.y != rest_.y;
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
        pointer_moves(e);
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
