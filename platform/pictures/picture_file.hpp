#pragma once
// Reading a picture file for the BMP reader. Internal to the platform layer.
//
// The reader takes the headers from the first bytes of the file and then the
// pixel rows one after the other, through a small buffer, straight into the
// picture: no copy of the whole file is ever held (a background is more than
// a megabyte).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DataFile;
class DataFolder;

class PictureFile {
public:
    // How many bytes from the start prefix() holds (all of a smaller file):
    // more than the longest headers and palette.
    static constexpr std::size_t kPrefixBytes = 4096;

    // Opens the file at `path` through `folder` (DataFolder::open_path):
    // messages name `path`. Throws platform::Error naming `path` and the
    // fault (missing, a folder, not a regular file, a name that leads out of
    // the data folder, unreadable, too large to be a picture).
    PictureFile(const DataFolder& folder, const std::string& path);
    ~PictureFile();

    // The file's name as messages give it.
    const std::string& name() const { return path_; }

    std::size_t size() const { return size_; }
    const std::vector<std::uint8_t>& prefix() const { return prefix_; }

    // The next n bytes from `offset` on, or from where the last read ended.
    // Throws platform::Error ("cannot be read") when the file gives fewer.
    void seek(std::size_t offset);
    void read(void* into, std::size_t n);
    void skip(std::size_t n);
    // The whole file, for the kinds of picture read from memory.
    std::vector<std::uint8_t> whole();

private:
    [[noreturn]] void fail_read() const;
    // Fills the buffer from the file's read position on.
    void fill();

    std::string path_;
    std::unique_ptr<DataFile> file_;
    std::size_t size_ = 0;
    // Rows are read a few at a time through this: the file is asked for
    // large pieces, and the piece in hand stays in the cache while its rows
    // are taken. [buffered_from, buffered_from + buffer_.size()) of the file.
    std::vector<std::uint8_t> buffer_;
    std::size_t buffered_from_ = 0;
    std::size_t at_ = 0;  // where the next read starts
    std::vector<std::uint8_t> prefix_;
};

}  // namespace platform
