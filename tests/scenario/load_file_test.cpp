/*
 * Checks how load_scenario_file takes scene1.txt out of a data folder and into a TStage. Each test
 * makes its own TempDir, all but the first put something in it, and the stage, the line counter or
 * the error text is then compared. The counter goes in as 5, the index of the first line read as
 * part of a step, and comes out of a complete file one past the last line used. Trouble arrives as
 * a platform::Error whose text names the path, while a missing file raises nothing.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/error.hpp"
#include "scenario/loader.hpp"
#include "tests/support/scenario_text.hpp"

using scenario::load_scenario_file;
using test_support::minimal_scenario;
using test_support::TempDir;
using test_support::write_file;

namespace {

bool stage_is_empty(TStage& stage) {
    for (TBasho& place : stage.Basho)
        for (TScript* script : {&place.Arrive, &place.Look, &place.Talk})
            for (const TStep& s : *script)
                if (!s.BackBMP.empty() || !s.Chara1BMP.empty() || !s.Msg.empty() || !s.Flow.empty() || s.Chara1X != 0 ||
                    s.Win1Y != 0)
                    return false;
    return true;
}

}  // namespace

TEST(LoadScenarioFile, MissingFileLeavesEverythingEmptyWithoutAWord) {
    TempDir dir;
    TStage stage;
    int line_no = 5;
    EXPECT_NO_THROW(load_scenario_file(platform::DataFolder(dir.data_dir()), stage, line_no));
    EXPECT_TRUE(stage_is_empty(stage));
    EXPECT_EQ(line_no, 5);
}

TEST(LoadScenarioFile, ReadsEveryKindOfLineEnd) {
    for (const std::string eol : {"\r\n", "\n", "\r"}) {
        TempDir dir;
        write_file(dir.path() / "scene1.txt", minimal_scenario().text(eol));
        TStage stage;
        int line_no = 5;
        load_scenario_file(platform::DataFolder(dir.data_dir()), stage, line_no);
        // The same count for all three shows that CR LF is one line end; taken as two, it would
        // put an empty line after each real one.
        EXPECT_EQ(line_no, 110);
        EXPECT_EQ(stage.Basho[6].Arrive[1].Flow, "end");
        EXPECT_EQ(stage.Basho[3].Talk[1].Msg.bytes(), "message 8");
    }
}

TEST(LoadScenarioFile, NulByteCutsTheFileShort) {
    TempDir dir;
    std::string bytes = minimal_scenario().text();
    // find() stops at the first match, which is script 3: its step starts at index 5 + 3 * 10 =
    // 35, and the message is the fourth of its five lines.
    bytes.insert(bytes.find("message 3"), 1, '\0');
    write_file(dir.path() / "scene1.txt", bytes);
    TStage stage;
    int line_no = 5;
    const std::string path = dir.data_dir() + "scene1.txt";
    try {
        load_scenario_file(platform::DataFolder(dir.data_dir()), stage, line_no);
        FAIL() << "the text ends at the NUL";
    } catch (const platform::Error& e) {
        // Script 3's message would be line index 38; the text stops just before it.
        EXPECT_NE(std::string(e.what()).find(path + ": the scenario ends too early: line index 38 "), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(stage.Basho[2].Arrive[1].Msg.bytes(), "");
    EXPECT_EQ(stage.Basho[2].Arrive[1].Chara1BMP, "chr13.bmp");
}

TEST(LoadScenarioFile, FolderInPlaceOfTheFileIsAnErrorNamingIt) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "scene1.txt");
    TStage stage;
    int line_no = 5;
    const std::string path = dir.data_dir() + "scene1.txt";
    try {
        load_scenario_file(platform::DataFolder(dir.data_dir()), stage, line_no);
        FAIL() << "a folder cannot be read as the scenario";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()), path + ": this is a folder, not a scenario file");
    }
}

TEST(LoadScenarioFile, FindsTheFileNamedInAnotherCase) {
    TempDir dir;
    write_file(dir.path() / "SCENE1.TXT", minimal_scenario().text());
    TStage stage;
    int line_no = 5;
    load_scenario_file(platform::DataFolder(dir.data_dir()), stage, line_no);
    // A missing file raises no error, so only a message in the stage proves that the file was
    // found.
    EXPECT_EQ(stage.Basho[1].Arrive[1].Msg.bytes(), "message 0");
}
