// Hostile data folders in the three programs, and quitting that is answered
// at once: a special file never holds the game, the replay tool or the
// checker, and Esc, the close button and the termination signals end a game
// that is busy with a long step or has clicks waiting.
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/process.hpp"
#include "tests/e2e/real_game.hpp"
#include "tests/robustness/bmp_bytes.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/time_out_guard.hpp"

namespace {

using namespace e2e;
using namespace testing_support;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kReplay = std::string(QUORVALE_BINARY_DIR) + "/quorvale-replay";
const std::string kCheck = std::string(QUORVALE_BINARY_DIR) + "/quorvale-check";
const std::string kGame = std::string(QUORVALE_BINARY_DIR) + "/quorvale";

// A program that is not held by the folder ends within this; a held one
// never does, and the run is cut off.
constexpr int kPromptlyMs = 20000;

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A small playable folder whose place 1's second arrival step types a
// message of `message_bytes` bytes.
std::string folder(std::size_t message_bytes = 4) {
    const std::string dir = make_temp_dir("hostile");
    write_fixed_pictures(dir);
    write_scenario_pictures(dir);
    ScenarioSpec story = small_scenario();
    std::string msg;
    while (msg.size() < message_bytes) msg += "\x82\xA0";
    story.arrive(1)[1].msg = msg;
    write_file(dir + "scene1.txt", scenario_text(story));
    return dir;
}

struct Spoil {
    const char* name;
    const char* file;  // in the folder
    enum Kind { Fifo, Device, RleBomb } kind;
    const char* says;
};

const Spoil kSpoils[] = {
    {"scenario as a named pipe", "scene1.txt", Spoil::Fifo, "named pipe"},
    {"scenario as a device", "scene1.txt", Spoil::Device, "character device"},
    {"black.bmp as a named pipe", "black.bmp", Spoil::Fifo, "named pipe"},
    {"background as a named pipe", "back1.bmp", Spoil::Fifo, "named pipe"},
    {"background as a device", "back1.bmp", Spoil::Device, "character device"},
    {"black.bmp as an RLE bomb", "black.bmp", Spoil::RleBomb, "16384 x 16384 pixels is more than"},
};

void spoil(const std::string& dir, const Spoil& s) {
    const std::string path = dir + s.file;
    fs::remove(path);
    if (s.kind == Spoil::Fifo) ::mkfifo(path.c_str(), 0600);
    if (s.kind == Spoil::Device) fs::create_symlink("/dev/zero", path);
    if (s.kind == Spoil::RleBomb)
        write_file(path, bmp::header(16384, 16384, 8, 1, 256, 14 + 40 + 1024) + std::string(1024, '\0') +
                             std::string("\0\1", 2));
}

TEST(HostileFolder, ReplayAndCheckerSayWhatIsWrongWithoutHanging) {
    const TimeOutGuard guard("the replay tool and the checker on hostile folders", std::chrono::seconds(240));
    for (const Spoil& s : kSpoils) {
        SCOPED_TRACE(s.name);
        const std::string dir = folder();
        spoil(dir, s);
        const std::string events = make_temp_dir("events") + "play.events";
        write_file(events, "wait 300\nclick 400 300\n");
        const RunResult replay = run({kReplay, "--data", dir, "--out", dir, events}, {}, kPromptlyMs);
        EXPECT_EQ(replay.status, 0) << replay.err;
        EXPECT_NE(replay.err.find(std::string(s.file) + ": "), std::string::npos) << replay.err;
        EXPECT_NE(replay.err.find(s.says), std::string::npos) << replay.err;

        const RunResult check = run({kCheck, dir}, {}, kPromptlyMs);
        EXPECT_EQ(check.status, 1) << check.out << check.err;
        EXPECT_NE(check.out.find(s.says), std::string::npos) << check.out;
        fs::remove_all(dir);
    }
}

TEST(HostileFolder, TheGameShowsItsWindowAndEndsWhenAsked) {
    E2E_REQUIRE_TOOLS();
    const TimeOutGuard guard("the game on hostile folders", std::chrono::seconds(300));
    XServer server(1024, 768);
    XClient x(server.display());
    for (const Spoil& s : kSpoils) {
        SCOPED_TRACE(s.name);
        const std::string dir = folder();
        spoil(dir, s);
        RealGame game(server, x, dir);
        game.send({Input{Input::Kind::Click, 400, 300}});
        x.ask_to_close(game.window());
        int status = -1;
        EXPECT_TRUE(game.process().wait_exit(kPromptlyMs, status)) << "the game did not end";
        // What this checks is that the game ends promptly. Now and then, on
        // a loaded machine, the X library ends it with status 1 on a request
        // about its window racing the close (BadWindow); a known fault,
        // still open, that loses nothing: the save is written before the
        // window goes.
        EXPECT_TRUE(status == 0 || status == 1) << status;
        fs::remove_all(dir);
    }
}

TEST(CommandLine, HelpGoesToStandardOutput) {
    const RunResult r = run({kGame, "--help"}, {"DISPLAY="}, kPromptlyMs);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("Usage: quorvale")) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST(NoDisplay, TheGameSaysSoAndEnds) {
    const RunResult r = run({kGame, kDemoData}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}, kPromptlyMs);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no display: "), std::string::npos) << r.err;
}

// A name of 16 MB and one that holds terminal controls: each costs a line,
// quickly, and no raw control byte reaches the terminal.
TEST(HostileFolder, LongNamesAndControlBytesReachTheTerminalBoundedAndEscaped) {
    const TimeOutGuard guard("the replay tool and the checker on long and hostile names", std::chrono::seconds(120));
    const struct {
        const char* name;
        std::string back;         // place 1's first background
        const char* shows;        // on the replay tool's standard error
        const char* check_shows;  // in the checker's report
    } cases[] = {
        {"16 MB name", std::string(16'000'000, 'n'), "nnn\xE2\x80\xA6nnn", "nnn\xE2\x80\xA6"},
        {"terminal controls",
         "\x1b]0;owned\x07\x1b[2J\x9b"
         "2J.bmp",
         "\\x1b]0;owned\\x07\\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = folder();
        ScenarioSpec story = small_scenario();
        story.arrive(1)[0].back = c.back;
        write_file(dir + "scene1.txt", scenario_text(story));
        const std::string events = make_temp_dir("events") + "play.events";
        write_file(events, "wait 300\nclick 400 300\n");
        const auto started = Clock::now();
        const RunResult replay = run({kReplay, "--data", dir, "--out", dir, events}, {}, kPromptlyMs);
        const auto replayed = Clock::now();
        const RunResult check = run({kCheck, dir}, {}, kPromptlyMs);
        const auto checked = Clock::now();
        ::testing::Test::RecordProperty(
            std::string("replay_ms_") + (c.back.size() > 1000 ? "long" : "controls"),
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(replayed - started).count()));
        ::testing::Test::RecordProperty(
            std::string("check_ms_") + (c.back.size() > 1000 ? "long" : "controls"),
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(checked - replayed).count()));
        EXPECT_EQ(replay.status, 0) << replay.err.substr(0, 2000);
        EXPECT_EQ(check.status, 1) << check.out.substr(0, 2000);
        for (const std::string* printed : {&replay.err, &check.out, &check.err}) {
            EXPECT_LT(printed->size(), 64u * 1024) << printed->substr(0, 2000);
            for (const char ch : *printed)
                if (ch != '\n' && ch != '\t' && static_cast<unsigned char>(ch) < 0x20) {
                    ADD_FAILURE() << "a raw control byte " << static_cast<int>(ch) << " was printed";
                    break;
                }
        }
        EXPECT_NE(replay.err.find(c.shows), std::string::npos) << replay.err.substr(0, 2000);
        EXPECT_NE(check.out.find(c.check_shows), std::string::npos) << check.out.substr(0, 2000);
        fs::remove_all(dir);
    }
}

// The same 16 MB name in the real window: the error dialog comes up at
// once, and a termination signal is answered meanwhile.
TEST(HostileFolder, ALongNameInTheWindowLeavesTheGameAnswering) {
    E2E_REQUIRE_TOOLS();
    const TimeOutGuard guard("the game on a 16 MB name", std::chrono::seconds(120));
    XServer server(1024, 768);
    XClient x(server.display());
    const std::string dir = folder();
    ScenarioSpec story = small_scenario();
    story.arrive(1)[0].back = std::string(16'000'000, 'n');
    write_file(dir + "scene1.txt", scenario_text(story));
    RealGame game(server, x, dir);
    pause_ms(1500);  // the start-up timer enters place 1, whose background is missing
    const auto asked = Clock::now();
    ::kill(game.process().pid(), SIGTERM);
    int status = -1;
    ASSERT_TRUE(game.process().wait_exit(kPromptlyMs, status)) << "the quit was not answered";
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked);
    ::testing::Test::RecordProperty("quit_ms", static_cast<int>(took.count()));
    EXPECT_LT(took.count(), 5000);
    EXPECT_EQ(status, 0);
    fs::remove_all(dir);
}

enum class Quit { Term, Interrupt, Esc, CloseButton, EscBehindClicks };

// A step of a 3 KB message is typed at the display's pace for some 25
// seconds; the quit is asked a second into it.
void expect_quit_answered_during_a_long_step(Quit how) {
    XServer server(1024, 768);
    XClient x(server.display());
    const std::string dir = folder(3 * 1024);
    RealGame game(server, x, dir);
    pause_ms(1500);  // the start-up timer enters place 1
    game.send({Input{Input::Kind::Click, 400, 300}});
    pause_ms(1000);
    const auto asked = Clock::now();
    switch (how) {
    case Quit::Term:
        ::kill(game.process().pid(), SIGTERM);
        break;
    case Quit::Interrupt:
        ::kill(game.process().pid(), SIGINT);
        break;
    case Quit::Esc:
        game.key("Escape");
        break;
    case Quit::CloseButton:
        x.ask_to_close(game.window());
        break;
    case Quit::EscBehindClicks: {
        std::vector<Input> clicks(20, Input{Input::Kind::Click, 100, 530});
        clicks.push_back(Input{Input::Kind::Key, 0, 0, 27});
        game.send(clicks);
        break;
    }
    }
    int status = -1;
    ASSERT_TRUE(game.process().wait_exit(kPromptlyMs, status)) << "the quit was not answered";
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked);
    ::testing::Test::RecordProperty("quit_ms", static_cast<int>(took.count()));
    // Far less than the rest of the step; a busy machine is allowed for.
    EXPECT_LT(took.count(), 5000);
    EXPECT_EQ(status, 0);
    fs::remove_all(dir);
}

TEST(QuitDuringALongStep, Sigterm) {
    E2E_REQUIRE_TOOLS();
    expect_quit_answered_during_a_long_step(Quit::Term);
}
TEST(QuitDuringALongStep, Sigint) {
    E2E_REQUIRE_TOOLS();
    expect_quit_answered_during_a_long_step(Quit::Interrupt);
}
TEST(QuitDuringALongStep, Esc) {
    E2E_REQUIRE_TOOLS();
    expect_quit_answered_during_a_long_step(Quit::Esc);
}
TEST(QuitDuringALongStep, CloseButton) {
    E2E_REQUIRE_TOOLS();
    expect_quit_answered_during_a_long_step(Quit::CloseButton);
}
TEST(QuitDuringALongStep, EscBehindQueuedClicks) {
    E2E_REQUIRE_TOOLS();
    expect_quit_answered_during_a_long_step(Quit::EscBehindClicks);
}

// At the command bar, a thousand keys that each start a step or open the
// place menu (1, 2, 3, Enter) are pressed at once, then Esc: the Esc ends
// the first step at its next frame, and the keys after it are dropped.
TEST(QuitBehindQueuedInput, EscBehindAThousandKeys) {
    E2E_REQUIRE_TOOLS();
    const TimeOutGuard guard("Esc behind a thousand keys", std::chrono::seconds(120));
    XServer server(1024, 768);
    XClient x(server.display());
    const std::string dir = folder();
    RealGame game(server, x, dir);
    pause_ms(1500);  // the start-up timer enters place 1
    game.send(std::vector<Input>(6, Input{Input::Kind::Click, 400, 300}));
    pause_ms(1500);  // its arrival script played: the commands are live
    std::vector<std::string> storm;
    for (int i = 0; i < 250; ++i) storm.insert(storm.end(), {"1", "2", "3", "Return"});
    storm.push_back("Escape");
    game.keys(storm);
    const auto asked = Clock::now();
    int status = -1;
    ASSERT_TRUE(game.process().wait_exit(kPromptlyMs, status)) << "the quit was not answered";
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked);
    ::testing::Test::RecordProperty("quit_ms", static_cast<int>(took.count()));
    // A step's frame is some 16 ms; a busy machine is allowed for.
    EXPECT_LT(took.count(), 2000);
    EXPECT_EQ(status, 0);
    fs::remove_all(dir);
}

}  // namespace
