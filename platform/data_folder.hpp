#pragma once
// The data folder is outside input: a downloaded story may hold named pipes,
// devices, links that lead elsewhere, and names that climb out of the folder.
// Every file of it is opened here: only regular files inside the folder are
// read, the open never waits, and the size is known before the first read.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The folder that the game's files must stay inside (with or without a
// trailing separator); empty: none, and no name is refused for where it
// leads. The game sets it once its data folder is known.
void set_data_folder(const std::string& folder);
const std::string& data_folder();

// Why `name`, given inside `folder`, would be read from outside it; empty
// when it stays inside. Refused: an absolute name, a drive letter, a ".."
// part (a backslash counts as a separator), and a name whose file, once
// links are followed, lies outside the folder.
std::string why_outside(const std::string& folder, const std::string& name);

// The part of why_outside that the name alone tells, without asking the
// file system.
std::string why_name_leaves(const std::string& name);

// Throws Error "<path>: not read: <why>" when `path` is the data
// folder followed by a name that why_outside refuses. Other paths are not
// checked. The first looks at the name alone; the second follows links too.
void check_name_in_data_folder(const std::string& path);
void check_inside_data_folder(const std::string& path);

// Throws Error "<shown>: <what is wrong>" unless `found` is a regular file
// (links followed): missing, a folder (`kind` says what was wanted,
// "picture file"), a named pipe, a device, a socket, a loop of links. Looks
// at the file's description only; nothing is opened.
void refuse_unless_regular(const std::string& found, const std::string& shown, const char* kind);

// A regular file open for reading. Everything else is refused before its
// first byte is read: a folder, a named pipe, a device, a socket, a loop of
// links.
class RegularFile {
public:
    // Opens `found` (the file on disk); messages start with `shown` and say
    // what is wrong; `kind` says what was wanted ("picture file").
    RegularFile(const std::string& found, const std::string& shown, const char* kind);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    std::uint64_t size() const { return size_; }
    // Hands the descriptor over to the caller, who closes it.
    int release();
    // Up to n bytes from where the last read ended, never beyond the size the
    // file had when it was opened; 0 at its end. Throws Error on a failed read.
    std::size_t read(void* into, std::size_t n);

private:
    std::string shown_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::uint64_t done_ = 0;
};

}  // namespace platform
