/*
 * Checks how story.ini becomes a Story: its value holds the texts and picture descriptions, and
 * its problems list what is wrong, each with a line, a message and whether it is an error or a
 * warning. Most tests hand the text to parse_story; two go through read_story and a data folder to
 * cover a missing file and one that does not parse. A text that is not given stays unset, which is
 * how the original's text is kept.
 */
#include "scenario/story.hpp"

#include <string>

#include <gtest/gtest.h>

#include "platform/text/text.hpp"
#include "tests/support/scenario_text.hpp"

using scenario::parse_story;
using scenario::Story;

namespace {

// Gives one line for each problem, such as "3 error: ...", in the order they were found, so a test
// can compare or print them all at once.
std::string notes_of(const Story& s) {
    std::string out;
    for (const auto& n : s.problems)
        out += std::to_string(n.line) + (n.error ? " error: " : " warning: ") + n.message + "\n";
    return out;
}

}  // namespace

TEST(Story, EveryKeyGivesItsTextInShiftJis) {
    const Story s = parse_story("; a story of the harbour\n[story]\ntitle = 港の夜\nplace1 = 桟橋\nplace2=倉庫\n"
                                "place3 = 灯台 ; the lighthouse\nplace4 = 秘密\nquiz = 答えは？\n");
    EXPECT_TRUE(s.problems.empty()) << notes_of(s);
    EXPECT_EQ(s.value.texts.title, platform::to_sjis("港の夜"));
    EXPECT_EQ(s.value.texts.places[0], platform::to_sjis("桟橋"));
    EXPECT_EQ(s.value.texts.places[1], platform::to_sjis("倉庫"));
    EXPECT_EQ(s.value.texts.places[2], platform::to_sjis("灯台"));
    EXPECT_EQ(s.value.texts.places[3], platform::to_sjis("秘密"));
    EXPECT_EQ(s.value.texts.quiz, platform::to_sjis("答えは？"));
}

TEST(Story, KeysLeftOutKeepTheOriginalsTexts) {
    // The file starts with a UTF-8 byte order mark, which must be skipped for [story] to be seen
    // as a section.
    const Story s = parse_story("\xEF\xBB\xBF[story]\nplace2 = Dock\n");
    EXPECT_TRUE(s.problems.empty()) << notes_of(s);
    EXPECT_FALSE(s.value.texts.title);
    EXPECT_FALSE(s.value.texts.places[0]);
    EXPECT_EQ(s.value.texts.places[1], platform::Sjis("Dock"));
    EXPECT_FALSE(s.value.texts.quiz);
}

TEST(Story, NoFileIsNoStory) {
    test_support::TempDir dir;
    const Story s = scenario::read_story(platform::DataFolder(dir.data_dir()));
    EXPECT_FALSE(s.value.found);
    EXPECT_TRUE(s.problems.empty());
}

TEST(Story, AFileThatDoesNotParseKeepsEveryDefaultAndSaysWhere) {
    test_support::TempDir dir;
    test_support::write_file(dir.path() / "story.ini", "[story]\ntitle = Night\nplace1 Dock\n");
    const Story s = scenario::read_story(platform::DataFolder(dir.data_dir()));
    EXPECT_TRUE(s.value.found);
    EXPECT_FALSE(s.value.texts.title);
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_EQ(s.error_text("data/story.ini"),
              "data/story.ini:3: this line is neither a [section], a key = value, nor a comment; the texts of the "
              "original are kept until it is mended");
}

TEST(Story, WhatTheWriterGotWrongIsNamedByLine) {
    const struct {
        const char* name;
        std::string text;
        std::string note;
    } cases[] = {
        {"unknown key", "[story]\ntitle = a\nplace5 = b\n", "3 warning: the game knows no key \"place5\""},
        {"other section", "[menu]\nplace1 = a\n", "2 warning: \"place1\" is in the section [menu]"},
        {"key twice", "[story]\nquiz = a\nquiz = b\n", "3 warning: \"quiz\" is given more than once"},
        {"a character Shift-JIS lacks", "[story]\n\ntitle = 恋♥\n", "3 error: \"title\": the character \"♥\""},
        {"not UTF-8", "[story]\ntitle = \x82\xa0\n", "0 error: the file is not UTF-8"},
        // The INI library reads a long line as several; the writer counts it
        // as one.
        {"a line longer than the library reads at once",
         "[story]\nplace1 = a\ntitle = " + std::string(450, 'a') + "\nplace2 b\n", "3 error: this line is neither"},
    };
    for (const auto& c : cases) {
        const Story s = parse_story(c.text);
        // rfind from position 0 tests for a prefix: the expected note must be the first one, but
        // its wording may go on.
        EXPECT_EQ(notes_of(s).rfind(c.note, 0), 0u) << c.name << "\n" << notes_of(s);
    }
}

// Descriptions of pictures: kept by the file name alone, in any case, as
// the data folder finds the file; they make no note.
TEST(Story, PicturesSectionKeepsDescriptionsByFileName) {
    const scenario::Story story = scenario::parse_story("[pictures]\nLab.BMP = 実験室\nsub\\Win01.bmp = 写真\n");
    EXPECT_TRUE(story.problems.empty());
    ASSERT_EQ(story.value.pictures.size(), 2u);
    // Descriptions stay in UTF-8, unlike the texts above, which are turned into Shift-JIS. The
    // keys are stored as picture_key makes them, so a lookup needs a name that went through it.
    EXPECT_EQ(story.value.pictures.at("lab.bmp"), "実験室");
    EXPECT_EQ(story.value.pictures.at("win01.bmp"), "写真");
    EXPECT_EQ(scenario::picture_key("DATA/Lab.bmp"), "lab.bmp");
}
