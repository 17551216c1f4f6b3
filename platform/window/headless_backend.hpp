#pragma once
// The headless backend: a virtual clock that moves only when told, input
// injected by the caller, instant presenting, errors recorded. Tests and the
// replay tool run the game through it.
//
// Of Backend it implements: the clock, showing and destroying the window,
// present (counted), the caption, the display's full screen (which can be
// made to fail), the cursor, show_error (recorded), pump_events (the
// injected input) and the kept full screen. Left at Backend's defaults:
// present_parts, dialogs drawn in the window, window sizes, quit_waiting
// (the caller's input is handled in order, never waiting).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/window/application.hpp"

namespace platform {

class HeadlessBackend : public Backend {
public:
    std::uint64_t now_ms() override { return clock_ms; }
    void show_window(const Form&) override { window_shown = true; }
    void destroy_window() override { window_shown = false; }
    void present(const Surface&, const Rect&) override { ++presents; }
    void set_caption(const std::string& utf8) override { caption = utf8; }
    void set_full_screen(bool on) override;
    void set_cursor(CursorKind c) override { cursor = c; }
    void show_error(const std::string& title, const std::string& message) override;
    void pump_events(Application& app, int) override {
        if (on_pump) on_pump(app);
    }
    void set_kept_full_screen(bool on) override { kept_full = on; }
    bool kept_full_screen() const override { return kept_full; }
    void set_clipboard_text(const std::string& utf8) override { clipboard = utf8; }

    std::uint64_t clock_ms = 0;
    bool window_shown = false;
    bool full_screen = false;
    bool fail_full_screen = false;  // tests: the display refuses to switch
    long presents = 0;
    std::string caption;
    CursorKind cursor = CursorKind::Arrow;
    std::vector<std::string> shown_errors;
    bool kept_full = false;
    std::string clipboard;
    // Tests: input that "comes" while the game looks for it.
    std::function<void(Application&)> on_pump;
};

// Moves the virtual clock forward by ms, running the application's idle
// processing: every timer that falls due in that span ticks, in time order.
void advance_clock(Application& app, HeadlessBackend& backend, std::uint64_t ms);

}  // namespace platform
