// settings.ini and the backlog's store.
#include <gtest/gtest.h>

#include "comfort/backlog.hpp"
#include "comfort/settings.hpp"

// Checks that settings written as text parse back equal, that a line the parser cannot use is
// reported with its number while good lines still count, and that the backlog keeps a limited
// number of the newest lines. Settings pass through format_settings and parse_settings as strings,
// and the parsed result carries the values and the problems side by side.
TEST(Settings, ReadsBackWhatWasWritten) {
    comfort::Settings s;
    s.typing = comfort::Typing::Instant;
    s.window_width = 1200;
    s.window_height = 900;
    s.full_screen = true;
    s.speech = true;
    s.speech_mode = comfort::SpeechMode::Clipboard;
    s.look = {true, true, false};
    const auto parsed = comfort::parse_settings(comfort::format_settings(s));
    EXPECT_EQ(parsed.value, s);
    EXPECT_TRUE(parsed.problems.empty());
    EXPECT_EQ(comfort::parse_settings(comfort::format_settings(comfort::Settings{})).value, comfort::Settings{});
}

TEST(Settings, ABadLineIsToldAndSkipped) {
    const auto parsed = comfort::parse_settings("[text]\ntyping = slow\n[window]\nwidth = 12\nheight = 700\n"
                                                "full_screen = true\ncolour = blue\nnonsense\n"
                                                "[reading]\nspeech = loud\nlarge_text = true\n");
    const comfort::Settings& s = parsed.value;
    EXPECT_EQ(s.typing, comfort::Typing::Paced);
    // A size needs both of its sides; the width did not read.
    EXPECT_EQ(s.window_width, 0);
    EXPECT_EQ(s.window_height, 0);
    EXPECT_TRUE(s.full_screen);
    EXPECT_TRUE(s.look.large_text);
    EXPECT_FALSE(s.speech);
    // Each is a warning at its line: the other lines count.
    EXPECT_TRUE(parsed.ok());
    ASSERT_EQ(parsed.problems.size(), 5u);
    EXPECT_EQ(platform::located("settings.ini", parsed.problems[0]),
              "settings.ini:2: \"slow\" is not a value of text.typing");
    EXPECT_EQ(parsed.problems[2].line, 7);
    EXPECT_EQ(parsed.problems[2].message, "unknown setting window.colour");
}

TEST(Backlog, KeepsTheLastLinesOldestFirst) {
    comfort::Backlog b;
    // An empty line is not kept.
    b.add(platform::Sjis());
    EXPECT_TRUE(b.lines().empty());
    for (int i = 1; i <= 205; ++i) b.add(platform::Sjis("line " + std::to_string(i)));
    ASSERT_EQ(b.lines().size(), comfort::Backlog::kKept);
    // Of 205 lines the first 5 are gone, which leaves 200.
    EXPECT_EQ(b.lines().front().bytes(), "line 6");
    EXPECT_EQ(b.lines().back().bytes(), "line 205");
}
