/*
 * Checks that scenario text ends up as Shift-JIS lines whichever of three encodings it arrives in:
 * Shift-JIS, UTF-8, or UTF-8 with a byte-order mark. The encoding is first tested alone on short
 * byte strings, then through scenario_lines, which returns the lines, the encoding and a list of
 * problems. The last test goes through the scenario reader, where such a problem surfaces as a
 * thrown platform::Error.
 */
#include "scenario/encoding.hpp"

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/error.hpp"
#include "scenario/loader.hpp"
#include "tests/support/scenario_text.hpp"

using scenario::scenario_lines;
using scenario::TextEncoding;

namespace {

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that will not open fails the test but does not stop it: the caller goes on with an
    // empty string.
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kBom = "\xEF\xBB\xBF";

}  // namespace

TEST(ScenarioEncoding, TellsUtf8FromShiftJis) {
    const struct {
        const char* name;
        std::string bytes;
        TextEncoding expected;
    } cases[] = {
        {"ASCII alone is read as it stands", "001 back1.bmp\r\nnext\r\n", TextEncoding::ShiftJis},
        {"Shift-JIS Japanese", "\x82\xb1\x82\xb1\x82\xcd\x8e\xc0\x8c\xb1\x8e\xba\x82\xbe\x81\x42\r\n",
         TextEncoding::ShiftJis},
        {"half-width katakana", "\xB1\xB2\xB3\r\n", TextEncoding::ShiftJis},
        {"UTF-8 Japanese", "ここは実験室だ。\nnext\n", TextEncoding::Utf8},
        {"UTF-8 with its mark", kBom + "next\n", TextEncoding::Utf8WithBom},
        {"the mark decides even over bytes that are not UTF-8", kBom + "\x82\xa0\n", TextEncoding::Utf8WithBom},
        {"UTF-8 with one stray byte", "ここは\x82\n", TextEncoding::ShiftJis},
        {"nothing after a NUL counts", std::string("abc\0\x82\xa0", 6) + "ここ", TextEncoding::ShiftJis},
        {"an overlong form is not UTF-8", "\xC0\xAF\n", TextEncoding::ShiftJis},
        {"a surrogate is not UTF-8", "\xED\xA0\x80\n", TextEncoding::ShiftJis},
    };
    // EXPECT, not ASSERT, so one wrong case does not hide the others; the name tells which one
    // failed.
    for (const auto& c : cases) EXPECT_EQ(scenario::detect_encoding(c.bytes), c.expected) << c.name;
}

TEST(ScenarioEncoding, ShiftJisFilesAreReadByteForByte) {
    const std::string bytes = "free\r\n\x82\xa0\x82\xa2 \xB1\r\n\x81\x60 end\r\n";
    const scenario::ScenarioLines text = scenario_lines(bytes);
    EXPECT_EQ(text.lines, scenario::split_lines(bytes));
    EXPECT_TRUE(text.problems.empty());
}

TEST(ScenarioEncoding, TheDemoInUtf8ReadsAsItsShiftJisTwin) {
    const std::string sjis = read_all(QUORVALE_SOURCE_DIR "/data/scene1.txt");
    const std::string utf8 = read_all(QUORVALE_SOURCE_DIR "/tools/demo/scene1.utf8.txt");
    const std::vector<std::string> expected = scenario::split_lines(sjis);
    for (const std::string& bytes : {utf8, kBom + utf8}) {
        const scenario::ScenarioLines text = scenario_lines(bytes);
        EXPECT_NE(text.encoding, TextEncoding::ShiftJis);
        EXPECT_EQ(text.lines, expected);
        EXPECT_TRUE(text.problems.empty());
    }
}

TEST(ScenarioEncoding, ACharacterShiftJisLacksIsNamedWithItsPlace) {
    // Line 2: "あ♥い": the heart is the second character, at byte column 3
    // once "あ" has become two Shift-JIS bytes.
    const scenario::ScenarioLines text = scenario_lines("free\nあ♥い\nok 😀\n");
    // ASSERT, because the lines below index both problems.
    ASSERT_EQ(text.problems.size(), 2u);
    EXPECT_EQ(text.problems[0].line, 2);
    EXPECT_EQ(text.problems[0].character, 2);
    EXPECT_EQ(text.problems[0].column, 3);
    EXPECT_NE(text.problems[0].message.find("\"♥\" (U+2665) has no Shift-JIS form"), std::string::npos);
    EXPECT_NE(text.problems[0].message.find("write ☆ or ♪ instead"), std::string::npos);
    // The lost character becomes a single "?" and the text after it is kept.
    EXPECT_EQ(text.lines[1], "\x82\xa0?\x82\xa2");
    EXPECT_EQ(text.problems[1].line, 3);
    // "ok " fills byte columns 1 to 3, so the emoji stands at 4.
    EXPECT_EQ(text.problems[1].column, 4);
    EXPECT_NE(text.problems[1].message.find("U+1F600"), std::string::npos);
}

TEST(ScenarioEncoding, ABadByteInAMarkedFileIsNamed) {
    const scenario::ScenarioLines text = scenario_lines(kBom + "ok\n\x82\xa0\n");
    // The mark settles the encoding as UTF-8, so 0x82 and 0xA0 are two separate bad bytes, each
    // with its own problem and its own "?".
    ASSERT_EQ(text.problems.size(), 2u);
    EXPECT_EQ(text.problems[0].line, 2);
    EXPECT_NE(text.problems[0].message.find("0x82 is not UTF-8"), std::string::npos);
    EXPECT_EQ(text.lines[1], "??");
}

TEST(ScenarioEncoding, TheGameReadsTheWholeFileAndThenReportsTheCharacter) {
    test_support::ScenarioText t = test_support::minimal_scenario();
    t.scripts[10][0].msg = "最後♥";
    // Declared outside the try block so that what was read can still be examined after the throw.
    TStage stage;
    int line_no = 5;
    try {
        scenario::read_scenario_text(t.text("\n"), stage, line_no, "data/scene1.txt");
        // Reached only if nothing was thrown; without it a silent read would pass.
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("data/scene1.txt: line 109, character 3: the character \"♥\""), std::string::npos) << what;
    }
    // The step is stored although the read threw: two characters of two bytes each, then "?" for
    // the third.
    EXPECT_EQ(stage.Basho[6].Arrive[1].Msg.bytes(), "\x8d\xc5\x8c\xe3?");
    EXPECT_EQ(stage.Basho[6].Arrive[1].Flow, "end");
}
