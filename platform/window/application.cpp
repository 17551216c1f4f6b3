#include "platform/window/application.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/error.hpp"
#include "platform/text/message_names.hpp"
#include "platform/widgets/sole_picture.hpp"

namespace platform {

namespace {

Rect client_rect(const Form& form) {
    return Rect{0, 0, std::max(form.client_width, 0), std::max(form.client_height, 0)};
}

// The window picture has the size of the client area (800x600 when there is
// no form yet, so that callers always get a picture of the window's size).
Rect picture_rect(const Form* form) { return form ? client_rect(*form) : Rect{0, 0, 800, 600}; }

Rect bounding(const Rect& a, const Rect& b) { return a.united(b); }

// Rows of the window painted at a time when it is brought up to date: a
// band is small enough to stay in the cache between painting and comparing,
// and no second picture of the whole window is kept.
constexpr int kBandRows = 16;

// The rectangle bounding all the parts.
Rect bounding(std::span<const Rect> parts) {
    Rect all;
    for (const Rect& part : parts) all = bounding(all, part);
    return all;
}

}  // namespace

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
    if (main_form_->on_show) guarded(main_form_->on_show);
    repaint();
}

void Application::run() {
    if (!main_form_) throw Error("the application has no main form to run");
    try {
        show_main_form();
        run_loop();
    } catch (const QuitRequest&) {
        // Asked in the middle of a handler, which stops where it was.
        close_requested();
    }
    if (before_quit) guarded(before_quit);
    // Closing the form has already run its on_close; the window goes last.
    backend_->destroy_window();
}

void Application::answer_quit() {
    if (main_form_ && !main_form_->closed() && backend_->quit_waiting(escape_quits)) throw QuitRequest{};
}

void Application::run_loop() {
    while (!main_form_->closed()) {
        // Sleeps until input comes or the next timer falls due; with no timer
        // pending it waits for input alone. A quit waiting behind other input
        // is answered first.
        answer_quit();
        backend_->pump_events(*this, next_timer_delay());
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
        // What was shown straight from the window's picture may have been
        // drawn over since, unseen: it is shown again from the whole tree.
        const Rect changed = bounding(bring_window_up_to_date(), shown_directly_);
        shown_directly_ = Rect{};
        if (!changed.empty()) backend_->present(window_, changed);
    }
}

void Application::report_error(const std::string& raw) {
    const std::string message = message_in_utf8(raw);
    if (errors_.size() < kKeptErrors)
        errors_.push_back(message);
    else
        ++errors_left_out_;
    std::fprintf(stderr, "error: %s\n", message.c_str());
    std::fflush(stderr);
    try {
        backend_->show_error(title, message);
    } catch (const std::exception& e) {
        // The report must not fail in turn; the message is already printed.
        std::fprintf(stderr, "error: the message could not be shown: %s\n", e.what());
    }
}

void Application::mouse_click(int x, int y) {
    if (!main_form_ || main_form_->closed() || !client_rect(*main_form_).contains(x, y)) return;
    Control* target = main_form_->hit_test(x, y);
    if (!target || !target->on_click) return;
    handlers_ran_ = true;
    guarded(target->on_click);
}

void Application::mouse_move(int x, int y) {
    if (!main_form_ || main_form_->closed() || !client_rect(*main_form_).contains(x, y)) return;
    Control* target = main_form_->hit_test(x, y);
    const CursorKind cursor = target ? target->cursor : CursorKind::Arrow;
    if (cursor != cursor_) {
        cursor_ = cursor;
        backend_->set_cursor(cursor);
    }
    if (!target || !target->on_mouse_move) return;
    int local_x = x;
    int local_y = y;
    for (const Control* c = target; c && c != main_form_; c = c->parent()) {
        local_x -= c->left;
        local_y -= c->top;
    }
    handlers_ran_ = true;
    guarded([&] { target->on_mouse_move(local_x, local_y); });
}

void Application::key_down(int virtual_key) {
    if (!main_form_ || main_form_->closed()) return;
    if (!main_form_->key_preview || !main_form_->on_key_down) return;
    handlers_ran_ = true;
    guarded([&] { main_form_->on_key_down(virtual_key); });
}

void Application::set_active(bool active) {
    if (active == active_) return;
    active_ = active;
    const std::uint64_t now = now_ms();
    for (Timer* timer : timers_) timer->activation_changed(active, now);
}

void Application::close_requested() {
    if (main_form_ && !main_form_->closed()) main_form_->close();
}

int Application::run_due_timers() {
    int ticked = 0;
    const std::uint64_t now = now_ms();
    // By index: a handler may add a timer.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (main_form_ && main_form_->closed()) break;
        Timer* timer = timers_[i];
        guarded([&] {
            if (timer->tick_if_due(now, active_)) ++ticked;
        });
    }
    if (ticked > 0) handlers_ran_ = true;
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

Rect Application::bring_window_up_to_date() {
    const Rect area = picture_rect(main_form_);
    if (window_.width() != area.width() || window_.height() != area.height()) {
        window_.set_size(area.width(), area.height());
        main_form_->paint_tree(window_, 0, 0, area);
        return area;
    }
    if (band_.width() != area.width()) band_.set_size(area.width(), kBandRows);
    const std::size_t row_bytes = static_cast<std::size_t>(area.width()) * sizeof(std::uint32_t);
    Rect changed{area.width(), area.height(), 0, 0};
    for (int top = 0; top < area.height(); top += kBandRows) {
        const int rows = std::min(kBandRows, area.height() - top);
        main_form_->paint_tree(band_, 0, -top, Rect{0, 0, area.width(), rows});
        for (int r = 0; r < rows; ++r) {
            const std::uint32_t* now = band_.scanline(r);
            std::uint32_t* shown = window_.scanline(top + r);
            if (std::memcmp(now, shown, row_bytes) == 0) continue;
            int left = 0;
            while (now[left] == shown[left]) ++left;
            int right = area.width();
            while (now[right - 1] == shown[right - 1]) --right;
            std::memcpy(shown + left, now + left, static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
            changed = Rect{std::min(changed.left, left), std::min(changed.top, top + r), std::max(changed.right, right),
                           top + r + 1};
        }
    }
    return changed.empty() ? Rect{} : changed;
}

const Surface& Application::window_picture() {
    const Rect area = picture_rect(main_form_);
    window_.set_size(area.width(), area.height());
    if (main_form_) main_form_->paint_tree(window_, 0, 0, area);
    return window_;
}

void Application::repaint(const Rect& changed) {
    if (!main_form_ || main_form_->closed()) return;
    answer_quit();
    const Rect area = client_rect(*main_form_);
    Rect clip = changed.intersect(area);
    if (clip.empty()) return;
    // While one picture makes up the whole window (the screen picture
    // during a wipe and the typing, every refresh of every step), it is the
    // window's picture: shown as it is, without a copy into window_.
    if (const Surface* picture = sole_window_picture(*main_form_)) {
        shown_directly_ = bounding(shown_directly_, clip);
        backend_->present(*picture, clip);
        return;
    }
    if (window_.width() != area.width() || window_.height() != area.height()) {
        // The first picture of the whole tree, or a new client size:
        // everything is new.
        window_.set_size(area.width(), area.height());
        clip = area;
    }
    // Once more than that shows, window_ takes over again, and where the
    // screen was given the picture directly it is given the whole tree.
    clip = bounding(clip, shown_directly_);
    shown_directly_ = Rect{};
    main_form_->paint_tree(window_, 0, 0, clip);
    backend_->present(window_, clip);
}

void Application::repaint_parts(std::span<const Rect> parts) {
    if (!main_form_ || main_form_->closed()) return;
    answer_quit();
    const Surface* picture = sole_window_picture(*main_form_);
    if (picture == nullptr) {
        // The whole tree is painted over the bounding rectangle anyway.
        repaint(bounding(parts));
        return;
    }
    const Rect area = client_rect(*main_form_);
    std::vector<Rect>& clipped = parts_;
    clipped.clear();
    for (const Rect& part : parts) {
        const Rect clip = part.intersect(area);
        if (clip.empty()) continue;
        clipped.push_back(clip);
        shown_directly_ = bounding(shown_directly_, clip);
    }
    if (!clipped.empty()) backend_->present_parts(*picture, clipped);
}

}  // namespace platform
