// The demo played in the real window, on a bare X server, as a player would:
// every picture the window settles on is the one quorvale-replay makes for
// the same events.
#include <X11/cursorfont.h>

#include <filesystem>

#include "platform/pictures/surface.hpp"
#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/real_game.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using namespace e2e;

// Not a whole multiple of 800x600 in both directions: full screen shows the
// picture at twice its size with black bands above and below.
constexpr int kScreenW = 1600;
constexpr int kScreenH = 1280;

TEST(RealWindow, PlaysTheDemoToTheEndAsTheReplayShowsIt) {
    E2E_REQUIRE_TOOLS();
    Plan plan(kDemoData);
    plan_demo(plan);
    const std::string out = testing_support::make_temp_dir("e2e-replay");
    testing_support::write_file(out + "play.events", plan.events());
    const RunResult replay = run({std::string(QUORVALE_BINARY_DIR) + "/quorvale-replay", "--data", kDemoData, "--out",
                                  out, out + "play.events"});
    ASSERT_EQ(replay.status, 0) << replay.err;

    XServer server(kScreenW, kScreenH);
    XClient x(server.display());
    // The shapes SDL gives its hand and arrow cursors on X.
    const CursorImage hand = x.font_cursor(XC_hand2);
    const CursorImage arrow = x.font_cursor(XC_left_ptr);
    ASSERT_NE(hand, arrow);

    RealGame game(server, x, kDemoData);
    // Centred, 800x600 and free to be resized by the player, with a frame
    // asked of the window manager.
    const Geometry windowed = game.geometry();
    EXPECT_EQ(windowed, (Geometry{(kScreenW - 800) / 2, (kScreenH - 600) / 2, 800, 600}));
    const XClient::SizeHints hints = x.size_hints(game.window());
    EXPECT_EQ(hints.min_w, 200);
    EXPECT_EQ(hints.min_h, 150);
    EXPECT_TRUE(hints.max_w == 0 || hints.max_w > kScreenW) << hints.max_w;
    EXPECT_TRUE(x.asks_for_decorations(game.window()));

    for (const Beat& beat : plan.beats()) {
        game.send(beat.inputs);
        if (beat.check.empty()) continue;
        SCOPED_TRACE("at " + beat.check);
        platform::Surface expected;
        expected.load_file(out + beat.check + ".bmp");
        const std::string why = game.wait_for_picture(expected);
        ASSERT_EQ(why, "");
        EXPECT_EQ(game.caption(), dump_caption(out + beat.check + ".json"));
        if (beat.hand_cursor) {
            EXPECT_TRUE(game.wait_for_cursor(*beat.hand_cursor ? hand : arrow));
        }
        if (beat.check == "first_frame") {
            EXPECT_EQ(game.caption(), "霧ヶ丘観測所の長い夜");  // the demo's story.ini
        }
        if (beat.check == "full_screen") {
            // No mode switch on this display: a borderless window over the
            // whole screen.
            EXPECT_EQ(game.geometry(), (Geometry{0, 0, kScreenW, kScreenH}));
            EXPECT_FALSE(x.asks_for_decorations(game.window()));
        }
        if (beat.check == "windowed_again") {
            EXPECT_EQ(game.geometry(), windowed);
            EXPECT_TRUE(x.asks_for_decorations(game.window()));
            EXPECT_EQ(x.size_hints(game.window()).min_w, 200);
        }
    }
    int status = -1;
    ASSERT_TRUE(game.process().wait_exit(kSettleMs, status)) << "Esc did not end the game";
    EXPECT_EQ(status, 0);
    if (!HasFailure()) std::filesystem::remove_all(out);
}

}  // namespace
