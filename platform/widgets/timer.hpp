#pragma once
// The idle timer: ticks from the application's idle processing, never inside
// a handler. When enabled it ticks once at least `interval_ms` has passed
// since it was enabled, and again after each further interval. An
// active-only timer counts only while the application is active, and its
// count starts again whenever the application becomes active again.
#include <cstdint>
#include <functional>

namespace platform {

class Timer {
public:
    int interval_ms = 1000;
    bool active_only = false;
    std::function<void()> on_timer;

    void set_enabled(bool enabled, std::uint64_t now_ms);
    bool enabled() const { return enabled_; }
    // The application tells the timer when it gains or loses activation.
    void activation_changed(bool active, std::uint64_t now_ms);
    // When the next tick is due, or UINT64_MAX when none is (disabled, or
    // active-only while the application is inactive).
    std::uint64_t due_ms(bool active) const;
    // Runs on_timer when due; returns whether it ticked.
    bool tick_if_due(std::uint64_t now_ms, bool active);

private:
    bool enabled_ = false;
    std::uint64_t start_ms_ = 0;
};

}  // namespace platform
