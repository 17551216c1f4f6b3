// What the game says, moment by moment, through the replay tool: the
// "spoken" list of each dump against the moments that led to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/game_fixture.hpp"
#include "tools/lib/replay/replay.hpp"

using namespace testing_support;

namespace {

// Binary mode keeps the bytes as they were written. A file that can't be opened reads as an empty
// string, so a missing dump fails in the checks that look into its text.
std::string read_text(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Only these two pictures have a description. Showing another one, as the look step below does,
// must add no words of its own.
const char* kStory = "[story]\nplace1 = 発令所\nplace2 = 研究室\nplace3 = 港\nquiz = 答えは？\n"
                     "[pictures]\nBack1.bmp = 赤い部屋\nchr01.bmp = 黄色い人\n";

// With without_chr02 the picture goes missing while the scenario text stays the same, so the game
// runs into the error only on the step that needs chr02.bmp.
std::string data_folder(bool without_chr02 = false) {
    const std::string d = make_temp_dir("reading-data");
    write_fixed_pictures(d);
    write_scenario_pictures(d);
    if (without_chr02) std::filesystem::remove(d + "chr02.bmp");
    write_file(d + "scene1.txt", scenario_text(small_scenario()));
    write_file(d + "story.ini", kStory);
    return d;
}

// The "spoken" list of the dump named `name`, as its JSON text.
std::string spoken(const std::string& out, const std::string& name) {
    const std::string json = read_text(out + name + ".json");
    const std::size_t at = json.find("\"spoken\": [");
    // Differs from "[]" on purpose: a dump without the key can't pass for one in which nothing was
    // said.
    if (at == std::string::npos) return "(no spoken key)";
    // The key with its quotes, the colon and the space make 10 characters, so this lands on the
    // opening bracket itself.
    const std::size_t from = at + 10;
    if (json.compare(from, 2, "[]") == 0) return "[]";
    // The list ends at a bracket on its own line, indented by two spaces; a "]" inside an item, as
    // in "[cancel]", doesn't end it. The 4 takes in the newline, the two spaces and the bracket.
    return json.substr(from, json.find("\n  ]", from) + 4 - from);
}

// Builds the layout the dump uses, so that whole lists compare as text: one item "A2" gives a
// bracket, a line with four spaces and "A2" in quotes, then two spaces and the closing bracket.
// Items aren't escaped, so they must hold nothing that JSON would escape.
std::string list(std::initializer_list<const char*> items) {
    if (items.size() == 0) return "[]";
    std::string s = "[";
    const char* sep = "\n    ";
    for (const char* i : items) {
        s += sep + std::string("\"") + i + "\"";
        sep = ",\n    ";
    }
    return s + "\n  ]";
}

// Speech is on only if extra holds "--speech" or the events turn it on. A failed run is reported
// with its error output, but the test goes on with the folder.
std::string play(const std::string& data, const std::string& events, std::vector<std::string> extra) {
    const std::string out = make_temp_dir("reading-out");
    std::vector<std::string> args{"--data", data, "--out", out};
    args.insert(args.end(), extra.begin(), extra.end());
    std::istringstream in(events);
    std::ostringstream o, err;
    EXPECT_EQ(replay::run(args, in, o, err), 0) << err.str();
    return out;
}

// A pause long enough for anything said to be over.
const char* kQuiet = "wait 20000\n";

}  // namespace

// A dump lists what was said since the dump before it, so "dump before" takes the earlier words
// away and "now" holds the moment alone. Where the click or V comes without kQuiet first, the
// arrival is still being spoken and the expected list starts with "[cancel]".
TEST(ReadingReplay, EachMomentSaysItsWords) {
    const std::string data = data_folder();
    const std::string arrived = std::string("wait 300\n") + kQuiet + "click 400 300\n" + kQuiet + "dump before\n";
    const std::string talked_out = "click 350 530\nclick 400 300\n" + std::string(kQuiet);
    struct Case {
        const char* moment;
        std::string events;
        std::string expected;
        // A case that names no options runs with speech on. The two that give an empty list start
        // with it off; in the V case the arrival is therefore absent from the list, though no
        // earlier dump took it away.
        std::vector<std::string> options = {"--speech"};
    } cases[] = {
        {"entering a place: its name, its picture's description, its line", "wait 300\ndump now\n",
         list({"発令所", "赤い部屋", "A1-1"})},
        {"a line with a new picture, the command bar becoming live",
         std::string("wait 300\n") + kQuiet + "dump before\nclick 400 300\ndump now\n",
         list({"黄色い人", "A2", "見る、話す、移動"})},
        {"going on mid-line cuts it short first", "wait 300\ndump before\nclick 400 300\ndump now\n",
         list({"[cancel]", "黄色い人", "A2", "見る、話す、移動"})},
        {"a look step: a picture without a description says nothing of it", arrived + "key 1\ndump now\n",
         list({"L1"})},
        {"the place menu says where it goes; moving in it, the place and where it stands",
         arrived + "key 3\nkey Down\nkey Down\ndump now\n",
         list({"移動：発令所、研究室、港", "[cancel]", "発令所、1 / 3", "[cancel]", "研究室、2 / 3"})},
        {"the pointer over one place, again and again, says it once",
         arrived + "click 600 530\nmove 600 226\nmove 610 230\nmove 620 232\ndump now\n",
         list({"移動：発令所、研究室、港", "発令所、1 / 3"})},
        {"the help", arrived + "key F1\ndump now\n", ""},
        {"speech off says nothing", arrived + "key 2\ndump now\n", list({}), {}},
        {"V turns speech on, then off",
         "wait 300\n" + std::string(kQuiet) + "key V\nclick 400 300\ndump now\n",
         list({"黄色い人", "A2", "見る、話す、移動"}),
         {}},
        {"V off cuts short what is being said", "wait 300\ndump before\nkey V\nkey 2\ndump now\n", list({"[cancel]"})},
        {"the quiz panel",
         "wait 300\nclick 400 300\nclick 350 530\nclick 400 300\nclick 600 530\nmove 600 258\nclick 600 258\n"
         "click 400 300\nclick 100 530\nclick 400 300\nclick 350 530\nclick 400 300\nclick 600 530\n"
         "move 600 290\nclick 600 290\nclick 400 300\nclick 350 530\nclick 400 300\nclick 600 530\n"
         "move 600 226\nclick 600 226\nclick 400 300\n" +
             std::string(kQuiet) + "dump before\nclick 400 300\ndump now\n",
         list({"答えは？"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        const std::string out = play(data, c.events, c.options);
        const std::string said = spoken(out, "now");
        // The help is a long text, so only its start is compared, and the expected string stays
        // empty. rfind from position 0 gives 0 only when the text begins with the part.
        if (std::string(c.moment) == "the help")
            EXPECT_EQ(said.rfind("[\n    \"操作\\nEnter", 0), 0u) << said;
        else
            EXPECT_EQ(said, c.expected);
    }
}

// An error is said as the dialog shows it.
TEST(ReadingReplay, AnErrorIsSaid) {
    const std::string out =
        play(data_folder(true), std::string("wait 300\n") + kQuiet + "click 400 300\n" + kQuiet + "key 2\ndump now\n",
             {"--speech"});
    const std::string json = read_text(out + "now.json");
    const std::string said = spoken(out, "now");
    const std::size_t at = json.find("\"errors\": [\n    ");
    // Must stop here: adding 16 to npos wraps around to 15, and the next line would cut a
    // meaningless piece out of the document. An empty error list has no line break after its
    // bracket and ends here too.
    ASSERT_NE(at, std::string::npos) << json;
    // The searched part is 16 characters long, so this starts at the first error's opening quote
    // and runs to the end of its line. With its quotes kept, the text can match only a whole item
    // of the spoken list, escapes included.
    const std::string error = json.substr(at + 16, json.find('\n', at + 16) - at - 16);
    EXPECT_NE(error.find("chr02.bmp"), std::string::npos) << error;
    EXPECT_NE(said.find(error), std::string::npos) << said << "\n" << error;
}
