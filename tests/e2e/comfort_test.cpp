// The player's comforts in the real window: Enter goes on, F11 and a resized
// window keep the game and its picture, errors show in a dialog drawn in the
// window, and a game killed while it saves leaves a save that loads.
#include <signal.h>

#include <filesystem>
#include <random>
#include <thread>

#include <fstream>
#include <sstream>

#include "platform/pictures/bmp_write.hpp"
#include "platform/pictures/surface.hpp"
#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/real_game.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

constexpr int kScreenW = 1600;
constexpr int kScreenH = 1280;

// The replay's dumps of the events, by name.
std::string replay_dumps(const std::string& data, const std::string& events,
                         const std::vector<std::string>& extra = {}) {
    const std::string out = testing_support::make_temp_dir("e2e-comfort");
    testing_support::write_file(out + "play.events", events);
    std::vector<std::string> argv{std::string(QUORVALE_BINARY_DIR) + "/quorvale-replay", "--data", data, "--out", out};
    argv.insert(argv.end(), extra.begin(), extra.end());
    argv.push_back(out + "play.events");
    const RunResult r = run(argv);
    EXPECT_EQ(r.status, 0) << r.err;
    return out;
}

std::string read_text(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Whether the window shows the dialog's title bar across its middle.
bool shows_dialog(const Shot& shot) {
    if (shot.w != 800) return false;
    for (int y = 0; y < shot.h; ++y)
        if (shot.at(250, y) == 0x1F3A70 && shot.at(400, y) == 0x1F3A70 && shot.at(550, y) == 0x1F3A70) return true;
    return false;
}

platform::Surface dump_picture(const std::string& out, const std::string& name) {
    platform::Surface s;
    s.load_file(out + name + ".bmp");
    return s;
}

// Moved to the screen's corner first, so that the whole window stays on the
// screen to be read back.
void resize(const XServer& server, unsigned long window, int w, int h) {
    const std::string id = std::to_string(window);
    const RunResult r =
        run({"xdotool", "windowmove", id, "0", "0", "windowsize", id, std::to_string(w), std::to_string(h)},
            {server.env()});
    ASSERT_EQ(r.status, 0) << r.err;
}

TEST(RealWindowComfort, EnterGoesOnAndTheFullScreenAndTheSizeKeepTheGame) {
    E2E_REQUIRE_TOOLS();
    const std::string out = replay_dumps(kDemoData, "wait 300\ndump first\nkey 13\ndump second\nclose\ndump closed\n");
    XServer server(kScreenW, kScreenH);
    XClient x(server.display());
    RealGame game(server, x, kDemoData);
    const Geometry windowed = game.geometry();
    ASSERT_EQ(game.wait_for_picture(dump_picture(out, "first")), "");
    game.key("Return");
    const platform::Surface second = dump_picture(out, "second");
    ASSERT_EQ(game.wait_for_picture(second), "");
    const std::string caption = game.caption();
    EXPECT_EQ(caption, dump_caption(out + "second.json"));

    // F11: the desktop covered, the same picture twice its size, the caption
    // (the length of the line) untouched: no re-entry of place 1.
    game.key("F11");
    ASSERT_EQ(game.wait_for_picture(second), "");
    EXPECT_EQ(game.geometry(), (Geometry{0, 0, kScreenW, kScreenH}));
    EXPECT_EQ(game.caption(), caption);
    game.key("alt+Return");
    ASSERT_EQ(game.wait_for_picture(second), "");
    EXPECT_EQ(game.geometry(), windowed);

    // Resized, the picture keeps 4:3, centred on black.
    const XClient::SizeHints hints = x.size_hints(game.window());
    EXPECT_LT(hints.min_w, 800);
    EXPECT_TRUE(hints.max_w == 0 || hints.max_w > kScreenW) << hints.max_w;
    resize(server, game.window(), 1000, 600);
    ASSERT_EQ(game.wait_for_picture(second), "");
    resize(server, game.window(), 1600, 1250);
    ASSERT_EQ(game.wait_for_picture(second), "");
    EXPECT_EQ(game.caption(), caption);

    // The close button saves and ends the game at once.
    x.ask_to_close(game.window());
    int status = -1;
    ASSERT_TRUE(game.process().wait_exit(kSettleMs, status));
    EXPECT_EQ(status, 0);
}

TEST(RealWindowComfort, AnErrorIsShownInADialogDrawnInTheWindow) {
    E2E_REQUIRE_TOOLS();
    const std::string data = testing_support::make_temp_dir("e2e-missing");
    for (const auto& entry : fs::directory_iterator(kDemoData)) fs::copy(entry.path(), data);
    fs::remove(data + "lab01.bmp");
    const std::string out = replay_dumps(data, "wait 300\ndump first\n");

    XServer server(kScreenW, kScreenH);
    XClient x(server.display());
    RealGame game(server, x, data, {"QUORVALE_NO_MESSAGE_BOX="});
    const platform::Surface first = dump_picture(out, "first");
    Shot shot;
    for (int i = 0; i < 400 && !shows_dialog(shot); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        shot = x.shot(game.window());
    }
    ASSERT_TRUE(shows_dialog(shot)) << "no dialog in the window";
    // The README's picture of the dialog is made from this screenshot.
    if (const char* keep = std::getenv("QUORVALE_KEEP_DIALOG_SHOT")) {
        platform::Surface s(shot.w, shot.h);
        for (int y = 0; y < shot.h; ++y)
            for (int xx = 0; xx < shot.w; ++xx) s.set_pixel(xx, y, shot.at(xx, y));
        platform::write_bmp24(keep, s);
    }
    // F11 acts over it, as over everything the game shows; it stays for
    // its OK.
    game.key("F11");
    for (int i = 0; i < 400 && game.geometry() != Geometry{0, 0, kScreenW, kScreenH}; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(game.geometry(), (Geometry{0, 0, kScreenW, kScreenH}));
    game.key("F11");
    for (int i = 0; i < 400 && game.geometry().w != 800; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    shot = Shot{};
    for (int i = 0; i < 400 && !shows_dialog(shot); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        shot = x.shot(game.window());
    }
    EXPECT_TRUE(shows_dialog(shot)) << "the dialog went with the full screen";
    // Enter closes it, and the game goes on with what it could show.
    game.key("Return");
    ASSERT_EQ(game.wait_for_picture(first), "");
}

// An error of the game's creation, before the window is there, waits for
// the window and is shown in its dialog, not only printed.
TEST(RealWindowComfort, AnErrorAtStartIsShownOnceTheWindowShows) {
    E2E_REQUIRE_TOOLS();
    const std::string data = testing_support::make_temp_dir("e2e-start-error");
    for (const auto& entry : fs::directory_iterator(kDemoData)) fs::copy(entry.path(), data);
    std::string scenario;
    {
        std::ifstream in(data + "scene1.txt", std::ios::binary);
        scenario.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Without its last lines the scenario ends before the reader does.
    std::ofstream(data + "scene1.txt", std::ios::binary | std::ios::trunc) << scenario.substr(0, scenario.size() / 2);
    const std::string out = replay_dumps(data, "wait 300\ndump first\n");

    XServer server(kScreenW, kScreenH);
    XClient x(server.display());
    RealGame game(server, x, data, {"QUORVALE_NO_MESSAGE_BOX="});
    Shot shot;
    for (int i = 0; i < 400 && !shows_dialog(shot); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        shot = x.shot(game.window());
    }
    ASSERT_TRUE(shows_dialog(shot)) << "no dialog in the window";
    game.key("Return");
    ASSERT_EQ(game.wait_for_picture(dump_picture(out, "first")), "");
}

TEST(RealWindowComfort, AGameKilledWhileItSavesLeavesASaveThatLoads) {
    E2E_REQUIRE_TOOLS();
    const std::string home = testing_support::make_temp_dir("e2e-kill");
    XServer server(kScreenW, kScreenH);
    XClient x(server.display());
    std::mt19937 random(11);
    for (int round = 0; round < 3; ++round) {
        RealGame game(server, x, kDemoData, {"XDG_DATA_HOME=" + home, "XDG_CONFIG_HOME=" + home});
        // Place 1 entered and saved: from here on every step saves again.
        const auto saved = [&] {
            if (!fs::is_directory(home + "quorvale")) return false;
            for (const auto& entry : fs::directory_iterator(home + "quorvale"))
                if (entry.path().filename().string().rfind("save-", 0) == 0) return true;
            return false;
        };
        for (int i = 0; i < kSettleMs / 20 && !saved(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(saved()) << "the game saved nothing";
        // Steps, each one saved, until the game is killed among them.
        std::thread keys([&] {
            run({"xdotool", "key", "--delay", "15", "Return", "Return", "Return", "Return", "Return", "Return",
                 "Return", "Return"},
                {server.env()});
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(40, 200)(random)));
        ::kill(game.process().pid(), SIGKILL);
        keys.join();
        int status = 0;
        game.process().wait_exit(kSettleMs, status);
        const std::string out =
            replay_dumps(kDemoData, "dump start\nkey 13\ndump resumed\n", {"--save-dir", home + "quorvale"});
        const std::string start = read_text(out + "start.json");
        EXPECT_NE(start.find("\"overlay\": \"resume\""), std::string::npos) << "round " << round << ": " << start;
        EXPECT_NE(start.find("\"errors\": []"), std::string::npos) << start;
        // That start swept what the kill left of the write it cut short.
        for (const auto& entry : fs::directory_iterator(home + "quorvale"))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

// A setting is written the moment it changes: a game killed right after
// (a crash, a logout) keeps it.
TEST(RealWindowComfort, ASettingChangedOutlivesAKill) {
    E2E_REQUIRE_TOOLS();
    const std::string home = testing_support::make_temp_dir("e2e-setting");
    const std::string out = replay_dumps(kDemoData, "wait 300\ndump first\n");
    XServer server(kScreenW, kScreenH);
    XClient x(server.display());
    RealGame game(server, x, kDemoData, {"XDG_DATA_HOME=" + home, "XDG_CONFIG_HOME=" + home}, {"--new"});
    ASSERT_EQ(game.wait_for_picture(dump_picture(out, "first")), "");
    const std::string settings = home + "quorvale/settings.ini";
    EXPECT_FALSE(fs::exists(settings)) << "nothing changed yet";
    game.key("F11");
    for (int i = 0; i < kSettleMs / 20 && read_text(settings).find("full_screen = true") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(game.process().pid(), SIGKILL);
    int status = 0;
    game.process().wait_exit(kSettleMs, status);
    EXPECT_NE(read_text(settings).find("full_screen = true"), std::string::npos) << read_text(settings);
}

// The largest display's memory at most, however large settings.ini asks.
TEST(RealWindowComfort, AWindowSizeLargerThanTheDisplayIsMadeTheDisplays) {
    E2E_REQUIRE_TOOLS();
    const std::string home = testing_support::make_temp_dir("e2e-huge");
    fs::create_directories(home + "quorvale");
    testing_support::write_file(home + "quorvale/settings.ini", "[window]\nwidth = 16384\nheight = 16384\n");
    XServer server(kScreenW, kScreenH);
    XClient x(server.display());
    RealGame game(server, x, kDemoData, {"XDG_DATA_HOME=" + home, "XDG_CONFIG_HOME=" + home});
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    const Geometry g = game.geometry();
    EXPECT_LE(g.w, kScreenW) << g;
    EXPECT_LE(g.h, kScreenH) << g;
    std::ifstream status("/proc/" + std::to_string(game.process().pid()) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) ::testing::Test::RecordProperty("peak_memory", line.substr(6));
    game.key("Escape");
    int exit_status = -1;
    ASSERT_TRUE(game.process().wait_exit(kSettleMs, exit_status));
    // What it writes back is the size it had.
    const std::string written = read_text(home + "quorvale/settings.ini");
    EXPECT_EQ(written.find("16384"), std::string::npos) << written;
}

// A writer's jump into the story beside a player's save: the save and the
// settings keep every byte.
TEST(RealWindowComfort, AGameStartedWithAJumpLeavesTheSaveAlone) {
    E2E_REQUIRE_TOOLS();
    const std::string home = testing_support::make_temp_dir("e2e-jump");
    replay_dumps(kDemoData, "wait 300\nkey 13\nkey 27\n", {"--save-dir", home + "quorvale"});
    const auto files = [&] {
        std::string all;
        for (const auto& entry : fs::directory_iterator(home + "quorvale"))
            all += entry.path().filename().string() + "\n" + read_text(entry.path().string());
        return all;
    };
    const std::string before = files();
    ASSERT_NE(before.find("save-"), std::string::npos);
    XServer server(kScreenW, kScreenH);
    XClient x(server.display());
    for (const char* jump : {"4:arrive:1", "2:look:1"}) {
        RealGame game(server, x, kDemoData, {"XDG_DATA_HOME=" + home, "XDG_CONFIG_HOME=" + home}, {"--jump", jump});
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        game.key("F11");
        game.key("Escape");
        int status = -1;
        ASSERT_TRUE(game.process().wait_exit(kSettleMs, status)) << jump;
        EXPECT_EQ(files(), before) << jump;
    }
}

// The window puts only what changed since its last present; whatever covered
// it for a moment is drawn over again all the same, and the presents after
// that build on what the window shows.
TEST(RealWindowComfort, WhatWasCoveredIsDrawnAgainAndTheStepsAfterItShowWhole) {
    E2E_REQUIRE_TOOLS();
    const std::string out = replay_dumps(kDemoData, "wait 300\ndump first\nkey 13\ndump second\nkey 13\ndump third\n");
    XServer server(kScreenW, kScreenH);
    XClient x(server.display());
    RealGame game(server, x, kDemoData);
    ASSERT_EQ(game.wait_for_picture(dump_picture(out, "first")), "");
    x.cover_for_a_moment(game.geometry(), 0xFF00FF);
    ASSERT_EQ(game.wait_for_picture(dump_picture(out, "first")), "");
    game.key("Return");
    ASSERT_EQ(game.wait_for_picture(dump_picture(out, "second")), "");
    // Only the message's part, which the next step's presents touch.
    const Geometry g = game.geometry();
    x.cover_for_a_moment(Geometry{g.x + 60, g.y + 420, 400, 60}, 0x00FF00);
    ASSERT_EQ(game.wait_for_picture(dump_picture(out, "second")), "");
    game.key("Return");
    ASSERT_EQ(game.wait_for_picture(dump_picture(out, "third")), "");
}

}  // namespace

// The player menu in the real window, key by key, as the replay tool shows
// it: the game menu, F11 over it, the settings screen, back out with Esc,
// the panel hidden and shown again, a step rolled back.
TEST(RealWindowComfort, ThePlayerMenuAndItsKeysAsTheReplayShowsThem) {
    E2E_REQUIRE_TOOLS();
    const std::string home = testing_support::make_temp_dir("e2e-menu-home");
    const std::string out = replay_dumps(
        kDemoData, "wait 300\ndump first\nkey 13\ndump a1\nkey 13\ndump a\nkey M\ndump menu\nkey Up\nkey Up\nkey Up\n"
                   "key Enter\ndump settings\nkey Esc\nkey Esc\ndump back\nkey H\ndump hidden\n"
                   "key Space\ndump shown\nkey Left\ndump rolled\n");
    XServer server(kScreenW, kScreenH);
    XClient x(server.display());
    RealGame game(server, x, kDemoData, {"XDG_DATA_HOME=" + home, "XDG_CONFIG_HOME=" + home}, {"--new"});
    const Geometry windowed = game.geometry();
    ASSERT_EQ(game.wait_for_picture(dump_picture(out, "first")), "");
    game.key("Return");
    ASSERT_EQ(game.wait_for_picture(dump_picture(out, "a1")), "");
    game.key("Return");
    ASSERT_EQ(game.wait_for_picture(dump_picture(out, "a")), "");
    game.key("m");
    const platform::Surface menu = dump_picture(out, "menu");
    ASSERT_EQ(game.wait_for_picture(menu), "");
    // F11 over the menu: full screen and back, the menu still open.
    game.key("F11");
    ASSERT_EQ(game.wait_for_picture(menu), "");
    EXPECT_EQ(game.geometry(), (Geometry{0, 0, kScreenW, kScreenH}));
    game.key("F11");
    ASSERT_EQ(game.wait_for_picture(menu), "");
    EXPECT_EQ(game.geometry(), windowed);
    game.keys({"Up", "Up", "Up", "Return"});
    ASSERT_EQ(game.wait_for_picture(dump_picture(out, "settings")), "");
    game.keys({"Escape", "Escape"});
    ASSERT_EQ(game.wait_for_picture(dump_picture(out, "back")), "");
    game.key("h");
    ASSERT_EQ(game.wait_for_picture(dump_picture(out, "hidden")), "");
    game.key("space");
    ASSERT_EQ(game.wait_for_picture(dump_picture(out, "shown")), "");
    game.key("Left");
    ASSERT_EQ(game.wait_for_picture(dump_picture(out, "rolled")), "");
    // Esc with nothing open still saves and quits.
    game.key("Escape");
    int status = -1;
    ASSERT_TRUE(game.process().wait_exit(kSettleMs, status));
    EXPECT_EQ(status, 0);
}
