#include "platform/window/headless_backend.hpp"

#include "platform/display_mode.hpp"
#include "platform/error.hpp"

namespace platform {

void HeadlessBackend::set_full_screen(bool on) {
    if (on && fail_full_screen) {
        throw Error(mode_refused());
    }
    full_screen = on;
}

void HeadlessBackend::show_error(const std::string&, const std::string& message) { shown_errors.push_back(message); }

void advance_clock(Application& app, HeadlessBackend& backend, std::uint64_t ms) {
    const std::uint64_t end = backend.clock_ms + ms;
    // A timer with a zero interval stays due at the same moment after its
    // tick; timers run at most once per virtual millisecond so that
    // the clock still reaches the end.
    bool ticked_at_this_time = false;
    for (;;) {
        const Form* form = app.main_form();
        if (form && form->closed()) break;
        const int delay = app.next_timer_delay();
        if (delay < 0) break;
        std::uint64_t step = static_cast<std::uint64_t>(delay);
        if (step == 0 && ticked_at_this_time) step = 1;
        if (end - backend.clock_ms < step) break;
        if (step > 0) ticked_at_this_time = false;
        backend.clock_ms += step;
        app.run_due_timers();
        ticked_at_this_time = true;
    }
    backend.clock_ms = end;
}

}  // namespace platform
