#pragma once
// Child processes for the end-to-end tests: the X server, the game, the
// replay tool and xdotool.
#include <sys/types.h>

#include <string>
#include <vector>

namespace e2e {

// Whether a program of that name is on PATH.
bool on_path(const std::string& program);

struct RunResult {
    int status = -1;  // exit status; -1 when it did not exit by itself
    std::string out;
    std::string err;
};

// Runs a program to its end (killed after timeout_ms) with extra environment
// entries ("NAME=value"), and collects what it printed.
RunResult run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}, int timeout_ms = 60000);

// A program running beside the test; killed when the object goes, if it
// still runs.
class Process {
public:
    // extra_fd, when not -1, is handed to the child as file descriptor 3.
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}, int extra_fd = -1);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // Waits at most timeout_ms for the program to end; true with its exit
    // status (-1 when killed by a signal) when it did.
    bool wait_exit(int timeout_ms, int& status);
    void kill_now();

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = -1;
};

}  // namespace e2e
