#pragma once
// The data folder is outside input: a downloaded story may hold named pipes,
// devices, links that lead elsewhere, and names that climb out of the folder.
// A DataFolder value owns every rule of reading from it: a name is looked up
// as the data files' own system would look it up (any case, backslashes as
// separators), must stay inside, and must name a regular file; the open never
// waits, and the size is known before the first read. Every file the game,
// the checker and the replay tool read from a story comes through one.
//
// The files come from a source: the folder on disk here; a packed story is
// another source behind the same DataFolder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A file of a data folder, open for reading.
class DataFile {
public:
    virtual ~DataFile() = default;
    // The size it had when it was opened; reads never go past it.
    virtual std::uint64_t size() const = 0;
    // Up to n bytes from where the last read ended; 0 at the end. Throws
    // Error naming the file on a failed read.
    virtual std::size_t read(void* into, std::size_t n) = 0;
    // The next read starts at `offset` (at most size()).
    virtual void seek(std::uint64_t offset) = 0;
};

// Where a data folder's files come from.
class DataSource {
public:
    virtual ~DataSource() = default;

    struct Look {
        bool there = false;    // something answers to the name (a broken link too)
        bool exists = false;   // and leads to a file or folder, links followed
        bool regular = false;  // a regular file, links followed
        std::uint64_t size = 0;
        std::string spelt;  // the name as the source spells it (its last part)
    };
    virtual Look look(const std::string& name) const = 0;
    // Why reading `name` would read from outside the source; empty when it
    // stays inside.
    virtual std::string why_outside(const std::string& name) const = 0;
    // The file under `name`, every rule applied; messages start with
    // `shown`, `kind` says what was wanted ("picture file"). Nothing there:
    // null when `missing_is_none`, else Error.
    virtual std::unique_ptr<DataFile> open(const std::string& name, const std::string& shown, const char* kind,
                                           bool missing_is_none) const = 0;
    // The names of the regular files directly inside the folder `folder`
    // ("lang/"), sorted; none when there is no such folder.
    virtual std::vector<std::string> files_in(const std::string& /*folder*/) const { return {}; }
};

class DataFolder {
public:
    // No folder: names are paths on disk, none is refused for where it leads
    // (files the player names, the tools' own files).
    DataFolder();
    // The folder on disk at `root`; a separator is added when it has none.
    // A `root` that names a packed story (a ".zip" file) reads its files
    // from it instead (platform/story_archive.hpp).
    explicit DataFolder(std::string root);
    // Another source, named `root` in messages.
    DataFolder(std::string root, std::shared_ptr<const DataSource> source);

    // The folder as messages name it, ending in a separator ("" for none).
    const std::string& root() const { return root_; }
    // How messages name a file of the folder: the root, then the name.
    std::string path(std::string_view name) const { return root_ + std::string(name); }

    DataSource::Look look(const std::string& name) const { return source_->look(name); }
    std::string why_outside(const std::string& name) const { return source_->why_outside(name); }
    // Throws Error "<path(name)>: <what is wrong>".
    std::unique_ptr<DataFile> open(const std::string& name, const char* kind) const;
    // As open, with messages naming `shown`; null when nothing has the name.
    std::unique_ptr<DataFile> open_if_there(const std::string& name, const std::string& shown, const char* kind) const;
    // A path that the game built as root() + name is opened as that name;
    // any other path as a file of no folder.
    std::unique_ptr<DataFile> open_path(const std::string& path, const char* kind) const;
    // What answers to a path built as open_path's.
    DataSource::Look look_path(const std::string& path) const;
    // The whole file, or nothing when no file has the name. Throws Error
    // when it cannot be read or holds more than `max_bytes`.
    std::optional<std::string> read_whole(const std::string& name, std::size_t max_bytes, const char* kind) const;
    // The regular files directly inside a folder of the story (its name
    // ends in '/'), by their names alone, sorted.
    std::vector<std::string> files_in(const std::string& folder) const { return source_->files_in(folder); }

private:
    std::string root_;
    std::shared_ptr<const DataSource> source_;
};

// Why `name`, given inside `folder`, would be read from outside it; empty
// when it stays inside. Refused: an absolute name, a drive letter, a ".."
// part (a backslash counts as a separator), and a name whose file, once
// links are followed, lies outside the folder.
std::string why_outside(const std::string& folder, const std::string& name);

// The part of why_outside that the name alone tells, without asking the
// file system.
std::string why_name_leaves(const std::string& name);

// Throws Error "<shown>: <what is wrong>" unless `found` is a regular file
// (links followed): missing, a folder (`kind` says what was wanted,
// "picture file"), a named pipe, a device, a socket, a loop of links. Looks
// at the file's description only; nothing is opened.
void refuse_unless_regular(const std::string& found, const std::string& shown, const char* kind);

// A regular file on disk open for reading. Everything else is refused before
// its first byte is read: a folder, a named pipe, a device, a socket, a loop
// of links.
class RegularFile : public DataFile {
public:
    // Opens `found` (the file on disk); messages start with `shown` and say
    // what is wrong; `kind` says what was wanted ("picture file").
    RegularFile(const std::string& found, const std::string& shown, const char* kind);
    ~RegularFile() override;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    std::uint64_t size() const override { return size_; }
    std::size_t read(void* into, std::size_t n) override;
    void seek(std::uint64_t offset) override;

private:
    friend class FolderSource;
    // `found` is known to be a regular file already.
    struct Checked {};
    RegularFile(const std::string& found, const std::string& shown, const char* kind, Checked);
    void open_checked(const std::string& found, const char* kind);

    std::string shown_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::uint64_t done_ = 0;
};

}  // namespace platform
