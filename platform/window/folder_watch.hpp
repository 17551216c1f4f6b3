#pragma once
// Tells when files of a folder have been saved, without blocking: the game
// asks at each tick of a timer. On Linux through inotify; elsewhere it never
// reports a change (F5 still reloads by hand).
#include <functional>
#include <string>

namespace platform {

class FolderWatch {
public:
    // Watches `folder` for files that `wanted` accepts (given the file's
    // name) being written and closed, or moved or created there.
    FolderWatch(const std::string& folder, std::function<bool(const std::string&)> wanted);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool watching() const { return fd_ >= 0; }
    // Whether a wanted file changed since the last call. Reads every event
    // waiting, so a burst of writes from one save counts once.
    bool changed();

private:
    int fd_ = -1;
    std::function<bool(const std::string&)> wanted_;
};

}  // namespace platform
