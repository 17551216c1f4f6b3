// Every sample of the writer's guide (docs/writing.md) read the way the game
// reads it, so that the guide cannot drift from the game.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_line.hpp"
#include "platform/text/text.hpp"
#include "render/layout.hpp"
#include "scenario/encoding.hpp"
#include "scenario/loader.hpp"
#include "scenario/story.hpp"
#include "tools/lib/check/check.hpp"
#include "tools/lib/replay/replay.hpp"

namespace fs = std::filesystem;

namespace {

// One fenced block of the guide. The kind is whatever follows the opening backticks and decides
// which test reads the block; the lines exclude both fences. Blocks stay in the guide's order,
// because a step is checked against the block right after it.
struct Block {
    std::string kind;
    std::vector<std::string> lines;
};

std::vector<Block> guide_blocks() {
    std::ifstream in(QUORVALE_SOURCE_DIR "/docs/writing.md");
    // A failed expectation does not stop the function: the list then comes back empty, and the
    // failure recorded here tells why.
    EXPECT_TRUE(in) << "docs/writing.md";
    std::vector<Block> blocks;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        // The same mark opens and closes, so each fence flips the state. "```step" opens a block
        // of kind "step"; text after a closing fence is ignored.
        if (line.starts_with("```")) {
            if (!inside) blocks.push_back({line.substr(3), {}});
            inside = !inside;
        } else if (inside) {
            blocks.back().lines.push_back(line);
        }
    }
    return blocks;
}

// The step of a sample, read as the only step of place 1's arrival script.
TStep read_sample_step(std::vector<std::string> lines) {
    // A ruler sample carries two lines of column numbers above its step. They are dropped here, so
    // that both kinds reach the reader alike.
    if (lines.size() >= 2 && lines[1].starts_with("1234567890")) lines.erase(lines.begin(), lines.begin() + 2);
    while (lines.size() < 5) lines.push_back(lines.size() == 4 ? "end" : "");
    // The sample now has at least five lines: one of two lines gained two blank ones and "end" as
    // its fifth. Five filler lines go ahead of it, and line_no starts at 5 to match them.
    std::string file = "1\n2\n3\n4\n5\n";
    for (const std::string& l : lines) file += l + "\n";
    const scenario::ScenarioLines text = scenario::scenario_lines(file);
    EXPECT_TRUE(text.problems.empty());
    TStage stage;
    int line_no = 5;
    try {
        scenario::read_scripts(text.lines, stage, line_no, "sample");
    } catch (const std::exception&) {
        // The sample is one step; the rest of the file is not there.
    }
    // The stage is declared outside the try, so what was read before an exception is still there
    // to return.
    return stage.Basho[1].Arrive[1];
}

void expect_fields(const TStep& step, const Block& fields) {
    for (const std::string& line : fields.lines) {
        const std::size_t blank = line.find(' ');
        // Only the first blank divides, so a quoted value may hold blanks: Msg "a b" gives the
        // name Msg and the value "a b", quotes included.
        const std::string name = line.substr(0, blank), value = line.substr(blank + 1);
        // Each row sets one of the two pointers, and that choice decides between comparing text
        // and comparing numbers.
        const struct {
            const char* name;
            const std::string* text;
            const int* number;
        } known[] = {
            {"BackBMP", &step.BackBMP, nullptr},     {"Chara1BMP", &step.Chara1BMP, nullptr},
            {"Chara2BMP", &step.Chara2BMP, nullptr}, {"Win1BMP", &step.Win1BMP, nullptr},
            {"Win2BMP", &step.Win2BMP, nullptr},     {"Msg", &step.Msg.bytes(), nullptr},
            {"Flow", &step.Flow, nullptr},           {"Chara1X", nullptr, &step.Chara1X},
            {"Chara2X", nullptr, &step.Chara2X},     {"Win1X", nullptr, &step.Win1X},
            {"Win1Y", nullptr, &step.Win1Y},         {"Win2X", nullptr, &step.Win2X},
            {"Win2Y", nullptr, &step.Win2Y},
        };
        bool found = false;
        for (const auto& k : known) {
            if (name != k.name) continue;
            found = true;
            // The step holds Shift-JIS, so it is converted before comparing. The substr drops the
            // two quotes: a value of four bytes, "ab", leaves the two between them.
            if (k.text)
                EXPECT_EQ(platform::sjis_to_utf8(*k.text), value.substr(1, value.size() - 2)) << line;
            else
                EXPECT_EQ(*k.number, std::stoi(value)) << line;
        }
        // Without this, a misspelt field name would match no row and pass unchecked.
        EXPECT_TRUE(found) << "unknown field in the guide: " << line;
    }
}

platform::Font message_font() { return render::layout::message_font(); }

}  // namespace

TEST(WritersGuide, EverySampleStepCutsIntoTheFieldsItShows) {
    const std::vector<Block> blocks = guide_blocks();
    int checked = 0;
    // Written as i + 1 < size because size - 1 would wrap round on an empty list; it also keeps
    // blocks[i + 1] in range.
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
        if (blocks[i].kind != "step" && blocks[i].kind != "ruler") continue;
        ASSERT_EQ(blocks[i + 1].kind, "fields") << "a sample step is followed by its fields";
        // The helpers do not know which sample they check, so a failure inside them is reported
        // with the sample's first line.
        SCOPED_TRACE(blocks[i].lines.front());
        expect_fields(read_sample_step(blocks[i].lines), blocks[i + 1]);
        ++checked;
    }
    // Keeps the test from passing when the loop finds few samples or none.
    EXPECT_GE(checked, 3);
}

TEST(WritersGuide, TheRulerCountsColumns) {
    for (const Block& b : guide_blocks()) {
        if (b.kind != "ruler") continue;
        ASSERT_GE(b.lines.size(), 2u);
        for (std::size_t c = 0; c < b.lines[1].size(); ++c) {
            // Index c is column c + 1, and the second line holds its last digit. At c = 19, column
            // 20, that is '0', and the first line must show '2' there.
            EXPECT_EQ(b.lines[1][c], static_cast<char>('0' + (c + 1) % 10)) << "column " << c + 1;
            if ((c + 1) % 10 == 0) {
                EXPECT_EQ(b.lines[0][c], static_cast<char>('0' + (c + 1) / 10));
            }
        }
    }
}

TEST(WritersGuide, TheLongestMessageFitsThePanelAndNoMore) {
    for (const Block& b : guide_blocks()) {
        if (b.kind != "message") continue;
        const platform::Sjis sjis = platform::to_sjis(b.lines.at(0));
        // The size counts bytes, not characters: 72 is 36 characters of two bytes each.
        EXPECT_EQ(sjis.size(), 72u);
        EXPECT_LE(platform::text_width(sjis, message_font()), 624);
        // One more two-byte character must overflow. If widths simply add up, 36 characters of 17
        // pixels take 612, within 624, and a 37th makes 629.
        EXPECT_GT(platform::text_width(sjis + platform::SjisView("\x88\xea"), message_font()), 624);
        EXPECT_EQ(platform::text_width(platform::SjisView("\x88\xea"), message_font()), 17);
        EXPECT_EQ(platform::text_width(platform::ascii_sjis("A"), message_font()), 9);
    }
}

TEST(WritersGuide, TheStorySampleReadsCleanAndItsLabelsFit) {
    int checked = 0;
    for (const Block& b : guide_blocks()) {
        if (b.kind != "ini") continue;
        std::string text;
        for (const std::string& l : b.lines) text += l + "\n";
        const scenario::Story story = scenario::parse_story(text);
        EXPECT_TRUE(story.problems.empty());
        EXPECT_TRUE(story.value.texts.title && story.value.texts.quiz);
        platform::Font menu;
        menu.height_px = 27;
        menu.bold = true;
        // Labels are measured with a blank in front, in the bold 27-pixel font set above. The
        // assertion comes first because an absent label cannot be dereferenced.
        for (const auto& label : story.value.texts.places) {
            ASSERT_TRUE(label);
            EXPECT_LE(platform::text_width(platform::ascii_sjis(" ") + *label, menu), 131) << platform::to_utf8(*label);
        }
        // "four Japanese characters fit", and no more
        EXPECT_LE(platform::text_width(platform::to_sjis(" 一二三四"), menu), 131);
        EXPECT_GT(platform::text_width(platform::to_sjis(" 一二三四五"), menu), 131);
        ++checked;
    }
    // Exactly one story sample is expected, so adding a second to the guide means changing this
    // count.
    EXPECT_EQ(checked, 1);
}

TEST(WritersGuide, TheCommandsTakeTheOptionsShown) {
    std::ostringstream check_help, replay_help, err;
    // The help texts are captured once, and the options in the guide are looked up in them.
    check::run({"--help"}, ".", check_help, err);
    std::istringstream none;
    replay::run({"--help"}, none, replay_help, err);
    for (const Block& b : guide_blocks()) {
        if (b.kind != "sh") continue;
        for (const std::string& line : b.lines) {
            // Cuts off a trailing shell comment. With no '#', find gives npos and substr keeps the
            // whole line.
            std::istringstream words(line.substr(0, line.find('#')));
            std::string program, word;
            words >> program;
            while (words >> word) {
                if (!word.starts_with("--")) continue;
                // Programs are matched by their ending, so a path in front does no harm; any other
                // program is held to the game's own usage. The reference keeps the chosen
                // temporary string alive for the check below.
                const std::string& usage = program.ends_with("quorvale-check")    ? check_help.str()
                                           : program.ends_with("quorvale-replay") ? replay_help.str()
                                                                                  : std::string(app::kGameUsage);
                EXPECT_NE(usage.find(word), std::string::npos) << line;
            }
        }
    }
}

TEST(WritersGuide, TheEventsSamplePlaysTheDemo) {
    const fs::path out = fs::temp_directory_path() / "quorvale-guide-events";
    // A look.json left by an earlier run would otherwise satisfy the check below.
    fs::remove_all(out);
    for (const Block& b : guide_blocks()) {
        if (b.kind != "events") continue;
        std::string events;
        for (const std::string& l : b.lines) events += l + "\n";
        std::istringstream in(events);
        std::ostringstream o, err;
        // The events arrive through the input stream, since no events file is named among the
        // arguments.
        EXPECT_EQ(replay::run({"--data", QUORVALE_BINARY_DIR "/data", "--out", out.string()}, in, o, err), 0)
            << err.str();
        EXPECT_TRUE(fs::exists(out / "look.json"));
    }
    fs::remove_all(out);
}
