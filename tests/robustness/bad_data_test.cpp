// Data folders with something wrong in them: a scenario that is missing,
// empty, cut short, binary or huge; fixed pictures missing at start-up;
// pictures missing or malformed when a step needs them; masks that do not fit
// their character. Every message the player gets names the file and says what
// is wrong, and the game goes on where it can.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/printable_text.hpp"
#include "tests/robustness/bad_case.hpp"
#include "tests/robustness/bmp_bytes.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/time_out_guard.hpp"

using namespace testing_support;
namespace fs = std::filesystem;

// Starts from the small scenario and replaces one whole step, so a field not named here takes its
// default instead of the small scenario's value. The three pictures named here are the ones
// good_folder() writes and the Look cases spoil; a name changed here must change there and in the
// table.
ScenarioSpec bad_data::robustness_scenario() {
    ScenarioSpec spec = small_scenario();
    spec.look(1)[0] = StepSpec{.back = "lookb.bmp",
                               .chara1 = "lookc.bmp",
                               .chara1_x = 100,
                               .win1 = "lookw.bmp",
                               .win1_x = 100,
                               .win1_y = 100,
                               .msg = "L1",
                               .flow = "next"};
    return spec;
}

namespace {

using namespace bad_data;

// Builds a complete folder in which nothing is wrong, so that whatever a case reports comes from
// its own spoil step. The mask is written with the same 100 x 200 size as its character. File
// names are appended directly to the returned path, so it has to end in a separator.
std::string good_folder() {
    const std::string dir = make_temp_dir("robust");
    write_fixed_pictures(dir);
    write_scenario_pictures(dir);
    write_picture(dir + "lookb.bmp", 800, 540, 0x336699);
    write_picture(dir + "lookc.bmp", 100, 200, 0xEEDD00);
    write_mask(dir + "m_lookc.bmp", 100, 200, 200);
    write_picture(dir + "lookw.bmp", 150, 170, 0x99CC33);
    write_file(dir + "scene1.txt", scenario_text(robustness_scenario()));
    return dir;
}

// Binary mode keeps the bytes as they are, which matters both for pictures and for the CRLF line
// ends that first_lines() looks for. A file that cannot be opened reads as an empty string.
std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The first `n` lines of the scenario, as a file cut there.
std::string first_lines(const std::string& text, int n) {
    // Each pass moves just beyond the next CRLF, so the last line kept has its line end:
    // "a\r\nb\r\nc" cut to 2 lines is "a\r\nb\r\n". The text must hold at least n line ends,
    // because the result of find is used without a check.
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) at = text.find("\r\n", at) + 2;
    return text.substr(0, at);
}

// Removing a path that does not exist is no error here, so a misspelt name in the table would
// leave the folder good and show up only as a missing message.
void remove_file(const std::string& path) { fs::remove(path); }

// Each entry spoils its own fresh copy of the good folder. An entry without a last member expects
// the game to play on. Line indexes in the messages count from 0, so a scenario cut to 40 lines
// fails at index 40. An entry's name also becomes part of its test's name, so two names must still
// differ once punctuation and spaces are replaced.
std::vector<BadCase> bad_cases() {
    using bmp::header;
    // Shared by the scenario cases. Where the count is one, the expected part ends in a space,
    // "only 1 line ", so that a plural "1 lines" would not match.
    const std::string too_short = "the scenario ends too early";
    return {
        {"no scenario file",
         [](const std::string& d) { remove_file(d + "scene1.txt"); },
         When::StartUp,
         {{"scene1.txt", "the scenario file is not in the data folder"}},
         kNothingMoreSaid},
        {"empty scenario",
         [](const std::string& d) { write_file(d + "scene1.txt", ""); },
         When::StartUp,
         {{"scene1.txt", too_short, "line index 5 was needed but the file has only 0 lines"}},
         kNothingMoreSaid},
        {"scenario cut in place 1's talk script",
         [](const std::string& d) { write_file(d + "scene1.txt", first_lines(read_file(d + "scene1.txt"), 40)); },
         When::StartUp,
         {{"scene1.txt", too_short, "line index 40 was needed but the file has only 40 lines"}}},
        {"binary scenario (a picture)",
         [](const std::string& d) {
             // The good scenario is already there, and copy_file fails on an existing target
             // unless told to overwrite it.
             fs::copy_file(d + "back1.bmp", d + "scene1.txt", fs::copy_options::overwrite_existing);
         },
         When::StartUp,
         {{"scene1.txt", too_short, "the file has only 1 line "}},
         kNothingMoreSaid},
        {"10 MB scenario of one line",
         [](const std::string& d) { write_file(d + "scene1.txt", std::string(10 << 20, 'A')); },
         When::StartUp,
         {{"scene1.txt", too_short, "the file has only 1 line "}},
         kNothingMoreSaid},

        {"black.bmp missing",
         [](const std::string& d) { remove_file(d + "black.bmp"); },
         When::StartUp,
         // Told once; a black screen stands in for it and the game plays.
         {{"black.bmp", "does not exist"}}},
        {"top.bmp missing",
         [](const std::string& d) { remove_file(d + "top.bmp"); },
         When::StartUp,
         {{"top.bmp", "does not exist"}}},
        {"look.bmp missing",
         [](const std::string& d) { remove_file(d + "look.bmp"); },
         When::StartUp,
         {{"look.bmp", "does not exist"}}},
        {"talk.bmp missing",
         [](const std::string& d) { remove_file(d + "talk.bmp"); },
         When::StartUp,
         {{"talk.bmp", "does not exist"}}},
        {"move.bmp missing",
         [](const std::string& d) { remove_file(d + "move.bmp"); },
         When::StartUp,
         {{"move.bmp", "does not exist"}}},
        {"serfpanel.bmp missing",
         [](const std::string& d) { remove_file(d + "serfpanel.bmp"); },
         When::StartUp,
         {{"serfpanel.bmp", "does not exist"}}},
        {"winshadow.bmp missing",
         [](const std::string& d) { remove_file(d + "winshadow.bmp"); },
         When::StartUp,
         {{"winshadow.bmp", "does not exist"}}},

        {"background missing",
         [](const std::string& d) { remove_file(d + "lookb.bmp"); },
         When::Look,
         {{"lookb.bmp", "does not exist"}}},
        {"character missing",
         [](const std::string& d) { remove_file(d + "lookc.bmp"); },
         When::Look,
         {{"lookc.bmp", "does not exist"}}},
        {"mask missing",
         [](const std::string& d) { remove_file(d + "m_lookc.bmp"); },
         When::Look,
         {{"m_lookc.bmp", "does not exist"}}},
        {"window picture missing",
         [](const std::string& d) { remove_file(d + "lookw.bmp"); },
         When::Look,
         {{"lookw.bmp", "does not exist"}}},

        {"empty BMP",
         [](const std::string& d) { write_file(d + "lookb.bmp", ""); },
         When::Look,
         {{"lookb.bmp", "the file is empty"}}},
        {"truncated BMP",
         [](const std::string& d) {
             // Half the file still holds the complete headers, so the picture is recognised and
             // only its pixel rows run out.
             const std::string whole = read_file(d + "lookw.bmp");
             write_file(d + "lookw.bmp", whole.substr(0, whole.size() / 2));
         },
         When::Look,
         {{"lookw.bmp", "truncated"}}},
        {"BMP of wrong magic",
         [](const std::string& d) {
             // Only the two signature bytes change. Size, format and pixels stay valid, so the
             // refusal can come from nothing else.
             std::string whole = read_file(d + "lookc.bmp");
             whole[0] = 'P', whole[1] = 'K';
             write_file(d + "lookc.bmp", whole);
         },
         When::Look,
         {{"lookc.bmp", "not a BMP file"}}},
        {"palette past the end of the file",
         [](const std::string& d) {
             // 256 palette entries of 4 bytes need 1024 bytes, but only 40 follow the header.
             write_file(d + "m_lookc.bmp", header(100, 200, 8, 0, 256, 0) + std::string(40, '\x7f'));
         },
         When::Look,
         {{"m_lookc.bmp", "the palette needs 1024 bytes, 40 are there"}}},
        {"RLE run past the end of a row",
         [](const std::string& d) {
             // A run of 200 pixels in a row of 8.
             write_file(d + "lookb.bmp",
                        header(8, 2, 8, 1, 2, 14 + 40 + 8) + std::string(8, '\0') + "\xC8\x01\x00\x01");
         },
         When::Look,
         {{"lookb.bmp", "a run of 200 pixels"}}},
        {"BMP of 0 bits per pixel",
         [](const std::string& d) {
             // The pixel offset 54 is the 14-byte file header plus the 40-byte info header. Bytes
             // follow it, so the file does not simply stop at the headers and the bit count is
             // what gets reported.
             write_file(d + "lookw.bmp", header(150, 170, 0, 0, 0, 54) + std::string(64, '\0'));
         },
         When::Look,
         {{"lookw.bmp", "unsupported bit count 0"}}},
        {"BMP of 64 bits per pixel",
         [](const std::string& d) {
             // The same layout as the case before, with a bit count above the range instead of
             // below it.
             write_file(d + "lookc.bmp", header(100, 200, 64, 0, 0, 54) + std::string(64, '\0'));
         },
         When::Look,
         {{"lookc.bmp", "unsupported bit count 64"}}},
        {"BMP claiming 100000 x 100000 pixels",
         [](const std::string& d) {
             // At 3 bytes a pixel this claims 30,000,000,000 bytes, more than 32 bits can count,
             // while 64 are there. The expected message is about the size, so the claim has to be
             // refused before the missing pixel data is noticed.
             write_file(d + "lookb.bmp", header(100000, 100000, 24, 0, 0, 54) + std::string(64, '\0'));
         },
         When::Look,
         {{"lookb.bmp", "100000 x 100000 pixels is too large"}}},

        {"mask smaller than its character",
         [](const std::string& d) { write_mask(d + "m_lookc.bmp", 100, 120, 255); },
         When::Look,
         {{"m_lookc.bmp", "the mask has 120 rows where the character needs 200"}}},
        {"mask narrower than its character",
         [](const std::string& d) { write_mask(d + "m_lookc.bmp", 60, 200, 255); },
         When::Look,
         {{"m_lookc.bmp", "the mask has 60 bytes per row where the character needs 100"}}},
        // The weights are the mask's bytes as stored, whatever its format:
        // a 24-bit mask blends, squeezed, and is no error.
        {"mask of 24 bits",
         [](const std::string& d) { write_picture(d + "m_lookc.bmp", 100, 200, 0x808080); },
         When::Look,
         {}},
    };
}

// Joins both tables into the one list the suite is instantiated from, so a case added to either is
// run without further registration.
std::vector<BadCase> all_cases() {
    std::vector<BadCase> cases = bad_cases();
    // The temporary vector lives until the loop ends, so its elements can be moved from.
    for (BadCase& c : hostile_cases()) cases.push_back(std::move(c));
    return cases;
}

// Used only as failure output: the messages the game really gave, one to a line.
std::string joined(const std::vector<std::string>& errors) {
    std::string all;
    for (const std::string& e : errors) all += "\n  " + e;
    return all;
}

// Clicks through an arrival script to the commands, then talks: the game is
// still played.
void expect_commands_work(Game& g) {
    // Stops clicking as soon as the commands are up, since a further click could act on them.
    // Three clicks are the limit, so a script that never ends fails at the next line instead of
    // looping.
    for (int i = 0; i < 3 && progress().PlayState != TPlayState::psCommand; ++i) g.click_picture();
    ASSERT_EQ(progress().PlayState, TPlayState::psCommand);
    // One click is expected to end the talk, so place 1's talk script must stay one step long for
    // this check. It also holds for the scenario cut inside that script.
    g.talk();
    EXPECT_EQ(progress().PlayState, TPlayState::psTalk);
    g.click_picture();
    EXPECT_EQ(progress().PlayState, TPlayState::psCommand);
}

// The message begins with the file it names, under its full name in the
// data folder (or its start, when a name too long to show is cut), and holds
// every part; whatever the data, it is a few lines at most.
void expect_message(const std::string& message, const std::string& dir, const std::vector<std::string>& parts) {
    // A first part that starts with "(" is not a file name and is compared as it stands, without
    // the folder in front.
    const std::string file = parts.front().starts_with("(") ? parts.front() : dir + parts.front();
    // Looks for the UTF-8 bytes of an ellipsis in the first word of the message, which is where
    // the path stands. A shortened path no longer ends in the name followed by a colon, so only
    // the given start is compared then.
    const bool cut = message.substr(0, message.find(' ')).find("\xE2\x80\xA6") != std::string::npos;
    EXPECT_TRUE(message.starts_with(cut ? file : file + ": ")) << message.substr(0, 1000);
    // Parts are searched for one by one, so their order and the words between them are free.
    for (const std::string& part : parts) EXPECT_NE(message.find(part), std::string::npos) << message.substr(0, 1000);
    // The 3 extra bytes are as many as the ellipsis takes in UTF-8.
    EXPECT_LE(message.size(), platform::kShownTextBytes + 3);
}

// Needs no members: every case builds its own folder and game in the test body.
class BadDataFolder : public ::testing::TestWithParam<BadCase> {};

// Spoils a good folder, starts the game, goes as far as the look command if the case asks for it,
// compares the messages, and then checks by further clicks which of the three outcomes in
// click_then follows.
TEST_P(BadDataFolder, NamesTheFileAndWhatIsWrongAndPlaysOn) {
    const BadCase& c = GetParam();
    // A special file that is opened as it stands would block here for ever.
    const TimeOutGuard guard(c.name, std::chrono::seconds(60));
    const std::string dir = good_folder();
    // Has to come before the Game is made, because the scenario is already read by its
    // constructor.
    c.spoil(dir);

    Game g(dir);
    g.start();
    if (c.when == When::Look) {
        // The folder is already spoiled here, so having no message yet shows that the fault stays
        // unnoticed until a step needs the file.
        ASSERT_TRUE(g.errors().empty()) << joined(g.errors());
        g.click_picture();
        ASSERT_EQ(progress().PlayState, TPlayState::psCommand);
        g.look();
    }

    // A copy, so that the checks after more clicks can compare against the number of messages at
    // this point.
    const std::vector<std::string> errors = g.errors();
    // Must be an ASSERT: the loop below uses the same index for both lists.
    ASSERT_EQ(errors.size(), c.messages.size()) << joined(errors);
    for (std::size_t i = 0; i < errors.size(); ++i) {
        // Puts the full text in the test report as message1, message2 and so on, also when the
        // case passes.
        RecordProperty("message" + std::to_string(i + 1), errors[i]);
        expect_message(errors[i], dir, c.messages[i]);
    }

    if (c.click_then.empty()) {
        // The fault must not cost the player the game: place 1 is entered, the commands work, and
        // using them brings no message beyond those already counted.
        EXPECT_EQ(progress().BashoNo, 1);
        expect_commands_work(g);
        EXPECT_EQ(g.errors().size(), errors.size()) << joined(g.errors());
    } else if (c.click_then == kNothingMoreSaid) {
        // Both ways of going on are tried, clicks and the move command. Neither may add a message
        // or leave the arrival state of stage 1.
        for (int i = 0; i < 3; ++i) g.click_picture();
        g.move_command();
        EXPECT_EQ(g.errors().size(), errors.size()) << joined(g.errors());
        EXPECT_EQ(progress().StageNo, 1);
        EXPECT_EQ(progress().PlayState, TPlayState::psArrive);
    } else {
        // Exactly one more message is expected from this click. The clicks after it may bring
        // others, since only the stage and state are checked at the end.
        g.click_picture();
        ASSERT_EQ(g.errors().size(), errors.size() + 1) << joined(g.errors());
        RecordProperty("then", g.errors().back());
        expect_message(g.errors().back(), dir, c.click_then);
        // Nothing to play, but more clicks and the menu do no harm.
        for (int i = 0; i < 3; ++i) g.click_picture();
        g.move_command();
        EXPECT_EQ(progress().StageNo, 1);
        EXPECT_EQ(progress().PlayState, TPlayState::psArrive);
    }
    fs::remove_all(dir);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "top.bmp missing"
// becomes top_bmp_missing.
INSTANTIATE_TEST_SUITE_P(Cases, BadDataFolder, ::testing::ValuesIn(all_cases()), [](const auto& test_case) {
    std::string id;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (const char* p = test_case.param.name; *p; ++p) id += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return id;
});

// The game is made but never started, so this looks at what the constructor left behind. Every
// step of the three scripts in each place of stage 1 must have empty names and texts and zero
// positions; a leftover name would make a click ask for a picture.
TEST(MissingData, NoScenarioFileLeavesEveryStepEmpty) {
    const std::string dir = good_folder();
    remove_file(dir + "scene1.txt");
    Game g(dir);
    for (const TBasho& place : g.form().Stages[1].Basho)
        for (const TScript* script : {&place.Arrive, &place.Look, &place.Talk})
            for (const TStep& s : *script)
                ASSERT_TRUE(s.BackBMP.empty() && s.Chara1BMP.empty() && s.Chara2BMP.empty() && s.Win1BMP.empty() &&
                            s.Win2BMP.empty() && s.Msg.empty() && s.Flow.empty() && s.Chara1X == 0 && s.Chara2X == 0 &&
                            s.Win1X == 0 && s.Win1Y == 0 && s.Win2X == 0 && s.Win2Y == 0);
    fs::remove_all(dir);
}

// Runs the real program as a separate process, because the exit code and the text on stderr are
// what is checked.
TEST(MissingData, AMissingDataFolderEndsTheGameWithAMessageNamingIt) {
    // The parent folder is newly made, so the name under it cannot exist.
    const std::string missing = make_temp_dir("gone") + "no-such-data";
    const std::string err = make_temp_dir("err") + "stderr.txt";
    // The single quotes keep each path one word for the shell. Input comes from /dev/null, so the
    // program cannot wait for the terminal.
    const std::string command =
        std::string("'") + QUORVALE_BINARY_DIR + "/quorvale' '" + missing + "' 2>'" + err + "' </dev/null";
    const int status = std::system(command.c_str());
    // WEXITSTATUS means something only after a normal exit, so this is checked first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string message = read_file(err);
    RecordProperty("message", message);
    EXPECT_NE(message.find(missing), std::string::npos) << message;
    EXPECT_NE(message.find("does not exist"), std::string::npos) << message;
}

}  // namespace
