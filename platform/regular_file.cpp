// A regular file of the disk, opened so that nothing else is ever read: a
// special file is refused from its description, the open never waits, and
// reads stop at the size the file had when it was opened.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/data_folder.hpp"
#include "platform/error.hpp"

namespace platform {

namespace {

const char* special_kind(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

[[noreturn]] void fail_open(const std::string& shown, int error) {
    if (error == ENOENT || error == ENOTDIR) throw Error(shown + ": the file does not exist");
    if (error == ELOOP) throw Error(shown + ": the name runs into a loop of symbolic links that never ends");
    throw Error(shown + ": the file cannot be opened (" + std::strerror(error) + ")");
}

void refuse_kind(const struct stat& st, const std::string& shown, const char* kind) {
    if (S_ISREG(st.st_mode)) return;
    if (S_ISDIR(st.st_mode)) throw Error(shown + ": this is a folder, not a " + kind);
    throw Error(shown + ": this is not a regular file but " + special_kind(st.st_mode) +
                ", and only regular files are read");
}

}  // namespace

void refuse_unless_regular(const std::string& found, const std::string& shown, const char* kind) {
    struct stat st {};
    if (::stat(found.c_str(), &st) != 0) fail_open(shown, errno);
    refuse_kind(st, shown, kind);
}

RegularFile::RegularFile(const std::string& found, const std::string& shown, const char* kind) : shown_(shown) {
    // A special file is refused from its description, so that a device is
    // never opened at all.
    refuse_unless_regular(found, shown, kind);
    open_checked(found, kind);
}

RegularFile::RegularFile(const std::string& found, const std::string& shown, const char* kind, Checked)
    : shown_(shown) {
    open_checked(found, kind);
}

void RegularFile::open_checked(const std::string& found, const char* kind) {
    // Without blocking: a file swapped for a pipe in between must not hold
    // the game in the open.
    fd_ = ::open(found.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) fail_open(shown_, errno);
    struct stat st {};
    const int error = ::fstat(fd_, &st) != 0 ? errno : 0;
    if (error != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        if (error != 0) fail_open(shown_, error);
        refuse_kind(st, shown_, kind);
    }
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    size_ = static_cast<std::uint64_t>(st.st_size);
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t RegularFile::read(void* into, std::size_t n) {
    n = static_cast<std::size_t>(std::min<std::uint64_t>(n, size_ - done_));
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd_, static_cast<char*>(into) + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) throw Error(shown_ + ": the file cannot be read (" + std::strerror(errno) + ")");
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    done_ += got;
    return got;
}

void RegularFile::seek(std::uint64_t offset) {
    offset = std::min(offset, size_);
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
        throw Error(shown_ + ": the file cannot be read (" + std::strerror(errno) + ")");
    done_ = offset;
}

}  // namespace platform
