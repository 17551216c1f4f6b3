// Without the free fonts, text raises an error that says what to install.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/error.hpp"
#include "platform/text/text.hpp"

namespace {

TEST(FontMissingDeathTest, ErrorNamesTheFontTheFamilyAndTheDebianPackage) {
    // A fresh process whose fontconfig knows no fonts at all.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string conf = testing::TempDir() + "quorvale-no-fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", conf.c_str(), 1);
            platform::Font message;
            message.name = "FixedSys";
            for (const platform::Font& font : {message, platform::Font{}}) {
                try {
                    platform::text_width("A", font);
                    std::fprintf(stderr, "no error\n");
                } catch (const platform::Error& e) {
                    std::fprintf(stderr, "%s\n", e.what());
                }
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "font \"FixedSys\" [^\n]*\"Unifont-JP\" or \"Unifont\"[^\n]*fonts-unifont\n"
        "font \"ＭＳ Ｐゴシック\" [^\n]*\"IPAPGothic\"[^\n]*fonts-ipafont-gothic\n");
}

}  // namespace
