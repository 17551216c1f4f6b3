// The player's keys, wheel and right button around the game. Each key does
// what a click does where the game has one; the original's own keys (Esc,
// F4) and clicks reach the form as before.
#include "comfort/comfort.hpp"

#include "comfort/actions.hpp"
#include "platform/window/keys.hpp"

namespace comfort {

using platform::InputEvent;
using platform::InputKind;
namespace keys = platform::keys;

namespace {

constexpr int kNumPad1 = keys::kNumpad0 + 1;

bool is_advance(const InputEvent& e) {
    switch (e.kind) {
    case InputKind::Click:
        return true;
    case InputKind::Key:
        return (e.key == keys::kEnter && !e.alt) || e.key == keys::kSpace || e.key == keys::kPageDown;
    case InputKind::Wheel:
        return e.notches < 0;
    default:
        return false;
    }
}

}  // namespace

Comfort::Comfort(platform::Application& app, game::Game& game, ComfortOptions options)
    : app_(app), game_(game), options_(std::move(options)) {
    // Under the overlays: a menu covers the signs.
    signs_ = std::make_unique<Signs>(app_, game_);
    build_overlays();
    load_settings();
    listening_.push_back(app_.after_handlers.listen([this] { settle(); }));
    apply_settings();
    // Sees the input before the rest of the comforts: its key, and the
    // player going on; and settles after them.
    reading_ = std::make_unique<Reading>(app_, game_, options_.speakers);
    reading_->set_mode(settings_.speech_mode);
    reading_->set_speech(settings_.speech || options_.speech);
    listening_.push_back(app_.input_filter.listen([this](const InputEvent& e) { return filter(e); }));
    // The full screen over the error dialog too.
    listening_.push_back(app_.over_dialogs.listen([this](const InputEvent& e) {
        if (e.kind != InputKind::Key || !(e.key == keys::kF11 || (e.key == keys::kEnter && e.alt))) return false;
        toggle_full_screen();
        return true;
    }));
    game::GameHooks& hooks = game_.hooks();
    listening_.push_back(hooks.line_shown.listen([this](const game::StepPlace& at, platform::SjisView line) {
        backlog_.add(backlog_line(line));
        line_read(at);
    }));
    listening_.push_back(hooks.step_playing.listen([this](const game::Moment& moment) { step_playing(moment); }));
    // A step played again takes none of the player's input.
    listening_.push_back(
        hooks.finish_typing.listen([this] { return !rollback_.replaying() && app_.take_held_input(is_advance); }));
    listening_.push_back(hooks.shown.listen([this] { after_show(); }));
    listening_.push_back(hooks.closing.listen([this] {
        app_.guarded([this] { save_now(true); });
        app_.guarded([this] { save_read_marks(); });
        app_.guarded([this] { write_settings(); });
    }));
    listening_.push_back(hooks.started.listen([this] { play_begun_ = true; }));
    // The screen as it was before the place menu, for closing it unchosen.
    // It is a whole frame of memory: the last one goes before the next is
    // taken, and it is let go once a place is entered.
    listening_.push_back(hooks.place_menu_opening.listen([this] {
        before_menu_ = {};
        before_menu_ = game_.screen();
    }));
    listening_.push_back(hooks.place_entered.listen([this](int) { before_menu_ = {}; }));
    pace_.interval_ms = kPaceMs;
    pace_.on_timer = [this] { pace_tick(); };
    app_.add_timer(pace_);
}

Comfort::~Comfort() {
    reading_.reset();
    signs_.reset();
    app_.remove_timer(pace_);
    for (platform::Control* c : overlay_controls()) game_.remove(*c);
    game_.remove(picture_alone_);
}

bool Comfort::filter(const InputEvent& e) {
    // The close button ends the game at once, whatever is open; the form's
    // closing saves first.
    if (e.kind == InputKind::Close) return false;
    if (panel_hidden_) return hidden_input(e);
    if (e.kind == InputKind::Key && e.key == keys::kControl && open_ == Overlay::None) {
        // Skipping for as long as Ctrl is held.
        skip_held_ = true;
        apply_settings();
        pace_.set_enabled(true, app_.now_ms());
        return true;
    }
    if (open_ != Overlay::None) return overlay_input(e);
    // The player's own input stops skipping (S stops it itself).
    if (skipping() && e.kind != InputKind::Move && !(e.kind == InputKind::Key && e.key == 'S')) set_skip(false);
    return game_input(e);
}

bool Comfort::game_input(const InputEvent& e) {
    if (e.kind == InputKind::Move) return false;
    if (e.kind == InputKind::Key && (e.key == keys::kF11 || (e.key == keys::kEnter && e.alt))) {
        toggle_full_screen();
        return true;
    }
    if (e.kind == InputKind::Key && e.key == keys::kF1) {
        open(Overlay::Help);
        return true;
    }
    if (!game_.place_menu_open() && player_menu_keys(e)) return true;
    if ((e.kind == InputKind::Key && e.key == keys::kPageUp) || (e.kind == InputKind::Wheel && e.notches > 0)) {
        open(Overlay::Backlog);
        return true;
    }
    if (finished() && is_advance(e)) {
        open(Overlay::End);
        return true;
    }
    if (game_.place_menu_open() && place_menu_input(e)) return true;
    // A click reaches the form as it always did.
    if (e.kind == InputKind::Click || e.kind == InputKind::RightClick) return false;
    // Over the quiz panel, which covers the picture, they press its one
    // button, as keys press the button of a dialog.
    if (is_advance(e)) {
        game_.advance();
        return true;
    }
    // 1, 2, 3 on the main keys or the number pad.
    const int command = e.kind != InputKind::Key                     ? -1
                        : e.key >= '1' && e.key <= '3'               ? e.key - '1'
                        : e.key >= kNumPad1 && e.key <= kNumPad1 + 2 ? e.key - kNumPad1
                                                                     : -1;
    if (command >= 0) {
        // The command bar is live: the click areas are there to be clicked.
        if (game_.commands_live()) game_.command(static_cast<game::Command>(command));
        return true;
    }
    return false;
}

// The player menu's keys, with nothing open.
bool Comfort::player_menu_keys(const InputEvent& e) {
    if (e.kind == InputKind::RightClick || e.kind == InputKind::MiddleClick) {
        if (e.kind == InputKind::RightClick)
            open_menu();
        else
            hide_panel();
        return true;
    }
    if (e.kind != InputKind::Key || e.alt) return false;
    // A page cannot close its tab: there Esc opens the menu.
    if (options_.escape_opens_menu && is_key_of(Action::Quit, e)) {
        open_menu();
        return true;
    }
    const std::pair<Action, void (Comfort::*)()> player_actions[] = {
        {Action::Menu, &Comfort::open_menu},           {Action::QuickSave, &Comfort::quick_save},
        {Action::QuickLoad, &Comfort::quick_load},     {Action::RollBack, &Comfort::roll_back},
        {Action::RollForward, &Comfort::roll_forward}, {Action::Skip, &Comfort::toggle_skip},
        {Action::Auto, &Comfort::toggle_auto},         {Action::HidePanel, &Comfort::hide_panel},
    };
    for (const auto& [action, run] : player_actions)
        if (is_key_of(action, e)) {
            (this->*run)();
            return true;
        }
    return false;
}

void Comfort::toggle_skip() { set_skip(!skip_); }
void Comfort::toggle_auto() { set_auto(!auto_); }

bool Comfort::place_menu_input(const InputEvent& e) {
    // Esc closes the menu too, where the original quit the game from it.
    if (e.kind == InputKind::RightClick ||
        (e.kind == InputKind::Key && (e.key == keys::kBackspace || e.key == keys::kEscape))) {
        // Back to the commands as they were before the menu opened.
        game_.close_place_menu(before_menu_);
        before_menu_ = {};
        return true;
    }
    if (e.kind != InputKind::Key) return false;
    if (e.key == keys::kUp || e.key == keys::kDown) {
        game_.move_menu_highlight(e.key == keys::kUp ? -1 : 1);
        return true;
    }
    if (e.key == keys::kEnter && !e.alt) {
        game_.choose_highlighted_place();
        return true;
    }
    return false;
}

void Comfort::toggle_full_screen() {
    // The original's full screen (F4) has the display to itself.
    if (game_.original_full_screen()) return;
    app_.backend().set_kept_full_screen(!app_.backend().kept_full_screen());
    // The picture moves under a resting pointer: where it rests now is not
    // the player moving it.
    picture_moved_until_ = app_.now_ms() + kPictureMovedMs;
    settings_.full_screen = app_.backend().kept_full_screen();
    app_.repaint();
}

bool Comfort::full_screen_kept() const { return app_.backend().kept_full_screen(); }

const char* Comfort::overlay_name() const {
    if (app_.dialog_open()) return "error";
    switch (open_) {
    case Overlay::Resume:
        return "resume";
    case Overlay::Backlog:
        return "backlog";
    case Overlay::Help:
        return "help";
    case Overlay::End:
        return "end";
    case Overlay::Menu:
        return "menu";
    case Overlay::Save:
        return "save";
    case Overlay::Load:
        return "load";
    case Overlay::Settings:
        return "settings";
    case Overlay::Confirm:
        return "confirm";
    case Overlay::None:
        break;
    }
    return nullptr;
}

}  // namespace comfort
