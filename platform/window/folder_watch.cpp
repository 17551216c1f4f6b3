/*
 * Collects folder events through inotify on Linux and reduces them to one yes or no for each poll.
 * The constructor sets up a descriptor, changed() drains it, and the destructor closes it. A
 * negative fd_ means nothing is watched, and changed() then answers false.
 */
#include "platform/window/folder_watch.hpp"

#if defined(__linux__)
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#endif

namespace platform {

#if defined(__linux__)

FolderWatch::FolderWatch(const std::string& folder, std::function<bool(const std::string&)> wanted)
    : wanted_(std::move(wanted)) {
    // Non-blocking, so that the read loop in changed() ends once the queue is empty instead of
    // stalling the caller.
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return;
    // Editors save by writing the file, or by writing another and moving it
    // over the old one.
    if (inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE) < 0) {
        close(fd_);
        // Makes watching() false and keeps the destructor from closing the descriptor a second
        // time.
        fd_ = -1;
    }
}

FolderWatch::~FolderWatch() {
    if (fd_ >= 0) close(fd_);
}

bool FolderWatch::changed() {
    if (fd_ < 0) return false;
    bool any = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof(inotify_event);
            const std::size_t room = static_cast<std::size_t>(n - at) - sizeof(inotify_event);
            // The name is padded with zero bytes up to event.len, so strnlen finds its real end;
            // the step to the next event must use the full event.len.
            if (event.len > 0 && event.len <= room && wanted_(std::string(name, strnlen(name, event.len)))) any = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
        }
    }
    return any;
}

#else

FolderWatch::FolderWatch(const std::string&, std::function<bool(const std::string&)> wanted)
    : wanted_(std::move(wanted)) {}
FolderWatch::~FolderWatch() = default;
bool FolderWatch::changed() { return false; }

#endif

}  // namespace platform
