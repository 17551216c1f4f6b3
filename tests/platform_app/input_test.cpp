// Input reaching the controls: the topmost visible control under the
// pointer, the form's key preview, nothing once the form has closed.
#include <gtest/gtest.h>

#include "headless_app.hpp"

namespace {

struct InputApp : HeadlessApp {
    InputApp() {
        form.on_click = [this] { log.push_back("form"); };
        place(under, form, 100, 100, 200, 200);
        place(child, under, 120, 120, 20, 20);
        place(over, form, 100, 100, 100, 100);
        place(hidden, form, 250, 250, 40, 40);
        hidden.visible = false;
        place(silent, form, 400, 400, 50, 50);
        silent.on_click = nullptr;
        child.cursor = platform::CursorKind::Hand;
        child.on_mouse_move = [this](int x, int y) {
            log.push_back("move child " + std::to_string(x) + "," + std::to_string(y));
        };
        form.on_key_down = [this](int key) { log.push_back("key " + std::to_string(key)); };
    }
    void place(platform::Control& c, platform::Control& parent, int x, int y, int w, int h) {
        c.set_bounds(x, y, w, h);
        parent.add_child(c);
        c.on_click = [this, &c] { log.push_back(c.name); };
    }
    platform::Control under{"under"}, child{"child"}, over{"over"}, hidden{"hidden"}, silent{"silent"};
};

TEST(Input, ClickGoesToTheTopmostVisibleControlUnderThePoint) {
    struct Case {
        int x, y;
        const char* expected;  // "" : no handler runs
    };
    const Case cases[] = {
        {10, 10, "form"},                     // nothing else there
        {120, 120, "over"},                   // above `under` in the stacking order
        {230, 230, "child"},                  // children lie above their parent
        {260, 260, "under"},                  // a hidden control lets the click through
        {210, 110, "under"}, {420, 420, ""},  // a control without a click handler takes it all the same
        {800, 10, ""},                        // outside the client area
        {-1, 5, ""},
    };
    for (const Case& c : cases) {
        InputApp in;
        in.app.mouse_click(c.x, c.y);
        const std::vector<std::string> expected =
            *c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{};
        EXPECT_EQ(in.log, expected) << "click at " << c.x << "," << c.y;
    }
}

TEST(Input, MouseMoveGivesControlCoordinatesAndTheCursorOfTheControl) {
    InputApp in;
    in.app.mouse_move(235, 236);
    EXPECT_EQ(in.log, (std::vector<std::string>{"move child 15,16"}));
    EXPECT_EQ(in.backend->cursor, platform::CursorKind::Hand);
    in.app.mouse_move(10, 10);
    EXPECT_EQ(in.backend->cursor, platform::CursorKind::Arrow);
    EXPECT_EQ(in.log.size(), 1u);
}

TEST(Input, KeysReachTheFormOnlyWithKeyPreview) {
    InputApp in;
    in.app.key_down(27);
    EXPECT_TRUE(in.log.empty());
    in.form.key_preview = true;
    in.app.key_down(27);
    in.app.key_down(115);
    EXPECT_EQ(in.log, (std::vector<std::string>{"key 27", "key 115"}));
}

TEST(Input, NothingIsDeliveredOnceTheFormHasClosed) {
    InputApp in;
    in.form.key_preview = true;
    int closings = 0;
    in.form.on_close = [&] { ++closings; };
    in.app.close_requested();
    in.app.close_requested();
    EXPECT_TRUE(in.form.closed());
    EXPECT_EQ(closings, 1);

    in.app.mouse_click(10, 10);
    in.app.mouse_click(230, 230);
    in.app.mouse_move(235, 236);
    in.app.key_down(27);
    EXPECT_TRUE(in.log.empty());
    EXPECT_EQ(in.backend->cursor, platform::CursorKind::Arrow);
}

}  // namespace

// Every button alike: a press and a release in the window make one click,
// on the release; a button held while the window loses the focus, or
// released outside it, makes none when it comes up.
TEST(Input, PressesAndReleasesMakeClicksOnceForEveryButton) {
    using platform::InputKind;
    using platform::MouseButton;
    struct Case {
        MouseButton button;
        InputKind click;
    };
    const Case cases[] = {{MouseButton::Left, InputKind::Click},
                          {MouseButton::Right, InputKind::RightClick},
                          {MouseButton::Middle, InputKind::MiddleClick}};
    for (const Case& c : cases) {
        InputApp in;
        std::vector<int> clicks;
        const platform::Listening seen = in.app.input_filter.listen([&](const platform::InputEvent& e) {
            if (e.kind != InputKind::Move) clicks.push_back(static_cast<int>(e.kind));
            return true;
        });
        const std::vector<int> one{static_cast<int>(c.click)};
        in.app.mouse_pressed(c.button);
        in.app.mouse_released(c.button, 10, 10);
        in.app.mouse_released(c.button, 10, 10);  // a release alone
        EXPECT_EQ(clicks, one) << static_cast<int>(c.button);

        clicks.clear();
        in.app.mouse_pressed(c.button);
        in.app.set_active(false);
        in.app.set_active(true);
        in.app.mouse_released(c.button, 10, 10);
        EXPECT_TRUE(clicks.empty()) << "held while the focus went: " << static_cast<int>(c.button);

        in.app.mouse_pressed(c.button);
        in.app.mouse_buttons_lost();
        in.app.mouse_released(c.button, 10, 10);
        EXPECT_TRUE(clicks.empty()) << "released outside: " << static_cast<int>(c.button);

        // Another button's release makes no click of this one.
        in.app.mouse_pressed(c.button);
        in.app.mouse_released(c.button == MouseButton::Left ? MouseButton::Right : MouseButton::Left, 10, 10);
        in.app.mouse_released(c.button, 20, 20);
        EXPECT_EQ(clicks, one) << static_cast<int>(c.button);
    }
}
