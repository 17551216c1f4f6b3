// The display component's set-up and tear-down and its events.
#include <gtest/gtest.h>

#include <stdexcept>

#include "headless_app.hpp"
#include "platform/error.hpp"
#include "platform/widgets/display.hpp"

namespace {

// Each handler writes the display's state at the moment it runs into the log, so a test checks the
// order of the events and what existed during each with one comparison.
struct DisplayApp : HeadlessApp {
    DisplayApp() {
        display.set_bounds(0, 0, 800, 600);
        form.add_child(display);
        display.on_initialize = [this] {
            // Read inside the handler: "initialize 800x600 up" means the surface already has its
            // size and initialized() is already true when this event runs.
            log.push_back("initialize " + std::to_string(display.surface().width()) + "x" +
                          std::to_string(display.surface().height()) + (display.initialized() ? " up" : " down"));
        };
        display.on_initialize_surface = [this] { log.push_back("initialize_surface"); };
        // The width shows whether the surface is still there during the event; 800 comes from the
        // bounds set above.
        display.on_finalize = [this] { log.push_back("finalize " + std::to_string(display.surface().width())); };
    }
    platform::Display display{"DXDraw1"};
};

TEST(Display, InitializeAndFinalizeRunTheirEventsInOrderAroundTheSurface) {
    DisplayApp d;
    d.display.finalize();  // not set up: nothing to tear down
    EXPECT_TRUE(d.log.empty());

    d.display.initialize();
    EXPECT_EQ(d.log, (std::vector<std::string>{"initialize 800x600 up", "initialize_surface"}));
    ASSERT_TRUE(d.display.initialized());
    EXPECT_EQ(d.display.surface().pixel(0, 0), 0u);
    EXPECT_EQ(d.display.surface().pixel(799, 599), 0u);
    EXPECT_FALSE(d.backend->full_screen);

    d.log.clear();
    d.display.finalize();
    // The second call must add no entry, so a display that is already down runs no event.
    d.display.finalize();
    EXPECT_EQ(d.log, (std::vector<std::string>{"finalize 800"}));  // the surface still existed
    EXPECT_FALSE(d.display.initialized());
    EXPECT_TRUE(d.display.surface().empty());
}

TEST(Display, InitializingAgainTearsTheFirstSetUpDownAndTakesTheNewMode) {
    DisplayApp d;
    d.display.initialize();
    d.log.clear();
    // Setting the flag changes nothing by itself; the mode is taken by the next initialize().
    d.display.full_screen = true;
    d.display.initialize();
    EXPECT_EQ(d.log, (std::vector<std::string>{"finalize 800", "initialize 800x600 up", "initialize_surface"}));
    EXPECT_TRUE(d.backend->full_screen);
}

TEST(Display, FailingFullScreenSwitchLeavesItFinalizedWithoutEvents) {
    DisplayApp d;
    d.display.initialize();
    d.log.clear();
    d.backend->fail_full_screen = true;
    d.display.full_screen = true;
    try {
        d.display.initialize();
        FAIL() << "the switch should have failed";
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "the display cannot be switched to 800 x 600 at 32 bits per pixel");
    }
    // The old set-up goes before the switch is tried, so its finalize event is logged even though
    // the new set-up never comes about, and neither initialize event follows.
    EXPECT_EQ(d.log, (std::vector<std::string>{"finalize 800"}));
    EXPECT_FALSE(d.display.initialized());
    EXPECT_TRUE(d.display.surface().empty());
    EXPECT_FALSE(d.backend->full_screen);

    // The windowed mode can still be taken again.
    d.display.full_screen = false;
    d.display.initialize();
    EXPECT_TRUE(d.display.initialized());
}

TEST(Display, FailingInitializeHandlerSkipsTheSurfaceEventButLeavesItSetUp) {
    DisplayApp d;
    // Replaces the logging handler of DisplayApp, so the entry has no size here.
    d.display.on_initialize = [&] {
        d.log.push_back("initialize");
        throw platform::Error("black.bmp: the file does not exist");
    };
    EXPECT_THROW(d.display.initialize(), platform::Error);
    EXPECT_EQ(d.log, (std::vector<std::string>{"initialize"}));
    // The display counts as set up before the handler runs, and the exception does not undo that.
    EXPECT_TRUE(d.display.initialized());
    EXPECT_FALSE(d.display.surface().empty());
}

TEST(Display, FailingFinalizeHandlerStillDropsTheSurface) {
    DisplayApp d;
    d.display.initialize();
    d.display.on_finalize = [] { throw std::runtime_error("boom"); };
    EXPECT_THROW(d.display.finalize(), std::runtime_error);
    // The exception reaches the caller, yet the tear-down is complete by then.
    EXPECT_FALSE(d.display.initialized());
    EXPECT_TRUE(d.display.surface().empty());
}

}  // namespace
