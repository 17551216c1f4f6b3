// The player's files are replaced whole: a process killed at any moment of
// a write leaves the old file or the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "comfort/save_file.hpp"
#include "platform/atomic_file.hpp"
#include "platform/error.hpp"

namespace fs = std::filesystem;

namespace {

fs::path fresh_dir(const char* tag) {
    const fs::path dir = fs::temp_directory_path() / (std::string("quorvale-") + tag + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    return dir;
}

}  // namespace

TEST(AtomicFile, WritesReplacesAndLeavesNothingElse) {
    const fs::path dir = fresh_dir("atomic");
    const fs::path file = dir / "deeper" / "save.txt";
    platform::write_file_atomically(file, "one");
    platform::write_file_atomically(file, "two");
    EXPECT_EQ(platform::read_small_file(file, 100).value(), "two");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "deeper"), fs::directory_iterator()), 1);
    EXPECT_FALSE(platform::read_small_file(dir / "absent", 100).has_value());
    EXPECT_THROW(platform::read_small_file(file, 2), platform::Error);
    fs::remove_all(dir);
}

TEST(AtomicFile, AFailureNamesTheFile) {
    const fs::path dir = fresh_dir("atomic-fail");
    fs::create_directories(dir);
    platform::write_file_atomically(dir / "plain", "x");
    try {
        platform::write_file_atomically(dir / "plain" / "save.txt", "y");
        FAIL() << "a folder that is a file was written into";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find((dir / "plain").string()), std::string::npos) << e.what();
    }
    fs::remove_all(dir);
}

// A writer killed with SIGKILL at random moments, over and over: the save it
// leaves always reads.
TEST(AtomicFile, AKilledWriterLeavesASaveThatReads) {
    const fs::path dir = fresh_dir("atomic-kill");
    const fs::path file = dir / "save.txt";
    comfort::SaveData save;
    save.scenario = comfort::scenario_id("s");
    save.progress.StageNo = 1;
    save.progress.BashoNo = 1;
    platform::write_file_atomically(file, comfort::format_save(save));
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            comfort::SaveData s = save;
            for (int i = 0;; ++i) {
                s.progress.Stages[1].Basho[1].ArriveNo = i % 33;
                platform::write_file_atomically(file, comfort::format_save(s));
            }
        }
        usleep(std::uniform_int_distribution<useconds_t>(200, 5000)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const auto text = platform::read_small_file(file, 64 * 1024);
        ASSERT_TRUE(text.has_value());
        EXPECT_NO_THROW(comfort::parse_save(*text, save.scenario)) << "round " << round;
    }
    fs::remove_all(dir);
}
