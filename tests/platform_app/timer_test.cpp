// The idle timer as the application drives it from the virtual clock.
#include <gtest/gtest.h>

#include "headless_app.hpp"

namespace {

using Ticks = std::vector<std::uint64_t>;

// One timer on the virtual clock, logging the time of each tick. It is registered but left
// disabled, so each test chooses the moment its count begins; some tests replace on_timer before
// that.
struct TimerApp : HeadlessApp {
    explicit TimerApp(int interval, bool active_only = false) {
        timer.interval_ms = interval;
        timer.active_only = active_only;
        timer.on_timer = [this] { ticks.push_back(now()); };
        app.add_timer(timer);
    }
    void enable() { timer.set_enabled(true, now()); }
    platform::Timer timer;
    Ticks ticks;
};

TEST(Timer, TicksAfterEachIntervalFromEnabling) {
    TimerApp t(300);
    t.wait(100);
    t.enable();
    t.wait(299);
    EXPECT_TRUE(t.ticks.empty());
    // The clock reaches 400, which is 100 + 300, and the tick falls due exactly there. The next
    // wait ends at 1050, after the ticks at 700 and 1000 and before the one at 1300.
    t.wait(1);
    t.wait(650);
    EXPECT_EQ(t.ticks, (Ticks{400, 700, 1000}));
}

TEST(Timer, DisabledTimerNeverTicksAndEnablingAgainRestartsTheCount) {
    TimerApp t(300);
    t.wait(1000);
    EXPECT_TRUE(t.ticks.empty());
    t.enable();
    t.wait(200);
    t.enable();  // the count starts again from here (1200)
    t.wait(400);
    // The clock now reads 1600. A count still running from 1000 would have ticked at 1300 and 1600
    // instead.
    EXPECT_EQ(t.ticks, (Ticks{1500}));
}

// The handler switches its timer off in the middle of a tick, so the timer must not be armed again
// once the handler returns.
TEST(Timer, HandlerThatDisablesItGivesExactlyOneTick) {
    TimerApp t(300);
    t.timer.on_timer = [&] {
        t.ticks.push_back(t.now());
        t.timer.set_enabled(false, t.now());
    };
    t.enable();
    t.wait(5000);
    EXPECT_EQ(t.ticks, (Ticks{300}));
    EXPECT_EQ(t.app.next_timer_delay(), -1);  // nothing left to wait for
}

TEST(Timer, ActiveOnlyTimerPausesWhileInactiveAndCountsAgainFromReactivation) {
    TimerApp t(300, true);
    t.enable();
    t.wait(250);
    t.app.set_active(false);
    EXPECT_EQ(t.app.next_timer_delay(), -1);  // the loop may sleep until input
    t.wait(1000);
    EXPECT_TRUE(t.ticks.empty());
    t.app.set_active(true);  // at 1250: a fresh 300 ms, not the 50 ms left
    t.wait(299);
    EXPECT_TRUE(t.ticks.empty());
    t.wait(1);
    EXPECT_EQ(t.ticks, (Ticks{1550}));
}

TEST(Timer, ActivationItselfDoesNotRestartCounts) {
    // Telling an active application it is active changes nothing, and a
    // timer that is not active-only ignores activation altogether.
    TimerApp only(300, true);
    only.enable();
    only.wait(200);
    only.app.set_active(true);
    only.wait(100);
    // Had the call at 200 restarted the count, the tick would have come at 500, beyond the end of
    // this wait.
    EXPECT_EQ(only.ticks, (Ticks{300}));

    TimerApp always(300, false);
    always.enable();
    always.wait(100);
    always.app.set_active(false);
    always.wait(100);
    always.app.set_active(true);
    always.wait(100);
    EXPECT_EQ(always.ticks, (Ticks{300}));
}

TEST(AdvanceClock, RunsTimersInTimeOrderWithTheClockAtTheirDueTime) {
    HeadlessApp h;
    platform::Timer slow, fast, late;
    slow.interval_ms = 300;
    fast.interval_ms = 200;
    late.interval_ms = 50;
    std::vector<std::pair<std::string, std::uint64_t>> seen;
    fast.on_timer = [&] { seen.emplace_back("fast", h.now()); };
    // Enabled by another timer's handler: counts from that moment.
    late.on_timer = [&] {
        seen.emplace_back("late", h.now());
        late.set_enabled(false, h.now());
    };
    slow.on_timer = [&] {
        seen.emplace_back("slow", h.now());
        // Enables late inside the running wait, which must notice the new due time of 350 before
        // moving on to 400. Without the test for 300, the slow tick at 600 would enable it again
        // and add a tick at 650.
        if (h.now() == 300) late.set_enabled(true, h.now());
    };
    for (platform::Timer* t : {&slow, &fast, &late}) h.app.add_timer(*t);
    slow.set_enabled(true, 0);
    fast.set_enabled(true, 0);

    h.wait(650);
    const std::vector<std::pair<std::string, std::uint64_t>> expected{{"fast", 200}, {"slow", 300}, {"late", 350},
                                                                      {"fast", 400}, {"slow", 600}, {"fast", 600}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(h.now(), 650u);
}

TEST(AdvanceClock, ZeroIntervalTimerTicksOncePerMillisecondAndTheClockArrives) {
    TimerApp t(0);
    t.enable();
    t.wait(3);
    // Four ticks in three milliseconds, since the first is due at the moment of enabling. The
    // clock has to move on between ticks, or the wait would never end.
    EXPECT_EQ(t.ticks, (Ticks{0, 1, 2, 3}));
    EXPECT_EQ(t.now(), 3u);
}

TEST(AdvanceClock, NoTickAfterTheFormHasClosed) {
    TimerApp t(100);
    t.timer.on_timer = [&] {
        t.ticks.push_back(t.now());
        t.form.close();
    };
    t.enable();
    t.wait(1000);
    // The timer is still enabled, so it is the closed form that holds back the ticks due from 200
    // to 1000, while the clock runs on to the end.
    EXPECT_EQ(t.ticks, (Ticks{100}));
    EXPECT_EQ(t.now(), 1000u);
}

}  // namespace
