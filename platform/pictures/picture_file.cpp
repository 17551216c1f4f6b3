#include "platform/pictures/picture_file.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/data_folder.hpp"
#include "platform/error.hpp"
#include "platform/pictures/bitmap.hpp"

namespace platform {

namespace {

// The largest BMP file worth reading: a 32-bit picture of the largest size
// with the longest headers and a full palette. Anything bigger is not one of
// ours, and reading it would only exhaust memory.
constexpr std::uintmax_t kMaxBmpFileBytes =
    14u + 124u + 1024u + 4u * static_cast<std::uintmax_t>(kMaxBitmapSide) * kMaxBitmapSide;

// Rows are read a few at a time through this: the system is asked for large
// pieces, and the piece in hand stays in the cache while its rows are taken.
constexpr std::size_t kBufferBytes = 64 * 1024;

}  // namespace

PictureFile::PictureFile(const std::string& found, const std::string& path) : path_(path) {
    // A message that starts with an empty name would leave the player
    // guessing what was asked for.
    if (path.empty()) throw Error("(no file name): a picture was to be loaded, but its file name is empty");
    if (!data_folder().empty() && path == data_folder()) {
        throw Error(path_ + ": the picture's name is empty (the scenario names none here), and the data folder "
                            "itself is not a picture");
    }
    // A name that says it leads out is refused before anything is looked up;
    // then what the file is: a pipe or a device would be no picture wherever
    // it lay.
    check_name_in_data_folder(path);
    if (in_packed_story(path)) {
        memory_ = read_packed_file(path, kMaxBmpFileBytes);
        in_memory_ = true;
        size_ = memory_.size();
        prefix_.assign(memory_.begin(), memory_.begin() + static_cast<std::ptrdiff_t>(std::min(size_, kPrefixBytes)));
        at_ = prefix_.size();
        return;
    }
    refuse_unless_regular(found, path_, "picture file");
    check_inside_data_folder(path);
    RegularFile opened(found, path_, "picture file");
    if (opened.size() > kMaxBmpFileBytes) {
        throw Error(path_ + ": the file is too large to be a picture (" + std::to_string(opened.size()) + " bytes)");
    }
    size_ = static_cast<std::size_t>(opened.size());
    const int fd = opened.release();
    file_.reset(::fdopen(fd, "rb"));
    if (!file_) {
        const int error = errno;
        ::close(fd);
        throw Error(path_ + ": the file cannot be opened (" + std::strerror(error) + ")");
    }
    buffer_ = std::make_unique<char[]>(kBufferBytes);
    std::setvbuf(file_.get(), buffer_.get(), _IOFBF, kBufferBytes);
    prefix_.resize(std::min(size_, kPrefixBytes));
    read(prefix_.data(), prefix_.size());
}

void PictureFile::fail_read() const {
    // A file that ends before the size it had when opened: it was cut short
    // while being read.
    const int e = !in_memory_ && std::ferror(file_.get()) ? errno : EIO;
    throw Error(path_ + ": the file cannot be read (" + std::strerror(e) + ")");
}

void PictureFile::seek(std::size_t offset) {
    if (in_memory_) {
        if (offset > size_) fail_read();
        at_ = offset;
        return;
    }
    if (offset > size_ || std::fseek(file_.get(), static_cast<long>(offset), SEEK_SET) != 0) fail_read();
}

void PictureFile::read(void* into, std::size_t n) {
    if (in_memory_) {
        if (n > size_ - at_) fail_read();
        if (n > 0) std::memcpy(into, memory_.data() + at_, n);
        at_ += n;
        return;
    }
    if (n > 0 && std::fread(into, 1, n, file_.get()) != n) fail_read();
}

void PictureFile::skip(std::size_t n) {
    // The padding between rows is read past: a seek would drop the buffer
    // and make the system read it again for every row.
    if (in_memory_) {
        if (n > size_ - at_) fail_read();
        at_ += n;
        return;
    }
    if (n <= 64) {
        std::uint8_t scrap[64];
        read(scrap, n);
        return;
    }
    if (std::fseek(file_.get(), static_cast<long>(n), SEEK_CUR) != 0) fail_read();
}

std::vector<std::uint8_t> PictureFile::whole() {
    std::vector<std::uint8_t> bytes(size_);
    seek(0);
    read(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace platform
