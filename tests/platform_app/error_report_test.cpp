// The default error report: an error leaving a handler is kept, printed and
// shown, and play goes on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "headless_app.hpp"
#include "platform/error.hpp"

namespace {

TEST(ErrorReport, ErrorsLeavingHandlersAreReportedInOrderAndPlayGoesOn) {
    HeadlessApp h;
    h.app.title = "Game";
    platform::Control button("button");
    button.set_bounds(0, 0, 50, 50);
    h.form.add_child(button);
    int clicks = 0;
    button.on_click = [&] {
        if (++clicks == 1) throw platform::Error("look.bmp: the file does not exist");
    };
    platform::Timer timer;
    timer.interval_ms = 100;
    int ticks = 0;
    timer.on_timer = [&] {
        ++ticks;
        throw std::runtime_error("the timer failed");
    };
    h.app.add_timer(timer);
    timer.set_enabled(true, 0);
    h.form.key_preview = true;
    h.form.on_key_down = [](int) { throw platform::Error("the key failed"); };

    testing::internal::CaptureStderr();
    h.app.mouse_click(10, 10);
    h.wait(250);  // a failing timer is not due again at once: it ticks each interval
    h.app.key_down(13);
    h.app.mouse_click(10, 10);
    const std::string printed = testing::internal::GetCapturedStderr();

    const std::vector<std::string> expected{"look.bmp: the file does not exist", "the timer failed", "the timer failed",
                                            "the key failed"};
    EXPECT_EQ(h.app.errors(), expected);
    EXPECT_EQ(h.backend->shown_errors, expected);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(clicks, 2);  // the second click ran normally
    EXPECT_NE(printed.find("error: look.bmp: the file does not exist\n"), std::string::npos);
    EXPECT_NE(printed.find("error: the key failed\n"), std::string::npos);
}

}  // namespace
