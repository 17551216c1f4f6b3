// The replay tool's command line, event language and outputs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/pictures/bitmap.hpp"
#include "tests/support/game_fixture.hpp"
#include "tools/lib/replay/replay.hpp"

using namespace testing_support;

namespace {

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

// The events go in as the tool's standard input, which its messages call "-", as in "-:2:" for the
// second line. The status is handed back unchecked, since some tests expect a failure.
RunResult replay_run(const std::vector<std::string>& args, const std::string& events = "") {
    std::istringstream in(events);
    std::ostringstream out, err;
    const int status = replay::run(args, in, out, err);
    return {status, out.str(), err.str()};
}

std::string read_text(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// File names are joined straight onto the folder, here and in the tests, so the path must already
// end in a separator.
std::string small_data_folder(const std::string& tag) {
    const std::string dir = make_temp_dir(tag);
    write_fixed_pictures(dir);
    write_scenario_pictures(dir);
    write_file(dir + "scene1.txt", scenario_text(small_scenario()));
    return dir;
}

}  // namespace

// One run covers the event language and the outputs: a comment and a blank line are passed over,
// "dump before" comes ahead of any waiting, and the last dump is still written although the game
// has closed.
TEST(Replay, PlaysEventsAndDumpsStateAndPictures) {
    const std::string data = small_data_folder("replay");
    const std::string out = make_temp_dir("replay-out");
    const RunResult r = replay_run({"--data", data, "--out", out}, "# start\n"
                                                                   "dump before\n"
                                                                   "wait 300\n"
                                                                   "click 400 300\n"
                                                                   "move 600 253\n"
                                                                   "\n"
                                                                   "press Button2\n"
                                                                   "surfaces frame\n"
                                                                   "dump after\n"
                                                                   "key 27\n"
                                                                   "click 400 300\n"
                                                                   "dump closed\n");
    // Stops the test on a failed run, since the dumps read below might not exist.
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string before = read_text(out + "before.json");
    EXPECT_NE(before.find("\"caption\": \"Quorvaleのような\""), std::string::npos) << before;
    EXPECT_NE(before.find("\"closed\": false"), std::string::npos);
    const std::string after = read_text(out + "after.json");
    EXPECT_NE(after.find("\"PlayState\": 4"), std::string::npos) << after;
    EXPECT_NE(after.find("\"CmdVisible\": true"), std::string::npos);
    EXPECT_NE(after.find("\"DebugPos\": 1"), std::string::npos);
    EXPECT_NE(after.find("{\"ArriveNo\": 2, \"LookNo\": 1, \"TalkNo\": 1, \"TalkDone\": false}"), std::string::npos);
    EXPECT_NE(after.find("\"Label4\": \"Q1\""), std::string::npos);
    EXPECT_NE(after.find("\"quiz_panel_size\": [521, 321]"), std::string::npos);
    EXPECT_NE(after.find("\"errors\": []"), std::string::npos);
    const std::string closed = read_text(out + "closed.json");
    EXPECT_NE(closed.find("\"closed\": true"), std::string::npos);

    // A dump writes a picture beside its JSON under the same name; size and one pixel of the bar
    // show that it is the painted window.
    const platform::Bitmap shot = platform::Bitmap::load_file(out + "after.bmp");
    EXPECT_EQ(shot.width(), 800);
    EXPECT_EQ(shot.height(), 600);
    EXPECT_EQ(shot.pixel(100, 530), kLookColor);  // the bar painted at the arrival's end
    // "surfaces frame" uses its argument as a prefix and writes two pictures, each as wide as the
    // window.
    for (const char* f : {"frame.back.bmp", "frame.old.bmp"})
        EXPECT_EQ(platform::Bitmap::load_file(out + f).width(), 800) << f;
}

TEST(Replay, ReportsGameErrorsAndGoesOn) {
    ScenarioSpec spec = small_scenario();
    // Index 1 is the second step of place 1's arrival, so the missing picture is met only after
    // the click. The pictures written below don't include this name.
    spec.arrive(1)[1].chara1 = "ghost.bmp";
    const std::string data = make_temp_dir("replay-err");
    write_fixed_pictures(data);
    write_scenario_pictures(data);
    write_file(data + "scene1.txt", scenario_text(spec));
    const std::string out = make_temp_dir("replay-err-out");
    const RunResult r = replay_run({"--data", data, "--out", out}, "wait 300\nclick 400 300\ndump s\n");
    // An error inside the game belongs to the dump and leaves the exit status at 0; status 2 is
    // for bad arguments and event lines.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(read_text(out + "s.json").find("ghost.bmp"), std::string::npos);
}

// Half-width katakana in Shift-JIS can be well-formed UTF-8 too: "ﾃｱ" is
// the bytes of "ñ". The document says what the game showed, never the guess.
TEST(Replay, ShiftJisThatLooksLikeUtf8IsShownAsShiftJis) {
    // Read as UTF-8, each pair C3 B1 is one "ñ"; read as Shift-JIS, each byte is a character of
    // its own. The four bytes must therefore show as four katakana, not as two letters.
    const std::string katakana = "\xC3\xB1\xC3\xB1";  // ﾃｱﾃｱ
    ScenarioSpec spec = small_scenario();
    // The same bytes go into a file name and a message, so both ways into the document are tested:
    // the error text, as no such picture exists, and the label.
    spec.arrive(1)[1].chara1 = katakana + "x.bmp";
    spec.arrive(1)[1].msg = katakana;
    // A kanji elsewhere makes the file Shift-JIS to the scenario's reader,
    // which reads a file that is UTF-8 throughout as UTF-8.
    spec.arrive(1)[0].msg = "\x8E\xC0\x8C\xB1";  // 実験
    const std::string data = make_temp_dir("replay-kana");
    write_fixed_pictures(data);
    write_scenario_pictures(data);
    write_file(data + "scene1.txt", scenario_text(spec));
    const std::string out = make_temp_dir("replay-kana-out");
    const RunResult r = replay_run({"--data", data, "--out", out}, "wait 300\nclick 400 300\ndump s\n");
    EXPECT_EQ(r.status, 0);
    const std::string json = read_text(out + "s.json");
    EXPECT_NE(json.find("\"Label4\": \"ﾃｱﾃｱ\""), std::string::npos) << json;
    EXPECT_NE(json.find("ﾃｱﾃｱx.bmp: the file does not exist"), std::string::npos) << json;
    // Searched for in the whole document, so the wrong reading may turn up in no field at all.
    EXPECT_EQ(json.find("ññ"), std::string::npos) << json;
}

// Each case must exit with 2 and name the culprit: the option, the control, or the place of the
// event line. For "wait 10" followed by "click 1" that is "-:2:", as the first line is good and
// the second lacks a number.
TEST(Replay, BadCommandLinesAndEventLinesExitWithTwo) {
    const std::string data = small_data_folder("replay-bad");
    struct Case {
        std::vector<std::string> args;
        std::string events;
        // Only a part of the error output, so the rest of the wording can change without breaking
        // the test.
        std::string message;
    } cases[] = {
        {{}, "", "--data"},
        {{"--data", data, "--bogus"}, "", "--bogus"},
        {{"--data", data}, "wait\n", "-:1:"},
        {{"--data", data}, "wait 10\nclick 1\n", "-:2:"},
        {{"--data", data}, "jump 3\n", "-:1: unknown event"},
        {{"--data", data}, "press Nothing\n", "Nothing"},
        {{"--data", data}, "active 2\n", "-:1:"},
        {{"--data", data}, "key 27 28\n", "-:1:"},
    };
    for (const Case& c : cases) {
        const RunResult r = replay_run(c.args, c.events);
        EXPECT_EQ(r.status, 2) << c.events;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// The scenario dump goes to standard output and needs neither events nor an output folder. Hex
// shows the stored bytes whatever their encoding: "A1-1" is 41 31 2d 31.
TEST(Replay, DumpScenarioGivesBytesAsHex) {
    const std::string data = small_data_folder("replay-scn");
    const RunResult r = replay_run({"--data", data, "--dump-scenario"});
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"error\": null"), std::string::npos);
    // place 1, arrival step 1: "back1.bmp", message "A1-1", flow "next"
    EXPECT_NE(r.out.find("{\"BackBMP\": \"6261636b312e626d70\""), std::string::npos);
    EXPECT_NE(r.out.find("\"Msg\": \"41312d31\", \"Flow\": \"6e657874\""), std::string::npos);
    EXPECT_NE(r.out.find("{\"place\": 7,"), std::string::npos);

    // A folder without scene1.txt is no error for the dump: the status is 0 and the error stays
    // null.
    const std::string empty = make_temp_dir("replay-none");
    const RunResult none = replay_run({"--data", empty, "--dump-scenario"});
    EXPECT_EQ(none.status, 0);
    EXPECT_NE(none.out.find("\"error\": null"), std::string::npos);

    // Now the file exists but breaks off after six lines. The quote after the colon in the check
    // below tells an error text from null.
    write_file(empty + "scene1.txt", "1\n2\n3\n4\n5\n001 x\n");
    const RunResult short_file = replay_run({"--data", empty, "--dump-scenario"});
    EXPECT_NE(short_file.out.find("\"error\": \""), std::string::npos);
    EXPECT_NE(short_file.out.find("7"), std::string::npos);
}
