// Without the free fonts, text raises an error that says what to install; a
// font file that cannot be read is named, with why.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/error.hpp"
#include "platform/text/font_cache.hpp"
#include "platform/text/text.hpp"

namespace {

TEST(FontMissingDeathTest, ErrorNamesTheFontTheFamilyAndTheDebianPackage) {
    // A fresh process whose fontconfig knows no fonts at all.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the threadsafe style the child runs this test again from its start, so parent and child
    // both write the same file.
    const std::string conf = testing::TempDir() + "quorvale-no-fonts.conf";
    // The temporary stream closes at the end of the statement, so the file is complete before
    // fontconfig reads it.
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    // The block runs in the child alone, so the changed environment never reaches the other tests.
    // The variable is set before any text is measured, because fontconfig reads its configuration
    // when it is first used.
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", conf.c_str(), 1);
            platform::Font message;
            message.name = platform::Sjis("FixedSys");
            // Half-width katakana whose bytes are also UTF-8 ("ñ").
            platform::Font katakana;
            katakana.name = platform::Sjis("\xC3\xB1");
            for (const platform::Font& font : {message, platform::Font{}, katakana}) {
                // Caught for each font separately, so one run prints all three messages in the
                // order the pattern expects.
                try {
                    platform::text_width(platform::ascii_sjis("A"), font);
                    // Reached only if measuring succeeds; the extra line then breaks the match.
                    std::fprintf(stderr, "no error\n");
                } catch (const platform::Error& e) {
                    // EXPECT_EXIT matches its pattern against what the child writes to stderr.
                    std::fprintf(stderr, "%s\n", e.what());
                }
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "font \"FixedSys\" [^\n]*\"Unifont-JP\" or \"Unifont\"[^\n]*fonts-unifont\n"
        "font \"ＭＳ Ｐゴシック\" [^\n]*\"IPAPGothic\"[^\n]*fonts-ipafont-gothic\n"
        "font \"ﾃｱ\" [^\n]*\"IPAPGothic\"[^\n]*fonts-ipafont-gothic\n");
}

TEST(FontFile, ThatCannotBeReadIsNamedWithWhy) {
    const std::string dir = testing::TempDir();
    std::ofstream(dir + "quorvale-not-a-font.ttf") << "not a font at all";
    std::ofstream(dir + "quorvale-empty.ttf");
    struct Case {
        std::string file;
        const char* why;
    };
    // The second case passes the directory itself, which exists but is no font file.
    for (const Case& c : {Case{dir + "quorvale-no-such-font.ttf", "No such file"}, Case{dir, "not a regular file"},
                          Case{dir + "quorvale-not-a-font.ttf", ""}, Case{dir + "quorvale-empty.ttf", ""}}) {
        try {
            platform::LoadedFont font(c.file, 16, false);
            // Records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << c.file << " opened";
        } catch (const platform::Error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("font file " + c.file + " cannot be opened: "), std::string::npos) << message;
            EXPECT_NE(message.find(c.why), std::string::npos) << message;
        }
    }
}

}  // namespace
