#pragma once
// Reading a picture file for the BMP reader. Internal to the platform layer.
//
// The reader takes the headers from the first bytes of the file and then the
// pixel rows one after the other, through a small buffer, straight into the
// picture: no copy of the whole file is ever held (a background is more than
// a megabyte).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class PictureFile {
public:
    // How many bytes from the start prefix() holds (all of a smaller file):
    // more than the longest headers and palette.
    static constexpr std::size_t kPrefixBytes = 4096;

    // Opens the file. `found` is the file on disk; messages name `path`, the
    // name the caller gave. Throws platform::Error naming `path` and the
    // fault (missing, a folder, not a regular file, a name that leads out of
    // the data folder, unreadable, too large to be a picture).
    PictureFile(const std::string& found, const std::string& path);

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
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    [[noreturn]] void fail_read() const;

    std::string path_;
    // The file's buffer, given to it at the open; it must outlive the file.
    std::unique_ptr<char[]> buffer_;
    std::unique_ptr<std::FILE, Closer> file_;
    // A picture of a packed story is read from its bytes in memory.
    bool in_memory_ = false;
    std::vector<std::uint8_t> memory_;
    std::size_t at_ = 0;
    std::size_t size_ = 0;
    std::vector<std::uint8_t> prefix_;
};

}  // namespace platform
