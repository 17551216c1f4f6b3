// The player's files are replaced whole: a process killed at any moment of
// a write leaves the old file or the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "comfort/save_file.hpp"
#include "platform/atomic_file.hpp"
#include "platform/error.hpp"

namespace fs = std::filesystem;

namespace {

// The process id keeps test processes that run side by side apart, and remove_all clears what an
// earlier process with the same id left. The folder itself is not created: a test either does that
// or leaves it to the write.
fs::path fresh_dir(const char* tag) {
    const fs::path dir = fs::temp_directory_path() / (std::string("quorvale-") + tag + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    return dir;
}

}  // namespace

TEST(AtomicFile, WritesReplacesAndLeavesNothingElse) {
    const fs::path dir = fresh_dir("atomic");
    const fs::path file = dir / "deeper" / "save.txt";
    // Neither dir nor deeper exists yet, so the write has to create the folders on the way.
    platform::write_file_atomically(file, "one");
    platform::write_file_atomically(file, "two");
    EXPECT_EQ(platform::read_small_file(file, 100).value(), "two");
    // One entry means that no temporary file stayed beside the save.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "deeper"), fs::directory_iterator()), 1);
    EXPECT_FALSE(platform::read_small_file(dir / "absent", 100).has_value());
    // The file holds three bytes and the limit is two: too long a file is an error and not cut,
    // whereas an absent one is merely an empty result.
    EXPECT_THROW(platform::read_small_file(file, 2), platform::Error);
    fs::remove_all(dir);
}

TEST(AtomicFile, AFailureNamesTheFile) {
    const fs::path dir = fresh_dir("atomic-fail");
    fs::create_directories(dir);
    platform::write_file_atomically(dir / "plain", "x");
    try {
        // plain is a file, so nothing can be created beneath it, whatever rights the test runs
        // with.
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
    // Written before the first fork, so that a child killed before it finishes any write still
    // leaves a whole save to read.
    platform::write_file_atomically(file, comfort::format_save(save));
    // The fixed seed repeats the same pauses in each run; where in a write the kill lands still
    // depends on the scheduler.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            comfort::SaveData s = save;
            for (int i = 0;; ++i) {
                // Runs through 0 to 32 and starts again, so the content differs from one write to
                // the next.
                s.progress.Stages[1].Basho[1].ArriveNo = i % 33;
                platform::write_file_atomically(file, comfort::format_save(s));
            }
        }
        usleep(std::uniform_int_distribution<useconds_t>(200, 5000)(random));
        kill(child, SIGKILL);
        int status = 0;
        // The file is read only once the child is gone and can write no more. Reaping it also
        // frees its pid, which matters for the sweep below: a temporary file whose process still
        // exists is left alone.
        waitpid(child, &status, 0);
        const auto text = platform::read_small_file(file, 64 * 1024);
        ASSERT_TRUE(text.has_value());
        EXPECT_NO_THROW(comfort::parse_save(*text, save.scenario)) << "round " << round;
    }
    // What the kills left behind goes at the next start, and only that.
    platform::remove_leftover_temporaries(dir, "save", ".txt");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::exists(file));
    fs::remove_all(dir);
}

TEST(AtomicFile, OnlyTheGamesOwnLeftoversAreSwept) {
    const fs::path dir = fresh_dir("atomic-sweep");
    fs::create_directories(dir / "deeper");
    const std::string gone_pid = "2147483646";  // above any pid the system gives
    const std::string live_pid = std::to_string(getpid());
    // A name is swept only if it starts with the prefix, has the suffix right before ".tmp", ends
    // in digits alone and names a process that is gone. The rows marked false each miss one of
    // these or lie in a subfolder. The pid used for a gone process still fits a signed 32-bit
    // pid_t.
    const struct {
        std::string name;
        bool swept;
    } files[] = {
        {"save-0123456789abcdef.txt.tmp" + gone_pid, true},
        {"save-0123456789abcdef.txt.tmp" + live_pid, false},  // another instance's write under way
        {"save-0123456789abcdef.txt", false},
        {"save-0123456789abcdef.txt.other-version", false},
        {"save-0123456789abcdef.txt.tmp", false},
        {"save-0123456789abcdef.txt.tmp12x", false},
        {"notes.txt.tmp" + gone_pid, false},
        {"save-.bmp.tmp" + gone_pid, false},
        {"deeper/save-0123456789abcdef.txt.tmp" + gone_pid, false},
    };
    // Written plainly: a write of the game's own would pass through the
    // name of the live instance's temporary file.
    for (const auto& f : files) std::ofstream(dir / f.name) << "x";
    // A folder whose name fits in every respect must stay, and the count of 1 below leaves it out.
    fs::create_directory(dir / ("save-folder.txt.tmp" + gone_pid));
    EXPECT_EQ(platform::remove_leftover_temporaries(dir, "save-", ".txt"), 1);
    for (const auto& f : files) EXPECT_EQ(fs::exists(dir / f.name), !f.swept) << f.name;
    EXPECT_TRUE(fs::is_directory(dir / ("save-folder.txt.tmp" + gone_pid)));
    // A folder that doesn't exist yet, as before the first save, counts as nothing to sweep and is
    // no error.
    EXPECT_EQ(platform::remove_leftover_temporaries(dir / "absent", "save-", ".txt"), 0);
    fs::remove_all(dir);
}

TEST(AtomicFile, ASpecialFileIsRefusedWithoutWaitingOnIt) {
    const fs::path dir = fresh_dir("atomic-fifo");
    fs::create_directories(dir);
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a reader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((dir / "save.txt").c_str(), 0600), 0);
    try {
        platform::read_small_file(dir / "save.txt", 100);
        FAIL() << "a named pipe was read";
    } catch (const platform::Error& e) {
        const std::string message = e.what();
        EXPECT_EQ(message,
                  (dir / "save.txt").string() + ": is not a file of ours but a named pipe (FIFO), and is not read");
    }
    fs::remove_all(dir);
}
