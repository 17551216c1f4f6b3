#include "platform/data_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/atomic_file.hpp"
#include "platform/error.hpp"
#include "platform/file_lookup.hpp"
#include "platform/story_archive.hpp"

namespace platform {

namespace {

namespace fs = std::filesystem;

std::string& folder_store() {
    static std::string folder;
    return folder;
}

// The packed story the data folder names, kept open while it stays the data
// folder: the game and its tools set the same folder more than once.
struct Packed {
    std::string path;
    std::string stamp;  // the file's size, time and inode when it was read
    std::unique_ptr<StoryArchive> archive;
    std::string error;  // why it could not be opened
};

Packed& packed_store() {
    static Packed packed;
    return packed;
}

std::string with_folder(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder + name;
    return folder + "/" + name;
}

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether `inner` is `outer` or lies below it, part by part.
bool lies_within(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        // A trailing separator makes an empty last part; it asks for nothing.
        if (o->empty()) continue;
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

const char* special_kind(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

}  // namespace

void set_data_folder(const std::string& folder) {
    std::string& f = folder_store();
    f = folder;
    if (!f.empty() && f.back() != '/' && f.back() != '\\') f += '/';
    Packed& packed = packed_store();
    if (!is_story_archive_path(f)) {
        packed = Packed();
        return;
    }
    const std::string path = f.substr(0, f.size() - 1);
    // The same file unchanged is not read again; one written anew is.
    struct stat st {};
    ::stat(path.c_str(), &st);
    const std::string stamp = std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
                              std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ino);
    if (packed.path == path && packed.stamp == stamp) return;
    packed = Packed();
    packed.path = path;
    packed.stamp = stamp;
    try {
        packed.archive = std::make_unique<StoryArchive>(path);
    } catch (const Error& e) {
        packed.error = e.what();
    }
}

bool in_packed_story(const std::string& path) {
    const std::string& folder = data_folder();
    return !packed_store().path.empty() && path.size() > folder.size() && path.starts_with(folder);
}

bool packed_file_exists(const std::string& path) {
    const Packed& packed = packed_store();
    return in_packed_story(path) && packed.archive && packed.archive->contains(path.substr(data_folder().size()));
}

std::vector<std::uint8_t> read_packed_file(const std::string& path, std::uint64_t most_bytes) {
    check_name_in_data_folder(path);
    const Packed& packed = packed_store();
    if (!packed.archive) throw Error(packed.error);
    return packed.archive->read(path.substr(data_folder().size()), most_bytes);
}

std::optional<std::string> read_whole_data_file(const std::string& path, std::size_t most_bytes) {
    if (!in_packed_story(path)) return read_small_file(path, most_bytes);
    if (!packed_file_exists(path)) return std::nullopt;
    const std::vector<std::uint8_t> bytes = read_packed_file(path, most_bytes);
    return std::string(bytes.begin(), bytes.end());
}

const std::string& data_folder() { return folder_store(); }

std::string why_name_leaves(const std::string& name) {
    std::string unixy = name;
    std::replace(unixy.begin(), unixy.end(), '\\', '/');
    if (!unixy.empty() && unixy.front() == '/')
        return "the name is absolute, and files are read only from inside the data folder";
    if (unixy.size() >= 2 && is_ascii_letter(unixy[0]) && unixy[1] == ':')
        return "the name starts with a drive letter, and files are read only from inside the data folder";
    std::size_t start = 0;
    while (start <= unixy.size()) {
        const std::size_t end = std::min(unixy.find('/', start), unixy.size());
        if (unixy.compare(start, end - start, "..") == 0 && end - start == 2)
            return "the name has a \"..\" part, and files are read only from inside the data folder";
        start = end + 1;
    }
    return {};
}

std::string why_outside(const std::string& folder, const std::string& name) {
    if (std::string why = why_name_leaves(name); !why.empty()) return why;
    // Links are followed as the system would follow them; a link to a file
    // elsewhere is refused like a name that says so.
    std::error_code ec;
    const fs::path root = fs::canonical(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    if (ec) return {};
    const fs::path target = fs::weakly_canonical(resolve_path(with_folder(folder, name)), ec);
    if (ec || lies_within(target, root)) return {};
    return "it is a symbolic link to " + target.string() +
           ", outside the data folder, and files are read only from "
           "inside it";
}

void check_name_in_data_folder(const std::string& path) {
    const std::string& folder = data_folder();
    if (folder.empty() || !path.starts_with(folder)) return;
    const std::string why = why_name_leaves(path.substr(folder.size()));
    if (!why.empty()) throw Error(path + ": not read: " + why);
}

void check_inside_data_folder(const std::string& path) {
    const std::string& folder = data_folder();
    if (folder.empty() || !path.starts_with(folder)) return;
    const std::string why = why_outside(folder, path.substr(folder.size()));
    if (!why.empty()) throw Error(path + ": not read: " + why);
}

namespace {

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

int RegularFile::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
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

}  // namespace platform
