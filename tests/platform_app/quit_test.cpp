// Quitting is answered at once: in the middle of a long handler, and ahead
// of the input that waits before it; the game ends through one place.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "platform/window/application.hpp"
#include "platform/window/headless_backend.hpp"

namespace {

// A window whose queue holds clicks and, after some presents, a quit.
class QueueBackend final : public platform::HeadlessBackend {
public:
    enum class Quit { None, Close, Esc };
    std::deque<int> clicks;     // x of each waiting click
    Quit waiting = Quit::None;  // what the player asked, from the start
    long quit_at_present = -1;  // or from this present on
    long handled_clicks = 0;
    bool destroyed = false;

    void destroy_window() override { destroyed = true; }
    bool quit_waiting(bool escape_counts) override {
        const bool asked = waiting != Quit::None || (quit_at_present >= 0 && presents >= quit_at_present);
        if (!asked) return false;
        return waiting != Quit::Esc || escape_counts;
    }
    void pump_events(platform::Application& app, int) override {
        if (!clicks.empty()) {
            const int x = clicks.front();
            clicks.pop_front();
            ++handled_clicks;
            app.mouse_click(x, 10);
            return;
        }
        // An empty queue: the player closes the window (as a last resort,
        // so that a loop that never quits still ends).
        app.close_requested();
    }
};

// The application, its form and a step that the quit must cut short.
struct QuitRig {
    QuitRig() : app(std::make_unique<QueueBackend>()) {
        backend = static_cast<QueueBackend*>(&app.backend());
        form.client_width = 800;
        form.client_height = 600;
        app.set_main_form(form);
        saving = app.before_quit.listen([this] { ++saves; });
        // A click starts a long step: a thousand presents, one per frame.
        form.on_click = [this] {
            ++steps;
            for (int i = 0; i < 1000; ++i) app.repaint(platform::Rect{0, 0, 10, 10});
        };
    }
    platform::Application app;
    QueueBackend* backend = nullptr;
    platform::Form form{"Form"};
    int steps = 0;
    int saves = 0;
    platform::Listening saving;
};

TEST(Quit, AQuitDuringALongHandlerIsAnsweredAtTheNextPresent) {
    QuitRig r;
    auto& [app, backend, form, steps, saves, saving] = r;
    backend->clicks = {100};
    backend->quit_at_present = 25;
    app.run();
    EXPECT_TRUE(form.closed());
    EXPECT_EQ(steps, 1);
    EXPECT_LE(backend->presents, 27) << "the handler ran on after the quit";
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(backend->destroyed);
}

TEST(Quit, AQuitBehindWaitingClicksComesFirst) {
    QuitRig r;
    r.backend->clicks = std::deque<int>(50, 100);
    r.backend->waiting = QueueBackend::Quit::Close;
    r.app.run();
    EXPECT_EQ(r.backend->handled_clicks, 0);
    EXPECT_EQ(r.steps, 0);
    EXPECT_EQ(r.saves, 1);
    EXPECT_TRUE(r.form.closed());
}

// Esc goes first to whatever covers the game while it waits; once a step
// runs, the step ends at its first frame and the game with it.
TEST(Quit, EscBehindWaitingClicksEndsTheFirstStepAtItsFirstFrame) {
    QuitRig r;
    r.backend->clicks = std::deque<int>(50, 100);
    r.backend->waiting = QueueBackend::Quit::Esc;
    r.app.run();
    EXPECT_EQ(r.backend->handled_clicks, 1);
    EXPECT_EQ(r.steps, 1);
    EXPECT_LE(r.backend->presents, 2);
    EXPECT_EQ(r.saves, 1);
    EXPECT_TRUE(r.form.closed());
}

// A key the input filter turns into a step (1, 2, 3, Enter) is a handler
// like a click: an Esc waiting behind it ends the step at its first frame,
// and the keys queued after the Esc are dropped.
TEST(Quit, EscBehindWaitingInputEndsAStepTheInputFilterStarted) {
    QuitRig r;
    auto& [app, backend, form, steps, saves, saving] = r;
    form.on_click = nullptr;
    const platform::Listening filter = app.input_filter.listen([&](const platform::InputEvent&) {
        ++steps;
        for (int i = 0; i < 1000; ++i) app.repaint(platform::Rect{0, 0, 10, 10});
        return true;
    });
    backend->clicks = std::deque<int>(50, 100);
    backend->waiting = QueueBackend::Quit::Esc;
    app.run();
    EXPECT_EQ(steps, 1);
    EXPECT_LE(backend->presents, 2);
    EXPECT_EQ(saves, 1);
}

// What covers the game and takes Esc for itself keeps Esc from quitting.
TEST(Quit, EscQuitsOnlyWhileItMayQuit) {
    QuitRig r;
    auto& [app, backend, form, steps, saves, saving] = r;
    backend->clicks = {100, 100};
    backend->waiting = QueueBackend::Quit::Esc;
    app.escape_quits = false;
    app.run();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(saves, 1);
}

TEST(ErrorReport, KeepsTheFirstMessagesAndCountsTheRest) {
    platform::Application app(std::make_unique<platform::HeadlessBackend>());
    const std::size_t extra = 7;
    for (std::size_t i = 0; i < platform::Application::kKeptErrors + extra; ++i)
        app.report_error("message " + std::to_string(i));
    EXPECT_EQ(app.errors().size(), platform::Application::kKeptErrors);
    EXPECT_EQ(app.errors().front(), "message 0");
    EXPECT_EQ(app.errors_left_out(), extra);
}

}  // namespace
