// Where the game and its tools look when no folder is named: a data folder
// beside the program wins (a build, or a player's copy), then the demo
// installed with it, found from the program's own folder; with neither, the
// folder beside it, so that the message says where a data folder goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/file_lookup.hpp"
#include "tests/support/temp_dir.hpp"

namespace fs = std::filesystem;

TEST(DefaultDataFolder, BesideTheProgramThenTheInstalledDemo) {
    const std::string root = test_support::make_temp_dir("default-data");
    const std::string program = root + "usr/bin/quorvale";
    const std::string installed = "../share/quorvale/data";
    fs::create_directories(root + "usr/bin");

    // Nothing there: the folder beside the program, named in the message.
    EXPECT_EQ(platform::data_folder_for_program(program, installed), root + "usr/bin/data");
    // A file is no data folder.
    fs::create_directories(root + "usr/share/quorvale");
    { std::ofstream(root + "usr/share/quorvale/data") << "no folder"; }
    EXPECT_EQ(platform::data_folder_for_program(program, installed), root + "usr/bin/data");
    fs::remove(root + "usr/share/quorvale/data");

    fs::create_directories(root + "usr/share/quorvale/data");
    EXPECT_EQ(platform::data_folder_for_program(program, installed), root + "usr/share/quorvale/data");
    // A build without an installed place looks beside the program only.
    EXPECT_EQ(platform::data_folder_for_program(program, ""), root + "usr/bin/data");

    fs::create_directories(root + "usr/bin/data");
    EXPECT_EQ(platform::data_folder_for_program(program, installed), root + "usr/bin/data");
}
