// The player's comforts through the replay tool: keys that do what clicks
// do, the backlog, saving and resuming, bad saves, the menu at the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "comfort/save_file.hpp"
#include "platform/pictures/bitmap.hpp"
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

std::string data_folder() {
    static const std::string dir = [] {
        const std::string d = make_temp_dir("comfort-data");
        write_fixed_pictures(d);
        write_scenario_pictures(d);
        write_file(d + "scene1.txt", scenario_text(small_scenario()));
        return d;
    }();
    return dir;
}

// Runs the events; returns the --out folder.
std::string play(const std::string& events, std::vector<std::string> extra = {}) {
    const std::string out = make_temp_dir("comfort-out");
    std::vector<std::string> args{"--data", data_folder(), "--out", out};
    args.insert(args.end(), extra.begin(), extra.end());
    std::istringstream in(events);
    std::ostringstream o, err;
    EXPECT_EQ(replay::run(args, in, o, err), 0) << err.str();
    return out;
}

std::string json(const std::string& out, const std::string& name) { return read_text(out + name + ".json"); }
std::string picture(const std::string& out, const std::string& name) { return read_text(out + name + ".bmp"); }
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Places 1 to 3 talked out, by clicks or by keys; then the all-clear event,
// the quiz and the after-quiz event to the stage's end.
const char* kByClicks = "wait 300\nclick 400 300\ndump arrived\nclick 350 530\nclick 400 300\ndump talked\n"
                        "click 600 530\nmove 600 258\ndump menu\nclick 600 258\nclick 400 300\n"
                        "click 100 530\ndump looked\nclick 400 300\nclick 350 530\nclick 400 300\n"
                        "click 600 530\nmove 600 290\nclick 600 290\nclick 400 300\nclick 350 530\nclick 400 300\n"
                        "click 600 530\nmove 600 226\nclick 600 226\ndump allclear\nclick 400 300\nclick 400 300\n"
                        "dump quiz\nclick 300 280\nclick 400 300\ndump end\n";
const char* kByKeys = "wait 300\nkey 13\ndump arrived\nkey 50\nkey 32\ndump talked\n"
                      "key 51\nkey 40\nkey 40\ndump menu\nkey 13\nkey 34\n"
                      "key 49\ndump looked\nwheel down\nkey 50\nkey 13\n"
                      "key 51\nkey 40\nkey 13\nkey 13\nkey 50\nkey 13\n"
                      "key 51\nkey 40\nkey 13\ndump allclear\nkey 13\nkey 13\n"
                      "dump quiz\nkey 13\nkey 13\ndump end\n";

}  // namespace

TEST(ComfortReplay, EachKeyDoesWhatItsClickDoes) {
    const std::string clicks = play(kByClicks);
    const std::string keys = play(kByKeys);
    for (const char* name : {"arrived", "talked", "menu", "looked", "allclear", "quiz", "end"}) {
        EXPECT_EQ(json(keys, name), json(clicks, name)) << name;
        EXPECT_TRUE(picture(keys, name) == picture(clicks, name)) << name;
    }
    const std::string end = json(clicks, "end");
    EXPECT_TRUE(has(end, "\"BashoNo\": 6, \"PlayState\": 4")) << end;
    // Every line in the order it was shown; none was skipped.
    EXPECT_TRUE(has(end, "\"backlog\": [\n    \"A1-1\",\n    \"A2\",\n    \"T1\",\n    \"T2\",\n    \"A2-1\"")) << end;
    EXPECT_TRUE(has(end, "\"Z1\",\n    \"Z2\",\n    \"Q1\",\n    \"Q2\"\n  ]")) << end;
}

TEST(ComfortReplay, ThePlaceMenuClosesWithoutMoving) {
    for (const char* close : {"rclick 400 300", "key Backspace"}) {
        const std::string out =
            play(std::string("wait 300\nclick 400 300\ndump before\nkey 51\nkey 40\n") + close + "\ndump after\n");
        std::string after = json(out, "after");
        // Only the hover's red stays, as the mouse leaves it.
        const std::string red = "\"Basho1\": \"red\"";
        ASSERT_TRUE(has(after, red)) << after;
        after.replace(after.find(red), red.size(), "\"Basho1\": \"black\"");
        EXPECT_EQ(after, json(out, "before")) << close;
        EXPECT_TRUE(picture(out, "after") == picture(out, "before")) << close;
    }
}

TEST(ComfortReplay, TheBacklogShowsTheLinesAndClosingItChangesNothing) {
    const char* closes[] = {"key 27", "rclick 10 10", "key 13", "key 40", "wheel down", "key 34"};
    for (const char* close : closes) {
        const std::string out =
            play(std::string("wait 300\nclick 400 300\nclick 100 530\ndump before\nkey 33\ndump open\n") + close +
                 "\ndump after\nclick 400 300\ndump next\n");
        EXPECT_TRUE(has(json(out, "open"), "\"overlay\": \"backlog\"")) << close;
        EXPECT_NE(picture(out, "open"), picture(out, "before"));
        EXPECT_EQ(json(out, "after"), json(out, "before")) << close;
        EXPECT_TRUE(picture(out, "after") == picture(out, "before")) << close;
        EXPECT_TRUE(has(json(out, "next"), "\"Label4\": \"L2\"")) << close;
    }
    // Scrolling up and back keeps it open; F1 opens the help over it, which
    // closes with any key.
    const std::string out = play("wait 300\nwheel up\nkey 38\nwheel up\nkey 33\ndump up\nkey 112\ndump help\n"
                                 "key 65\ndump closed\n");
    EXPECT_TRUE(has(json(out, "up"), "\"overlay\": \"backlog\""));
    EXPECT_TRUE(has(json(out, "help"), "\"overlay\": \"help\""));
    EXPECT_TRUE(
        has(json(play("wait 300\nkey 112\ndump help\nkey 65\ndump closed\n"), "help"), "\"overlay\": \"help\""));
}

TEST(ComfortReplay, ASaveIsOfferedBackAndEitherChoiceWorks) {
    const std::string saves = make_temp_dir("comfort-saves");
    const std::vector<std::string> with_saves{"--save-dir", saves};
    // Place 1 talked out, place 2 entered and its look script half played;
    // Esc saves and quits.
    const std::string first = play("wait 300\nclick 400 300\nclick 350 530\nclick 400 300\nclick 600 530\n"
                                   "click 600 258\nclick 400 300\nclick 100 530\ndump played\nkey 27\n",
                                   with_saves);
    const std::string played = json(first, "played");
    EXPECT_TRUE(has(played, "\"BashoNo\": 2, \"PlayState\": 1")) << played;

    const std::string go_on = play("dump offered\nwait 1000\ndump waited\nkey 13\ndump continued\n", with_saves);
    EXPECT_TRUE(has(json(go_on, "offered"), "\"overlay\": \"resume\""));
    // The start-up entry waits for the choice.
    EXPECT_TRUE(has(json(go_on, "waited"), "\"LastBackPath\": \"\""));
    const std::string continued = json(go_on, "continued");
    EXPECT_TRUE(has(continued, "\"overlay\": null")) << continued;
    EXPECT_TRUE(has(continued, "\"BashoNo\": 2")) << continued;
    // Exactly the step it was saved at: the same picture, the same cursors.
    EXPECT_TRUE(has(continued, "[\n    {\"ArriveNo\": 2, \"LookNo\": 1, \"TalkNo\": 1, \"TalkDone\": true},\n"
                               "    {\"ArriveNo\": 2, \"LookNo\": 2, \"TalkNo\": 1, \"TalkDone\": false}"))
        << continued;
    EXPECT_TRUE(picture(go_on, "continued") == picture(first, "played"));

    const std::string anew = play("key 40\nkey 13\ndump chosen\nwait 300\ndump started\n", with_saves);
    EXPECT_TRUE(has(json(anew, "started"), "\"BashoNo\": 1")) << json(anew, "started");
    EXPECT_EQ(json(anew, "started"), json(play("wait 300\ndump started\n"), "started"));
    // Clicks choose too.
    EXPECT_TRUE(has(json(play("click 400 320\ndump c\n", with_saves), "c"), "\"BashoNo\": 1"));

    // --new ignores the save; what it plays is saved over it.
    const std::string ignored = play("dump start\nwait 300\ndump started\n", {"--save-dir", saves, "--new"});
    EXPECT_TRUE(has(json(ignored, "start"), "\"overlay\": null"));
    EXPECT_TRUE(has(json(play("dump offered\n", with_saves), "offered"), "\"overlay\": \"resume\""));
}

TEST(ComfortReplay, ABadSaveIsReportedAndANewGameStarts) {
    const std::string saves = make_temp_dir("comfort-bad");
    play("wait 300\nclick 400 300\nkey 27\n", {"--save-dir", saves});
    fs::path file;
    for (const auto& entry : fs::directory_iterator(saves))
        if (entry.path().filename().string().rfind("save-", 0) == 0) file = entry.path();
    ASSERT_FALSE(file.empty());
    const std::string good = read_text(file.string());
    const std::string other_scenario = [&] {
        std::string t = good;
        t.replace(t.find("scenario ") + 9, 4, "0000");
        return t;
    }();
    const std::pair<std::string, std::string> cases[] = {
        {good.substr(0, good.size() / 2), "cut short"},
        {std::string(good).replace(good.find("stage 1"), 7, "stage 9"), "checksum"},
        {std::string(good).replace(0, 15, "quorvale-save 7"), "checksum"},
        {other_scenario, "checksum"},
        {"", "cut short"},
    };
    for (const auto& [text, expected] : cases) {
        write_file(file.string(), text);
        const std::string out = play("dump start\nwait 300\ndump started\n", {"--save-dir", saves});
        const std::string start = json(out, "start");
        EXPECT_TRUE(has(start, "\"overlay\": null")) << start;
        EXPECT_TRUE(has(start, file.string() + ": the save ")) << start;
        EXPECT_TRUE(has(start, expected)) << start;
        EXPECT_TRUE(has(json(out, "started"), "\"BashoNo\": 1, \"PlayState\": 0"));
    }
}

// The save's text with its first line changed and its checksum made right
// again: a good save of another version.
std::string of_version(const std::string& save, const std::string& version) {
    std::string body = save.substr(0, save.rfind("check "));
    body.replace(0, body.find('\n'), "quorvale-save " + version);
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (char c : body) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return body + "check " + hex + "\n";
}

fs::path save_in(const std::string& saves) {
    for (const auto& entry : fs::directory_iterator(saves))
        if (entry.path().extension() == ".txt" && entry.path().filename().string().starts_with("save-"))
            return entry.path();
    return {};
}

// A save the game cannot use is never written over: it is moved aside under
// a name that says why, and the message says where; a second one beside it
// gets a name of its own.
TEST(ComfortReplay, ASaveTheGameCannotUseIsKeptAside) {
    const std::string saves = make_temp_dir("comfort-aside");
    play("wait 300\nclick 400 300\nkey 27\n", {"--save-dir", saves});
    const fs::path file = save_in(saves);
    ASSERT_FALSE(file.empty());
    const std::string good = read_text(file.string());
    const struct {
        std::string text;
        std::string kept_as;
    } cases[] = {
        {of_version(good, "3"), ".other-version"},
        {of_version(good, "3"), ".other-version-2"},
        {good.substr(0, good.size() / 2), ".damaged"},
    };
    for (const auto& c : cases) {
        write_file(file.string(), c.text);
        const std::string out = play("dump start\nwait 300\nclick 400 300\ndump played\n", {"--save-dir", saves});
        const fs::path kept = file.string() + c.kept_as;
        EXPECT_EQ(read_text(kept.string()), c.text) << kept;
        EXPECT_TRUE(has(json(out, "start"), "it is kept as " + kept.string() + ", and a new game starts"))
            << json(out, "start");
        // The new game saves under the usual name.
        EXPECT_NE(read_text(file.string()), c.text);
    }
}

// A jump into the story, as a writer makes it, leaves the player's save and
// settings as they are; a save that names a place no player can be in is
// refused.
TEST(ComfortReplay, AJumpLeavesTheSaveAlone) {
    const std::string saves = make_temp_dir("comfort-jump");
    play("wait 300\nclick 400 300\nkey 27\n", {"--save-dir", saves});
    const fs::path file = save_in(saves);
    ASSERT_FALSE(file.empty());
    const std::string before = read_text(file.string());
    // The first quit wrote every setting; F11 in a jump must not change them.
    const std::string settings_before = read_text(saves + "settings.ini");
    for (const char* jump : {"4:arrive:1", "2:look:1"}) {
        const std::string out =
            play("dump start\nclick 400 300\nkey 122\nkey 27\n", {"--save-dir", saves, "--jump", jump});
        EXPECT_TRUE(has(json(out, "start"), "\"overlay\": null")) << json(out, "start");
        EXPECT_EQ(read_text(file.string()), before) << jump;
        EXPECT_EQ(read_text(saves + "settings.ini"), settings_before) << jump;
    }
    EXPECT_TRUE(has(json(play("dump offered\n", {"--save-dir", saves}), "offered"), "\"overlay\": \"resume\""));
}

// What a kill in the middle of a save left goes at the next start.
TEST(ComfortReplay, LeftoversOfKilledSavesAreSweptAtStart) {
    const std::string saves = make_temp_dir("comfort-sweep");
    play("wait 300\nclick 400 300\nkey 27\n", {"--save-dir", saves});
    const fs::path file = save_in(saves);
    ASSERT_FALSE(file.empty());
    const std::string leftover = file.string() + ".tmp2147483646";
    write_file(leftover, "quorvale-save 1\nscen");
    play("dump start\n", {"--save-dir", saves});
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(file));
}

TEST(ComfortReplay, TheEndOffersANewGameOrQuitting) {
    const std::string saves = make_temp_dir("comfort-end");
    const std::string to_end = std::string(kByClicks);
    const std::string out = play(to_end + "click 400 300\ndump menu\nkey 13\ndump anew\n", {"--save-dir", saves});
    EXPECT_TRUE(has(json(out, "menu"), "\"overlay\": \"end\""));
    // The last line shows the continue mark, white on the panel, before it.
    const platform::Bitmap last = platform::Bitmap::load_file(out + "end.bmp");
    int white = 0;
    for (int y = 451; y < 467; ++y)
        for (int x = 700; x < 716; ++x) white += last.pixel(x, y) == 0xFFFFFF;
    EXPECT_GT(white, 10);
    const std::string anew = json(out, "anew");
    EXPECT_TRUE(has(anew, "\"BashoNo\": 1, \"PlayState\": 0")) << anew;
    EXPECT_TRUE(has(anew, "\"AllClear\": false")) << anew;
    EXPECT_TRUE(has(anew, "\"backlog\": [\n    \"A1-1\"\n  ]")) << anew;

    const std::string saves2 = make_temp_dir("comfort-end-quit");
    const std::string quit = play(to_end + "key 13\nkey 40\nkey 13\ndump quit\n", {"--save-dir", saves2});
    EXPECT_TRUE(has(json(quit, "quit"), "\"closed\": true"));
    // A finished game is not offered back.
    EXPECT_TRUE(has(json(play("dump start\n", {"--save-dir", saves2}), "start"), "\"overlay\": null"));
}

TEST(ComfortReplay, WithoutASaveFolderNothingIsWritten) {
    const std::string home = make_temp_dir("comfort-home");
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    play("wait 300\nclick 400 300\nkey 122\nkey 27\n");
    EXPECT_TRUE(fs::is_empty(home));
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
}

TEST(ComfortReplay, ResumingInTheStagesEndEventsEntersThemAsTheGameDoes) {
    const std::string saves = make_temp_dir("comfort-events");
    // Up to the quiz panel, then Esc.
    std::string to_quiz = kByClicks;
    to_quiz = to_quiz.substr(0, to_quiz.find("dump quiz")) + "key 27\n";
    play(to_quiz, {"--save-dir", saves});
    const std::string out = play("key 13\ndump resumed\nclick 400 300\ndump quiz\n", {"--save-dir", saves});
    // The all-clear event's last line, where it was left, the quiz still
    // armed: the next click opens it.
    const std::string resumed = json(out, "resumed");
    EXPECT_TRUE(has(resumed, "\"BashoNo\": 5, \"PlayState\": 0,\n  \"QuizPending\": true")) << resumed;
    EXPECT_TRUE(has(resumed, "\"Label4\": \"Z2\"")) << resumed;
    EXPECT_TRUE(has(json(out, "quiz"), "\"PlayState\": 3")) << json(out, "quiz");
}

TEST(ComfortReplay, TheKeptFullScreenChangesNothingElse) {
    const std::string out = play("wait 300\nclick 400 300\ndump window\nkey 122\ndump full\nkey 122\ndump back\n");
    std::string full = json(out, "full");
    const std::string on = "\"full_screen_kept\": true";
    ASSERT_TRUE(has(full, on)) << full;
    full.replace(full.find(on), on.size(), "\"full_screen_kept\": false");
    EXPECT_EQ(full, json(out, "window"));
    EXPECT_EQ(json(out, "back"), json(out, "window"));
    EXPECT_TRUE(picture(out, "full") == picture(out, "window"));
}

// The save belongs to the scenario the game plays, found as the game finds
// it: a folder whose file is "SCENE1.TXT" has that file's identity, so that
// a save of another story is told apart.
TEST(ComfortReplay, TheSavesScenarioIsTheFileTheGamePlaysWhateverItsCase) {
    const std::string data = make_temp_dir("comfort-upper");
    write_fixed_pictures(data);
    write_scenario_pictures(data);
    const std::string scene = scenario_text(small_scenario());
    write_file(data + "SCENE1.TXT", scene);
    const std::string saves = make_temp_dir("comfort-upper-saves");
    const auto run = [&](const std::string& events) {
        const std::string out = make_temp_dir("comfort-upper-out");
        std::istringstream in(events);
        std::ostringstream o, err;
        EXPECT_EQ(replay::run({"--data", data, "--out", out, "--save-dir", saves}, in, o, err), 0) << err.str();
        return out;
    };
    run("wait 300\nclick 400 300\nkey 27\n");
    std::string save;
    for (const auto& entry : fs::directory_iterator(saves))
        if (entry.path().filename().string().rfind("save-", 0) == 0) save = read_text(entry.path().string());
    EXPECT_TRUE(has(save, "scenario " + comfort::scenario_id(scene) + "\n")) << save;
    // Another story in the same folder: saves follow the story, so the first
    // one's save is not offered back.
    ScenarioSpec other = small_scenario();
    other.arrive(1)[0].msg = "ANOTHER STORY";
    write_file(data + "SCENE1.TXT", scenario_text(other));
    const std::string start = json(run("dump start\n"), "start");
    EXPECT_TRUE(has(start, "\"overlay\": null")) << start;
}

// The window opens under a resting pointer, which the game hears of as a
// move: the menu's first choice stays the default until the pointer moves on.
TEST(ComfortReplay, AMenuKeepsItsFirstChoiceUntilThePointerMoves) {
    const std::string saves = make_temp_dir("comfort-rest");
    const std::vector<std::string> with_saves{"--save-dir", saves};
    play("wait 300\nclick 400 300\nclick 350 530\ndump played\nkey Esc\n", with_saves);
    // Resting on はじめから: Enter goes on with the save, at the step it was
    // left (a new game waits for the start-up tick).
    const std::string resting = json(play("move 400 320\nkey Enter\ndump chosen\n", with_saves), "chosen");
    EXPECT_TRUE(has(resting, "\"Label4\": \"T1\"")) << resting;
    EXPECT_TRUE(has(resting, "\"overlay\": null")) << resting;
    // Moved onto it: Enter starts anew.
    const std::string moved = json(play("move 400 280\nmove 400 320\nkey Enter\ndump c\n", with_saves), "c");
    EXPECT_TRUE(has(moved, "\"LastBackPath\": \"\"")) << moved;
    EXPECT_TRUE(has(moved, "\"overlay\": null")) << moved;
}

// The keys that act with nothing open act over every overlay; Esc closes
// what is open (the place menu too) before it quits.
TEST(ComfortReplay, EveryKeyOverEveryOverlay) {
    const std::string to_end = std::string(kByClicks) + "click 400 300\n";
    struct Case {
        std::string name;
        std::string opening;  // played after place 1's arrival, to the command bar
        std::string key;
        std::vector<std::string> expected;
    };
    const std::string start = "wait 300\nclick 400 300\n";
    const std::string backlog = start + "key PageUp\n";
    const std::string help = start + "key F1\n";
    const std::string menu = start + "click 600 530\n";
    const Case cases[] = {
        {"F11 over the backlog", backlog, "key F11", {"\"overlay\": \"backlog\"", "\"full_screen_kept\": true"}},
        {"Alt+Enter over the backlog",
         backlog,
         "key alt+Enter",
         {"\"overlay\": \"backlog\"", "\"full_screen_kept\": true"}},
        {"F1 over the backlog", backlog, "key F1", {"\"overlay\": \"help\""}},
        {"F4 over the backlog", backlog, "key F4", {"\"overlay\": null", "\"FullScreen\": true"}},
        {"Esc over the backlog", backlog, "key Esc", {"\"overlay\": null", "\"closed\": false"}},
        {"F11 over the help", help, "key F11", {"\"overlay\": \"help\"", "\"full_screen_kept\": true"}},
        {"F4 over the help", help, "key F4", {"\"overlay\": null", "\"FullScreen\": true"}},
        {"Esc over the help", help, "key Esc", {"\"overlay\": null", "\"closed\": false"}},
        {"Esc over the place menu", menu, "key Esc", {"\"closed\": false", "\"PlayState\": 4", "\"CmdVisible\": true"}},
        {"F11 over the place menu", menu, "key F11", {"\"full_screen_kept\": true", "\"BtnLook\": false"}},
        {"F11 over the end menu", to_end, "key F11", {"\"overlay\": \"end\"", "\"full_screen_kept\": true"}},
        {"Alt+Enter over the end menu",
         to_end,
         "key alt+Enter",
         {"\"overlay\": \"end\"", "\"full_screen_kept\": true"}},
        {"F1 over the end menu, then a key", to_end, "key F1\nkey Space", {"\"overlay\": \"end\""}},
        {"Page Up over the end menu, then Esc", to_end, "key PageUp\nkey Esc", {"\"overlay\": \"end\""}},
        {"Esc over the end menu", to_end, "key Esc", {"\"overlay\": null", "\"closed\": false"}},
        {"Esc with nothing open", start, "key Esc", {"\"closed\": true"}},
    };
    // The player menu's screens, each over the one it was opened from.
    const std::string game_menu = start + "menu\n";
    const std::string load = game_menu + "key Down\nkey Down\nkey Enter\n";
    const std::string settings = game_menu + "key Up\nkey Up\nkey Up\nkey Enter\n";
    const std::string confirm = game_menu + "key Up\nkey Enter\n";
    const std::pair<std::string, std::string> screens[] = {
        {"menu", game_menu}, {"load", load}, {"settings", settings}, {"confirm", confirm}};
    std::vector<Case> more;
    for (const auto& [name, opening] : screens) {
        const std::string shown = "\"overlay\": \"" + name + "\"";
        const std::string back = name == "menu" ? "\"overlay\": null" : "\"overlay\": \"menu\"";
        more.push_back({"F11 over the " + name, opening, "key F11", {shown, "\"full_screen_kept\": true"}});
        more.push_back({"Alt+Enter over the " + name, opening, "key alt+Enter", {shown, "\"full_screen_kept\": true"}});
        more.push_back({"F4 over the " + name, opening, "key F4", {"\"overlay\": null", "\"FullScreen\": true"}});
        more.push_back({"F1 over the " + name + ", then a key", opening, "key F1\nkey Space", {shown}});
        more.push_back({"Page Up over the " + name + ", then Esc", opening, "key PageUp\nkey Esc", {shown}});
        more.push_back({"Esc over the " + name, opening, "key Esc", {back, "\"closed\": false"}});
        more.push_back({"the close button over the " + name, opening, "close", {"\"closed\": true"}});
    }
    for (const Case& c : more) {
        SCOPED_TRACE(c.name);
        const std::string after = json(play(c.opening + c.key + "\ndump after\n"), "after");
        for (const std::string& part : c.expected) EXPECT_TRUE(has(after, part)) << part << "\n" << after;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string after = json(play(c.opening + c.key + "\ndump after\n"), "after");
        for (const std::string& part : c.expected) EXPECT_TRUE(has(after, part)) << part << "\n" << after;
    }
    // Over the menu at the start (which needs a save): the keys act and the
    // menu stays for its choice.
    const std::string saves = make_temp_dir("comfort-keys");
    play("wait 300\nclick 400 300\nkey Esc\n", {"--save-dir", saves});
    const std::string resume =
        json(play("key F11\nkey F1\nkey Space\nkey PageUp\nkey Esc\ndump after\n", {"--save-dir", saves}), "after");
    EXPECT_TRUE(has(resume, "\"overlay\": \"resume\"")) << resume;
    EXPECT_TRUE(has(resume, "\"full_screen_kept\": true")) << resume;
}

// The first quit writes settings.ini even with every setting at its default,
// each key with a comment, so that a player finds what can be set.
TEST(ComfortReplay, TheFirstQuitWritesEverySetting) {
    const std::string saves = make_temp_dir("comfort-settings");
    play("wait 300\nkey Esc\n", {"--save-dir", saves});
    const std::string text = read_text(saves + "settings.ini");
    for (const char* key : {"typing = paced", "# width = 800", "# height = 600", "full_screen = false"})
        EXPECT_TRUE(has(text, key)) << key << "\n" << text;
    // Read back, unchanged, it is left alone.
    write_file(saves + "settings.ini", text + "# the player's own note\n");
    play("wait 300\nkey Esc\n", {"--save-dir", saves});
    EXPECT_TRUE(has(read_text(saves + "settings.ini"), "the player's own note"));
}
