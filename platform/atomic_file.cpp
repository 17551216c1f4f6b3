#include "platform/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/error.hpp"

namespace platform {
namespace {

std::string cause() { return std::strerror(errno); }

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

std::optional<std::string> read_small_file(const std::filesystem::path& path, std::size_t max_bytes) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw Error(path.string() + ": cannot be read: " + ec.message());
    if (size > max_bytes) throw Error(path.string() + ": is " + std::to_string(size) + " bytes, too large to be ours");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace platform
