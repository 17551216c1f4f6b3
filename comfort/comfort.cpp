// The player's keys, wheel and right button around the game. Each key does
// what a click does where the game has one; the original's own keys (Esc,
// F4) and clicks reach the form as before.
#include "comfort/comfort.hpp"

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

Comfort::Comfort(platform::Application& app, game::GamePort& game, ComfortOptions options)
    : app_(app), game_(game), options_(std::move(options)) {
    // Under the overlays: a menu covers the signs.
    signs_ = std::make_unique<Signs>(app_, game_);
    build_overlays();
    load_settings();
    app_.input_filter = [this](const InputEvent& e) { return filter(e); };
    // The full screen over the error dialog too.
    app_.over_dialogs = [this](const InputEvent& e) {
        if (e.kind != InputKind::Key || !(e.key == keys::kF11 || (e.key == keys::kEnter && e.alt))) return false;
        toggle_full_screen();
        return true;
    };
    app_.after_handlers = [this] { settle(); };
    apply_settings();
    // Sees the input before the rest of the comforts: its key, and the
    // player going on.
    reading_ = std::make_unique<Reading>(app_, game_, options_.speakers);
    reading_->set_mode(settings_.speech_mode);
    reading_->set_speech(settings_.speech || options_.speech);
    game::GameHooks& hooks = game_.hooks();
    listening_.push_back(hooks.line_shown.listen([this](platform::SjisView line) {
        backlog_.add(platform::Sjis(line));
        line_read();
    }));
    listening_.push_back(
        hooks.step_playing.listen([this](game::StepKind kind, int place) { step_playing(kind, place); }));
    // A step played again takes none of the player's input.
    listening_.push_back(
        hooks.finish_typing.listen([this] { return !replaying_ && app_.take_held_input(is_advance); }));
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
    app_.input_filter = nullptr;
    app_.over_dialogs = nullptr;
    app_.after_handlers = nullptr;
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
    switch (e.key) {
    case keys::kEscape:
        if (!options_.escape_opens_menu) return false;
        open_menu();
        return true;
    case 'M':
        open_menu();
        return true;
    case keys::kF6:
        quick_save();
        return true;
    case keys::kF9:
        quick_load();
        return true;
    case keys::kLeft:
        roll_back();
        return true;
    case keys::kRight:
        roll_forward();
        return true;
    case 'S':
        set_skip(!skip_);
        return true;
    case 'A':
        set_auto(!auto_);
        return true;
    case 'H':
        hide_panel();
        return true;
    default:
        return false;
    }
}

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
