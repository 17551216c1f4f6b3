// What the replay tool gives a scenario writer: its help, key names, and a
// UTF-8 scenario played exactly as its Shift-JIS twin.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/text/text.hpp"
#include "tests/support/game_fixture.hpp"
#include "tools/lib/replay/key_names.hpp"
#include "tools/lib/replay/replay.hpp"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// What a caller of the tool would see: its exit status and the full text of both streams.
struct RunResult {
    int status;
    std::string out;
    std::string err;
};

// Runs the tool in process, with the events as its input stream, one event to a line. Runs that
// need no events, such as --help, leave them empty.
RunResult replay_run(const std::vector<std::string>& args, const std::string& events = "") {
    std::istringstream in(events);
    std::ostringstream out, err;
    const int status = replay::run(args, in, out, err);
    return {status, out.str(), err.str()};
}

// Binary mode keeps pictures and line ends byte for byte. A file that cannot be opened gives an
// empty string, so a dump that was not written fails the caller's search or comparison instead of
// stopping the test.
std::string read_bytes(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Puts the same text in place of each occurrence of a run's own folder, so that dumps from
// different folders can be compared. The search starts again from the front after each
// replacement, so the part must be neither empty nor contained in "DATA/", or the loop would not
// end.
std::string without(std::string text, const std::string& part) {
    for (std::size_t at; (at = text.find(part)) != std::string::npos;) text.replace(at, part.size(), "DATA/");
    return text;
}

}  // namespace

TEST(ReplayForWriters, HelpNamesTheCommandLineAndEveryEvent) {
    const RunResult r = replay_run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.empty());
    // These are searched as plain substrings: the help may be reworded around them, but the
    // argument forms, such as NAME|CODE, must stay as spelt here.
    for (const char* word : {"--data DIR", "--out DIR", "--dump-scenario", "--jump", "--save-dir", "--new", "wait MS",
                             "click X Y", "rclick X Y", "move X Y", "wheel up|down", "key NAME|CODE", "press NAME",
                             "active 0|1", "close", "dump NAME", "surfaces NAME", "PageDown", "alt+"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

// A word is a key's name or its decimal code. A single digit is the digit key, so "8" gives 56 (48
// + 8) and not code 8, which is written Backspace; "27" and "115" are codes. Function keys count
// up from 112: F4 is 112 + 3 = 115, F12 is 112 + 11 = 123.
TEST(ReplayForWriters, KeysByNameOrCode) {
    const struct {
        const char* word;
        int code;
        bool alt;
    } cases[] = {
        {"Esc", 27, false},   {"esc", 27, false},      {"Enter", 13, false},  {"alt+Enter", 13, true},
        {"Space", 32, false}, {"Backspace", 8, false}, {"PageUp", 33, false}, {"PageDown", 34, false},
        {"Home", 36, false},  {"End", 35, false},      {"Left", 37, false},   {"Up", 38, false},
        {"Right", 39, false}, {"Down", 40, false},     {"F1", 112, false},    {"F4", 115, false},
        {"F12", 123, false},  {"1", 49, false},        {"9", 57, false},      {"8", 56, false},
        {"115", 115, false},  {"27", 27, false},
    };
    for (const auto& c : cases) {
        const std::optional<replay::KeyPress> k = replay::parse_key(c.word);
        // The result is dereferenced below, so the test must stop here when the word was not
        // understood.
        ASSERT_TRUE(k) << c.word;
        EXPECT_EQ(k->code, c.code) << c.word;
        EXPECT_EQ(k->alt, c.alt) << c.word;
    }
    // The edges of the syntax: function keys run from F1 to F12 without a leading zero, alt+ needs
    // a name after it and takes no code, and a code is decimal digits with nothing following.
    for (const char* bad : {"F0", "F13", "F01", "alt+", "alt+115", "Escape", "", "0x1B", "12a"})
        EXPECT_FALSE(replay::parse_key(bad)) << bad;
}

// Goes past the parser: the named keys are sent to a running game, and their effect is read from
// the state that each dump event writes as NAME.json in the --out folder.
TEST(ReplayForWriters, KeyNamesActAsTheirCodes) {
    const std::string data = make_temp_dir("writer-keys");
    write_fixed_pictures(data);
    const std::string out = make_temp_dir("writer-keys-out");
    // The second dump comes after Esc has closed the game, so a dump must still be written then.
    RunResult r = replay_run({"--data", data, "--out", out}, "wait 300\nkey F4\ndump full\nkey Esc\ndump closed\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(read_bytes(out + "full.json").find("\"FullScreen\": true"), std::string::npos);
    EXPECT_NE(read_bytes(out + "closed.json").find("\"closed\": true"), std::string::npos);
    // An unknown key name ends the run with status 2, and the message gives the line of the event,
    // here 1, with the names that would be accepted.
    r = replay_run({"--data", data, "--out", out}, "key Escape\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(":1: key needs a key name (Esc Enter"), std::string::npos) << r.err;
}

// Plays the same events on three copies of the demo: as built, with the scenario in UTF-8, and in
// UTF-8 behind a byte order mark. States, screen pictures and the parsed scenario must all match
// the first copy's.
TEST(ReplayForWriters, TheDemoInUtf8PlaysAsItsShiftJisTwin) {
    const fs::path demo = QUORVALE_BINARY_DIR "/data";
    ASSERT_TRUE(fs::exists(demo / "scene1.txt")) << "the build makes the demo data";
    const std::string utf8 = read_bytes(QUORVALE_SOURCE_DIR "/tools/demo/scene1.utf8.txt");
    // The dumps are spread over the play, at the opening clicks, after BtnLook and after BtnTalk,
    // so text from several scripts is compared.
    const std::string events = "wait 300\nclick 400 300\nclick 400 300\ndump a\nclick 400 300\nclick 400 300\n"
                               "click 400 300\nclick 400 300\npress BtnLook\ndump b\npress BtnTalk\ndump c\n";
    std::string outputs[3];
    std::string scenarios[3];
    int i = 0;
    // The first entry is empty and stands for the scenario the build made; the write below skips
    // it. It has to come first, because outputs[0] is the measure for the other two.
    for (const std::string& text : {std::string(), utf8, "\xEF\xBB\xBF" + utf8}) {
        const std::string data = make_temp_dir("writer-utf8-" + std::to_string(i));
        fs::copy(demo, data, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        if (!text.empty()) write_file(data + "scene1.txt", text);
        const std::string out = make_temp_dir("writer-utf8-out-" + std::to_string(i));
        const RunResult r = replay_run({"--data", data, "--out", out}, events);
        ASSERT_EQ(r.status, 0) << r.err;
        // The state names pictures by their path, in a folder of its own.
        for (const char* f : {"a.json", "a.bmp", "b.json", "b.bmp", "c.json", "c.bmp"})
            outputs[i] += without(read_bytes(out + f), data);
        // The parsed scenario is compared as well, since it also covers the steps that these
        // events do not reach.
        scenarios[i] = replay_run({"--data", data, "--dump-scenario"}).out;
        ++i;
    }
    // Three runs that fail alike would also be equal, so the first must be free of errors; the
    // comparison carries that over to the others.
    EXPECT_NE(outputs[0].find("\"errors\": []"), std::string::npos);
    for (int k = 1; k < 3; ++k) {
        // Compared inside EXPECT_TRUE so that a mismatch does not print the bitmaps' bytes.
        EXPECT_TRUE(outputs[k] == outputs[0]) << "twin " << k;
        EXPECT_EQ(scenarios[k], scenarios[0]) << "twin " << k;
    }
}

namespace {

// A copy of the built demo that a test can add files to without changing what other tests read.
// File names are appended straight to the returned path.
std::string demo_copy(const std::string& tag) {
    const std::string data = make_temp_dir(tag);
    fs::copy(QUORVALE_BINARY_DIR "/data", data, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return data;
}

}  // namespace

TEST(ReplayForWriters, JumpStartsAtTheStepAsTheGameReachesIt) {
    const std::string data = demo_copy("writer-jump");
    // The counters do not all mean the same: after an arrive jump ArriveNo is the step on screen,
    // while LookNo and TalkNo are already one past it. So 1:look:2 gives LookNo 3, and 3:talk:1
    // gives TalkNo 2. PlayState is 0 in an arrival and 1 in a look.
    const struct {
        const char* jump;
        std::vector<std::string> expected;
    } cases[] = {
        {"1:arrive:1", {"\"BashoNo\": 1", "\"PlayState\": 0", "{\"ArriveNo\": 1, \"LookNo\": 1"}},
        {"2:arrive:2", {"\"BashoNo\": 2", "\"PlayState\": 0", "{\"ArriveNo\": 2, \"LookNo\": 1"}},
        {"1:look:2", {"\"BashoNo\": 1", "\"PlayState\": 1", "{\"ArriveNo\": 3, \"LookNo\": 3, \"TalkNo\": 1"}},
        {"3:talk:1", {"\"BashoNo\": 3", "\"TalkNo\": 2"}},
        {"5:arrive:1", {"\"BashoNo\": 5", "\"PlayState\": 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jump);
        const std::string out = make_temp_dir("writer-jump-out");
        const RunResult r = replay_run({"--data", data, "--out", out, "--jump", c.jump}, "wait 300\ndump s\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string state = read_bytes(out + "s.json");
        for (const std::string& e : c.expected) EXPECT_NE(state.find(e), std::string::npos) << e << "\n" << state;
        EXPECT_NE(state.find("\"errors\": []"), std::string::npos) << state;
    }
    // These are refused from the argument alone, with status 2: a place out of range (8 and 0), an
    // unknown script, a step above 33, and a missing part.
    for (const char* bad : {"8:look:1", "1:walk:1", "1:look:34", "1:look", "0:arrive:1"}) {
        const RunResult r = replay_run({"--data", data, "--jump", bad}, "");
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("--jump takes PLACE:SCRIPT:STEP"), std::string::npos) << r.err;
    }
    // A step past the script's end is refused with the script's length, and
    // play starts at place 1 as without the jump.
    const std::string out = make_temp_dir("writer-jump-past-out");
    // Step 33 passes the argument check that refuses 34, so only the loaded script can tell that
    // it is too far. The run therefore still ends with status 0, and the refusal is found in the
    // dumped state.
    const RunResult r = replay_run({"--data", data, "--out", out, "--jump", "2:talk:33"}, "wait 300\ndump s\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string state = read_bytes(out + "s.json");
    // The search stops before the number of steps, so the demo's script may grow or shrink without
    // breaking the test.
    EXPECT_NE(state.find("\"--jump 2:talk:33: the talk script of place 2 has "), std::string::npos) << state;
    EXPECT_NE(state.find("\"BashoNo\": 1"), std::string::npos) << state;
}

TEST(ReplayForWriters, JumpShowsTheStepItself) {
    // The message of place 1's look step 2, typed on the screen, is the
    // message the inspector shows.
    const std::string data = demo_copy("writer-jump-msg");
    const std::string out = make_temp_dir("writer-jump-msg-out");
    ASSERT_EQ(replay_run({"--data", data, "--out", out, "--jump", "1:look:2"}, "wait 300\ndump s\n").status, 0);
    const std::string scenario = replay_run({"--data", data, "--dump-scenario"}).out;
    const std::string state = read_bytes(out + "s.json");
    // The scenario dump is searched as text, not parsed. The first Look list is place 1's, so this
    // relies on the places being dumped in order.
    const std::size_t look = scenario.find("\"Look\": [");
    // The first closing brace after the list's start ends step 1, so the next Msg is step 2's. The
    // 8 is the length of the searched text, from the quote before Msg to the one that opens the
    // value. A nested object inside a step would break this walk.
    std::size_t msg = scenario.find("\"Msg\": \"", scenario.find("}", look) + 1) + 8;
    const std::string hex = scenario.substr(msg, scenario.find('"', msg) - msg);
    std::string sjis;
    // Messages are dumped as hex digits, two to a byte: "41" becomes the byte 0x41. The bytes are
    // Shift-JIS, so they are converted below before being sought in the UTF-8 state.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        sjis += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    // An empty message would make the search below look for an empty label, which would prove
    // nothing about the step.
    EXPECT_FALSE(sjis.empty());
    EXPECT_NE(state.find("\"Label4\": \"" + platform::sjis_to_utf8(sjis) + "\""), std::string::npos) << state;
}

// Each key of story.ini replaces one text and a missing key leaves the built-in one, as the
// partial case shows with place2 alone. A menu label gets a space before the name given. A
// malformed line is reported by its number, counted from 1 with the section heading, and the game
// still plays with status 0.
TEST(ReplayForWriters, StoryTextsReplaceTheOriginals) {
    const struct {
        const char* name;
        const char* ini;  // nullptr: no file
        std::vector<std::string> expected;
    } cases[] = {
        {"absent",
         nullptr,
         {"\"menu_labels\": [\" 実験室\", \" 発令所\", \" 自販機前\", \" 学校前\"]",
          "\"quiz_caption\": \"クイズはまだで～す\"", "\"caption\": \"", "\"errors\": []"}},
        {"present",
         "[story]\ntitle = 港の夜\nplace1 = 桟橋\nplace2 = 倉庫\nplace3 = 灯台\nplace4 = 秘密\nquiz = 答えは？\n",
         {"\"menu_labels\": [\" 桟橋\", \" 倉庫\", \" 灯台\", \" 秘密\"]", "\"quiz_caption\": \"答えは？\"",
          "\"caption\": \"港の夜\"", "\"errors\": []"}},
        {"partial",
         "[story]\nplace2 = 倉庫\n",
         {"\"menu_labels\": [\" 実験室\", \" 倉庫\", \" 自販機前\", \" 学校前\"]",
          "\"quiz_caption\": \"クイズはまだで～す\"", "\"errors\": []"}},
        {"malformed",
         "[story]\ntitle = 港の夜\nplace1 桟橋\n",
         {"\"menu_labels\": [\" 実験室\", \" 発令所\", \" 自販機前\", \" 学校前\"]",
          "story.ini:3: this line is neither a [section], a key = value, nor a comment"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = demo_copy("writer-story");
        if (c.ini) write_file(data + "story.ini", c.ini);
        const std::string out = make_temp_dir("writer-story-out");
        // The caption stays the title after a message has been typed.
        const RunResult r = replay_run({"--data", data, "--out", out}, "wait 300\nclick 400 300\ndump s\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string state = read_bytes(out + "s.json");
        for (const std::string& e : c.expected) EXPECT_NE(state.find(e), std::string::npos) << e << "\n" << state;
    }
}
