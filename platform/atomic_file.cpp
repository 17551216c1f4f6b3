// Writing the player's small files so that no crash leaves a broken one,
// reading them back, and sweeping what killed writes left behind.
#include "platform/atomic_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/error.hpp"

namespace platform {
namespace {

std::string cause() { return std::strerror(errno); }

const char* file_kind(std::filesystem::file_type type) {
    switch (type) {
    case std::filesystem::file_type::directory:
        return "a folder";
    case std::filesystem::file_type::fifo:
        return "a named pipe (FIFO)";
    case std::filesystem::file_type::character:
        return "a character device";
    case std::filesystem::file_type::block:
        return "a block device";
    case std::filesystem::file_type::socket:
        return "a socket";
    default:
        return "a special file";
    }
}

// Closes the descriptor whatever happens; removes the temporary file unless
// it was renamed into place.
struct TempFile {
    std::string path;
    int fd = -1;
    bool placed = false;
    ~TempFile() {
        if (fd >= 0) ::close(fd);
        if (!placed) ::unlink(path.c_str());
    }
};

}  // namespace

void write_file_atomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw Error(folder.string() + ": the folder cannot be made: " + ec.message());

    TempFile temp{path.string() + ".tmp" + std::to_string(::getpid())};
    temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (temp.fd < 0) throw Error(temp.path + ": cannot be written: " + cause());
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(temp.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw Error(temp.path + ": cannot be written: " + cause());
        done += static_cast<std::size_t>(n);
    }
    // The contents reach the disk before the name does, so the new name never
    // points at a file that is not all there.
    if (::fsync(temp.fd) != 0) throw Error(temp.path + ": cannot be flushed to the disk: " + cause());
    if (::close(temp.fd) != 0) {
        temp.fd = -1;
        throw Error(temp.path + ": cannot be written: " + cause());
    }
    temp.fd = -1;
    if (::rename(temp.path.c_str(), path.c_str()) != 0) throw Error(path.string() + ": cannot be replaced: " + cause());
    temp.placed = true;
    // The rename itself lasts only once the folder is on the disk.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

int remove_leftover_temporaries(const std::filesystem::path& folder, std::string_view prefix, std::string_view suffix) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::size_t tmp = name.rfind(".tmp");
        if (tmp == std::string::npos || tmp + 4 == name.size() || tmp + 4 + 10 < name.size()) continue;
        const std::string_view base = std::string_view(name).substr(0, tmp);
        const std::string_view digits = std::string_view(name).substr(tmp + 4);
        if (!base.starts_with(prefix) || !base.ends_with(suffix) || base.size() < prefix.size() + suffix.size())
            continue;
        if (digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec) || it->is_symlink(type_ec)) continue;
        // Another instance's write under way: its file is its own.
        const long pid = std::stol(std::string(digits));
        if (pid > 0 && pid <= 0x7FFFFFFF && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
        std::error_code remove_ec;
        if (fs::remove(it->path(), remove_ec)) ++removed;
    }
    return removed;
}

std::optional<std::string> read_small_file(const std::filesystem::path& path, std::size_t max_bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (ec) throw Error(path.string() + ": cannot be read: " + ec.message());
    // Opening a named pipe would wait for a writer; a device never ends.
    if (status.type() != fs::file_type::regular)
        throw Error(path.string() + ": is not a file of ours but " + file_kind(status.type()) + ", and is not read");
    const auto size = fs::file_size(path, ec);
    if (ec) throw Error(path.string() + ": cannot be read: " + ec.message());
    if (size > max_bytes) throw Error(path.string() + ": is " + std::to_string(size) + " bytes, too large to be ours");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace platform
