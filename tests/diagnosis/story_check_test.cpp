/*
 * Checks that an unknown key and an overlong label in story.ini are each reported as a warning and
 * not as an error.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "diagnosis/diagnosis.hpp"
#include "tests/diagnosis/diagnosis_fixture.hpp"

TEST(CheckStory, ReportsTheFileAndLabelsTooWideForTheMenu) {
    test_support::TempDir dir;
    check_fixture::write_clean_pictures(dir.path());
    test_support::write_file(dir.path() / "scene1.txt", check_fixture::clean_scenario().text());
    test_support::write_file(dir.path() / "story.ini",
                             "[story]\nplace1 = 港\nplace2 = とても長い場所の名前\nsubtitle = x\n");
    const check::Report report = check::check_folder(dir.path().string());
    std::ostringstream out;
    check::write_report(report, out);
    EXPECT_NE(out.str().find("story.ini:4: warning: the game knows no key \"subtitle\""), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("story.ini: warning: the label place2 \" とても長い場所の名前\" is "), std::string::npos)
        << out.str();
    EXPECT_EQ(report.errors(), 0) << out.str();
    // The one-character label of place1 fits, so nothing else is reported.
    EXPECT_EQ(report.warnings(), 2) << out.str();
}
