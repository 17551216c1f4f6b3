// The player menu through the replay tool on the demo: slots, the quick save
// and the auto-save come back to the exact step; rollback; skipping and
// auto-forward; the hidden panel; the menu's confirmations; keys over the
// new screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/game_fixture.hpp"
#include "tools/lib/replay/replay.hpp"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

std::string read_text(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs the events on the demo; returns the --out folder.
std::string play(const std::string& events, std::vector<std::string> extra = {}) {
    const std::string out = make_temp_dir("menu-out");
    std::vector<std::string> args{"--data", QUORVALE_BINARY_DIR "/data", "--out", out};
    args.insert(args.end(), extra.begin(), extra.end());
    std::istringstream in(events);
    std::ostringstream o, err;
    EXPECT_EQ(replay::run(args, in, o, err), 0) << err.str();
    return out;
}

std::string json(const std::string& out, const std::string& name) { return read_text(out + name + ".json"); }
std::string picture(const std::string& out, const std::string& name) { return read_text(out + name + ".bmp"); }
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The state less what differs between two runs that show the same step:
// the slots and their times, what is open, how far back one can roll, what
// was spoken since the last dump.
std::string step_state(std::string state) {
    // A key's whole line, or a list of lines to its closing "],".
    for (const std::string key : {"  \"slots\": [", "  \"overlay\": ", "  \"spoken\": ["}) {
        const std::size_t at = state.find(key);
        if (at == std::string::npos) continue;
        const bool list = key.back() == '[';
        const std::size_t end = list ? state.find("],\n", at) + 3 : state.find('\n', at) + 1;
        state.erase(at, end - at);
    }
    // ", "rollback": N" at the end of its line.
    if (const std::size_t at = state.find(", \"rollback\": "); at != std::string::npos)
        state.erase(at, state.find_first_of(",\n", at + 2) - at);
    return state;
}

// The demo's first events, from the start to place 2's talk step 2.
std::string to_place_2_talk_2() {
    std::istringstream all(read_text(QUORVALE_SOURCE_DIR "/bench/demo_to_the_end.events"));
    std::string events, line;
    int clicks = 0;
    while (std::getline(all, line) && clicks < 26) {
        if (line.empty() || line[0] == '#') continue;
        events += line + "\n";
        if (line.starts_with("click")) ++clicks;
    }
    return events;
}

}  // namespace

TEST(PlayerMenuReplay, EachSlotKindComesBackToTheExactStep) {
    const std::string here = to_place_2_talk_2();
    // Without any save: the step, and the one the next click plays.
    const std::string plain = play(here + "dump at\nclick 400 300\ndump next\n");
    ASSERT_TRUE(has(json(plain, "at"), "\"PlayState\": 2")) << json(plain, "at");
    struct Case {
        const char* name;
        const char* save;  // after reaching the step
        const char* load;  // in a fresh run (the quick load's notice let go by)
    };
    for (const Case& c : {Case{"slot", "save 3\n", "load 3\n"}, Case{"quick", "key F6\n", "key F9\nwait 1600\n"},
                          Case{"auto", "close\n", "load auto\n"}}) {
        SCOPED_TRACE(c.name);
        const std::string saves = make_temp_dir("menu-saves");
        play(here + c.save, {"--save-dir", saves});
        // --new leaves the slots; the auto-save is loaded over the menu at
        // the start, since a new game would save over it.
        const bool autosave = std::string(c.name) == "auto";
        std::vector<std::string> options{"--save-dir", saves};
        if (!autosave) options.push_back("--new");
        const std::string out =
            play(std::string("wait 300\n") + c.load + "dump loaded\nclick 400 300\ndump next\n", options);
        EXPECT_EQ(step_state(json(out, "loaded")), step_state(json(plain, "at")));
        EXPECT_TRUE(picture(out, "loaded") == picture(plain, "at"));
        EXPECT_EQ(step_state(json(out, "next")), step_state(json(plain, "next")));
        EXPECT_TRUE(picture(out, "next") == picture(plain, "next"));
        fs::remove_all(saves);
    }
    // つづきから on the resume menu is the auto-save, exactly.
    const std::string saves = make_temp_dir("menu-resume");
    play(here + "key Esc\n", {"--save-dir", saves});
    const std::string resumed = play("wait 300\nkey Enter\ndump loaded\n", {"--save-dir", saves});
    EXPECT_EQ(step_state(json(resumed, "loaded")), step_state(json(plain, "at")));
    EXPECT_TRUE(picture(resumed, "loaded") == picture(plain, "at"));
}

TEST(PlayerMenuReplay, RollbackGoesBackStepByStepAndGoingOnDropsWhatFollowed) {
    std::string events;
    std::istringstream clicks(to_place_2_talk_2());
    std::string line;
    int n = 0;
    while (std::getline(clicks, line)) events += line + "\ndump d" + std::to_string(n++) + "\n";
    const std::string last = "d" + std::to_string(n - 1);
    const std::string three_back = "d" + std::to_string(n - 4);
    const std::string out =
        play(events + "rollback\nrollback\nrollback\ndump back\nrollforward\ndump forward\n"
                      "rollforward\nrollforward\nrollback\nclick 400 300\ndump other\nrollforward\ndump still\n");
    EXPECT_EQ(step_state(json(out, "back")), step_state(json(out, three_back)));
    EXPECT_TRUE(picture(out, "back") == picture(out, three_back));
    EXPECT_EQ(step_state(json(out, "forward")), step_state(json(out, "d" + std::to_string(n - 3))));
    // A step played from a rolled-back one leaves nothing ahead.
    EXPECT_TRUE(has(json(out, "still"), "\"rollback\": ")) << json(out, "still");
    EXPECT_EQ(step_state(json(out, "still")), step_state(json(out, "other")));
    EXPECT_TRUE(picture(out, "still") == picture(out, "other"));
}

TEST(PlayerMenuReplay, SkipPassesReadLinesAndStopsWhereThePlayerMustChooseOrRead) {
    // Place 1's arrival read, then rolled back to its first line: skipping
    // runs to the command bar.
    const std::string start = "wait 300\nclick 400 300\nclick 400 300\n";
    const std::string out = play(start + "rollback\nrollback\nskip on\nwait 1000\ndump bar\n");
    const std::string bar = json(out, "bar");
    EXPECT_TRUE(has(bar, "\"PlayState\": 4")) << bar;
    EXPECT_TRUE(has(bar, "\"skip\": false")) << bar;
    // The look script not read yet, its first line just read: skipping
    // stops on its second.
    const std::string unread = json(play(start + "click 100 530\nskip on\nwait 1000\ndump look\n"), "look");
    EXPECT_TRUE(has(unread, "\"LookNo\": 3")) << unread;
    EXPECT_TRUE(has(unread, "\"skip\": false")) << unread;
    // Auto-forward goes on by itself through the look script, and waits at
    // the command bar.
    const std::string ahead = json(play(start + "click 100 530\nauto on\nwait 60000\ndump auto\n"), "auto");
    EXPECT_TRUE(has(ahead, "\"PlayState\": 4")) << ahead;
    EXPECT_TRUE(has(ahead, "\"auto\": true")) << ahead;
    EXPECT_FALSE(has(ahead, "\"LookNo\": 2,")) << ahead;
}

TEST(PlayerMenuReplay, TheHiddenPanelComesBackOnAnyInputThatDoesNothingElse) {
    const std::string out =
        play("wait 300\nclick 400 300\ndump before\nhide\ndump hidden\nclick 400 300\ndump shown\n");
    EXPECT_TRUE(has(json(out, "hidden"), "\"panel_hidden\": true"));
    EXPECT_FALSE(picture(out, "hidden") == picture(out, "before"));
    EXPECT_EQ(step_state(json(out, "shown")), step_state(json(out, "before")));
    EXPECT_TRUE(picture(out, "shown") == picture(out, "before"));
}

TEST(PlayerMenuReplay, TheMenuAsksBeforeWhatLosesProgress) {
    struct Case {
        const char* name;
        std::string events;  // from the command bar of place 1
        std::vector<std::string> expected;
    };
    const std::string bar = "wait 300\nclick 400 300\nclick 400 300\nclick 400 300\n";
    const std::string saved = bar + "save 1\nclick 100 530\n";
    const Case cases[] = {
        {"right click opens it", bar + "rclick 400 300\n", {"\"overlay\": \"menu\""}},
        {"new game asks", bar + "menu\nkey Up\nkey Up\nkey Enter\n", {"\"overlay\": \"confirm\""}},
        {"new game, no",
         bar + "menu\nkey Up\nkey Up\nkey Enter\nkey Enter\n",
         {"\"overlay\": \"menu\"", "\"ArriveNo\": 3"}},
        {"new game, yes",
         bar + "menu\nkey Up\nkey Up\nkey Enter\nkey Right\nkey Enter\n",
         {"\"overlay\": null", "\"ArriveNo\": 1", "\"rollback\": 0"}},
        {"quit asks", bar + "menu\nkey Up\nkey Enter\n", {"\"overlay\": \"confirm\"", "\"closed\": false"}},
        {"quit, yes", bar + "menu\nkey Up\nkey Enter\nkey Left\nkey Enter\n", {"\"closed\": true"}},
        {"load over unsaved progress asks",
         saved + "menu\nkey Down\nkey Down\nkey Enter\nkey Enter\n",
         {"\"overlay\": \"confirm\"", "\"LookNo\": 2"}},
        {"load, yes",
         saved + "menu\nkey Down\nkey Down\nkey Enter\nkey Enter\nkey Right\nkey Enter\n",
         {"\"overlay\": null", "\"LookNo\": 1"}},
        {"Esc closes the menu", bar + "menu\nkey Esc\n", {"\"overlay\": null", "\"closed\": false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string after = json(play(c.events + "dump after\n"), "after");
        for (const std::string& part : c.expected) EXPECT_TRUE(has(after, part)) << part << "\n" << after;
    }
}

TEST(PlayerMenuReplay, ADamagedSlotIsToldByItsFileAndTheGameGoesOn) {
    const std::string saves = make_temp_dir("menu-damaged");
    play("wait 300\nclick 400 300\nsave 2\n", {"--save-dir", saves});
    fs::path slot;
    for (const auto& entry : fs::directory_iterator(saves))
        if (entry.path().filename().string().ends_with("-2.txt")) slot = entry.path();
    ASSERT_FALSE(slot.empty());
    std::string text = read_text(slot.string());
    text[text.size() / 2] ^= 1;
    write_file(slot.string(), text);
    const std::string after =
        json(play("wait 300\nclick 400 300\nload 2\ndump after\n", {"--save-dir", saves, "--new"}), "after");
    EXPECT_TRUE(has(after, slot.filename().string() + ": the save is damaged")) << after;
    EXPECT_TRUE(has(after, "\"ArriveNo\": 2")) << after;
}
