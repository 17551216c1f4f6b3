// The web window backend: see backend.hpp. The JavaScript side of each call is
// the page's `quorvale` object (web/page/quorvale-page.js), handed to the module
// when the page creates it.
#include "platform/window/web_backend.hpp"

#include <emscripten.h>

#include <cstdint>
#include <span>
#include <string>

#include "platform/display_mode.hpp"
#include "platform/text/text.hpp"
#include "platform/window/browser_keys.hpp"
#include "platform/window/canvas_picture.hpp"

// clang-format off
EM_JS(void, web_show_window, (int w, int h, const char* title), {
    Module.quorvale.showWindow(w, h, UTF8ToString(title));
});
// The picture as the canvas takes it (`rgba`, the whole window, kept in the
// module's memory) and the rectangle of it to put on the canvas now.
EM_JS(void, web_put_rect, (const std::uint32_t* rgba, int width, int height, int x, int y, int w, int h), {
    Module.quorvale.putRect(HEAPU8, rgba, width, height, x, y, w, h);
});
EM_ASYNC_JS(void, web_next_frame, (), {
    await Module.quorvale.nextFrame();
});
EM_JS(void, web_set_title, (const char* title), {
    Module.quorvale.setTitle(UTF8ToString(title));
});
EM_JS(void, web_set_cursor, (int hand), {
    Module.quorvale.setCursor(hand !== 0);
});
EM_JS(void, web_show_error, (const char* title, const char* message), {
    Module.quorvale.showError(UTF8ToString(title), UTF8ToString(message));
});
// The page's full screen, for the original's F4 or (kept) the player's F11.
EM_JS(void, web_set_full_screen, (int on, int kept), {
    Module.quorvale.setFullScreen(on !== 0, kept !== 0);
});
EM_JS(void, web_error_drawn, (const char* message), {
    Module.quorvale.errorReported(UTF8ToString(message));
});
EM_JS(int, web_visible, (), {
    return Module.quorvale.visible() ? 1 : 0;
});
// Waits at most `ms` milliseconds (-1: without end) for an event.
EM_ASYNC_JS(void, web_wait, (int ms), {
    await Module.quorvale.wait(ms);
});
// The next input event into out[0..3] (kind, x or alt, y) and, for a key,
// the browser's names of it into code and key (`size` bytes each, cut
// short where longer); 0 when none is left.
EM_JS(int, web_next_event, (int* out, char* code, char* key, int size), {
    const e = Module.quorvale.nextEvent();
    if (!e) return 0;
    HEAP32[(out >> 2) + 0] = e.kind;
    HEAP32[(out >> 2) + 1] = e.a | 0;
    HEAP32[(out >> 2) + 2] = e.b | 0;
    stringToUTF8(String(e.code || ""), code, size);
    stringToUTF8(String(e.key || ""), key, size);
    return 1;
});
EM_JS(void, web_presented, (int full), {
    Module.quorvale.presented(full !== 0);
});
// clang-format on

namespace platform {
namespace {

// The kinds of event the page queues (quorvale-page.js: kEvent).
enum EventKind {
    kMouseDown = 1,
    kMouseUp = 2,
    kMouseMove = 3,
    kKeyDown = 4,  // alt held (1) or not; the key as the browser names it
    kVisibility = 5,
    kExposed = 6,
    kClose = 7,
    kMouseLeft = 8,  // the left button went up outside the canvas or focus went
    kRightDown = 9,
    kRightUp = 10,
    kWheel = 11,  // notches away from the player
    kMiddleDown = 12,
    kMiddleUp = 13,
    kControl = 14,  // Ctrl went down (1) or up (0), or focus went with it held (0)
};

class WebBackend final : public Backend {
public:
    std::uint64_t now_ms() override { return static_cast<std::uint64_t>(emscripten_get_now() - start_); }

    void show_window(const Form& form) override {
        width_ = form.client_width > 0 ? form.client_width : kModeWidth;
        height_ = form.client_height > 0 ? form.client_height : kModeHeight;
        web_show_window(width_, height_, to_utf8(form.caption).c_str());
        picture_.reset(width_, height_);
        shown_ = true;
        // The game's start-up timer counts while the window is active: here,
        // while the page is visible.
        if (auto* app = dynamic_cast<Application*>(form.application)) app->set_active(web_visible() != 0);
    }

    void destroy_window() override { shown_ = false; }

    void present(const Surface& client, const Rect& changed) override { present_parts(client, {&changed, 1}); }

    // A change made of parts (a wipe's strips, a few pixels wide and a whole
    // picture high) is converted as the rectangle around them, and only the
    // rectangle around what differs from what the canvas shows is put on it:
    // one put costs the browser far less than a put for each strip. A present
    // that changes nothing on the canvas puts nothing, and the browser has no
    // new frame to make.
    void present_parts(const Surface& client, std::span<const Rect> parts) override {
        if (!shown_ || client.empty()) return;
        Rect bounds;
        for (const Rect& part : parts) bounds = bounds.united(part.intersect(client.rect()));
        if (bounds.empty()) return;
        const Rect put = picture_.update(client, parts);
        if (!put.empty()) {
            web_put_rect(picture_.pixels(), picture_.stride(), picture_.height(), put.left, put.top, put.width(),
                         put.height());
        }
        web_presented(bounds.width() == client.width() && bounds.height() == client.height() ? 1 : 0);
        // The picture shows when the browser next paints: the game goes on
        // after that frame, one present per frame as on the desktop.
        web_next_frame();
    }

    void set_caption(const std::string& utf8) override { web_set_title(utf8.c_str()); }

    void set_full_screen(bool on) override { web_set_full_screen(on ? 1 : 0, 0); }

    // The browser's full screen both ways: the picture is scaled onto the
    // screen and the game goes on as it was.
    void set_kept_full_screen(bool on) override {
        kept_ = on;
        web_set_full_screen(on ? 1 : 0, 1);
    }
    bool kept_full_screen() const override { return kept_; }

    void set_cursor(CursorKind cursor) override { web_set_cursor(cursor == CursorKind::Hand ? 1 : 0); }

    // As the desktop's key state: what the events handled so far said.
    bool control_held() const override { return control_; }

    // Errors are drawn in the picture, as in the desktop's window, once
    // there is one; the page is told of each.
    bool draws_error_dialogs() const override { return shown_; }
    void error_drawn(const std::string& message) override { web_error_drawn(message.c_str()); }

    void show_error(const std::string& title, const std::string& message) override {
        web_show_error(title.c_str(), message.c_str());
    }

    void pump_events(Application& app, int timeout_ms) override {
        Event event;
        bool got = next(event);
        if (!got && timeout_ms != 0) {
            web_wait(timeout_ms);
            got = next(event);
        }
        while (got) {
            handle(app, event);
            got = next(event);
        }
        flush_motion(app);
    }

private:
    // The browser's names of keys are short ("NumpadEnter"); a longer one is
    // none the game knows.
    static constexpr int kNameBytes = 32;
    struct Event {
        int e[3] = {};
        char code[kNameBytes] = {};
        char key[kNameBytes] = {};
    };
    static bool next(Event& event) { return web_next_event(event.e, event.code, event.key, kNameBytes) != 0; }

    void flush_motion(Application& app) {
        if (!motion_pending_) return;
        motion_pending_ = false;
        app.mouse_move(motion_x_, motion_y_);
    }

    // Every event is handled to its end before the next is looked at, as on
    // the desktop (sdl_backend_input.cpp): a click that starts a step
    // returns when the step is shown, and what came meanwhile follows.
    void handle(Application& app, const Event& event) {
        const int* e = event.e;
        if (e[0] == kMouseMove) {
            motion_pending_ = true;
            motion_x_ = e[1];
            motion_y_ = e[2];
            return;
        }
        flush_motion(app);
        switch (e[0]) {
        // The application makes the clicks of the presses and releases.
        case kMouseDown:
            app.mouse_pressed(MouseButton::Left);
            break;
        case kMouseUp:
            app.mouse_released(MouseButton::Left, e[1], e[2]);
            break;
        case kMouseLeft:
            app.mouse_buttons_lost();
            break;
        case kRightDown:
            app.mouse_pressed(MouseButton::Right);
            break;
        case kRightUp:
            app.mouse_released(MouseButton::Right, e[1], e[2]);
            break;
        case kMiddleDown:
            app.mouse_pressed(MouseButton::Middle);
            break;
        case kMiddleUp:
            app.mouse_released(MouseButton::Middle, e[1], e[2]);
            break;
        case kControl:
            control_ = e[1] != 0;
            break;
        case kWheel:
            app.mouse_wheel(e[1]);
            break;
        case kKeyDown:
            if (const int key = keys::from_browser(event.code, event.key)) app.key_down(key, e[1] != 0);
            break;
        case kVisibility:
            app.set_active(e[1] != 0);
            break;
        case kExposed:
            // Whatever the canvas shows now, the repaint puts it all anew.
            picture_.reset(width_, height_);
            app.repaint();
            break;
        case kClose:
            app.close_requested();
            break;
        default:
            break;
        }
    }

    double start_ = emscripten_get_now();
    int width_ = kModeWidth;
    int height_ = kModeHeight;
    bool shown_ = false;
    bool kept_ = false;
    bool control_ = false;
    bool motion_pending_ = false;
    int motion_x_ = 0;
    int motion_y_ = 0;
    CanvasPicture picture_;
};

}  // namespace

std::unique_ptr<Backend> make_web_backend() { return std::make_unique<WebBackend>(); }

}  // namespace platform
