// quorvale --dev in the real window: a saved edit reaches the screen with no
// click, and a broken one is named beside the picture while play goes on.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "platform/pictures/surface.hpp"
#include "platform/text/text.hpp"
#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/real_game.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using namespace e2e;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

std::string demo_copy(const std::string& tag) {
    const std::string dir = testing_support::make_temp_dir(tag);
    fs::copy(kDemoData, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return dir;
}

// The picture quorvale-replay makes for the events on the folder.
platform::Surface replayed(const std::string& data, const std::string& events) {
    const std::string out = testing_support::make_temp_dir("e2e-dev-replay");
    testing_support::write_file(out + "e.events", events);
    const RunResult r =
        run({std::string(QUORVALE_BINARY_DIR) + "/quorvale-replay", "--data", data, "--out", out, out + "e.events"});
    EXPECT_EQ(r.status, 0) << r.err;
    platform::Surface s;
    s.load_file(out + "s.bmp");
    return s;
}

// Whether the left 800x600 of the window shows the picture.
bool shows(const Shot& shot, const platform::Surface& picture) {
    if (shot.w < 800 || shot.h < 600) return false;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (shot.at(x, y) != (picture.pixel(x, y) & 0xFFFFFF)) return false;
    return true;
}

bool wait_until(XClient& x, unsigned long window, const std::function<bool(const Shot&)>& ok, int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < deadline) {
        if (ok(x.shot(window))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The demo's line 9: the message of place 1's first step.
std::string with_first_message(const std::string& scene, const std::string& utf8) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    std::string out;
    for (int line = 1; at < scene.size(); ++line) {
        const std::size_t end = scene.find('\n', at);
        const std::string text = scene.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
        out += line == 9 ? platform::utf8_to_sjis(utf8) + "\r\n" : text;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(RealWindow, DevShowsASavedEditWithoutAClick) {
    E2E_REQUIRE_TOOLS();
    const std::string data = demo_copy("e2e-dev");
    const std::string good = demo_copy("e2e-dev-good");
    const std::string edited = with_first_message(read_file(data + "scene1.txt"), "書き直した一行目。");
    testing_support::write_file(good + "scene1.txt", edited);
    const platform::Surface first = replayed(data, "wait 300\ndump s\n");
    const platform::Surface after_edit = replayed(good, "wait 300\ndump s\n");
    const platform::Surface next_step = replayed(good, "wait 300\nclick 400 300\ndump s\n");

    XServer server(1280, 1024);
    XClient x(server.display());
    RealGame game(server, x, data, {}, {"--dev"});
    EXPECT_EQ(game.geometry().w, 1000);
    ASSERT_TRUE(wait_until(
        x, game.window(), [&](const Shot& s) { return shows(s, first); }, kSettleMs))
        << "the first frame did not appear";

    const auto saved = Clock::now();
    const auto since_saved = [&] {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - saved).count());
    };
    testing_support::write_file(data + "scene1.txt", edited);
    ASSERT_TRUE(wait_until(
        x, game.window(), [&](const Shot& s) { return !shows(s, first); }, kSettleMs))
        << "the edit did not reach the window";
    const int changed_ms = since_saved();
    ASSERT_TRUE(wait_until(
        x, game.window(), [&](const Shot& s) { return shows(s, after_edit); }, kSettleMs))
        << "the edit did not settle in the window";
    const int settled_ms = since_saved();
    // Figures for the report, not a test of speed: the first frame that
    // differs, and the step drawn in full.
    std::printf("edit saved to first changed frame: %d ms, to the step in full: %d ms\n", changed_ms, settled_ms);
    RecordProperty("edit_to_first_change_ms", changed_ms);
    RecordProperty("edit_to_window_ms", settled_ms);

    // A broken save: named beside the picture, and the game plays on with
    // the scenario as it was.
    testing_support::write_file(data + "scene1.txt", "one\ntwo\nthree\nfour\nfive\n001 lab01.bmp\n");
    EXPECT_TRUE(wait_until(
        x, game.window(),
        [&](const Shot& s) {
            for (int y = 492; y < 600 && s.h >= 600; ++y)
                for (int xx = 804; xx < 996 && xx < s.w; ++xx)
                    if (s.at(xx, y) == 0xC00000) return true;
            return false;
        },
        kSettleMs))
        << "no error beside the picture";
    // The checker's finding heads the list above the inspector.
    EXPECT_TRUE(wait_until(
        x, game.window(),
        [&](const Shot& s) {
            for (int y = 19; y < 334 && s.h >= 600; ++y)
                for (int xx = 804; xx < 996 && xx < s.w; ++xx)
                    if (s.at(xx, y) == 0xC00000) return true;
            return false;
        },
        kSettleMs))
        << "no finding listed beside the picture";
    // The picture stands at 1:1 in the window's left part.
    const Geometry g = game.geometry();
    const RunResult click = run(
        {"xdotool", "mousemove", std::to_string(g.x + 400), std::to_string(g.y + 300), "click", "1"}, {server.env()});
    ASSERT_EQ(click.status, 0) << click.err;
    EXPECT_TRUE(wait_until(
        x, game.window(), [&](const Shot& s) { return shows(s, next_step); }, kSettleMs))
        << "play did not go on with the last good scenario";
    game.key("Escape");
    int status = -1;
    EXPECT_TRUE(game.process().wait_exit(kSettleMs, status));
}
