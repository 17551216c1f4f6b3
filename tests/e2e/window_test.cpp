// The real window's manners: the close button, the keyboard focus that the
// start-up timer waits for, and the pace at which a wipe and a typed message
// reach the screen.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "form/form.hpp"
#include "platform/text/text.hpp"
#include "platform/window/sdl_backend.hpp"
#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/real_game.hpp"

namespace {

using namespace e2e;
using Clock = std::chrono::steady_clock;

TEST(RealWindow, CloseButtonEndsTheGameAsEscDoes) {
    E2E_REQUIRE_TOOLS();
    XServer server(1024, 768);
    XClient x(server.display());
    RealGame game(server, x, kDemoData);
    x.ask_to_close(game.window());
    int status = -1;
    ASSERT_TRUE(game.process().wait_exit(kSettleMs, status)) << "the close button did not end the game";
    EXPECT_EQ(status, 0);
}

// Stands between the application and the SDL window and notes when each
// picture was presented.
class PresentClock final : public platform::Backend {
public:
    explicit PresentClock(std::unique_ptr<platform::Backend> real) : real_(std::move(real)) {}
    std::vector<Clock::time_point> presents;

    std::uint64_t now_ms() override { return real_->now_ms(); }
    void show_window(const platform::Form& form) override { real_->show_window(form); }
    void destroy_window() override { real_->destroy_window(); }
    void present(const platform::Surface& client, const platform::Rect& changed) override {
        real_->present(client, changed);
        presents.push_back(Clock::now());
    }
    void set_caption(const std::string& utf8) override { real_->set_caption(utf8); }
    void set_full_screen(bool on) override { real_->set_full_screen(on); }
    void set_cursor(platform::CursorKind cursor) override { real_->set_cursor(cursor); }
    void show_error(const std::string& title, const std::string& message) override {
        real_->show_error(title, message);
    }
    void pump_events(platform::Application& app, int timeout_ms) override { real_->pump_events(app, timeout_ms); }

private:
    std::unique_ptr<platform::Backend> real_;
};

// The game in this process, in a real window on the test's own X server.
class WindowInProcess {
public:
    explicit WindowInProcess(const XServer& server) {
        setenv("DISPLAY", server.display().c_str(), 1);
        setenv("QUORVALE_NO_MESSAGE_BOX", "1", 1);
        auto recorder = std::make_unique<PresentClock>(platform::make_sdl_backend());
        clock = recorder.get();
        app = std::make_unique<platform::Application>(std::move(recorder));
        form = std::make_unique<TForm1>(*app, kDemoData);
        app->set_main_form(*form);
    }
    ~WindowInProcess() { app->backend().destroy_window(); }

    // What the message loop does, for a while.
    void run_for(int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) step();
    }
    // Runs the loop until place 1 has been entered; the time it took.
    std::chrono::milliseconds run_until_place_entered() {
        const auto start = Clock::now();
        const auto deadline = start + std::chrono::milliseconds(kSettleMs);
        while (form->frame.LastBackPath.empty() && Clock::now() < deadline) step();
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    }

    PresentClock* clock = nullptr;
    std::unique_ptr<platform::Application> app;
    std::unique_ptr<TForm1> form;

private:
    void step() {
        app->backend().pump_events(*app, 10);
        app->run_due_timers();
    }
};

TEST(RealWindow, StartUpTimerCountsOnlyWhileTheWindowHasTheKeyboard) {
    E2E_REQUIRE_TOOLS();
    XServer server(1024, 768);
    XClient x(server.display());
    // A window manager that does not hand the keyboard to new windows.
    x.pretend_window_manager();
    WindowInProcess w(server);
    w.app->show_main_form();
    w.run_for(1000);
    EXPECT_FALSE(w.app->active());
    EXPECT_TRUE(w.form->frame.LastBackPath.empty()) << "place 1 was entered without the keyboard";

    const auto window = x.mapped_window_of(getpid());
    ASSERT_TRUE(window.has_value());
    x.give_focus(*window);
    const auto waited = w.run_until_place_entered();
    ASSERT_FALSE(w.form->frame.LastBackPath.empty());
    EXPECT_TRUE(w.app->active());
    // The full delay counts from the focus, none of the second before.
    EXPECT_GE(waited.count(), 300);
}

double span_ms(const std::vector<Clock::time_point>& t) {
    if (t.size() < 2) return 0;
    return std::chrono::duration<double, std::milli>(t.back() - t.front()).count();
}

TEST(RealWindow, WipeAndTypingArePresentedAtTheDisplaysPace) {
    E2E_REQUIRE_TOOLS();
    XServer server(1024, 768);
    XClient x(server.display());
    WindowInProcess w(server);
    w.app->show_main_form();
    w.run_until_place_entered();
    ASSERT_FALSE(w.form->frame.LastBackPath.empty());
    SDL_DisplayMode mode{};
    ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &mode), 0) << SDL_GetError();
    const int period_ms = 1000 / (mode.refresh_rate > 0 ? mode.refresh_rate : 60);

    w.clock->presents.clear();
    const auto wipe_start = Clock::now();
    w.form->Blind_Wipe();
    const double wipe_ms = std::chrono::duration<double, std::milli>(Clock::now() - wipe_start).count();
    const std::vector<Clock::time_point> wipe = w.clock->presents;

    // Forty bytes: twenty double-byte characters, one repaint each.
    const platform::Sjis message = platform::to_sjis("霧ヶ丘観測所の長い夜、実験室の灯りがつく");
    ASSERT_EQ(message.size(), 40u);
    w.clock->presents.clear();
    const auto typing_start = Clock::now();
    w.form->Type_Msg(message);
    const double typing_ms = std::chrono::duration<double, std::milli>(Clock::now() - typing_start).count();
    const std::vector<Clock::time_point> typing = w.clock->presents;

    std::printf("refresh period %d ms; wipe %.0f ms (%zu presents); 40-byte message %.0f ms (%zu presents)\n",
                period_ms, wipe_ms, wipe.size(), typing_ms, typing.size());
    RecordProperty("wipe_ms", static_cast<int>(wipe_ms));
    RecordProperty("typing_40_bytes_ms", static_cast<int>(typing_ms));
    ASSERT_EQ(wipe.size(), 9u);
    ASSERT_EQ(typing.size(), 20u);
    // Each present waits for a refresh: the presents of one burst are spread
    // over about one period apiece (a period of slack for the first one).
    EXPECT_GE(span_ms(wipe), static_cast<double>((wipe.size() - 2) * period_ms));
    EXPECT_GE(span_ms(typing), static_cast<double>((typing.size() - 2) * period_ms));
}

}  // namespace
