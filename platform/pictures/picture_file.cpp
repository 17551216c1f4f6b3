#include "platform/pictures/picture_file.hpp"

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

constexpr std::size_t kBufferBytes = 64 * 1024;

}  // namespace

PictureFile::PictureFile(const DataFolder& folder, const std::string& path) : path_(path) {
    // A message that starts with an empty name would leave the player
    // guessing what was asked for.
    if (path.empty()) throw Error("(no file name): a picture was to be loaded, but its file name is empty");
    if (!folder.root().empty() && path == folder.root()) {
        throw Error(path_ + ": the picture's name is empty (the scenario names none here), and the data folder "
                            "itself is not a picture");
    }
    file_ = folder.open_path(path, "picture file");
    if (file_->size() > kMaxBmpFileBytes) {
        throw Error(path_ + ": the file is too large to be a picture (" + std::to_string(file_->size()) + " bytes)");
    }
    size_ = static_cast<std::size_t>(file_->size());
    prefix_.resize(std::min(size_, kPrefixBytes));
    read(prefix_.data(), prefix_.size());
}

PictureFile::~PictureFile() = default;

void PictureFile::fail_read() const {
    // A file that ends before the size it had when opened: it was cut short
    // while being read.
    throw Error(path_ + ": the file cannot be read (" + std::strerror(EIO) + ")");
}

void PictureFile::fill() {
    buffer_.resize(kBufferBytes);
    file_->seek(at_);
    std::size_t got = 0;
    while (got < buffer_.size()) {
        const std::size_t n = file_->read(buffer_.data() + got, buffer_.size() - got);
        if (n == 0) break;
        got += n;
    }
    buffer_.resize(got);
    buffered_from_ = at_;
}

void PictureFile::seek(std::size_t offset) {
    if (offset > size_) fail_read();
    at_ = offset;
}

void PictureFile::read(void* into, std::size_t n) {
    auto* out = static_cast<std::uint8_t*>(into);
    while (n > 0) {
        if (at_ < buffered_from_ || at_ >= buffered_from_ + buffer_.size()) {
            fill();
            if (buffer_.empty()) fail_read();
        }
        const std::size_t offset = at_ - buffered_from_;
        const std::size_t take = std::min(n, buffer_.size() - offset);
        std::memcpy(out, buffer_.data() + offset, take);
        out += take;
        at_ += take;
        n -= take;
    }
}

void PictureFile::skip(std::size_t n) {
    // The padding between rows is read past within the piece in hand.
    at_ += n;
}

std::vector<std::uint8_t> PictureFile::whole() {
    std::vector<std::uint8_t> bytes(size_);
    seek(0);
    read(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace platform
