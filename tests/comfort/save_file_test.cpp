// The save file: what is written reads back the same, and every kind of bad
// save is told apart with a message that says what is wrong.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "comfort/save_file.hpp"
#include "platform/error.hpp"

namespace {

// Checks that a save written by format_save comes back from parse_save with the same content, that
// damaged or foreign text is refused with a telling message, and that file names are made and
// recognised by fixed rules. Most tests start from the small save built here. with_line edits a
// save's text and gives it a matching checksum again, and message_of turns a refusal into a string
// that can be searched. Saves pass between the calls as strings, not as files.
comfort::SaveData sample() {
    comfort::SaveData s;
    s.scenario = comfort::scenario_id("scene");
    s.progress.StageNo = 1;
    s.progress.BashoNo = 3;
    s.progress.PlayState = TPlayState::psTalk;
    s.progress.QuizPending = true;
    s.progress.Stages[1].AllClear = true;
    s.progress.Stages[1].Basho[1] = {4, 2, 33, true};
    s.progress.Stages[1].Basho[3] = {1, 1, 5, false};
    return s;
}

// Gives the text of the refusal, or an empty string when parse_save accepts the save. No expected
// phrase can be found in an empty string, so a bad save that is accepted fails its case.
// Exceptions of other types go through to the test.
std::string message_of(const std::string& text, const std::string& scenario) {
    try {
        comfort::parse_save(text, scenario);
    } catch (const platform::Error& e) {
        return e.what();
    }
    return "";
}

// The text with one line changed and the checksum made right again, so that
// what is tested is the value, not the checksum.
std::string with_line(const std::string& text, const std::string& from, const std::string& to) {
    std::string body = text.substr(0, text.rfind("check "));
    // Changes only the first place where `from` occurs. If it does not occur, find gives npos and
    // replace throws std::out_of_range, so a case that no longer matches the format stops the test
    // instead of going on unedited.
    body.replace(body.find(from), from.size(), to);
    // The save's checksum: FNV-1a of 64 bits over everything above it.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (char c : body) {
        // Without the cast, a byte from 0x80 up would be sign-extended where char is signed, and
        // would change the high bits of the hash too.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    // Sixteen hex digits and the closing zero byte; short values are filled with leading zeros.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return body + "check " + hex + "\n";
}

}  // namespace

TEST(SaveFile, ReadsBackWhatWasWritten) {
    const comfort::SaveData s = sample();
    const comfort::SaveData back = comfort::parse_save(comfort::format_save(s), s.scenario);
    EXPECT_EQ(comfort::format_save(back), comfort::format_save(s));
    EXPECT_EQ(back.progress.PlayState, TPlayState::psTalk);
    EXPECT_EQ(back.progress.Stages[1].Basho[1].TalkNo, 33);
    EXPECT_TRUE(back.progress.Stages[1].AllClear);
}

// A save of the step on the screen: its moment, with the file names kept
// relative to the data folder, so that the story goes on from another place.
TEST(SaveFile, TheStepOnTheScreenReadsBackRelativeToTheDataFolder) {
    comfort::SaveData s = sample();
    s.data_dir = "/stories/one/";
    game::Moment m;
    m.kind = game::StepKind::Talk;
    m.place = 3;
    m.progress = s.progress;
    m.frame.LastBackPath = "/stories/one/back1.bmp";
    m.frame.Chara[0] = {"/stories/one/girl1.bmp", "/stories/one/m_girl1.bmp", 120, true};
    m.frame.Win[1] = {"/stories/one/photo.bmp", 10, 20, true};
    m.frame.Msg = platform::Sjis("\x82\xa0");
    m.labels[0] = platform::Sjis("/stories/one/back1.bmp");
    m.caption = platform::Sjis("12");
    s.moment = m;
    s.backlog = {platform::Sjis("line one"), platform::Sjis(), platform::Sjis("line \x82\xa0")};
    s.shown = {3, game::Script::Talk, 5};
    s.message = platform::Sjis("\x82\xa0");
    s.time = "2026-12-17T18:00:00Z";
    s.thumbnail = {2, 1, "abcdef"};
    const std::string text = comfort::format_save(s);
    // The folder has to be gone from each field that held it: the background, the character and
    // its mask, the window picture and the first label.
    EXPECT_EQ(text.find("/stories/one/"), std::string::npos) << text;
    const comfort::SaveData back = comfort::parse_save(text, s.scenario, "/elsewhere/");
    ASSERT_TRUE(back.moment);
    EXPECT_EQ(back.moment->frame.LastBackPath, "/elsewhere/back1.bmp");
    EXPECT_EQ(back.moment->frame.Chara[0].MaskPath, "/elsewhere/m_girl1.bmp");
    EXPECT_EQ(back.moment->frame.Win[1].Y, 20);
    EXPECT_EQ(back.moment->labels[0].bytes(), "/elsewhere/back1.bmp");
    EXPECT_EQ(back.backlog, s.backlog);
    EXPECT_EQ(back.thumbnail.rgb, "abcdef");
    EXPECT_EQ(back.shown.step, 5);
    // The same text again once it is taken back to the first folder.
    comfort::SaveData again = back;
    // The paths now start with /elsewhere/, so data_dir has to name that folder before format_save
    // can make them relative again and give the first text.
    again.data_dir = "/elsewhere/";
    EXPECT_EQ(comfort::format_save(again), text);
    // A save of the first version keeps only the progress, and still reads.
    std::string first = comfort::format_save(sample());
    first = with_line(first, "quorvale-save 2", "quorvale-save 1");
    const comfort::SaveData old = comfort::parse_save(first, s.scenario);
    EXPECT_FALSE(old.moment);
    EXPECT_EQ(old.progress.Stages[1].Basho[1].TalkNo, 33);
    // A picture whose bytes do not match its size is damage.
    EXPECT_NE(message_of(with_line(text, "thumbnail 2 1", "thumbnail 3 1"), s.scenario).find("picture's size"),
              std::string::npos);
}

TEST(SaveFile, TellsEveryKindOfBadSave) {
    const comfort::SaveData s = sample();
    const std::string good = comfort::format_save(s);
    struct Case {
        const char* what;
        std::string text;
        std::string scenario;
        const char* expected;
    };
    // The cases made by with_line carry a matching checksum, so the changed line itself is what
    // gets refused. Place 8 is outside the range, while 4 and 7 are refused with another message,
    // as places no player can be at. Cursor 33 is accepted in sample(), so 34 is the first one too
    // many. The garbage states its length of 10 because a string made from the bare literal would
    // end at the first zero byte.
    const Case cases[] = {
        {"empty", "", s.scenario, "cut short"},
        {"cut in the middle", good.substr(0, good.size() / 2), s.scenario, "cut short"},
        {"cut in the checksum", good.substr(0, good.size() - 5), s.scenario, "checksum"},
        {"a digit changed",
         [&] {
             // Turns the p of "place 3" into a capital and leaves the old checksum as it was, so
             // the mismatch is what gets reported.
             std::string t = good;
             t[t.find("place 3")] = 'P';
             return t;
         }(),
         s.scenario, "checksum"},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10), s.scenario, "cut short"},
        {"another version", with_line(good, "quorvale-save 2", "quorvale-save 3"), s.scenario, "another version"},
        {"another scenario", good, comfort::scenario_id("other"), "another scenario"},
        {"a place out of range", with_line(good, "place 3", "place 8"), s.scenario, "the place \"8\""},
        {"the fourth place", with_line(good, "place 3", "place 4"), s.scenario, "names place 4, where no player"},
        {"the seventh slot", with_line(good, "place 3", "place 7"), s.scenario, "names place 7, where no player"},
        {"a cursor out of range", with_line(good, "cursors 1 4 2 33 1", "cursors 1 4 2 34 1"), s.scenario,
         "a talk cursor \"34\""},
        {"a state out of range", with_line(good, "state 2", "state -1"), s.scenario, "the play state"},
        {"a missing line", with_line(good, "stage 1\n", ""), s.scenario, "\"stage\" was expected"},
        {"a line too many", with_line(good, "finished 0\n", "finished 0\nfinished 0\n"), s.scenario, "expected"},
    };
    for (const Case& c : cases) {
        const std::string message = message_of(c.text, c.scenario);
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
    }
}

TEST(SaveFile, NamesFollowTheStoryAndImportsWriteOnlyTheGamesOwnFiles) {
    const std::string a = comfort::save_file_name("scene one");
    EXPECT_EQ(a, comfort::save_file_name("scene one"));
    EXPECT_NE(a, comfort::save_file_name("scene two"));
    EXPECT_EQ(a.rfind("save-", 0), 0u);
    EXPECT_NE(comfort::scenario_id("a"), comfort::scenario_id("b"));
    // The older names, kept for a folder's path, still tell folders apart.
    const std::string old = comfort::folder_save_file_name("/tmp/quorvale-a/data/");
    // A "." in the path and a missing last slash still mean the same folder, and so the same name.
    EXPECT_EQ(old, comfort::folder_save_file_name("/tmp/quorvale-a/./data"));
    EXPECT_NE(old, comfort::folder_save_file_name("/tmp/quorvale-b/data/"));

    EXPECT_TRUE(comfort::is_player_file_name(a));
    EXPECT_TRUE(comfort::is_player_file_name(old));
    for (const char* name :
         {"settings.ini", "save-0123456789abcdef.txt", "save-0123456789abcdef-1.txt", "save-0123456789abcdef-12.txt",
          "save-0123456789abcdef-quick.txt", "read-0123456789abcdef.txt"})
        EXPECT_TRUE(comfort::is_player_file_name(name));
    // Each name breaks one rule of the accepted ones: capital hex digits, 15 digits instead of 16,
    // something after ".txt", a path, or a number outside 1 to 12. A leading zero, as in 01, is
    // refused too, so that a slot has one name.
    for (const char* name : {"", "../settings.ini", "save-0123456789ABCDEF.txt", "save-0123456789abcde.txt",
                             "save-0123456789abcdef.txt.tmp", "save-../../../../etc.txt", "other.txt", ".settings.ini",
                             "save-0123456789abcdef-0.txt", "save-0123456789abcdef-13.txt",
                             "save-0123456789abcdef-01.txt", "save-0123456789abcdef-auto.txt", "read-x.txt"})
        EXPECT_FALSE(comfort::is_player_file_name(name)) << name;
}
