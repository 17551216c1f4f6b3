#pragma once
// A test that could block for ever (a named pipe opened for reading, a child
// program that never ends) fails instead: past its time the whole test
// program ends with a message naming what hung.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class TimeOutGuard {
public:
    TimeOutGuard(std::string what, std::chrono::seconds limit)
        : what_(std::move(what)), watcher_([this, limit] {
              std::unique_lock lock(mutex_);
              if (done_cv_.wait_for(lock, limit, [this] { return done_; })) return;
              std::fprintf(stderr, "TIME-OUT: %s did not finish within %lld s\n", what_.c_str(),
                           static_cast<long long>(limit.count()));
              std::fflush(stderr);
              std::_Exit(1);
          }) {}
    ~TimeOutGuard() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_cv_.notify_all();
        watcher_.join();
    }
    TimeOutGuard(const TimeOutGuard&) = delete;
    TimeOutGuard& operator=(const TimeOutGuard&) = delete;

private:
    std::string what_;
    std::mutex mutex_;
    std::condition_variable done_cv_;
    bool done_ = false;
    std::thread watcher_;
};

}  // namespace testing_support
