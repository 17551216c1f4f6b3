// The demo data folder that the build draws: every picture the game opens is
// there at the size the frame needs, and the scenario reads as intended.
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/pictures/bitmap.hpp"
#include "platform/text/text.hpp"
#include "scenario/loader.hpp"

namespace {

// Loads the pictures and the scenario of the demo data and checks them against what the game
// needs: picture sizes, colour key, masks, script lengths and message widths. The DemoScenario
// fixture reads the scenario into a stage before each of its tests, and for_each_step then walks
// the steps up to each script's end. The last test instead compares the scenario kept in the
// source tree with its UTF-8 text. File names are appended directly to this path, so it has to end
// in a slash.
const std::string kData = std::string(QUORVALE_BINARY_DIR) + "/data/";

// A file that does not open is recorded as a failure but still gives an empty string, so the
// caller goes on. Binary mode keeps the carriage returns, which the comparison with the UTF-8
// source depends on.
std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether no pixel is pure black: the colour key that some draws leave out.
bool has_black(const platform::Bitmap& b) {
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) == 0) return true;
    // Reached only when the whole picture was scanned without finding a black pixel, which is the
    // answer wanted for the panel and the shadow.
    return false;
}

class DemoScenario : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<std::string> lines = scenario::split_lines(read_bytes(kData + "scene1.txt"));
        line_no_ = 5;
        // A fatal failure in SetUp keeps the test body from running, so no test looks at a stage
        // that was only partly read.
        ASSERT_NO_THROW(scenario::read_scripts(lines, stage_, line_no_, "scene1.txt"));
        line_count_ = static_cast<int>(lines.size());
    }

    // Steps up to and including the first "end" (or all 33).
    int steps(const scenario::ScriptSlot& slot) {
        TScript& script = scenario::script_of(stage_, slot);
        for (int i = 1; i <= kStepsPerScript; ++i)
            if (script[i].Flow == "end") return i;
        // This is also the answer for a script without an "end", so the number alone does not
        // prove that there is one.
        return kStepsPerScript;
    }

    template <class F>
    void for_each_step(F f) {
        // Steps after a script's "end" are not visited, so the tests ask nothing of them.
        for (const auto& slot : scenario::kFileScripts) {
            TScript& script = scenario::script_of(stage_, slot);
            for (int i = 1; i <= steps(slot); ++i) f(slot, i, script[i]);
        }
    }

    TStage stage_;
    int line_no_ = 0;
    int line_count_ = 0;
};

}  // namespace

TEST(DemoData, FixedPicturesHaveTheirSizes) {
    struct Fixed {
        const char* name;
        int w, h;
    };
    for (const Fixed f : {Fixed{"black.bmp", 800, 600}, Fixed{"top.bmp", 800, 60}, Fixed{"look.bmp", 150, 60},
                          Fixed{"talk.bmp", 150, 60}, Fixed{"move.bmp", 150, 60}, Fixed{"serfpanel.bmp", 666, 90},
                          Fixed{"winshadow.bmp", 150, 170}}) {
        SCOPED_TRACE(f.name);
        const platform::Bitmap b = platform::Bitmap::load_file(kData + f.name);
        EXPECT_EQ(b.width(), f.w);
        EXPECT_EQ(b.height(), f.h);
    }
    // Place entry draws the panel with the colour key on, and the first
    // window's shadow too: a black pixel there would be a hole.
    EXPECT_FALSE(has_black(platform::Bitmap::load_file(kData + "serfpanel.bmp")));
    EXPECT_FALSE(has_black(platform::Bitmap::load_file(kData + "winshadow.bmp")));
}

TEST_F(DemoScenario, ScriptsHaveTheirStepsAndEveryOneEnds) {
    const int expected[11] = {3, 5, 4, 3, 4, 5, 3, 4, 5, 3, 4};
    for (int s = 0; s < 11; ++s) {
        SCOPED_TRACE("script " + std::to_string(s + 1));
        // The counts in expected follow the order of kFileScripts, so the two have to change
        // together.
        const scenario::ScriptSlot slot = scenario::kFileScripts[s];
        EXPECT_EQ(steps(slot), expected[s]);
        // Tells a real "end" from a count that merely ran out of steps.
        EXPECT_EQ(scenario::script_of(stage_, slot)[expected[s]].Flow, "end");
    }
    EXPECT_LE(line_no_, line_count_);
}

TEST_F(DemoScenario, MessagesFitThePanelBeforeTheContinueMark) {
    platform::Font font;  // the message font: FixedSys, 14 points, bold
    font.name = platform::Sjis("FixedSys");
    font.set_size_points(14);
    font.bold = true;
    for_each_step([&](const scenario::ScriptSlot& slot, int i, const TStep& step) {
        SCOPED_TRACE("place " + std::to_string(slot.place) + " step " + std::to_string(i));
        EXPECT_EQ(step.Msg.size() % 2, 0u) << "typing goes two bytes at a time";
        // Leaves 700 - 88 = 612 pixels at most for the text.
        EXPECT_LE(88 + platform::text_width(step.Msg, font), 700) << platform::to_utf8(step.Msg);
        const bool flow_word = step.Flow == "next" || step.Flow == "end" || step.Flow == "wait";
        EXPECT_TRUE(flow_word) << step.Flow;
    });
}

TEST_F(DemoScenario, EveryNamedPictureIsThereWithItsMask) {
    // Sets, so that a picture named in several steps is checked once in its group.
    std::set<std::string> backgrounds, characters, windows;
    for_each_step([&](const scenario::ScriptSlot&, int, const TStep& step) {
        if (!step.BackBMP.empty()) backgrounds.insert(step.BackBMP);
        for (const std::string& n : {step.Chara1BMP, step.Chara2BMP})
            if (!n.empty()) characters.insert(n);
        for (const std::string& n : {step.Win1BMP, step.Win2BMP})
            if (!n.empty()) windows.insert(n);
    });
    EXPECT_GE(characters.size(), 2u);
    EXPECT_GE(windows.size(), 2u);
    for (const auto& group : {backgrounds, characters, windows})
        for (const std::string& name : group) {
            SCOPED_TRACE(name);
            // The step player loads a picture only when it is named so.
            ASSERT_EQ(name.size(), 9u);
            // Five characters and ".bmp" make up the nine. The length has to be asserted first,
            // because substr(5) throws std::out_of_range on a name of fewer than five characters.
            EXPECT_EQ(name.substr(5), ".bmp");
            const platform::Bitmap b = platform::Bitmap::load_file(kData + name);
            if (backgrounds.count(name)) {
                EXPECT_EQ(b.width(), 800);
                EXPECT_EQ(b.height(), 540);
            } else if (windows.count(name)) {
                EXPECT_EQ(b.width(), 150);
                EXPECT_EQ(b.height(), 170);
            } else {
                const platform::Bitmap mask = platform::Bitmap::load_file(kData + "m_" + name);
                // One byte a pixel is what lets the loop below take scanline(y)[x] as the weight
                // of pixel x.
                EXPECT_EQ(mask.format(), platform::PixelFormat::Indexed8);
                EXPECT_EQ(mask.width(), b.width());
                EXPECT_EQ(mask.height(), b.height());
                EXPECT_LE(b.height(), 540);
                // Weights from 0 to 255 with soft steps between at the edges.
                std::set<int> weights;
                for (int y = 0; y < mask.height(); ++y)
                    for (int x = 0; x < mask.width(); ++x) weights.insert(mask.scanline(y)[x]);
                EXPECT_TRUE(weights.count(0) && weights.count(255));
                // A mask with hard edges would hold just 2 values, 0 and 255.
                EXPECT_GT(weights.size(), 50u);
            }
        }
}

TEST(DemoData, ShippedScenarioMatchesItsUtf8Source) {
    const std::string utf8 = read_bytes(std::string(QUORVALE_SOURCE_DIR) + "/tools/demo/scene1.utf8.txt");
    std::string crlf;
    for (const char ch : utf8) {
        // Makes "a\n" into "a\r\n". The source has to use bare line feeds, since a carriage return
        // already there would be doubled.
        if (ch == '\n') crlf += '\r';
        crlf += ch;
    }
    // Both files come from the source tree, not from the build folder that kData names.
    EXPECT_EQ(platform::utf8_to_sjis(crlf), read_bytes(std::string(QUORVALE_SOURCE_DIR) + "/data/scene1.txt"))
        << "run tools/demo/encode_scene.sh after editing the source";
}
