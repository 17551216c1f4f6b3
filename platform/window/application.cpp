// The application: the message loop, its timers, input handed to the form
// or the input filter, and the error report. Painting the window is in
// application_paint.cpp.
#include "platform/window/application.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/display_mode.hpp"
#include "platform/error.hpp"
#include "platform/printable_text.hpp"
#include "platform/text/message_names.hpp"
#include "platform/widgets/error_dialog.hpp"
#include "platform/widgets/sole_picture.hpp"
#include "platform/window/application_internal.hpp"
#include "platform/window/keys.hpp"

namespace platform {

using namespace app_detail;

void Backend::present_parts(const Surface& client, std::span<const Rect> parts) { present(client, bounding(parts)); }

Application::Application(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    if (!backend_) throw Error("the application was given no window backend");
}

Application::~Application() = default;

void Application::set_main_form(Form& form) {
    main_form_ = &form;
    form.application = this;
}

void Application::show_main_form() {
    if (!main_form_ || main_form_->closed()) return;
    backend_->show_window(*main_form_);
    shown_ = true;
    if (main_form_->on_show) guarded(main_form_->on_show);
    repaint();
    // Errors of the form's creation could not be shown without a window.
    std::vector<std::string> waiting;
    waiting.swap(unshown_errors_);
    for (const std::string& message : waiting) show_error_dialog(message);
}

void Application::run() {
    if (!main_form_) throw Error("the application has no main form to run");
    try {
        show_main_form();
        run_loop();
    } catch (const QuitRequest&) {
        // Asked in the middle of a handler, which stops where it was; the
        // input it held goes with it, and the form closes (saving first).
        depth_ = 0;
        game_handlers_ = 0;
        holding_ = false;
        held_.clear();
        if (!main_form_->closed()) main_form_->close();
    }
    guarded([this] { before_quit(); });
    // Closing the form has already run its on_close; the window goes last.
    backend_->destroy_window();
}

void Application::answer_quit() {
    // A dialog ends its own loop on a quit; nothing may unwind past it.
    if (!main_form_ || main_form_->closed() || dialog_) return;
    // Esc quits the game while a handler runs (a long step, whether the
    // game's own or one that the input filter starts for a key); when the
    // game waits, it goes to whatever covers the game first.
    const bool escape_counts = escape_quits && (game_handlers_ > 0 || depth_ > 0);
    for (const InputEvent& e : held_)
        if (e.kind == InputKind::Close || (escape_counts && e.kind == InputKind::Key && e.key == keys::kEscape))
            throw QuitRequest{};
    if (backend_->quit_waiting(escape_counts)) throw QuitRequest{};
}

void Application::run_loop() {
    while (!main_form_->closed()) {
        // Sleeps until input comes or the next timer falls due; with no timer
        // pending it waits for input alone. A quit waiting behind other input
        // is answered first.
        answer_quit();
        pump(next_timer_delay());
        if (main_form_->closed()) break;
        run_due_timers();
        if (!handlers_ran_ || main_form_->closed()) continue;
        // Handlers change controls (visibility, captions, colours) without
        // telling anyone; bring the window up to date once the queue is
        // empty, and present only what really changed.
        handlers_ran_ = false;
        if (const Surface* picture = sole_window_picture(*main_form_)) {
            // Whatever was drawn on the picture without a refresh shows now;
            // presenting it whole costs less than finding what changed.
            shown_directly_ = picture->rect();
            backend_->present(*picture, shown_directly_);
            continue;
        }
        present_window_changes();
    }
}

void Application::report_error(const std::string& raw) {
    // A name of megabytes from a data folder costs a line, not the window.
    const std::string message = bounded_text(message_in_utf8(raw, names_folder));
    if (errors_.size() < kKeptErrors)
        errors_.push_back(message);
    else
        ++errors_left_out_;
    std::fprintf(stderr, "error: %s\n", escaped_text(message).c_str());
    std::fflush(stderr);
    error_reported(message);
    if (backend_->draws_error_dialogs()) {
        backend_->error_drawn(message);
        if (shown_) {
            show_error_dialog(message);
        } else {
            unshown_errors_.push_back(message);
        }
        return;
    }
    try {
        backend_->show_error(title, message);
    } catch (const std::exception& e) {
        // The report must not fail in turn; the message is already printed.
        std::fprintf(stderr, "error: the message could not be shown: %s\n", printable_text(e.what()).c_str());
    }
}

bool Application::reword_waiting_error(const std::string& raw, const std::string& message) {
    const std::string was = bounded_text(message_in_utf8(raw, names_folder));
    for (std::string& waiting : unshown_errors_) {
        if (waiting != was) continue;
        waiting = bounded_text(message);
        return true;
    }
    return false;
}

// Modal, as the system's box was: nothing else runs (no timer, no other
// input) until the player closes it, and then play goes on.
void Application::show_error_dialog(const std::string& message) {
    if (!main_form_ || main_form_->closed()) return;
    ErrorDialog dialog(title, message, main_form_->client_width, main_form_->client_height);
    ErrorDialog* outer = dialog_;
    dialog_ = &dialog;
    // The dialog takes its input even where the report came while input
    // was being held.
    const bool was_holding = holding_;
    holding_ = false;
    main_form_->add_child(dialog);
    repaint();
    while (!dialog.done() && !main_form_->closed()) pump(-1);
    main_form_->remove_child(dialog);
    holding_ = was_holding;
    dialog_ = outer;
    if (!main_form_->closed()) repaint();
}

void Application::mouse_pressed(MouseButton button) { buttons_held_[static_cast<int>(button)] = true; }

void Application::mouse_released(MouseButton button, int x, int y) {
    bool& held = buttons_held_[static_cast<int>(button)];
    if (!held) return;
    held = false;
    if (!main_form_ || main_form_->closed() || !client_rect(*main_form_).contains(x, y)) return;
    constexpr InputKind kinds[] = {InputKind::Click, InputKind::RightClick, InputKind::MiddleClick};
    dispatch(InputEvent{kinds[static_cast<int>(button)], x, y});
}

void Application::mouse_buttons_lost() {
    for (bool& held : buttons_held_) held = false;
}

void Application::click(MouseButton button, int x, int y) {
    mouse_pressed(button);
    mouse_released(button, x, y);
}

void Application::mouse_wheel(int notches) {
    if (notches == 0) return;
    InputEvent e{InputKind::Wheel};
    e.notches = notches;
    dispatch(e);
}

void Application::mouse_move(int x, int y) {
    if (!main_form_ || main_form_->closed() || !client_rect(*main_form_).contains(x, y)) return;
    dispatch(InputEvent{InputKind::Move, x, y});
}

void Application::key_down(int virtual_key, bool alt) {
    InputEvent e{InputKind::Key};
    e.key = virtual_key;
    e.alt = alt;
    dispatch(e);
}

void Application::set_active(bool active) {
    // The buttons held go up where the window cannot see them.
    if (!active) mouse_buttons_lost();
    if (active == active_) return;
    active_ = active;
    const std::uint64_t now = now_ms();
    for (Timer* timer : timers_) timer->activation_changed(active, now);
}

void Application::close_requested() { dispatch(InputEvent{InputKind::Close}); }

void Application::pump(int timeout_ms) {
    if (!close_wanted()) backend_->pump_events(*this, timeout_ms);
    if (close_wanted()) close_requested();
}

bool Application::take_held_input(const std::function<bool(const InputEvent&)>& wanted) {
    if (!holding_) {
        holding_ = true;
        pump(0);
        holding_ = false;
    }
    for (auto it = held_.begin(); it != held_.end(); ++it) {
        if (wanted(*it)) {
            held_.erase(it);
            return true;
        }
    }
    return false;
}

void Application::dispatch(const InputEvent& e) {
    if (!main_form_ || main_form_->closed()) return;
    if (holding_) {
        held_.push_back(e);
        return;
    }
    handle_one(e);
    if (depth_ > 0) return;
    // What a handler held comes now, in the order it came.
    while (!held_.empty() && !main_form_->closed()) {
        const InputEvent next = held_.front();
        held_.pop_front();
        handling_held_ = true;
        handle_one(next);
        handling_held_ = false;
    }
    held_.clear();
}

void Application::handle_one(const InputEvent& e) {
    if (main_form_->closed()) return;
    if (dialog_ && e.kind != InputKind::Close) {
        // What acts over every window of the game (the full screen) acts
        // over the dialog too.
        bool taken = false;
        guarded([&] { taken = over_dialogs(e); });
        if (!taken) dialog_input(e);
        return;
    }
    ++depth_;
    // A filter that fails has taken the input: its error is reported.
    bool taken = true;
    guarded([&] { taken = input_filter(e); });
    if (taken) handlers_ran_ = true;
    if (!taken) deliver(e);
    --depth_;
    if (depth_ == 0 && !main_form_->closed()) guarded([this] { after_handlers(); });
}

// Enter, Space, Esc or OK close the dialog; all other input is taken and
// ignored while it is open.
void Application::dialog_input(const InputEvent& e) {
    const bool key_closes =
        e.kind == InputKind::Key && (e.key == keys::kEnter || e.key == keys::kSpace || e.key == keys::kEscape);
    if (key_closes || (e.kind == InputKind::Click && dialog_->ok_button().contains(e.x, e.y))) dialog_->close();
    if (e.kind == InputKind::Move) dialog_->set_ok_hovered(dialog_->ok_button().contains(e.x, e.y));
    repaint();
}

void Application::deliver(const InputEvent& e) {
    switch (e.kind) {
    case InputKind::Click: {
        Control* target = main_form_->hit_test(e.x, e.y);
        if (!target || !target->on_click) return;
        handlers_ran_ = true;
        ++game_handlers_;
        guarded(target->on_click);
        --game_handlers_;
        return;
    }
    case InputKind::Move: {
        Control* target = main_form_->hit_test(e.x, e.y);
        const CursorKind cursor = target ? target->cursor : CursorKind::Arrow;
        if (cursor != cursor_) {
            cursor_ = cursor;
            backend_->set_cursor(cursor);
        }
        if (!target || !target->on_mouse_move) return;
        int local_x = e.x;
        int local_y = e.y;
        for (const Control* c = target; c && c != main_form_; c = c->parent()) {
            local_x -= c->left;
            local_y -= c->top;
        }
        handlers_ran_ = true;
        guarded([&] { target->on_mouse_move(local_x, local_y); });
        return;
    }
    case InputKind::Key:
        if (!main_form_->key_preview || !main_form_->on_key_down) return;
        handlers_ran_ = true;
        ++game_handlers_;
        guarded([&] { main_form_->on_key_down(e.key); });
        --game_handlers_;
        return;
    case InputKind::Close:
        main_form_->close();
        return;
    case InputKind::RightClick:
    case InputKind::MiddleClick:
    case InputKind::Wheel:
        return;  // the game has no use for them
    }
}

int Application::run_due_timers() {
    int ticked = 0;
    const std::uint64_t now = now_ms();
    // By index: a handler may add a timer.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (main_form_ && main_form_->closed()) break;
        Timer* timer = timers_[i];
        guarded([&] {
            ++game_handlers_;
            if (timer->tick_if_due(now, active_)) ++ticked;
            --game_handlers_;
        });
    }
    if (ticked > 0) {
        handlers_ran_ = true;
        if (main_form_ && !main_form_->closed()) guarded([this] { after_handlers(); });
    }
    return ticked;
}

int Application::next_timer_delay() {
    std::uint64_t next = UINT64_MAX;
    for (const Timer* timer : timers_) next = std::min(next, timer->due_ms(active_));
    if (next == UINT64_MAX) return -1;
    const std::uint64_t now = now_ms();
    if (next <= now) return 0;
    return static_cast<int>(std::min<std::uint64_t>(next - now, INT_MAX));
}

}  // namespace platform
