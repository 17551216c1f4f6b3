#include "platform/widgets/timer.hpp"

#include <algorithm>

namespace platform {

void Timer::set_enabled(bool enabled, std::uint64_t now_ms) {
    enabled_ = enabled;
    // Every enabling starts the count afresh: the game enables the start-up
    // timer again after each display set-up and expects the full delay.
    if (enabled) start_ms_ = now_ms;
}

void Timer::activation_changed(bool active, std::uint64_t now_ms) {
    if (active_only && active) start_ms_ = now_ms;
}

std::uint64_t Timer::due_ms(bool active) const {
    if (!enabled_ || (active_only && !active)) return UINT64_MAX;
    return start_ms_ + static_cast<std::uint64_t>(std::max(interval_ms, 0));
}

bool Timer::tick_if_due(std::uint64_t now_ms, bool active) {
    const std::uint64_t due = due_ms(active);
    if (due == UINT64_MAX || now_ms < due) return false;
    // The next interval counts from now, before the handler runs, so that a
    // handler that throws or runs long cannot leave the timer due at once
    // again, and a late tick is not followed by a burst of catch-up ticks.
    start_ms_ = now_ms;
    if (on_timer) on_timer();
    return true;
}

}  // namespace platform
