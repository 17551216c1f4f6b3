// Taking the scenario's bytes: no further than the lines the game can use,
// never a special file, and a message that tells why a text ends early.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "platform/error.hpp"
#include "scenario/loader.hpp"
#include "scenario/scenario_file.hpp"
#include "tests/support/scenario_text.hpp"
#include "tests/support/time_out_guard.hpp"

using test_support::TempDir;
using test_support::write_file;

namespace {

// Lines are numbered from 1, so the text of the last line is also the count, and each line has its
// line end, the last one too.
std::string lines_of(int count, const std::string& eol) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "line " + std::to_string(i + 1) + eol;
    return text;
}

// The longest layout has five lines before the scripts, eleven scripts of 33 steps of five lines,
// and ten separators of five lines: 5 + 1815 + 50 = 1870.
TEST(ScenarioBytes, TheGameReadsAtMostItsFixedLayoutOfLines) { EXPECT_EQ(scenario::kLinesTheGameReads, 1870); }

// However the lines end, what is read ends with the last line the game can
// use, and splits into exactly those lines.
TEST(ScenarioBytes, StopsAfterTheLastLineTheGameUses) {
    for (const std::string eol : {"\r\n", "\n", "\r"}) {
        // The line end is put into words because the raw characters would not show in a failure
        // message.
        SCOPED_TRACE(eol == "\r\n" ? "CR LF" : eol == "\n" ? "LF" : "CR");
        TempDir dir;
        const std::string path = dir.data_dir() + "scene1.txt";
        write_file(path, lines_of(5000, eol));
        const std::string bytes = scenario::read_scenario_bytes(path, "scene1.txt");
        const auto lines = scenario::split_lines(bytes);
        ASSERT_EQ(lines.size(), 1870u);
        EXPECT_EQ(lines.back(), "line 1870");
        EXPECT_EQ(lines, scenario::split_lines(lines_of(1870, eol)));

        // A shorter file is read whole, its last line end or none.
        write_file(path, lines_of(1869, eol) + "last");
        EXPECT_EQ(scenario::read_scenario_bytes(path, "scene1.txt"), lines_of(1869, eol) + "last");
    }
}

TEST(ScenarioBytes, ANulByteEndsTheReading) {
    TempDir dir;
    const std::string path = dir.data_dir() + "scene1.txt";
    write_file(path, "one\r\ntwo" + std::string(1, '\0') + "three\r\n" + std::string(1 << 20, 'x'));
    // The NUL itself is kept as the last byte: split_lines ends there anyway, and
    // why_text_ends_early needs it to tell where the text was cut.
    EXPECT_EQ(scenario::read_scenario_bytes(path, "scene1.txt"), "one\r\ntwo" + std::string(1, '\0'));
}

TEST(ScenarioBytes, LinesInUseOfMoreThanTheLimitAreRefused) {
    TempDir dir;
    const std::string path = dir.data_dir() + "scene1.txt";
    // Without a line end the whole file is a single line, so the count of lines never stops the
    // reading and only the limit on bytes can.
    write_file(path, std::string(scenario::kMaxScenarioBytes + 1, 'A'));
    try {
        (void)scenario::read_scenario_bytes(path, "scene1.txt");
        // ADD_FAILURE lets the test go on, where FAIL would leave it before the second half.
        ADD_FAILURE() << "read";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("scene1.txt: the file is too large to be a scenario", 0), 0u) << e.what();
    }
    // The same bytes beyond the lines in use are never looked at.
    write_file(path, lines_of(1870, "\n") + std::string(scenario::kMaxScenarioBytes + 1, 'A'));
    // This file as a whole is larger than the one refused above, so the limit has to be held
    // against the bytes read and not against the size of the file.
    EXPECT_NO_THROW((void)scenario::read_scenario_bytes(path, "scene1.txt"));
}

TEST(ScenarioBytes, ANamedPipeIsRefusedWithoutWaiting) {
    const testing_support::TimeOutGuard guard("reading a named pipe as the scenario", std::chrono::seconds(30));
    TempDir dir;
    const std::string path = dir.data_dir() + "scene1.txt";
    // No one opens the writing end, so a plain blocking open for reading would wait for ever; the
    // guard above bounds that wait to 30 seconds.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    TStage stage;
    int line_no = 5;
    try {
        scenario::load_scenario_file(path, stage, line_no);
        ADD_FAILURE() << "read";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  path + ": this is not a regular file but a named pipe (FIFO), and only regular files are read");
    }
}

TEST(ScenarioBytes, SaysWhyATextEndsEarly) {
    using namespace std::string_literals;
    const struct {
        std::string bytes;
        std::string why;
    } cases[] = {
        {"plain\r\ntext\r\n", ""},
        {"one\r\ntwo\0three"s, "a NUL byte at byte 9 (line 2) ends the text there, and nothing after it is read"},
        {"a\rb\rc\0"s, "a NUL byte at byte 6 (line 3) ends the text there, and nothing after it is read"},
        {"\0"s, "a NUL byte at byte 1 (line 1) ends the text there, and nothing after it is read"},
        {"\xFF\xFE\x61\0\x62\0"s,
         "the file is UTF-16 text, which the game cannot read: save it as UTF-8 (or Shift-JIS)"},
        {"\x61\0\x62\0"s, "the file is UTF-16 text, which the game cannot read: save it as UTF-8 (or Shift-JIS)"},
        {"\0\x61\0\x62"s, "the file is UTF-16 text, which the game cannot read: save it as UTF-8 (or Shift-JIS)"},
    };
    for (const auto& c : cases) EXPECT_EQ(scenario::why_text_ends_early(c.bytes), c.why);
}

}  // namespace
