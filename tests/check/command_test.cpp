/*
 * Tests the scenario checker as its user meets it, through exit status and printed text. Most
 * tests start from a clean scenario, spoil a line or two, write it to a temporary folder and call
 * check::run in this process, with string streams catching both outputs. The last one starts the
 * built program instead, to see which folder it takes by itself. The expected texts hold line
 * numbers and columns, so a change to the fixture's clean scenario can break them.
 */
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/diagnosis/diagnosis_fixture.hpp"
#include "tools/lib/check/check.hpp"

using check_fixture::clean_scenario;
using check_fixture::ScenarioText;
using check_fixture::write_clean_pictures;
using test_support::TempDir;
using test_support::write_file;

namespace {

// What one run of the checker leaves: its exit status and the two outputs, kept apart so that a
// test can tell a report from a complaint.
struct Outcome {
    int status;
    std::string out, err;
};

Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    // The default folder is one that does not exist, so a test that names no folder cannot pick up
    // real data by chance.
    const int status = check::run(args, "no-such-default-folder", out, err);
    return {status, out.str(), err.str()};
}

// Writes the pictures along with the text, so that the findings come from what the test changed
// and not from missing pictures.
void write_folder(const TempDir& dir, const ScenarioText& text) {
    write_clean_pictures(dir.path());
    write_file(dir.path() / "scene1.txt", text.text());
}

}  // namespace

TEST(CheckCommand, PrintsDiagnosticWithItsLineAndACaretUnderTheColumn) {
    TempDir dir;
    ScenarioText text = clean_scenario();
    // Columns count bytes, and so does the caret: a two-byte character is
    // two terminal columns wide.
    text.scripts[1][0].line3 = "\x83\x7d\x83\x76.bmp  100  80";  // "マプ.bmp": a stem of four bytes
    // The literal is cut in two because a, b and c are hex digits and would be read as part of the
    // \xa0 escape. Two bytes and three letters make five, an odd number, and the last byte is in
    // column 5.
    text.scripts[2][0].msg = "\x82\xa0"
                             "abc";
    write_folder(dir, text);
    // Named, so that no advice of an id follows the report.
    write_file(dir.path() / "story.ini", "[story]\nid = caret-test\n");

    const Outcome r = run({dir.path().string()});
    EXPECT_EQ(r.status, 0);  // warnings only
    EXPECT_EQ(r.err, "");
    // Compared whole, so that a further finding or a shifted caret fails the test.
    EXPECT_EQ(
        r.out,
        "scene1.txt:23:1: warning: the picture window 1 name \"マプ.bmp\" is ignored: the game takes a name "
        "as a picture only when characters 6 to 9 are \".bmp\" or \".png\" (five characters, then the extension)\n"
        "    マプ.bmp  100  80\n"
        "    ^\n"
        "scene1.txt:34:5: warning: the message has an odd number of bytes (5): the game types two bytes at "
        "a time, so its last byte is never shown\n"
        "    あabc\n"
        "        ^\n"
        "0 errors, 2 warnings\n");
}

TEST(CheckCommand, ExitStatusTellsErrorsAndBadCommandLines) {
    TempDir dir;
    ScenarioText text = clean_scenario();
    // The name starts after "001 ", four bytes, hence column 5 in the report.
    text.scripts[1][0].line1 = "001 gone1.bmp";
    write_folder(dir, text);

    const Outcome errors = run({dir.data_dir()});
    EXPECT_EQ(errors.status, 1);
    // Searched for and not compared whole, since no story.ini is written here and advice on the id
    // may follow the count.
    EXPECT_NE(errors.out.find("scene1.txt:21:5: error: the background picture \"gone1.bmp\" is not in the data "
                              "folder\n    001 gone1.bmp\n        ^\n1 error, 0 warnings\n"),
              std::string::npos)
        << errors.out;

    // Status 2 means that nothing could be checked: an unknown option, two folders, or a folder
    // that is not there. Errors in the scenario itself give 1.
    EXPECT_EQ(run({"--frobnicate", dir.data_dir()}).status, 2);
    EXPECT_EQ(run({dir.data_dir(), dir.data_dir()}).status, 2);
    const Outcome no_folder = run({(dir.path() / "nowhere").string()});
    EXPECT_EQ(no_folder.status, 2);
    EXPECT_NE(no_folder.err.find("no such folder"), std::string::npos);
    EXPECT_EQ(run({}).status, 2);  // the default folder does not exist here
}

TEST(CheckCommand, PrintShowsEveryStepAsTheGameReadsIt) {
    TempDir dir;
    ScenarioText text = clean_scenario();
    text.scripts[1][0] = {"001 back1.bmp", "IMAGE.BMP   5", "         ", "\x82\xa0", "End"};
    text.scripts[1].push_back(clean_scenario().scripts[1][0]);
    write_folder(dir, text);

    const Outcome r = run({"--print", dir.data_dir()});
    EXPECT_EQ(r.status, 0);
    // Place 1's look script: two steps, from line 21; the name that the
    // game passes over is marked; blanks show inside quotes.
    const std::string expected =
        "Place 1's look script, lines 21 to 30\n"
        "  step line background  character 1    x character 2   x window 1       x  y window 2      x  y flow "
        " message\n"
        "     1   21 \"back1.bmp\" \"IMAGE.BMP\"*   5 -             0 \"         \"*   0  0 -             0  0 "
        "\"End\" \"あ\"\n";
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("The after-quiz event (place 6), lines "), std::string::npos);
}

// A place's first step loads its background whatever the name, and nothing
// else of it; a name that leads out of the folder is refused.
TEST(CheckCommand, PrintMarksWhatTheGameReallyLoads) {
    TempDir dir;
    ScenarioText text = clean_scenario();
    // In the printed table "!" marks a name that is refused and "*" one that the game passes over.
    text.scripts[0][0] = {"001 ../../../../etc/passwd", "chr01.bmp 100", "", "ok", "next"};
    text.scripts[3][0] = {"001 Back1", "", "", "ok", "next"};
    text.scripts[1][0].line2 = "../aa.bmp 100 chr02.bmp 300";
    write_folder(dir, text);

    const Outcome r = run({"--print", dir.data_dir()});
    EXPECT_NE(r.out.find("     1    6 \"../../../../etc/passwd\"! \"chr01.bmp\"*"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" \"Back1\" "), std::string::npos) << r.out;
    // The check before finds the name; this one makes sure that no "*" follows it, though it has
    // no extension.
    EXPECT_EQ(r.out.find(" \"Back1\"*"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" \"../aa.bmp\"! "), std::string::npos) << r.out;
}

TEST(CheckCommand, PrintTellsWhereTheFileEnds) {
    TempDir dir;
    const ScenarioText text = clean_scenario();
    write_folder(dir, text);
    // The file stops after place 2's arrival script and its separator.
    const std::vector<std::string> lines = text.lines();
    std::string bytes;
    for (int i = 0; i + 1 < check_fixture::line_of(text, 4, 1, 0); ++i)
        bytes += (i ? "\r\n" : "") + lines[static_cast<std::size_t>(i)];
    // Replaces the complete file that write_folder wrote; the pictures stay.
    write_file(dir.path() / "scene1.txt", bytes);

    const Outcome r = run({"--print", dir.data_dir()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Place 2's arrival script, lines 41 to 50\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Place 2's look script: not read, the file ends before it"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("The file ends at line 55, before step 1 of place 2's look script (line 56)"),
              std::string::npos)
        << r.out;
}

TEST(CheckCommand, ExecutableChecksTheDataBesideIt) {
    const std::string exe = QUORVALE_BINARY_DIR "/quorvale-check";
    ASSERT_TRUE(std::filesystem::exists(exe));
    // No folder is passed, so the program has to find its own. Error output is joined in, to be
    // shown if the test fails. The pointer closes the pipe when an ASSERT leaves early.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((exe + " 2>&1").c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::string out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
    // release gives the pipe up, so that it is closed once, here, where the exit status is wanted.
    const int status = pclose(pipe.release());
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    // The demo names no id: the checker advises one, after its count.
    EXPECT_TRUE(out.starts_with("0 errors, 0 warnings\nstory.ini: note: the story has no id")) << out;
}
