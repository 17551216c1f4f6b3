/*
 * Spoils a clean scenario folder in one way at a time and compares the checker's whole report with
 * the list expected. A table pairs each fault with its diagnostics, and one runner builds a
 * temporary folder, applies the fault to the scenario's text or to the pictures, writes the text
 * out and checks the folder. Expected places are given as script, slot and step line, and are
 * turned into file lines only once the text has been spoilt. Separate tests cover a scenario file
 * that is absent or is no regular file, and the demo data.
 */
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "diagnosis/diagnosis.hpp"
#include "tests/diagnosis/diagnosis_fixture.hpp"
#include "tests/robustness/bmp_bytes.hpp"
#include "tests/support/time_out_guard.hpp"

using check::Diagnostic;
using check::Severity;
using check_fixture::clean_scenario;
using check_fixture::line_of;
using check_fixture::ScenarioText;
using check_fixture::StepLines;
using check_fixture::write_clean_pictures;
using check_fixture::write_mask;
using check_fixture::write_picture;
using test_support::TempDir;
using test_support::write_file;
namespace fs = std::filesystem;

namespace {

constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;
// Zero cannot serve for this, because column 0 is a value that cases do expect, for a diagnostic
// about a whole line or a whole file.
constexpr int kAnyColumn = -1;

// Where a diagnostic should point: a line of a step, or (script -1) a whole
// file.
struct Expect {
    std::string file;
    // script counts from 0 and slot from 1. step_line is 0 for the background, 1 for the
    // characters, 2 for the picture windows, 3 for the message and 4 for the flow word. Columns
    // count bytes from 1. A background name starts at column 5; character names start at 1 and 15,
    // with their numbers at 11 and 25; window names start at 1 and 19, with x at 11 and 29 and y
    // at 15 and 33.
    int script, slot, step_line, column;
    Severity severity;
    // Matched as a part of the message, so the wording around it can change without breaking the
    // case.
    std::string fragment;
};

struct Case {
    const char* name;
    // Gets the scenario as text in memory and the folder with the clean pictures already in it. A
    // change to the scenario has to go into the text, since scene1.txt is written afterwards.
    std::function<void(ScenarioText&, const fs::path&)> spoil;
    // Compared with the report by position, so the entries stand in the order the checker reports
    // them. An empty list demands a report without a single item, notes included.
    std::vector<Expect> expected;
};

// Wraps the bare items in a Report, so that a failed expectation prints the same text that
// write_report gives a user.
std::string describe(const std::vector<Diagnostic>& items) {
    std::ostringstream out;
    check::write_report(check::Report{items}, out);
    return out.str();
}

// ASSERT_EQ fails by returning from the function it stands in. With each case in a function of its
// own, a wrong number of diagnostics ends that case only, and the caller's loop goes on to the
// next.
void run_case(const Case& c) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ScenarioText text = clean_scenario();
    // The pictures have to be there before spoil runs, because many cases remove, rename or
    // overwrite one of them.
    write_clean_pictures(dir.path());
    c.spoil(text, dir.path());
    write_file(dir.path() / "scene1.txt", text.text());

    const check::Report report = check::check_folder(dir.path().string());
    // The loop below indexes the report with the positions of the expected list, so the two sizes
    // must agree before it starts.
    ASSERT_EQ(report.items.size(), c.expected.size()) << describe(report.items);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        const Expect& e = c.expected[i];
        const Diagnostic& d = report.items[i];
        const int line = e.script < 0 ? 0 : line_of(text, e.script, e.slot, e.step_line);
        EXPECT_EQ(d.file, e.file) << describe(report.items);
        EXPECT_EQ(d.line, line) << describe(report.items);
        if (e.column != kAnyColumn) {
            EXPECT_EQ(d.column, e.column) << describe(report.items);
        }
        EXPECT_EQ(d.severity, e.severity) << describe(report.items);
        EXPECT_NE(d.message.find(e.fragment), std::string::npos) << describe(report.items);
    }
}

// An RLE picture claiming 16384 x 16384 pixels with nothing but its end mark.
std::string rle_bomb() {
    // The pixel data offset is 14 bytes of file header, 40 of info header and 1024 of palette (256
    // entries of 4 bytes), so 1078. The claimed size is 268435456 pixels, 16 times the limit of
    // 16777216 that the messages name, while the file itself stays near one kilobyte.
    std::string b = bmp::header(16384, 16384, 8, 1, 256, 14 + 40 + 1024) + std::string(1024, '\0');
    // The length is given because the literal starts with a zero byte; without it the string would
    // come out empty.
    return b + std::string("\0\1", 2);
}

// Takes the script from 0 but the slot from 1, as Expect does; slot 0 would wrap round to a huge
// index. Call it afresh after inserting steps, since the slots behind the new one have moved.
StepLines& step(ScenarioText& t, int script, int slot) {
    return t.scripts[static_cast<std::size_t>(script)][static_cast<std::size_t>(slot - 1)];
}

// Script 1 is place 1's look script, 2 its talk script, 3 place 2's arrival,
// 9 the all-clear event, 10 the after-quiz event.
const Case kCases[] = {
    {"clean folder", [](ScenarioText&, const fs::path&) {}, {}},
    {"names found ignoring case and through a backslash",
     [](ScenarioText& t, const fs::path& d) {
         // The steps still say "back1.bmp", so the file is found only if case is ignored.
         fs::rename(d / "back1.bmp", d / "BACK1.BMP");
         write_picture(d / "Pic" / "A.bmp", 50, 50);
         // "pic\a.bmp" is nine characters long, so ".bmp" still falls on characters 6 to 9 and the
         // x number still starts at column 11. Only the backslash and the case differ from the
         // file on disk.
         step(t, 1, 1).line3 = "pic\\a.bmp 100  80";
     },
     {}},
    {"file ends inside the last script",
     [](ScenarioText& t, const fs::path&) { t.scripts[10].pop_back(); },
     {{"scene1.txt", 10, 2, 0, 0, E, "the file ends before step 2 of the after-quiz event (place 6)"}}},
    {"file ends inside a step",
     [](ScenarioText& t, const fs::path&) {
         // With step 2 of the all-clear event gone, whatever follows in the file is read in its
         // place.
         t.scripts[9].pop_back();
         // These two lines are taken for the first two of step 2, and the file stops after them
         // because script 10 is emptied below. That makes the fault an end inside the step, where
         // the case before has an end ahead of it.
         t.separators[9] = {"two lines", "of a step"};
         t.scripts[10].clear();
     },
     {{"scene1.txt", 9, 2, 0, 0, E, "the file ends inside step 2 of the all-clear event"}}},
    {"missing background",
     [](ScenarioText& t, const fs::path&) { step(t, 1, 1).line1 = "001 back9.bmp"; },
     {{"scene1.txt", 1, 1, 0, 5, E, "\"back9.bmp\" is not in the data folder"}}},
    {"character without its mask",
     [](ScenarioText&, const fs::path& d) { fs::remove(d / "m_chr02.bmp"); },
     {{"scene1.txt", 0, 2, 1, 15, E, "the mask \"m_chr02.bmp\" of character 2 \"chr02.bmp\" is not in"}}},
    {"picture that is not a BMP",
     [](ScenarioText&, const fs::path& d) { write_file(d / "win02.bmp", "GIF89a"); },
     {{"scene1.txt", 0, 2, 2, 19, E, "\"win02.bmp\" cannot be read as a picture: "}}},
    {"name of four characters and .bmp",
     [](ScenarioText& t, const fs::path&) { step(t, 1, 1).line2 = "img1.bmp  100"; },
     {{"scene1.txt", 1, 1, 1, 1, W, "characters 6 to 9"}}},
    {"name in upper case",
     [](ScenarioText& t, const fs::path&) { step(t, 2, 1).line3 = "WIN01.BMP 100  80"; },
     {{"scene1.txt", 2, 1, 2, 6, W, "\".bmp\" in lower case"}}},
    {"name of ten characters cut at column 9",
     [](ScenarioText& t, const fs::path&) { step(t, 1, 1).line2 = "chr011.bmp 100"; },
     {{"scene1.txt", 1, 1, 1, 10, W, "runs past column 9"}}},
    {"name shifted right",
     [](ScenarioText& t, const fs::path&) { step(t, 1, 1).line3 = " win01.bmp100  80"; },
     {{"scene1.txt", 1, 1, 2, 2, W, "starts at column 2 instead of column 1"}}},
    {"long background name",
     [](ScenarioText& t, const fs::path&) { step(t, 0, 2).line1 = "002 back_night.bmp"; },
     {{"scene1.txt", 0, 2, 0, 5, W, "characters 6 to 9"}}},
    {"left-aligned number",
     [](ScenarioText& t, const fs::path&) { step(t, 2, 1).line2 = "chr01.bmp 5   chr02.bmp 300"; },
     {{"scene1.txt", 2, 1, 1, 11, W, "write \"  5\""}}},
    {"number with a blank inside",
     [](ScenarioText& t, const fs::path&) { step(t, 2, 1).line3 = "win01.bmp 100 1 2 win02.bmp 400  80"; },
     {{"scene1.txt", 2, 1, 2, 16, W, "picture window 1 y number \"1 2\" (columns 15-17) reads as 0"}}},
    {"number with a letter",
     [](ScenarioText& t, const fs::path&) { step(t, 2, 1).line3 = "win01.bmp 100  80 win02.bmp 4o0  80"; },
     {{"scene1.txt", 2, 1, 2, 30, W, "does not read \"o\""}}},
    {"End is not end",
     [](ScenarioText& t, const fs::path&) {
         // The copy leaves a whole step with the old flow word behind the spoilt one, so that
         // going on past "End" reaches a real step and not the separator lines.
         t.scripts[1].insert(t.scripts[1].begin(), step(t, 1, 1));
         step(t, 1, 1).flow = "End";
     },
     {{"scene1.txt", 1, 1, 4, 1, W, "\"End\" is not \"end\""}}},
    {"next with a blank in a talk script",
     [](ScenarioText& t, const fs::path&) {
         t.scripts[2].insert(t.scripts[2].begin(), step(t, 2, 1));
         // The blank at the end is the whole fault. The next case puts the same word in an arrival
         // script and expects no diagnostic at all.
         step(t, 2, 1).flow = "next ";
     },
     {{"scene1.txt", 2, 1, 4, 1, W, "is not \"next\""}}},
    {"next with a blank in an arrival script goes on all the same",
     [](ScenarioText& t, const fs::path&) { step(t, 3, 1).flow = "next "; },
     {}},
    {"arrival script without end",
     [](ScenarioText& t, const fs::path&) {
         auto& s = t.scripts[3];
         // Copied from the second step, so the clean arrival script must have at least two.
         const StepLines full = s[1];
         s.resize(33, full);
         // Covers the copied steps too, so that none of the 33 ends the script. The error then
         // points at the flow line of the last one.
         for (StepLines& st : s) st.flow = "next";
     },
     {{"scene1.txt", 3, 33, 4, 1, E, "place 2's arrival script has no \"end\" in its 33 steps"}}},
    {"step 33 of a look script",
     [](ScenarioText& t, const fs::path&) {
         const StepLines full = step(t, 1, 1);
         t.scripts[1].resize(33, full);
         // Slots 1 to 32 go on to the next step, while slot 33 keeps the flow word it was copied
         // with.
         for (int i = 1; i < 33; ++i) step(t, 1, i).flow = "next";
         // The one diagnostic expected is the warning that the step is never played; nothing is
         // expected about the picture it names.
         step(t, 1, 33).line1 = "033 gone1.bmp";
     },
     {{"scene1.txt", 1, 33, 0, 0, W, "step 33 of place 1's look script is never played"}}},
    {"mask of another size",
     [](ScenarioText&, const fs::path& d) { write_mask(d / "m_chr01.bmp", 100, 150); },
     {{"scene1.txt", 0, 2, 1, 1, E,
       "is 100x150 but the character is 100x200; it has 150 rows where the character needs 200, so the game "
       "plays the step without that character"}}},
    {"mask of fewer bytes per row",
     [](ScenarioText&, const fs::path& d) { write_mask(d / "m_chr01.bmp", 60, 200); },
     {{"scene1.txt", 0, 2, 1, 1, E, "it has 60 bytes per row where the character needs 100, so the game plays the step without"}}},
    {"mask wider than its character",
     [](ScenarioText&, const fs::path& d) { write_mask(d / "m_chr01.bmp", 120, 200); },
     {{"scene1.txt", 0, 2, 1, 1, W, "is 120x200 but the character is 100x200"}}},
    {"names that leave the data folder",
     [](ScenarioText& t, const fs::path&) {
         // All four names here and on the next line are nine characters long with ".bmp" at
         // characters 6 to 9. They pass the name test, so what gets reported is the path itself.
         step(t, 1, 1).line2 = "../aa.bmp 100 ..\\bb.bmp 300";
         step(t, 1, 1).line3 = "/abcd.bmp 100  80 C:abc.bmp 400  80";
     },
     {{"scene1.txt", 1, 1, 1, 1, E, "\"../aa.bmp\" is not read: the name has a \"..\" part"},
      {"scene1.txt", 1, 1, 1, 15, E, "\"..\\bb.bmp\" is not read: the name has a \"..\" part"},
      {"scene1.txt", 1, 1, 2, 1, E, "\"/abcd.bmp\" is not read: the name is absolute"},
      {"scene1.txt", 1, 1, 2, 19, E, "\"C:abc.bmp\" is not read: the name starts with a drive letter"}}},
    {"first background that climbs out, which the game loads whatever its name",
     [](ScenarioText& t, const fs::path&) { step(t, 0, 1).line1 = "001 ../../../../etc/passwd"; },
     {{"scene1.txt", 0, 1, 0, 5, E, "is not read: the name has a \"..\" part"}}},
    {"picture linked outside the folder",
     [](ScenarioText&, const fs::path& d) {
         // The picture sits beside the temporary folder and borrows that folder's name, which
         // keeps it apart from the files of other temporary folders there. It is a good picture,
         // so the link is the only thing to report.
         const fs::path outside = d.parent_path() / (d.filename().string() + "-outside.bmp");
         write_picture(outside, 100, 100);
         // create_symlink fails if the name is already taken.
         fs::remove(d / "win02.bmp");
         fs::create_symlink(outside, d / "win02.bmp");
     },
     {{"scene1.txt", 0, 2, 2, 19, E, "is not read: it is a symbolic link to"}}},
    {"pictures that claim more pixels than any picture may have",
     [](ScenarioText&, const fs::path& d) {
         write_file(d / "back1.bmp", rle_bomb());
         write_file(d / "black.bmp", rle_bomb());
     },
     {{"scene1.txt", 0, 1, 0, 5, E, "16384 x 16384 pixels is more than the 16777216 pixels"},
      {"black.bmp", -1, 0, 0, 0, E, "16384 x 16384 pixels is more than the 16777216 pixels"}}},
    {"picture that is a named pipe",
     [](ScenarioText&, const fs::path& d) {
         // mkfifo does not replace an existing file, so the clean picture has to go first.
         fs::remove(d / "win01.bmp");
         ::mkfifo((d / "win01.bmp").c_str(), 0600);
     },
     {{"scene1.txt", 0, 2, 2, 1, E, "this is not a regular file but a named pipe"}}},
    {"mask that is not 8-bit",
     [](ScenarioText&, const fs::path& d) { write_picture(d / "m_chr02.bmp", 120, 200); },
     {{"scene1.txt", 0, 2, 1, 15, E, "is a 24-bit colour picture, not 8-bit grey"}}},
    {"window larger than 150x170",
     [](ScenarioText&, const fs::path& d) { write_picture(d / "win02.bmp", 100, 171); },
     {{"scene1.txt", 0, 2, 2, 19, W, "is 100x171: a picture window shows at most 150x170"}}},
    {"character wider than the background",
     [](ScenarioText&, const fs::path& d) {
         // One pixel wider than the 800 of the background. The mask grows along with the
         // character, or its size would bring a diagnostic of its own.
         write_picture(d / "chr02.bmp", 801, 200);
         write_mask(d / "m_chr02.bmp", 801, 200);
     },
     {{"scene1.txt", 0, 2, 1, 15, W, "is 801 px wide, wider than the background \"back1.bmp\" (800 px)"}}},
    {"background taller than 540 rows",
     [](ScenarioText&, const fs::path& d) { write_picture(d / "back1.bmp", 800, 541); },
     {{"scene1.txt", 0, 1, 0, 5, W, "is 800x541: the picture area is 800x540"}}},
    {"message that is not Shift-JIS",
     [](ScenarioText& t, const fs::path&) { step(t, 1, 1).msg = "ok\xff\xffok"; },
     {{"scene1.txt", 1, 1, 3, 3, W, "0xFF, which is not Shift-JIS"}}},
    {"message of odd length",
     [](ScenarioText& t, const fs::path&) { step(t, 2, 1).msg = "abc"; },
     {{"scene1.txt", 2, 1, 3, 3, W, "odd number of bytes (3)"}}},
    {"odd length is drawn whole on entry", [](ScenarioText& t, const fs::path&) { step(t, 3, 1).msg = "abc"; }, {}},
    {"message wider than the panel",
     [](ScenarioText& t, const fs::path&) {
         std::string wide;
         // Forty two-byte characters make 80 bytes, an even length, so the width is the only thing
         // wrong with the message.
         for (int i = 0; i < 40; ++i) wide += "\x82\xa0";
         step(t, 1, 1).msg = wide;
     },
     {{"scene1.txt", 1, 1, 3, kAnyColumn, W, "wider than the 624 px the message panel leaves"}}},
    {"characters on an entry step",
     [](ScenarioText& t, const fs::path&) { step(t, 6, 1).line3 = "win01.bmp 100  80"; },
     {{"scene1.txt", 6, 1, 2, 1, W, "picture window 1 \"win01.bmp\" never appears"}}},
    {"entry loads its background without the name test",
     [](ScenarioText& t, const fs::path&) { step(t, 3, 1).line1 = "001 Back1.BMP"; },
     {}},
    {"after-quiz entry loads character 1 without the name test",
     [](ScenarioText& t, const fs::path&) { step(t, 10, 1).line2 = "chr1.bmp  100"; },
     {{"scene1.txt", 10, 1, 1, 1, E, "\"chr1.bmp \" is not in the data folder (the name ends in a blank"}}},
    {"event without a first background",
     [](ScenarioText& t, const fs::path&) { step(t, 9, 1).line1 = "001"; },
     {{"scene1.txt", 9, 1, 0, 0, E, "the all-clear event (place 5) names no background"}}},
    {"place without a first background",
     [](ScenarioText& t, const fs::path&) { step(t, 6, 1).line1 = ""; },
     {{"scene1.txt", 6, 1, 0, 0, W, "place 3's arrival script names no background"}}},
    {"fixed pictures missing, unreadable or small",
     [](ScenarioText&, const fs::path& d) {
         fs::remove(d / "look.bmp");
         // Just the two signature bytes of a BMP with no header behind them, so the file exists
         // but cannot be read.
         write_file(d / "black.bmp", "BM");
         // One column short of the 666 the game needs, with the height right.
         write_picture(d / "serfpanel.bmp", 665, 90);
     },
     {{"black.bmp", -1, 0, 0, 0, E, "cannot be read as a picture"},
      {"look.bmp", -1, 0, 0, 0, E, "the game needs this picture (150x60) and it is not in the data folder"},
      {"serfpanel.bmp", -1, 0, 0, 0, E, "the picture is 665x90; the game needs at least 666x90"}}},
};

}  // namespace

// Runs the whole table under one time limit, so the 120 seconds are shared by all the cases. The
// guard must be made before the loop starts.
TEST(CheckFolder, ReportsEachFaultWhereItStands) {
    // A named pipe opened as it stands would hold the checker for ever.
    const testing_support::TimeOutGuard guard("the checker's cases", std::chrono::seconds(120));
    for (const Case& c : kCases) run_case(c);
}

// Puts something other than a regular file where the scenario belongs: a pipe that nobody writes
// to, a device that never runs out of bytes, and a link that leads back to itself. Each must give
// a single error instead of a hang.
TEST(CheckFolder, AScenarioThatIsNoRegularFileIsAnErrorAndNotWaitedFor) {
    const testing_support::TimeOutGuard guard("the checker on special scenario files", std::chrono::seconds(60));
    const struct {
        const char* what;
        // Receives the full path of scene1.txt. The loop case links to the bare name "scene1.txt",
        // which is resolved from the link's own folder and so means the link itself.
        std::function<void(const fs::path&)> make;
        const char* says;
    } cases[] = {
        {"named pipe", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, "not a regular file but a named pipe"},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file but a character"},
        {"loop", [](const fs::path& p) { fs::create_symlink("scene1.txt", p); }, "a loop of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        write_clean_pictures(dir.path());
        // Nothing has been written under this name yet, which both mkfifo and create_symlink need.
        c.make(dir.path() / "scene1.txt");
        const check::Report report = check::check_folder(dir.data_dir());
        // Unlike in run_case, a failure here leaves the whole test, so the remaining kinds of file
        // are not tried.
        ASSERT_EQ(report.items.size(), 1u) << describe(report.items);
        EXPECT_EQ(report.items[0].file, "scene1.txt");
        EXPECT_EQ(report.items[0].severity, E);
        EXPECT_NE(report.items[0].message.find(c.says), std::string::npos) << describe(report.items);
    }
}

// The pictures are all in place, so the absent scenario has to be the one item in the report.
TEST(CheckFolder, MissingScenarioIsAnError) {
    TempDir dir;
    write_clean_pictures(dir.path());
    const check::Report report = check::check_folder(dir.data_dir());
    ASSERT_EQ(report.items.size(), 1u) << describe(report.items);
    EXPECT_EQ(report.items[0].file, "scene1.txt");
    EXPECT_EQ(report.items[0].severity, E);
    EXPECT_NE(report.items[0].message.find("no scenario file"), std::string::npos);
}

// Holds the demo data to the strictest measure: the report must be empty, so even a note would
// fail the test.
TEST(CheckFolder, DemoDataIsClean) {
    // The macro has to expand to a string literal, since it is joined to "/data" by standing next
    // to it.
    const std::string demo = QUORVALE_BINARY_DIR "/data";
    // Stops at once if the data has not been made, as checking the folder would then only complain
    // about the absent scenario.
    ASSERT_TRUE(fs::exists(demo + "/scene1.txt")) << "the build makes the demo data";
    const check::Report report = check::check_folder(demo);
    EXPECT_TRUE(report.items.empty()) << describe(report.items);
}
