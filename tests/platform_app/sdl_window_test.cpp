// The real window, where a display is available.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/error.hpp"
#include "platform/text/text.hpp"
#include "platform/window/application.hpp"
#include "platform/window/sdl_backend.hpp"

namespace {

// Asks SDL for each id from 1 to 255 and returns the first window found, or nullptr when there is
// none. A window left open by an earlier test would be found before the current one, which is why
// both tests end with destroy_window.
SDL_Window* the_window() {
    for (Uint32 id = 1; id < 256; ++id) {
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    }
    return nullptr;
}

// Pumps ten times with a 20 ms timeout, because a window manager may carry out a show, move or
// resize some time after it was asked; a size or position read at once could still be the old one.
void settle(platform::Application& app) {
    for (int i = 0; i < 10; ++i) app.backend().pump_events(app, 20);
}

// Only queues the event; handlers run at the next pump_events. A failed ASSERT_EQ leaves this
// helper but not the test that called it.
void push(SDL_Event ev) { ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError(); }

TEST(SdlWindow, OpensPresentsSwitchesToFullScreenAndBackAndTurnsEventsIntoInput) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    setenv("QUORVALE_NO_MESSAGE_BOX", "1", 1);
    std::unique_ptr<platform::Backend> backend;
    try {
        backend = platform::make_sdl_backend();
    } catch (const platform::Error& e) {
        // GTEST_SKIP returns from the test, so the Application below is never built on an empty
        // backend.
        GTEST_SKIP() << e.what();
    }
    platform::Application app(std::move(backend));
    platform::Form form("Form");
    // The form holds its caption in Shift-JIS while SDL titles are UTF-8, so the title check below
    // also proves the conversion back.
    form.caption = platform::to_sjis("Quorvaleのような");
    form.color = 0x0000FF;
    form.key_preview = true;
    std::vector<std::string> log;
    form.on_key_down = [&](int key) { log.push_back("key " + std::to_string(key)); };
    platform::Control button("button");
    // Covers x 20 to 59 and y 30 to 69 of the picture, so the point (30, 40) that the clicks below
    // aim at lies inside.
    button.set_bounds(20, 30, 40, 40);
    button.on_click = [&] { log.push_back("click"); };
    form.add_child(button);
    app.set_main_form(form);

    app.show_main_form();
    settle(app);
    SDL_Window* window = the_window();
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowPosition(window, &x, &y);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Quorvaleのような");
    // The player may resize it; it has its frame.
    EXPECT_EQ(SDL_GetWindowFlags(window) & (SDL_WINDOW_RESIZABLE | SDL_WINDOW_BORDERLESS), SDL_WINDOW_RESIZABLE);

    const Uint32 id = SDL_GetWindowID(window);
    // Takes window coordinates, which match the picture's only while the window is 800x600; in
    // full screen the caller has to scale them first.
    auto click_at = [&](int wx, int wy) {
        SDL_Event ev{};
        ev.button = SDL_MouseButtonEvent{SDL_MOUSEBUTTONDOWN, 0, id, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, wx, wy};
        push(ev);
        ev.button.type = SDL_MOUSEBUTTONUP;
        ev.button.state = SDL_RELEASED;
        push(ev);
    };

    app.backend().set_full_screen(true);
    settle(app);
    // Either the display took 800x600, or the picture is scaled onto the
    // whole desktop in a borderless window; clicks land on the picture.
    SDL_Rect desk{};
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &desk), 0);
    int fw = 0, fh = 0;
    SDL_GetWindowSize(window, &fw, &fh);
    const Uint32 flags = SDL_GetWindowFlags(window);
    EXPECT_TRUE((flags & SDL_WINDOW_FULLSCREEN) || ((flags & SDL_WINDOW_BORDERLESS) && fw == desk.w && fh == desk.h));
    app.repaint();
    // The smaller of fw/800 and fh/600, kept in whole numbers by multiplying both by 480000. On a
    // 1920x1080 desktop it is min(1152000, 864000) = 864000, giving a 1440x1080 picture with bars
    // 240 wide at the left and right.
    const int scale_num = std::min(fw * 600, fh * 800);  // scale = scale_num / (800 * 600)
    const int picture_w = scale_num / 600;
    const int picture_h = scale_num / 800;
    // Maps (30, 40) into the centred picture. At 1920x1080 that is x = 240 + 54 + 1 = 295 and y =
    // 0 + 72 + 1 = 73; the extra pixel keeps the divisions, which round down, from landing just
    // short of the point.
    click_at((fw - picture_w) / 2 + 30 * picture_w / 800 + 1, (fh - picture_h) / 2 + 40 * picture_h / 600 + 1);
    app.backend().pump_events(app, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));

    app.backend().set_full_screen(false);
    settle(app);
    int w2 = 0, h2 = 0, x2 = 0, y2 = 0;
    SDL_GetWindowSize(window, &w2, &h2);
    SDL_GetWindowPosition(window, &x2, &y2);
    EXPECT_EQ(w2, w);
    EXPECT_EQ(h2, h);
    EXPECT_EQ(x2, x);
    EXPECT_EQ(y2, y);
    EXPECT_EQ(SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_BORDERLESS), 0u);

    // Stays queued until the pump near the end, by which time the filter below is listening. The
    // click therefore passes the filter too, and reaches the button because the filter returns
    // false for it.
    click_at(30, 40);
    // The right button, the wheel and Alt reach whoever looks at input
    // before the form.
    const platform::Listening filter = app.input_filter.listen([&](const platform::InputEvent& e) {
        if (e.kind == platform::InputKind::RightClick) log.push_back("right " + std::to_string(e.x));
        if (e.kind == platform::InputKind::Wheel) log.push_back("wheel " + std::to_string(e.notches));
        if (e.kind == platform::InputKind::Key && e.alt) log.push_back("alt " + std::to_string(e.key));
        // True keeps the event from the form: Alt+Return is logged as "alt 13" with no "key 13"
        // after it, while F4 without Alt goes on to on_key_down.
        return e.alt;
    });
    SDL_Event ev{};
    ev.button = SDL_MouseButtonEvent{SDL_MOUSEBUTTONDOWN, 0, id, 0, SDL_BUTTON_RIGHT, SDL_PRESSED, 1, 0, 30, 40};
    push(ev);
    ev.button.type = SDL_MOUSEBUTTONUP;
    ev.button.state = SDL_RELEASED;
    push(ev);
    // SDL_Event is a union, so without clearing it the bytes of the button event would be read as
    // wheel fields.
    ev = SDL_Event{};
    ev.wheel.type = SDL_MOUSEWHEEL;
    ev.wheel.windowID = id;
    ev.wheel.y = -1;
    ev.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    push(ev);
    ev = SDL_Event{};
    ev.key =
        SDL_KeyboardEvent{SDL_KEYDOWN, 0, id, SDL_PRESSED, 0, 0, 0, {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, 0}};
    push(ev);
    ev = SDL_Event{};
    // SDLK_F4 lies far above 255, so the expected 115, the Windows virtual key code of F4, shows
    // that keys are translated. Return is 13 in both sets and could not show it.
    ev.key = SDL_KeyboardEvent{SDL_KEYDOWN, 0, id, SDL_PRESSED, 0, 0, 0, {SDL_SCANCODE_F4, SDLK_F4, 0, 0}};
    push(ev);
    ev = SDL_Event{};
    // Queued last, so that the form is still open when the input before it is handled.
    ev.window = SDL_WindowEvent{SDL_WINDOWEVENT, 0, id, SDL_WINDOWEVENT_CLOSE, 0, 0, 0, 0, 0};
    push(ev);
    app.backend().pump_events(app, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "click", "right 30", "wheel -1", "alt 13", "key 115"}));
    EXPECT_TRUE(form.closed());
    app.backend().destroy_window();
}

}  // namespace

namespace {

// A button held down while the window loses the focus comes up unseen: its
// release makes no click, whichever button it is.
TEST(SdlWindow, AButtonHeldWhileTheFocusGoesMakesNoClick) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    setenv("QUORVALE_NO_MESSAGE_BOX", "1", 1);
    std::unique_ptr<platform::Backend> backend;
    try {
        backend = platform::make_sdl_backend();
    } catch (const platform::Error& e) {
        GTEST_SKIP() << e.what();
    }
    platform::Application app(std::move(backend));
    platform::Form form("Form");
    app.set_main_form(form);
    std::vector<std::string> log;
    // Logs the clicks at the filter and returns true, so the test depends on no control being
    // under the pointer.
    const platform::Listening seen = app.input_filter.listen([&](const platform::InputEvent& e) {
        if (e.kind == platform::InputKind::MiddleClick) log.push_back("middle");
        if (e.kind == platform::InputKind::RightClick) log.push_back("right");
        if (e.kind == platform::InputKind::Click) log.push_back("left");
        return true;
    });
    app.show_main_form();
    settle(app);
    SDL_Window* window = the_window();
    ASSERT_NE(window, nullptr);
    const Uint32 id = SDL_GetWindowID(window);
    const auto button = [&](Uint8 which, bool down) {
        SDL_Event ev{};
        ev.button = SDL_MouseButtonEvent{down ? Uint32{SDL_MOUSEBUTTONDOWN} : Uint32{SDL_MOUSEBUTTONUP},
                                         0,
                                         id,
                                         0,
                                         which,
                                         Uint8(down ? SDL_PRESSED : SDL_RELEASED),
                                         1,
                                         0,
                                         30,
                                         40};
        push(ev);
    };
    const auto focus_lost = [&] {
        SDL_Event ev{};
        ev.window = SDL_WindowEvent{SDL_WINDOWEVENT, 0, id, SDL_WINDOWEVENT_FOCUS_LOST, 0, 0, 0, 0, 0};
        push(ev);
    };
    // Each button goes through its own press, focus loss and release, and all nine events wait for
    // the one pump below. A single remembered press would turn up in the log as that button's
    // name.
    for (const Uint8 which : {Uint8{SDL_BUTTON_MIDDLE}, Uint8{SDL_BUTTON_RIGHT}, Uint8{SDL_BUTTON_LEFT}}) {
        button(which, true);
        focus_lost();
        button(which, false);
    }
    app.backend().pump_events(app, 0);
    EXPECT_EQ(log, std::vector<std::string>{});
    // ... and pressed again in the window, it clicks.
    button(SDL_BUTTON_MIDDLE, true);
    button(SDL_BUTTON_MIDDLE, false);
    app.backend().pump_events(app, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"middle"}));
    app.backend().destroy_window();
}

}  // namespace
