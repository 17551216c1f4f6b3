// Skipping, auto-forward and the hidden panel. Skipping goes on through the
// lines already read, a step every tick, and stops where the player has to
// choose or read: the command bar, the place menu, the quiz, an error, a
// line not read yet. Auto-forward goes on by itself once a line has been up
// for a while, longer for a longer line.
#include "comfort/comfort.hpp"

namespace comfort {

void Comfort::set_skip(bool on) {
    const bool was = skipping();
    skip_ = on;
    if (!on) skip_held_ = false;
    if (on) errors_at_ = app_.errors().size() + app_.errors_left_out();
    // A key pressed while the line was typed is handled once it is typed:
    // the player had not read it yet.
    if (on && !was) skip_holds_ = line_unread_ && app_.handling_held_input();
    if (was != skipping()) apply_settings();
    if (skipping() || auto_) pace_.set_enabled(true, app_.now_ms());
}

void Comfort::set_auto(bool on) {
    auto_ = on;
    line_up_at_ = app_.now_ms();
    if (skipping() || auto_) pace_.set_enabled(true, app_.now_ms());
}

bool Comfort::line_waiting() const {
    if (!play_begun_ || open_ != Overlay::None || panel_hidden_ || app_.dialog_open()) return false;
    if (game_.place_menu_open() || game_.quiz_shown() || finished()) return false;
    const TProgress& p = game_.progress();
    switch (p.PlayState) {
    case TPlayState::psLook:
    case TPlayState::psTalk:
        return true;
    case TPlayState::psArrive:
        // A click there opens the quiz: the player answers it.
        return !p.QuizPending;
    default:
        return false;
    }
}

void Comfort::pace_tick() {
    if (skip_held_ && !app_.backend().control_held()) skip_held_ = false;
    if (!skipping() && !auto_) {
        apply_settings();
        pace_.set_enabled(false, app_.now_ms());
        return;
    }
    if (skipping()) {
        const bool error = app_.dialog_open() || app_.errors().size() + app_.errors_left_out() != errors_at_;
        // Skipping begun over a line the player has not read yet (S pressed
        // while it was typed) ends there, as it would have on reaching it.
        const bool unread = skip_holds_ && !settings_.skip_unread;
        if (error || unread || !line_waiting()) {
            skip_holds_ = false;
            // Where the player has to choose or read, skipping ends.
            if (open_ == Overlay::None || error || unread) set_skip(false);
            return;
        }
        game_.advance();
        return;
    }
    if (!line_waiting()) return;
    const std::size_t characters = game_.shown_step() ? game_.shown_step()->Msg.size() / 2 : 0;
    const std::uint64_t wait = static_cast<std::uint64_t>(settings_.auto_delay_ms) * (1 + characters / 20);
    if (app_.now_ms() - line_up_at_ >= wait) {
        game_.advance();
        line_up_at_ = app_.now_ms();
    }
}

void Comfort::hide_panel() {
    if (panel_hidden_ || !play_begun_ || !game_.display_ready()) return;
    panel_hidden_ = true;
    picture_alone_.picture = game_.picture_alone();
    game_.add_on_top(picture_alone_);
    game_.set_shown(picture_alone_, true);
}

bool Comfort::hidden_input(const platform::InputEvent& e) {
    if (e.kind == platform::InputKind::Move) return true;
    // Any input shows the panel again, and does nothing else.
    panel_hidden_ = false;
    game_.set_shown(picture_alone_, false);
    picture_alone_.picture = platform::Surface();
    return true;
}

}  // namespace comfort
