/*
 * Starts child programs with fork and exec and turns how they end into one number, the exit status
 * or -1. One route runs a program to its end, draining its two output pipes until both close or a
 * deadline kills it. The other leaves it running beside the caller, who polls for its end. There
 * the process id, the reaped flag and the stored status belong together: once the child has been
 * waited for, the id is not used again.
 */
#include "tests/e2e/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// The child's side of a fork: the environment, the descriptors, exec.
[[noreturn]] void exec_child(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    // putenv keeps the pointer instead of copying, so the strings must stay alive until exec; an
    // entry such as "DISPLAY=" leaves the variable set but empty.
    for (const std::string& entry : env) putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(errno));
    // _exit skips the exit handlers and the unflushed stdio buffers inherited from the parent,
    // which would otherwise run or be printed twice.
    _exit(127);
}

int exit_status(int wait_status) { return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1; }

}  // namespace

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs(path);
    std::size_t start = 0;
    // With "/usr/bin:/bin" the first colon is at 8, so the second pass starts at 9, finds no colon
    // and ends the loop; empty entries are skipped.
    while (start <= dirs.size()) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

RunResult run(const std::vector<std::string>& argv, const std::vector<std::string>& env, int timeout_ms) {
    int out_pipe[2];
    int err_pipe[2];
    if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(out_pipe[1], 1);
        dup2(err_pipe[1], 2);
        exec_child(argv, env);
    }
    // While the parent held a write end, the pipes would never report end of file and the loop
    // below would run into the deadline.
    close(out_pipe[1]);
    close(err_pipe[1]);
    RunResult result;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open_fds = 2;
    bool killed = false;
    while (open_fds > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 && !killed) {
            kill(pid, SIGKILL);
            killed = true;
        }
        // After the kill, output still in the pipes is drained, but one silent second ends the
        // loop, as a descendant may hold a pipe open.
        if (poll(fds, 2, killed ? 1000 : static_cast<int>(left)) <= 0) {
            if (killed) break;
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                // poll ignores negative descriptors, so the other pipe can go on alone.
                fds[i].fd = -1;
                --open_fds;
            }
        }
    }
    for (const pollfd& f : fds)
        if (f.fd >= 0) close(f.fd);
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = killed ? -1 : exit_status(status);
    return result;
}

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& env, int extra_fd) {
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // Its own process group, so that a terminal's Ctrl-C on the test
        // does not reach it before the test has cleaned up.
        setpgid(0, 0);
        if (extra_fd >= 0) {
            dup2(extra_fd, 3);
            // dup2 of 3 onto itself changes nothing, so a close-on-exec flag has to be cleared by
            // hand.
            if (extra_fd == 3) fcntl(3, F_SETFD, 0);
        }
        exec_child(argv, env);
    }
}

Process::~Process() {
    if (!running()) return;
    // Asked first, so that an X server removes its socket and lock file.
    kill(pid_, SIGTERM);
    int status = 0;
    if (!wait_exit(3000, status)) kill_now();
}

bool Process::running() {
    if (reaped_ || pid_ <= 0) return false;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) return true;
    // A wait that fails also counts as ended, with status -1.
    reaped_ = true;
    status_ = r == pid_ ? exit_status(status) : -1;
    return false;
}

bool Process::wait_exit(int timeout_ms, int& status) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    // The child is looked at before the clock, so even a timeout of 0 notices one that has ended;
    // on a timeout, status is left untouched.
    while (running()) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    status = status_;
    return true;
}

void Process::kill_now() {
    if (!running()) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    status_ = -1;
}

}  // namespace e2e
