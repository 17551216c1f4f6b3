// The window picture, repainting and the message loop.
#include <gtest/gtest.h>

#include <functional>

#include "platform/widgets/display.hpp"
#include "platform/window/application.hpp"
#include "platform/window/headless_backend.hpp"

namespace {

using platform::Rect;

// Stands in for the window: records what is presented and how long the loop
// asks to wait, and feeds the loop one scripted batch of input per wait.
class ScriptedBackend : public platform::HeadlessBackend {
public:
    void present(const platform::Surface& client, const Rect& changed) override {
        presented.push_back(changed);
        last_picture = client;
    }
    void pump_events(platform::Application& app, int timeout_ms) override {
        timeouts.push_back(timeout_ms);
        if (timeout_ms > 0) clock_ms += static_cast<std::uint64_t>(timeout_ms);
        if (script.empty()) {
            app.close_requested();  // the script is over; never loop for ever
            return;
        }
        auto batch = std::move(script.front());
        script.erase(script.begin());
        batch(app);
    }
    std::vector<std::function<void(platform::Application&)>> script;
    std::vector<int> timeouts;
    std::vector<Rect> presented;
    platform::Surface last_picture;
};

struct WindowApp {
    WindowApp() : app(std::make_unique<ScriptedBackend>()) {
        backend = static_cast<ScriptedBackend*>(&app.backend());
        form.color = 0x101010;
        put(red, form, 10, 10, 30, 30, 0xFF0000);
        put(green, form, 20, 20, 30, 30, 0x00FF00);
        put(inner, green, 25, 25, 20, 20, 0xFFFF00);
        put(blue, form, 0, 0, 15, 15, 0x0000FF);
        blue.visible = false;
        put(corner, form, 790, 590, 50, 50, 0x808080);
        app.set_main_form(form);
    }
    static void put(platform::Display& d, platform::Control& parent, int x, int y, int w, int h, std::uint32_t c) {
        d.set_bounds(x, y, w, h);
        d.color = c;
        parent.add_child(d);
    }
    platform::Application app;
    ScriptedBackend* backend = nullptr;
    platform::Form form{"Form"};
    platform::Display red{"red"}, green{"green"}, inner{"inner"}, blue{"blue"}, corner{"corner"};
};

TEST(WindowPicture, PaintsVisibleControlsInStackingOrderWithinTheClientArea) {
    WindowApp w;
    const platform::Surface& picture = w.app.window_picture();
    ASSERT_EQ(picture.width(), 800);
    ASSERT_EQ(picture.height(), 600);
    struct Case {
        int x, y;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {12, 12, 0xFF0000},    // under the hidden blue one
        {5, 5, 0x101010},      // the form itself
        {25, 25, 0x00FF00},    // green lies above red
        {47, 47, 0xFFFF00},    // a child above its parent
        {55, 55, 0x101010},    // the child is cut at its parent's edge
        {799, 599, 0x808080},  // cut at the client area's edge
    };
    for (const Case& c : cases) EXPECT_EQ(picture.pixel(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(Repaint, RepaintsAndPresentsOnlyTheChangedRectangle) {
    WindowApp w;
    w.app.repaint();
    ASSERT_EQ(w.backend->presented, (std::vector<Rect>{{0, 0, 800, 600}}));

    w.red.color = 0xFFFFFF;
    w.green.color = 0xFFFFFF;
    w.app.repaint(Rect{10, 10, 20, 20});
    w.app.repaint(Rect{780, 580, 900, 700});
    EXPECT_EQ(w.backend->presented.back(), (Rect{780, 580, 800, 600}));
    ASSERT_EQ(w.backend->presented[1], (Rect{10, 10, 20, 20}));
    EXPECT_EQ(w.backend->last_picture.pixel(15, 15), 0xFFFFFFu);
    EXPECT_EQ(w.backend->last_picture.pixel(25, 25), 0x00FF00u);  // outside the change: left alone
}

TEST(Run, ShowsTheWindowSleepsUntilTheTimerAndEndsWhenTheFormCloses) {
    WindowApp w;
    int shows = 0;
    w.form.on_show = [&] { ++shows; };
    platform::Timer timer;
    timer.interval_ms = 300;
    timer.on_timer = [&] { w.form.close(); };
    w.app.add_timer(timer);
    timer.set_enabled(true, 0);
    w.backend->script.push_back([](platform::Application&) {});  // wakes up with nothing to do

    w.app.run();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(w.backend->timeouts, (std::vector<int>{300}));  // one wait, as long as needed
    EXPECT_EQ(w.backend->presented.front(), (Rect{0, 0, 800, 600}));
    EXPECT_FALSE(w.backend->window_shown);
}

TEST(Run, WithoutTimersWaitsForInputAndRepaintsWhatHandlersChanged) {
    WindowApp w;
    w.red.on_click = [&] { w.red.color = 0x123456; };  // changes the picture without repainting
    w.corner.on_click = [] {};
    bool shown_during_loop = false;
    w.backend->script = {
        [&](platform::Application& app) {
            shown_during_loop = w.backend->window_shown;
            app.mouse_click(12, 12);
        },
        [](platform::Application& app) { app.mouse_click(795, 595); },
        [](platform::Application& app) { app.key_down(27); },  // no key preview: nothing
    };
    w.app.run();
    EXPECT_TRUE(shown_during_loop);
    EXPECT_EQ(w.backend->timeouts, (std::vector<int>{-1, -1, -1, -1}));
    // The first present shows the window; the second only what the red
    // square changed (an L around green, so its whole square).
    ASSERT_EQ(w.backend->presented.size(), 2u);
    EXPECT_EQ(w.backend->presented[1], (Rect{10, 10, 40, 40}));
    EXPECT_EQ(w.backend->last_picture.pixel(12, 12), 0x123456u);
}

}  // namespace
