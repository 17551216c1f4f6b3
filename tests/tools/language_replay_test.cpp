// The demo read in English through the replay tool: every line shown is its
// translation, wrapped with the continue mark after it; switching while
// playing shows the line again in the new language; a step left untranslated
// shows its Japanese; and the Japanese game is the same whether or not the
// story has a translation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/pictures/bitmap.hpp"
#include "platform/text/text.hpp"
#include "render/layout.hpp"
#include "render/translated_line.hpp"
#include "tests/support/game_fixture.hpp"
#include "tools/lib/replay/replay.hpp"

using namespace testing_support;

namespace {

namespace fs = std::filesystem;

// Reads the bytes untranslated, so two pictures can be compared through it as plain strings. A
// file that cannot be opened gives an empty string and no error.
std::string read_text(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Has no slash at its end, so paths below it start with one; the directories from make_temp_dir
// are joined to file names without one.
const std::string kDemo = std::string(QUORVALE_BINARY_DIR) + "/data";

// Feeds the events to the replay tool as its standard input and returns the directory its dumps
// went to, so "dump now" is read back as now.json and now.bmp. Tests compare files of the same
// name from two runs, which needs a different directory for each call.
std::string play(const std::string& data, const std::string& events, std::vector<std::string> extra = {}) {
    const std::string out = make_temp_dir("lang-out");
    std::vector<std::string> args{"--data", data, "--out", out};
    args.insert(args.end(), extra.begin(), extra.end());
    std::istringstream in(events);
    std::ostringstream o, err;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one to
    // return.
    EXPECT_EQ(replay::run(args, in, o, err), 0) << err.str();
    return out;
}

// The value of a key of the state, as its JSON text.
std::string key_of(const std::string& json, const std::string& key) {
    // The line break and the two spaces tie the match to a key at the outer level of the state;
    // the same name nested deeper has a wider indent and is passed over.
    const std::size_t at = json.find("\n  \"" + key + "\": ");
    // Unlike any JSON value, so a missing key fails the comparison and names itself in the
    // message.
    if (at == std::string::npos) return "(no " + key + ")";
    // Seven is the length of what surrounds the key in the pattern: four characters before it and
    // three after. For "lang" the value starts at at + 11.
    const std::size_t from = at + key.size() + 7;
    // Numbers, null and [] end at the first comma or line break, so an array of several items
    // comes back cut after its first.
    if (json[from] != '"') return json.substr(from, json.find_first_of(",\n", from) - from);
    // A string: to its closing quote.
    std::size_t end = from + 1;
    while (end < json.size() && json[end] != '"') end += json[end] == '\\' ? 2 : 1;
    // Both quotes are kept and escapes stay as written, which is why expected values carry their
    // own quotes.
    return json.substr(from, end + 1 - from);
}

// Builds the form key_of returns for a string. The double quote is the one character escaped, so
// the two agree for text without backslashes or control characters.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) out += c == '"' ? std::string("\\\"") : std::string(1, c);
    return out + "\"";
}

// The translated lines of the demo's English, as the state quotes them.
std::set<std::string> english_lines() {
    std::set<std::string> lines;
    std::istringstream in(read_text(kDemo + "/lang/en.txt"));
    std::string l;
    while (std::getline(in, l))
        if (l.starts_with("= ")) lines.insert(quoted(l.substr(2)));
    return lines;
}

// The demo's way to its end, with a dump after every click.
std::string to_the_end_with_dumps() {
    std::istringstream all(read_text(QUORVALE_SOURCE_DIR "/bench/demo_to_the_end.events"));
    std::string events, l;
    int n = 0;
    while (std::getline(all, l)) {
        // The test for an empty line has to come first, as l[0] is read right after it.
        if (l.empty() || l[0] == '#') continue;
        events += l + "\n";
        // The third click, for example, is followed by "wait 2000" and "dump s3". Numbers start at
        // 1 and have no gaps, so the count of dumps is also the number of the last one.
        if (l.starts_with("click")) events += "wait 2000\ndump s" + std::to_string(++n) + "\n";
    }
    return events;
}

int dumps_in(const std::string& events) {
    int n = 0;
    // The step past each match keeps find from returning the same place again.
    for (std::size_t at = 0; (at = events.find("dump s", at)) != std::string::npos; ++at) ++n;
    return n;
}

// Whether the picture has a pixel of `color` in the rectangle.
bool has_color(const platform::Bitmap& b, const platform::Rect& r, std::uint32_t color) {
    // Right and bottom are outside the rectangle, and an empty one gives false. The mask drops the
    // top byte of the pixel, so color must have zero there.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if ((b.pixel(x, y) & 0xFFFFFF) == color) return true;
    return false;
}

}  // namespace

TEST(LanguageReplay, TheDemoPlaysToItsEndInEnglish) {
    const std::string events = to_the_end_with_dumps();
    const std::string out = play(kDemo, events, {"--lang", "en"});
    const std::set<std::string> english = english_lines();
    const int n = dumps_in(events);
    // With few or no dumps, as when the events file could not be read, the loop below would pass
    // without checking much.
    ASSERT_GT(n, 40);
    for (int i = 1; i <= n; ++i) {
        const std::string json = read_text(out + "s" + std::to_string(i) + ".json");
        SCOPED_TRACE("dump s" + std::to_string(i));
        EXPECT_EQ(key_of(json, "lang"), "\"en\"");
        // The shown text must equal a whole translated line, so a Japanese line or one only partly
        // shown fails here.
        EXPECT_TRUE(english.count(key_of(json, "shown_text"))) << key_of(json, "shown_text");
        EXPECT_EQ(key_of(json, "errors"), "[]");
    }
    const std::string first = read_text(out + "s1.json");
    EXPECT_EQ(key_of(first, "caption"), "\"The Long Night at Kirigaoka Observatory\"");
    // Searched for in the raw text, because key_of would stop at the array's first comma.
    EXPECT_NE(first.find("\"menu_labels\": [\" Lab\", \" Control\", \" Gate\", \" School\"]"), std::string::npos);
    EXPECT_EQ(key_of(first, "quiz_caption"), "\"No quiz yet!\"");
    const std::string last = read_text(out + "s" + std::to_string(n) + ".json");
    EXPECT_EQ(key_of(last, "shown_text"), "\"And so the long night at Kirigaoka came to an end. (The End)\"");
    // The backlog keeps the lines as they were shown.
    EXPECT_EQ(last.find("ミナト"), std::string::npos);
}

TEST(LanguageReplay, AWrappedLineHasTheContinueMarkAfterItsLastLine) {
    const std::string out = play(kDemo, "wait 300\nwait 3000\ndump en\n", {"--lang", "en"});
    // The same moment without a translation, as the control: it shows that the color found below
    // comes from the wrapped line.
    const std::string ja = play(kDemo, "wait 300\nwait 3000\ndump ja\n");
    const std::string json = read_text(out + "en.json");
    const std::string text =
        "Three in the morning. The lights were still on in the laboratory of the Kirigaoka Observatory.";
    ASSERT_EQ(key_of(json, "shown_text"), quoted(text));
    const render::TranslatedLayout laid_out = render::layout_translated(text);
    // The mark moves down only when the text wraps, and the rectangle below is measured from that
    // move.
    ASSERT_EQ(laid_out.lines.size(), 2u);
    const int height = platform::text_height(render::layout::message_font());
    // The mark's lower half, below where the one line's mark ends.
    const platform::Rect below{render::layout::kPrompt.x, render::layout::kPrompt.y + height,
                               render::layout::kPrompt.x + height, laid_out.prompt.y + height};
    // has_color finds nothing in an empty rectangle, so the check of the Japanese picture would
    // pass for nothing.
    ASSERT_FALSE(below.empty());
    const std::uint32_t white = render::layout::kMessageColor;
    EXPECT_TRUE(has_color(platform::Bitmap::load_file(out + "en.bmp"), below, white));
    EXPECT_FALSE(has_color(platform::Bitmap::load_file(ja + "ja.bmp"), below, white));
}

TEST(LanguageReplay, SwitchingWhilePlayingShowsTheLineAgainInTheNewLanguage) {
    // No wait stands between the switch and the dump: the new language must be on screen at once,
    // with the line complete.
    const std::string switched = play(kDemo, "wait 300\nclick 400 300\nwait 3000\nlang en\ndump now\n");
    const std::string english = play(kDemo, "wait 300\nclick 400 300\nwait 3000\ndump now\n", {"--lang", "en"});
    const std::string a = read_text(switched + "now.json");
    EXPECT_EQ(key_of(a, "lang"), "\"en\"");
    EXPECT_EQ(key_of(a, "shown_text"), key_of(read_text(english + "now.json"), "shown_text"));
    EXPECT_EQ(key_of(a, "caption"), "\"The Long Night at Kirigaoka Observatory\"");
    EXPECT_EQ(read_text(switched + "now.bmp"), read_text(english + "now.bmp"));
    // And back: the story's own line, and the step's progress untouched.
    const std::string back = play(kDemo, "wait 300\nclick 400 300\nwait 3000\nlang en\nlang none\ndump now\n");
    const std::string own = play(kDemo, "wait 300\nclick 400 300\nwait 3000\ndump now\n");
    const std::string b = read_text(back + "now.json");
    // A bare null, without quotes, is how the state gives the story's own language.
    EXPECT_EQ(key_of(b, "lang"), "null");
    EXPECT_EQ(key_of(b, "shown_text"), key_of(read_text(own + "now.json"), "shown_text"));
    EXPECT_EQ(key_of(b, "caption"), key_of(read_text(own + "now.json"), "caption"));
}

TEST(LanguageReplay, AStepLeftUntranslatedShowsItsJapanese) {
    const std::string data = make_temp_dir("lang-data");
    // The change is made in a copy, since the other tests play from the demo's own folder.
    fs::copy(kDemo, data, fs::copy_options::recursive);
    std::string en = read_text(data + "lang/en.txt");
    const std::string line = "= Minato: \"Oh, you came! My card is gone, it just vanished!\"";
    // A bare "=" leaves the step its place in the file with no translation. If the demo's line is
    // reworded, find gives npos and replace throws, so the test fails instead of playing an
    // unchanged file.
    en.replace(en.find(line), line.size(), "=");
    write_file(data + "lang/en.txt", en);
    const std::string out = play(data, "wait 300\nclick 400 300\nwait 3000\ndump now\n", {"--lang", "en"});
    const std::string json = read_text(out + "now.json");
    // The language stays English: the fallback is for the one step, not the whole game.
    EXPECT_EQ(key_of(json, "lang"), "\"en\"");
    EXPECT_EQ(key_of(json, "shown_text"), "\"ミナト「あっ、来てくれたんだ！　カードが消えちゃったの！」\"");
    // Its line as the story's own run shows it.
    const std::string own = play(kDemo, "wait 300\nclick 400 300\nwait 3000\ndump now\n");
    EXPECT_EQ(read_text(out + "now.bmp"), read_text(own + "now.bmp"));
}

TEST(LanguageReplay, TheJapaneseGameIsTheSameWithATranslationBesideIt) {
    const std::string bare = make_temp_dir("lang-bare");
    fs::copy(kDemo, bare, fs::copy_options::recursive);
    fs::remove_all(bare + "lang");
    const std::string events = to_the_end_with_dumps();
    const std::string with = play(kDemo, events);
    const std::string without = play(bare, events);
    for (int i = 1; i <= dumps_in(events); ++i) {
        const std::string name = "s" + std::to_string(i);
        SCOPED_TRACE(name);
        // Pictures are compared byte for byte, while of the state just the language is checked, as
        // the two runs read from different folders.
        EXPECT_EQ(read_text(with + name + ".bmp"), read_text(without + name + ".bmp"));
        EXPECT_EQ(key_of(read_text(with + name + ".json"), "lang"), "null");
    }
}
