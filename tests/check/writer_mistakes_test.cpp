// The mistakes a new scenario writer makes most, each of which the checker
// should report once, at its cause, without the trail of effects it leaves
// in the rest of the file.
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/text/text.hpp"
#include "tests/check/check_fixture.hpp"
#include "tools/lib/check/check.hpp"

using check::Diagnostic;
using check::Severity;
using check_fixture::clean_scenario;
using check_fixture::line_of;
using check_fixture::ScenarioText;
using check_fixture::StepLines;
using test_support::TempDir;
using test_support::write_file;

namespace {

// script counts from 0 but slot from 1, so step(t, 1, 1) is scripts[1][0]. Slot 0 must not be
// asked for: the cast would turn -1 into a huge index. The result is a reference, so assigning to
// its fields changes the scenario itself.
StepLines& step(ScenarioText& t, int script, int slot) {
    return t.scripts[static_cast<std::size_t>(script)][static_cast<std::size_t>(slot - 1)];
}

// Unlike a checked replacement, this returns the text unchanged when from is absent. The UTF-8
// cases use it to swap an ASCII placeholder for bytes that Shift-JIS text can't carry, after the
// conversion to UTF-8.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// One row of the table. spoil edits the clean scenario, bytes turns the result into the file's
// content, and the remaining fields describe the single diagnostic expected from it.
struct Mistake {
    const char* name;
    std::function<void(ScenarioText&)> spoil;
    // The file's bytes from the spoilt text (default: as it stands).
    std::function<std::string(const ScenarioText&)> bytes;
    // A function and not a number, because spoil may insert lines; it is called on the spoilt
    // text.
    std::function<int(const ScenarioText&)> line;  // the 1-based line expected
    int column;                                    // 0: any
    Severity severity;
    std::string fragment;
    bool folds;  // whether effects were folded into it
    // What is spoilt in the folder's pictures (default: nothing).
    std::function<void(const std::filesystem::path&)> folder = nullptr;
};

// text() gives Shift-JIS, so this is the same scenario in the other encoding.
std::string as_utf8(const ScenarioText& t) { return platform::sjis_to_utf8(t.text("\n")); }

// The last argument of line_of counts a step's lines from 0: 1 is line2, 2 is line3, 3 the message
// and 4 the flow word. Columns count from 1. In "chr01.bmp  100" the name fills 1-9 and the number
// 12-14, so columns 11-13 hold " 10", read as 10, and the cut digit is in column 14. In "お♥" the
// first character takes two columns, as it takes two bytes in Shift-JIS, which puts the heart in
// column 3.
const Mistake kMistakes[] = {
    {"edn for end at the end of an arrival script", [](ScenarioText& t) { step(t, 0, 2).flow = "edn"; }, nullptr,
     [](const ScenarioText& t) { return line_of(t, 0, 2, 4); }, 1, Severity::Error,
     "\"edn\" is not \"end\", though \"end\" was probably meant: the game reads the separator lines after it", true},
    {"nxet for next in a look script",
     [](ScenarioText& t) {
         // Puts a copy of step 1 in front of it, so that the step given the misspelt word below
         // really has another one after it to go on to.
         t.scripts[1].insert(t.scripts[1].begin(), step(t, 1, 1));
         step(t, 1, 1).flow = "nxet";
     },
     nullptr, [](const ScenarioText& t) { return line_of(t, 1, 1, 4); }, 1, Severity::Warning,
     "is not \"next\", though \"next\" was probably meant", false},
    {"a separator line missing",
     [](ScenarioText& t) {
         // Five separator lines is the right number: four here is one too few and six in the next
         // case one too many. Either way each later line is read out of its place, and those
         // effects must fold into the one diagnostic.
         t.separators[1] = {"=====", "=====", "=====", "====="};
     },
     nullptr, [](const ScenarioText& t) { return line_of(t, 2, 1, 0) - 1; }, 0, Severity::Error,
     "looks like the first line of step 1 of place 1's talk script, but the game reads it as the line before it: "
     "a line is missing above",
     true},
    {"an extra line", [](ScenarioText& t) { t.separators[4] = {"=====", "=====", "=====", "=====", "=====", "====="}; },
     nullptr, [](const ScenarioText& t) { return line_of(t, 5, 1, 0); }, 0, Severity::Error,
     "one line too many: the game reads line", true},
    {"a number one column too far right", [](ScenarioText& t) { step(t, 1, 1).line2 = "chr01.bmp  100"; }, nullptr,
     [](const ScenarioText& t) { return line_of(t, 1, 1, 1); }, 14, Severity::Warning,
     "the character 1 x number \"100\" runs past column 13: the game reads only columns 11-13, which give 10; "
     "write \"100\" in columns 11-13",
     false},
    {"a misspelt picture", [](ScenarioText& t) { step(t, 2, 1).line3 = "wni01.bmp 100  80 win02.bmp 400  80"; },
     nullptr, [](const ScenarioText& t) { return line_of(t, 2, 1, 2); }, 1, Severity::Error,
     "is not in the data folder; the folder has \"win01.bmp\", which is probably the one meant", false},
    {"a UTF-8 file with a character Shift-JIS lacks", [](ScenarioText& t) { step(t, 4, 1).msg = "HEART"; },
     [](const ScenarioText& t) { return replaced(as_utf8(t), "HEART", "お♥"); },
     [](const ScenarioText& t) { return line_of(t, 4, 1, 3); }, 3, Severity::Error,
     "\"♥\" (U+2665) has no Shift-JIS form", true},
    {"a UTF-8 file with one stray byte", [](ScenarioText& t) { step(t, 4, 1).msg = "STRAY"; },
     [](const ScenarioText& t) { return replaced(as_utf8(t), "STRAY", "ok\x82"); },
     [](const ScenarioText& t) { return line_of(t, 4, 1, 3); }, 3, Severity::Error,
     "the file is written in UTF-8 but for the bytes here", true},
};

std::string describe(const check::Report& report) {
    std::ostringstream out;
    check::write_report(report, out);
    return out.str();
}

}  // namespace

TEST(WriterMistakes, EachGivesOneDiagnosticAtItsCause) {
    for (const Mistake& m : kMistakes) {
        SCOPED_TRACE(m.name);
        TempDir dir;
        check_fixture::write_clean_pictures(dir.path());
        // Built anew for each row, so that one mistake never carries over into the next.
        ScenarioText text = clean_scenario();
        m.spoil(text);
        if (m.folder) m.folder(dir.path());
        // An empty bytes function tests as false, and then the scenario is written as Shift-JIS.
        write_file(dir.path() / "scene1.txt", m.bytes ? m.bytes(text) : text.text());
        const check::Report report = check::check_folder(dir.path().string());
        // Notes are not in this sum, so the note that a file was read as UTF-8 may stand beside
        // the one finding.
        ASSERT_EQ(report.errors() + report.warnings(), 1) << describe(report);
        const Diagnostic* d = nullptr;
        // Picks out the only item that is not a note; the assertion above has made sure there is
        // just one. The pointer refers into report.items, so report must outlive it.
        for (const Diagnostic& item : report.items)
            if (item.severity != Severity::Note) d = &item;
        ASSERT_TRUE(d);
        EXPECT_EQ(d->line, m.line(text)) << describe(report);
        if (m.column) {
            EXPECT_EQ(d->column, m.column) << describe(report);
        }
        EXPECT_EQ(d->severity, m.severity) << describe(report);
        EXPECT_NE(d->message.find(m.fragment), std::string::npos) << describe(report);
        // Only whether anything was folded is compared, not how much. For a row with folds false
        // it also requires that nothing was.
        EXPECT_EQ(d->follow_ons > 0, m.folds) << describe(report);
    }
}

TEST(WriterMistakes, ASlotLeftOutWithBlanksIsNoMistake) {
    TempDir dir;
    check_fixture::write_clean_pictures(dir.path());
    ScenarioText text = clean_scenario();
    // Ten blanks stand for the left-out name, so 000 still falls in columns 11-13 and chr02.bmp
    // begins in column 15.
    step(text, 1, 1).line2 = "          000 chr02.bmp 300";
    // The whole first slot is blank, and win02.bmp keeps the column it has after a full slot,
    // column 19. Fewer blanks would shift it out of its field.
    step(text, 2, 1).line3 = "                  win02.bmp 400  80";
    write_file(dir.path() / "scene1.txt", text.text());
    const check::Report report = check::check_folder(dir.path().string());
    EXPECT_EQ(report.errors() + report.warnings(), 0) << describe(report);
}

TEST(WriterMistakes, AUtf8FileIsSaidToBeReadAsUtf8) {
    TempDir dir;
    check_fixture::write_clean_pictures(dir.path());
    // The content is a correct scenario, so the encoding alone must cost no error or warning, only
    // the note.
    write_file(dir.path() / "scene1.txt", as_utf8(clean_scenario()));
    const check::Report report = check::check_folder(dir.path().string());
    const std::string out = describe(report);
    EXPECT_NE(out.find("scene1.txt: note: read as UTF-8"), std::string::npos) << out;
    EXPECT_NE(out.find("0 errors, 0 warnings"), std::string::npos) << out;
}

TEST(WriterMistakes, FoldedEffectsAreCountedOnTheCausesLine) {
    TempDir dir;
    check_fixture::write_clean_pictures(dir.path());
    ScenarioText text = clean_scenario();
    step(text, 0, 2).flow = "edn";
    write_file(dir.path() / "scene1.txt", text.text());
    const std::string out = describe(check::check_folder(dir.path().string()));
    // The number before these words is left open; the line break after the bracket checks that the
    // count closes its line.
    EXPECT_NE(out.find("more that follow from it)\n"), std::string::npos) << out;
}
