// The checker and the demo's translation: each mistake a translator or a
// writer makes is one finding at its line; --translate keeps what was
// translated; the PO export passes msgfmt -c and comes back the same.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/text/text.hpp"
#include "tests/support/temp_dir.hpp"
#include "tools/lib/check/check.hpp"

using test_support::TempDir;

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Truncates what was there and writes in binary, so Shift-JIS bytes and line ends reach the disk
// as given.
void write_text(const fs::path& p, const std::string& text) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << text;
}

// Replaces the first match only. A failed ASSERT returns from this helper, not from its caller:
// the failure is recorded, the text stays as it was and the test runs on.
void replace_once(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// The 1-based line of the file's first line that starts with `start`.
int line_starting(const std::string& text, const std::string& start) {
    std::istringstream in(text);
    std::string l;
    for (int no = 1; std::getline(in, l); ++no)
        if (l.starts_with(start)) return no;
    // Lines count from 1, so 0 can only mean that no line starts that way.
    return 0;
}

struct Outcome {
    int status;
    std::string out, err;
};

Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = check::run(args, "no-such-default-folder", out, err);
    return {status, out.str(), err.str()};
}

// The demo's data folder, copied to be changed.
void copy_demo(const TempDir& dir) {
    // Tests change only this copy; the build's data folder stays as it is for the other tests that
    // read it.
    fs::copy(fs::path(QUORVALE_BINARY_DIR) / "data", dir.path(), fs::copy_options::recursive);
}

// Keeps the report lines that begin with the file's name and a colon, so findings on scene1.txt,
// the count line and notes on other files don't enter the total.
std::vector<std::string> findings_in(const std::string& report, const std::string& file) {
    std::vector<std::string> out;
    std::istringstream in(report);
    std::string l;
    while (std::getline(in, l))
        if (l.starts_with(file + ":")) out.push_back(l);
    return out;
}

}  // namespace

// The run uses --verbose because the table below asks for it to see an untranslated step; without
// it such a step could go unnoticed here.
TEST(TranslationCheck, TheDemoInEnglishHasNoFinding) {
    const Outcome o = run({"--verbose", std::string(QUORVALE_BINARY_DIR) + "/data"});
    EXPECT_EQ(o.status, 0) << o.err;
    // The count of findings, then at most the advice on a story's id, which
    // is no finding.
    EXPECT_TRUE(o.out.starts_with("0 errors, 0 warnings\n")) << o.out;
    EXPECT_EQ(o.out.find("lang/"), std::string::npos) << o.out;
}

// Each case spoils a fresh copy of the demo through change, which returns the heading expected for
// the finding. The line number in it is looked up after the edit, so lines that the edit adds or
// moves are already counted.
TEST(TranslationCheck, EachMistakeIsOneFindingAtItsLine) {
    struct Case {
        const char* name;
        // Changes the translation (and the scenario, given as UTF-8 to be
        // written back as Shift-JIS); returns the text the finding's
        // heading must start with.
        std::function<std::string(std::string& en, std::string& scene)> change;
        // An extra option for the checker, or empty for none. The loop's local variable of the
        // same name is something else: the heading that change returned.
        const char* says;
    };
    const Case cases[] = {
        {"untranslated",
         [](std::string& en, std::string&) {
             // Only the translated text goes; the entry keeps its @ line, and that is where the
             // finding is expected, without a column.
             replace_once(en, "= The Firefly and the note. All we need now is the card.", "=");
             return "lang/en.txt:" + std::to_string(line_starting(en, "@ 1:look:5")) +
                    ": warning: step 1:look:5 is not translated";
         },
         "--verbose"},
        {"stale",
         [](std::string& en, std::string& scene) {
             // Only the scenario changes. The entry in en.txt still carries the hash of the old
             // line, and that mismatch is what makes it stale.
             replace_once(scene, "机の上に、小さな観測機「ホタル」が置いてある。",
                          "机の上に、観測機「ホタル」がある。");
             return "lang/en.txt:" + std::to_string(line_starting(en, "@ 1:look:1")) +
                    ":1: warning: step 1:look:1: the original line changed";
         },
         ""},
        {"orphan",
         [](std::string& en, std::string&) {
             // A complete, well-formed entry for a step the story lacks. Column 3 is where the
             // step's name begins, after "@ ".
             en += "\n@ 3:look:9 0123abcd\n# 消えた行\n= A line gone from the story.\n";
             return "lang/en.txt:" + std::to_string(line_starting(en, "@ 3:look:9")) +
                    ":3: warning: step 3:look:9 is not in the story";
         },
         ""},
        {"too long",
         [](std::string& en, std::string&) {
             std::string words;
             // The phrase has 25 characters, so 40 of them add 1000 to the message. Column 3 is
             // the first character after "= ".
             for (int i = 0; i < 40; ++i) words += " and so the night went on";
             replace_once(en, "= A small sounding instrument", "= A small" + words + " sounding instrument");
             return "lang/en.txt:" + std::to_string(line_starting(en, "= A small")) +
                    ":3: warning: step 1:look:1 needs ";
         },
         ""},
        {"no glyph",
         [](std::string& en, std::string&) {
             // The four bytes are U+1F600 in UTF-8. "= A small " takes 10 columns, so the
             // character stands in column 11.
             replace_once(en, "= A small sounding", "= A small \xF0\x9F\x98\x80 sounding");
             return "lang/en.txt:" + std::to_string(line_starting(en, "= A small")) +
                    ":11: error: the message font has no character U+1F600";
         },
         ""},
        {"broken",
         [](std::string& en, std::string&) {
             // Cuts the hash from eight digits to seven. "@ 1:look:3 " takes 11 columns, so the
             // hash begins in column 12, where the error points.
             replace_once(en, "@ 1:look:3 0913ca56", "@ 1:look:3 0913ca5");
             return "lang/en.txt:" + std::to_string(line_starting(en, "@ 1:look:3")) +
                    ":12: error: expected the original line's hash";
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("translation-check");
        copy_demo(dir);
        std::string en = read_text(dir.path() / "lang/en.txt");
        // The literals in this file are UTF-8, so the scenario must be converted before
        // replace_once can find a Japanese line in it; it goes back to Shift-JIS below.
        std::string scene = platform::sjis_to_utf8(read_text(dir.path() / "scene1.txt"));
        const std::string says = c.change(en, scene);
        write_text(dir.path() / "lang/en.txt", en);
        write_text(dir.path() / "scene1.txt", platform::utf8_to_sjis(scene));
        std::vector<std::string> args;
        // An empty option is left out, since it would otherwise reach the checker as an argument
        // of its own.
        if (*c.says) args.push_back(c.says);
        args.push_back(dir.path().string());
        const Outcome o = run(args);
        const std::vector<std::string> found = findings_in(o.out, "lang/en.txt");
        // Must be an ASSERT: with no finding, found[0] below would read past the end of the
        // vector.
        ASSERT_EQ(found.size(), 1u) << o.out;
        EXPECT_TRUE(found[0].starts_with(says)) << found[0] << "\nexpected: " << says;
    }
}

TEST(TranslationCheck, TranslateKeepsWhatWasTranslatedAndMarksAChangedLine) {
    TempDir dir("translate");
    copy_demo(dir);
    const std::string before = read_text(dir.path() / "lang/en.txt");
    // Up to date already: written again the same.
    ASSERT_EQ(run({"--translate", "en", dir.path().string()}).status, 0);
    // Comparing the whole file shows that a run with nothing to update adds no mark and reorders
    // nothing.
    EXPECT_EQ(read_text(dir.path() / "lang/en.txt"), before);

    std::string scene = platform::sjis_to_utf8(read_text(dir.path() / "scene1.txt"));
    replace_once(scene, "机の上に、小さな観測機「ホタル」が置いてある。", "机の上に、観測機「ホタル」がある。");
    write_text(dir.path() / "scene1.txt", platform::utf8_to_sjis(scene));
    ASSERT_EQ(run({"--translate", "en", dir.path().string()}).status, 0);
    const std::string after = read_text(dir.path() / "lang/en.txt");
    // The entry now shows the new original after "#", the one it was translated from after "#~",
    // and the old translation kept after "=".
    EXPECT_NE(after.find("# 机の上に、観測機「ホタル」がある。\n"
                         "#~ 机の上に、小さな観測機「ホタル」が置いてある。\n"
                         "= A small sounding instrument"),
              std::string::npos)
        << after;
    // The fuzzy mark closes the @ line, directly above the new original.
    EXPECT_NE(after.find(" fuzzy\n# 机の上に、観測機"), std::string::npos);
    // Still stale for the checker until the translator takes the mark away.
    const Outcome o = run({dir.path().string()});
    EXPECT_NE(
        o.out.find("step 1:look:1: the original line changed since it was translated (stale): was "
                   "\"机の上に、小さな観測機「ホタル」が置いてある。\", now \"机の上に、観測機「ホタル」がある。\""),
        std::string::npos)
        << o.out;
}

TEST(TranslationCheck, PoExportPassesMsgfmtAndComesBackTheSame) {
    // The shell returns a nonzero status when it can't find msgfmt, so a machine without gettext
    // skips the test instead of failing it.
    if (std::system("msgfmt --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "msgfmt (gettext) is not installed";
    TempDir dir("translation-po");
    copy_demo(dir);
    // A stale entry, to see it fuzzy in the PO and kept so on the way back.
    std::string scene = platform::sjis_to_utf8(read_text(dir.path() / "scene1.txt"));
    replace_once(scene, "机の上に、小さな観測機「ホタル」が置いてある。", "机の上に、観測機「ホタル」がある。");
    write_text(dir.path() / "scene1.txt", platform::utf8_to_sjis(scene));
    const std::string po = (dir.path() / "en.po").string();
    ASSERT_EQ(run({"--export-po", "en", dir.path().string(), "-o", po}).status, 0);
    const std::string exported = read_text(po);
    // In PO, "#|" holds the previous original of a fuzzy entry. The step's name goes into msgctxt,
    // which keeps two steps with the same line apart as separate entries.
    EXPECT_NE(exported.find("#, fuzzy\n#| msgid \"机の上に、小さな観測機「ホタル」が置いてある。\"\n"
                            "msgctxt \"1:look:1\"\nmsgid \"机の上に、観測機「ホタル」がある。\"\n"),
              std::string::npos)
        << exported;
    // With -c msgfmt also checks the file's header and formats; the compiled catalogue is thrown
    // away. The quotes keep a path with blanks in one piece for the shell.
    const std::string msgfmt = "msgfmt -c -o /dev/null '" + po + "' 2>&1";
    EXPECT_EQ(std::system(msgfmt.c_str()), 0);

    ASSERT_EQ(run({"--import-po", "en", po, dir.path().string()}).status, 0);
    // Without -o the PO comes on the output stream, so it can be compared directly with the file
    // exported before. The match takes in the fuzzy mark and the previous original.
    const Outcome again = run({"--export-po", "en", dir.path().string()});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, exported);
}
