// The mistakes a new scenario writer makes most, each of which the checker
// should report once, at its cause, without the trail of effects it leaves
// in the rest of the file.
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "diagnosis/diagnosis.hpp"
#include "platform/pictures/png_write.hpp"
#include "platform/text/text.hpp"
#include "tests/diagnosis/diagnosis_fixture.hpp"

using check::Diagnostic;
using check::Severity;
using check_fixture::clean_scenario;
using check_fixture::line_of;
using check_fixture::ScenarioText;
using check_fixture::StepLines;
using test_support::TempDir;
using test_support::write_file;

namespace {

// The script counts from 0 and the slot from 1, so step(t, 0, 2) is the second step of the first
// script.
StepLines& step(ScenarioText& t, int script, int slot) {
    return t.scripts[static_cast<std::size_t>(script)][static_cast<std::size_t>(slot - 1)];
}

// Changes the first match only, and hands the text back as it was if there is none. That lets a
// caller run it over lines that may not hold the word.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// One row of the table. The members are filled in by position, so their order matters, and the
// last two may be left off because they have defaults.
struct Mistake {
    const char* name;
    std::function<void(ScenarioText&)> spoil;
    // The file's bytes from the spoilt text (default: as it stands).
    std::function<std::string(const ScenarioText&)> bytes;
    // A function and not a number, because the line depends on the text after spoil has changed
    // it.
    std::function<int(const ScenarioText&)> line;  // the 1-based line expected
    // For example, a "100" moved one column to the right fills columns 12 to 14, and the case
    // expects column 14, the first one outside the number's own 11 to 13.
    int column;                                    // 0: any
    Severity severity;
    std::string fragment;
    // Compared with whether follow_ons is above zero; the exact number of effects is left open.
    bool folds;  // whether effects were folded into it
    // What is spoilt in the folder's pictures (default: nothing).
    std::function<void(const std::filesystem::path&)> folder = nullptr;
    // Words the diagnostic must not say (default: none to watch for).
    std::string not_said = {};
};

// Gives the same scenario as UTF-8 bytes. Cases put a plain ASCII word in a message and swap it
// with replaced() after this conversion, so that characters or bytes Shift-JIS could not carry
// still reach the file.
std::string as_utf8(const ScenarioText& t) { return platform::sjis_to_utf8(t.text("\n")); }

using Folder = std::filesystem::path;

// An 8-bit mask whose stored values are not the greys it shows, as a 1-bit
// black-and-white picture reads: index 1 is white, and weighs 1.
void write_two_colour_mask(const Folder& path, int w, int h) {
    platform::Bitmap mask(w, h, platform::PixelFormat::Indexed8);
    // Entry 1 shows as full white, yet the byte stored for it is 1. Had the palette been a plain
    // grey ramp, index 1 would show as nearly black and the two would agree.
    mask.palette()[1] = 0xFFFFFF;
    // Every pixel gets index 1, so the mask looks white all over while each stored weight is 1.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mask.scanline(y)[x] = 1;
    platform::write_bmp(path.string(), mask);
}

const Mistake kMistakes[] = {
    {"edn for end at the end of an arrival script", [](ScenarioText& t) { step(t, 0, 2).flow = "edn"; }, nullptr,
     [](const ScenarioText& t) { return line_of(t, 0, 2, 4); }, 1, Severity::Error,
     "\"edn\" is not \"end\", though \"end\" was probably meant: the game reads the separator lines after it", true},
    {"nxet for next in a look script",
     [](ScenarioText& t) {
         // Puts a copy in front, which then gets the misspelt word; the old step follows it as
         // slot 2, so the script still has a proper step to go on to.
         t.scripts[1].insert(t.scripts[1].begin(), step(t, 1, 1));
         step(t, 1, 1).flow = "nxet";
     },
     nullptr, [](const ScenarioText& t) { return line_of(t, 1, 1, 4); }, 1, Severity::Warning,
     "is not \"next\", though \"next\" was probably meant", false},
    {"a separator line missing",
     [](ScenarioText& t) {
         // Four lines here against six in the extra-line case below: a script is followed by five,
         // so every line after this point is read one place off.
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
    // Pictures: each named at the first step that uses it.
    {"a background smaller than the picture area", [](ScenarioText&) {}, nullptr,
     [](const ScenarioText& t) { return line_of(t, 0, 1, 0); }, 5, Severity::Warning,
     "\"back1.bmp\" is 640x480, smaller than the picture area (800x540): the game draws it from the top-left "
     "corner, and the area right of it and below it is not drawn over",
     false, [](const Folder& d) { check_fixture::write_picture(d / "back1.bmp", 640, 480); }},
    {"a 24-bit mask", [](ScenarioText&) {}, nullptr, [](const ScenarioText& t) { return line_of(t, 0, 2, 1); }, 15,
     Severity::Error,
     "the mask \"m_chr02.bmp\" of character 2 \"chr02.bmp\" is a 24-bit colour picture, not 8-bit grey: the game "
     "takes its bytes as the weights of the character's pixels, several bytes to a pixel, so the character shows "
     "squeezed",
     false, [](const Folder& d) { check_fixture::write_picture(d / "m_chr02.bmp", 120, 200); }},
    {"a two-colour mask", [](ScenarioText&) {}, nullptr, [](const ScenarioText& t) { return line_of(t, 0, 2, 1); }, 1,
     Severity::Error, "stores other values than the greys it shows", false,
     [](const Folder& d) { write_two_colour_mask(d / "m_chr01.bmp", 100, 200); }},
    {"a missing mask, with the character beside it", [](ScenarioText&) {}, nullptr,
     [](const ScenarioText& t) { return line_of(t, 0, 2, 1); }, 15, Severity::Error,
     "the mask \"m_chr02.bmp\" of character 2 \"chr02.bmp\" is not in the data folder", false,
     [](const Folder& d) { std::filesystem::remove(d / "m_chr02.bmp"); }, "probably the one meant"},
    {"a misspelt mask", [](ScenarioText&) {}, nullptr, [](const ScenarioText& t) { return line_of(t, 0, 2, 1); }, 15,
     Severity::Error, "is not in the data folder; the folder has \"m_chr20.bmp\", which is probably the one meant",
     false, [](const Folder& d) { std::filesystem::rename(d / "m_chr02.bmp", d / "m_chr20.bmp"); }},
    {"a JPEG named .bmp", [](ScenarioText&) {}, nullptr, [](const ScenarioText& t) { return line_of(t, 0, 2, 2); }, 19,
     Severity::Error, "a JPEG picture (whatever its name says), which the game cannot read: save it as BMP or PNG",
     false, [](const Folder& d) { write_file(d / "win02.bmp", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11)); }},
    // Columns: full-width characters and tabs, named where they stand.
    {"full-width digits in a number",
     [](ScenarioText& t) { step(t, 1, 1).line2 = "chr01.bmp \x82\x53\x82\x51\x82\x4f"; }, nullptr,
     [](const ScenarioText& t) { return line_of(t, 1, 1, 1); }, 11, Severity::Warning,
     "is written in full-width digits, two bytes each, which the game does not read as a number: the game reads "
     "columns 11-13 as 0 and plays on with x = 0; write \"420\" in half-width digits",
     false},
    {"a full-width space before a number",
     [](ScenarioText& t) {
         // The two bytes of the full-width space fill columns 10 and 11, which pushes "100" to
         // columns 12 to 14. The literal is split because a hex escape takes in all the hex digits
         // that follow, and "100" would become part of it.
         step(t, 1, 1).line2 = "chr01.bmp\x81\x40"
                               "100";
     },
     nullptr, [](const ScenarioText& t) { return line_of(t, 1, 1, 1); }, 10, Severity::Warning,
     "a full-width space at column 10 takes two columns where a blank takes one", false},
    {"a full-width letter in a number",
     [](ScenarioText& t) {
         // The letter fills columns 15 and 16 and the "0" column 17, so the y number keeps its
         // three columns and nothing after it moves. The split keeps the "0" out of the hex
         // escape.
         step(t, 2, 1).line3 = "win01.bmp 100 \x82\x60"
                               "0";
     },
     nullptr, [](const ScenarioText& t) { return line_of(t, 2, 1, 2); }, 15, Severity::Warning,
     "the full-width character \"Ａ\" at column 15 takes two columns, and the game does not read it in the picture "
     "window 1 y number",
     false},
    {"a tab before a name", [](ScenarioText& t) { step(t, 2, 1).line3 = "\twin01.bmp 100  80"; }, nullptr,
     [](const ScenarioText& t) { return line_of(t, 2, 1, 2); }, 1, Severity::Warning,
     "a tab at column 1 in the picture window 1 name: the game counts a tab as one column", false},
    {"a file saved as UTF-16", [](ScenarioText&) {},
     [](const ScenarioText& t) {
         // The byte order mark of little-endian UTF-16; the low byte of each character therefore
         // comes first below.
         std::string utf16 = "\xFF\xFE";
         // The braces make a string of two characters, the letter and a zero byte. Parentheses
         // would ask for a count of zero bytes instead.
         for (char c : t.text("\n")) utf16 += std::string{c, '\0'};  // ASCII only, as the clean scenario is
         return utf16;
     },
     [](const ScenarioText& t) { return static_cast<int>(t.header.size()) + 1; }, 0, Severity::Error,
     "the file is UTF-16 text, which the game cannot read: save it as UTF-8", false},
};

std::string describe(const check::Report& report) {
    std::ostringstream out;
    check::write_report(report, out);
    return out.str();
}

}  // namespace

// Builds a clean folder for each row, spoils the text, the pictures or the file's bytes, and
// expects one error or warning in the whole report. The ASSERT lines leave the test itself, so the
// rows after a failing one are not run.
TEST(WriterMistakes, EachGivesOneDiagnosticAtItsCause) {
    for (const Mistake& m : kMistakes) {
        SCOPED_TRACE(m.name);
        TempDir dir;
        check_fixture::write_clean_pictures(dir.path());
        ScenarioText text = clean_scenario();
        m.spoil(text);
        if (m.folder) m.folder(dir.path());
        // The bytes are made from the text after spoil, since several rows look for a word that
        // spoil has just put there.
        write_file(dir.path() / "scene1.txt", m.bytes ? m.bytes(text) : text.text());
        const check::Report report = check::check_folder(dir.path().string());
        // Notes are left out of the count, because a file read as UTF-8 brings a note besides the
        // mistake under test.
        ASSERT_EQ(report.errors() + report.warnings(), 1) << describe(report);
        // Points into report.items, so it is good only as long as the report lives. The count
        // above makes sure that the loop finds exactly one item that is not a note.
        const Diagnostic* d = nullptr;
        for (const Diagnostic& item : report.items)
            if (item.severity != Severity::Note) d = &item;
        ASSERT_TRUE(d);
        EXPECT_EQ(d->line, m.line(text)) << describe(report);
        if (m.column) {
            EXPECT_EQ(d->column, m.column) << describe(report);
        }
        EXPECT_EQ(d->severity, m.severity) << describe(report);
        EXPECT_NE(d->message.find(m.fragment), std::string::npos) << describe(report);
        // An empty string would be found in any message, so rows without forbidden words have to
        // skip this check.
        if (!m.not_said.empty()) {
            EXPECT_EQ(d->message.find(m.not_said), std::string::npos) << describe(report);
        }
        // Both ways matter: a mistake with no effects must not claim any, and one with effects
        // must show that they were folded in.
        EXPECT_EQ(d->follow_ons > 0, m.folds) << describe(report);
    }
}

TEST(WriterMistakes, ASlotLeftOutWithBlanksIsNoMistake) {
    TempDir dir;
    check_fixture::write_clean_pictures(dir.path());
    ScenarioText text = clean_scenario();
    // Ten blanks stand for the name and the gap after it, so "000" keeps columns 11 to 13 and the
    // second character still starts at column 15.
    step(text, 1, 1).line2 = "          000 chr02.bmp 300";
    // Eighteen blanks cover the whole first window, its name and both numbers, and the second
    // window starts at column 19 as usual.
    step(text, 2, 1).line3 = "                  win02.bmp 400  80";
    write_file(dir.path() / "scene1.txt", text.text());
    const check::Report report = check::check_folder(dir.path().string());
    EXPECT_EQ(report.errors() + report.warnings(), 0) << describe(report);
}

TEST(WriterMistakes, PngPicturesAreNoMistake) {
    // A character PNG with its own alpha needs no mask, and a PNG saved
    // under a ".bmp" name reads as what it is.
    TempDir dir;
    check_fixture::write_clean_pictures(dir.path());
    // With the mask gone, a character picture without alpha would be an error, as the missing-mask
    // row of the table shows.
    std::filesystem::remove(dir.path() / "m_chr02.bmp");
    platform::PngImage chara;
    chara.width = 120;
    chara.height = 200;
    // Four bytes to a pixel, 96000 in all. With 0x80 throughout, the alpha is about half, so the
    // picture brings real transparency of its own.
    chara.pixels.assign(120 * 200 * 4, 0x80);
    platform::write_png((dir.path() / "chr02.png").string(), chara);
    platform::PngImage window;
    window.width = 150;
    window.height = 170;
    // PNG colour type 2 is red, green and blue without alpha, which is why the buffer below has
    // three bytes to a pixel.
    window.color_type = 2;
    window.pixels.assign(150 * 170 * 3, 0x40);
    // Replaces the clean BMP under the same name, so the steps that use it need no change.
    platform::write_png((dir.path() / "win01.bmp").string(), window);
    ScenarioText text = clean_scenario();
    // The new name is as long as the old one, so the columns behind it stay where they were. Every
    // script is gone through, since a step still naming chr02.bmp would miss the mask removed
    // above.
    for (auto& script : text.scripts)
        for (StepLines& s : script) s.line2 = replaced(s.line2, "chr02.bmp", "chr02.png");
    write_file(dir.path() / "scene1.txt", text.text());
    const check::Report report = check::check_folder(dir.path().string());
    EXPECT_EQ(report.errors() + report.warnings(), 0) << describe(report);
}

// The encoding is told as a note, so the report is not empty, but the totals still count no errors
// and no warnings.
TEST(WriterMistakes, AUtf8FileIsSaidToBeReadAsUtf8) {
    TempDir dir;
    check_fixture::write_clean_pictures(dir.path());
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
    // The misspelt word keeps the script from ending here, so the lines after it are read wrongly
    // and give effects to fold.
    step(text, 0, 2).flow = "edn";
    write_file(dir.path() / "scene1.txt", text.text());
    const std::string out = describe(check::check_folder(dir.path().string()));
    // The closing bracket and line break are part of the search, which pins the count to the end
    // of a line of the report.
    EXPECT_NE(out.find("more that follow from it)\n"), std::string::npos) << out;
}
