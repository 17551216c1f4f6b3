// What reaches the screen. While one picture makes up the whole window it is
// presented as it is; whatever the refreshes, the drawing without a refresh
// and the controls shown and hidden, the screen must end each turn of the
// message loop showing exactly the window picture.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/window/application.hpp"
#include "platform/window/headless_backend.hpp"

namespace {

using platform::Rect;
using platform::Surface;

// A screen of its own: each present copies the changed part of the picture
// it is given, as a window system would.
class ScreenBackend : public platform::HeadlessBackend {
public:
    void present(const Surface& client, const Rect& changed) override {
        ++presents;
        last_client = &client;
        // On the first present, or after a change of size, the screen has no matching pixels to
        // keep, so it takes the whole picture and not just the changed part.
        if (screen.width() != client.width() || screen.height() != client.height()) {
            screen = client;
            return;
        }
        // Copies to the same position. A pixel that changed but lies outside the rectangle stays
        // stale here, which is what the comparisons in the tests detect.
        screen.copy_from(changed.left, changed.top, changed, client, false);
    }
    // Part by part, as the real window does; only the parts reach the screen.
    void present_parts(const Surface& client, std::span<const Rect> parts) override {
        // present() counts this one itself, so the return must come before the count below.
        if (screen.width() != client.width() || screen.height() != client.height()) {
            present(client, client.rect());
            return;
        }
        ++presents;
        last_client = &client;
        // The space between the parts is not copied, so a change there that was not announced
        // shows up as a difference.
        for (const Rect& part : parts) screen.copy_from(part.left, part.top, part, client, false);
    }
    void pump_events(platform::Application& app, int) override {
        // One entry runs for each pump; when none is left, closing the form lets run() return.
        if (script.empty()) {
            app.close_requested();
            return;
        }
        auto turn = std::move(script.front());
        // Taken out before it runs, so a pump from inside the turn would get the next entry and
        // not this one again.
        script.erase(script.begin());
        turn();
    }
    std::vector<std::function<void()>> script;
    Surface screen;
    // Kept only to compare addresses: which surface was handed over, not what it holds.
    const Surface* last_client = nullptr;
};

// The game's window in small: a panel over the whole client area holding
// the screen picture, a menu panel that comes and goes over it, and a label
// outside the client area.
struct Window {
    Window() : app(std::make_unique<ScreenBackend>()) {
        backend = static_cast<ScreenBackend*>(&app.backend());
        panel.set_bounds(0, 0, 801, 601);
        panel.color = 0x000000;
        image.set_bounds(0, 0, 800, 600);
        image.picture.set_size(800, 600);
        image.picture.fill(0x203040);
        menu.set_bounds(576, 192, 161, 169);
        menu.color = 0x101010;
        menu.visible = false;
        label.set_bounds(808, 336, 40, 12);
        form.add_child(label);
        form.add_child(panel);
        panel.add_child(image);
        // Added after the image, so the menu lies above it when visible.
        panel.add_child(menu);
        app.set_main_form(form);
    }
    // Changes only the picture's pixels, right and bottom edges excluded, and announces nothing;
    // any refresh is up to the caller.
    void draw(const Rect& r, std::uint32_t colour) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) image.picture.set_pixel(x, y, colour);
    }
    platform::Application app;
    ScreenBackend* backend = nullptr;
    platform::Form form{"Form1"};
    platform::Label label{"Label1"};
    platform::Panel panel{"Panel1"};
    platform::Image image{"PrimaryImage"};
    platform::Panel menu{"Panel2"};
};

TEST(Screen, EndsEveryTurnShowingTheWindowPicture) {
    Window w;
    const Rect line{88, 435, 400, 451};
    // The menu's bounds as edges: 576 + 161 = 737 and 192 + 169 = 361.
    const Rect menu_area{576, 192, 737, 361};
    struct Turn {
        const char* what;
        std::function<void(Window&)> act;
    };
    // The order matters, as each turn starts from what the one before left: the menu shown in the
    // fourth stays up until the seventh hides it.
    const std::vector<Turn> turns = {
        {"a refresh, then what was there before drawn back without one",
         [&](Window& t) {
             t.draw({0, 0, 800, 600}, 0x405060);
             t.image.refresh();
             // The top half ends in the colour it had when the turn began, so comparing only the
             // start and end of the turn would miss that the refresh has put 0x405060 in between.
             t.draw({0, 0, 800, 300}, 0x203040);
         }},
        {"a typed line, refreshed",
         [&](Window& t) {
             t.draw(line, 0xFFFFFF);
             t.image.refresh_rect(line);
         }},
        {"the continue mark drawn without a refresh",
         [&](Window& t) {
             t.draw({700, 451, 716, 467}, 0xEEEEEE);
         }},
        {"a refresh, what was there drawn back, then the menu shown",
         [&](Window& t) {
             const Surface before = t.image.picture;
             t.draw({0, 0, 800, 600}, 0x777777);
             t.image.refresh();
             t.image.picture.copy_from(0, 0, {0, 0, 800, 300}, before, false);
             t.menu.visible = true;
             // Repaints the menu's area alone; the rest of the rows drawn back above must still
             // reach the screen by the end of the turn.
             t.app.repaint(menu_area);
         }},
        {"a refresh of the picture under the menu",
         [&](Window& t) {
             t.draw({0, 0, 800, 600}, 0x506070);
             // Under the menu the screen must keep the menu's colour: (600, 200) stays 0x101010
             // and does not become 0x506070.
             t.image.refresh();
         }},
        {"drawing without a refresh while the menu shows",
         [&](Window& t) {
             t.draw({0, 500, 100, 600}, 0x123456);
         }},
        {"the menu hidden",
         [&](Window& t) {
             t.menu.visible = false;
             t.app.repaint(menu_area);
         }},
        {"two strips refreshed as parts",
         [&](Window& t) {
             const Rect strips[] = {{0, 0, 2, 600}, {16, 0, 18, 600}};
             for (const Rect& r : strips) t.draw(r, 0x00AA00);
             t.image.refresh_parts(strips);
         }},
        {"strips refreshed as parts while the menu shows",
         [&](Window& t) {
             t.menu.visible = true;
             t.app.repaint(menu_area);
             // Both strips cross the menu, which spans x 576 to 737, so rows 192 to 360 of them
             // are hidden until it goes at the end of this turn.
             const Rect strips[] = {{600, 0, 602, 600}, {616, 0, 618, 600}};
             for (const Rect& r : strips) t.draw(r, 0x0000AA);
             t.image.refresh_parts(strips);
             t.menu.visible = false;
             t.app.repaint(menu_area);
         }},
        {"a refresh of a part, then drawing beside it",
         [&](Window& t) {
             t.draw(line, 0xABCDEF);
             t.image.refresh_rect(line);
             // Lies wholly outside the refreshed line, so that refresh cannot carry it to the
             // screen.
             t.draw({10, 10, 50, 50}, 0x00FF00);
         }},
    };
    std::string previous = "the first picture";
    for (const Turn& turn : turns) {
        // Each entry first checks the result of the turn before, once the message loop has
        // finished it, and then acts. A failed ASSERT leaves only this lambda, so the later
        // entries still run. The references stay valid because run() returns before the locals go.
        w.backend->script.push_back([&w, &turn, &previous] {
            const Surface& want = w.app.window_picture();
            ASSERT_EQ(w.backend->screen.width(), want.width()) << "after " << previous;
            for (int y = 0; y < want.height(); ++y)
                for (int x = 0; x < want.width(); ++x)
                    ASSERT_EQ(w.backend->screen.pixel(x, y), want.pixel(x, y))
                        << "after " << previous << ", at " << x << "," << y;
            previous = turn.what;
            // As a handler, like everything the game does.
            w.image.on_click = [&w, &turn] { turn.act(w); };
            // The point is on the image and left of the menu, so the click reaches the image
            // whether or not the menu shows.
            w.app.mouse_click(400, 300);
        });
    }
    // The entries above check only their predecessors, so the last turn needs a check of its own.
    w.backend->script.push_back([&w, &previous] {
        const Surface& want = w.app.window_picture();
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x)
                ASSERT_EQ(w.backend->screen.pixel(x, y), want.pixel(x, y))
                    << "after " << previous << ", at " << x << "," << y;
    });
    w.app.run();
}

TEST(Screen, AWholeWindowPictureIsPresentedItselfAndAnythingAboveItThroughTheWindowPicture) {
    Window w;
    w.app.show_main_form();
    w.image.refresh_rect({88, 435, 400, 451});
    EXPECT_EQ(w.backend->last_client, &w.image.picture);
    // The menu does not touch the refreshed line, which ends at x 400, but being visible at all is
    // enough to rule out presenting the image's picture directly.
    w.menu.visible = true;
    w.image.refresh_rect({88, 435, 400, 451});
    EXPECT_NE(w.backend->last_client, &w.image.picture);
    w.menu.visible = false;
    w.image.picture.set_size(640, 480);  // no longer the whole window
    w.image.refresh();
    EXPECT_NE(w.backend->last_client, &w.image.picture);
}

}  // namespace
