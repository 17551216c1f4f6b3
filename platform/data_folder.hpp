#pragma once
// The data folder is outside input: a downloaded story may hold named pipes,
// devices, links that lead elsewhere, and names that climb out of the folder.
// Every file of it is opened here: only regular files inside the folder are
// read, the open never waits, and the size is known before the first read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The folder that the game's files must stay inside (with or without a
// trailing separator); empty: none, and no name is refused for where it
// leads. The game sets it once its data folder is known. A story packed as
// one zip file (platform/story_archive.hpp) is given the same way, by the
// file's path: its files are then read from it, never from the disk.
void set_data_folder(const std::string& folder);
const std::string& data_folder();

// Whether `path` is the data folder followed by a name and the data folder
// is a packed story.
bool in_packed_story(const std::string& path);
// Whether the packed story has an entry answering to the name in `path`
// (false when it is not in one, or the story could not be opened).
bool packed_file_exists(const std::string& path);
// The bytes of that entry. Throws Error "<path>: <why>" as a folder's file
// would (a name that leads out, missing, larger than `most_bytes`), and for
// what only a zip can do wrong; or the packed story's own error when it could
// not be opened.
std::vector<std::uint8_t> read_packed_file(const std::string& path, std::uint64_t most_bytes);

// The whole of a small file of the data folder, from the packed story or the
// disk; nothing when there is no such file. Throws Error when it cannot be
// read or holds more than `most_bytes`.
std::optional<std::string> read_whole_data_file(const std::string& path, std::size_t most_bytes);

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
