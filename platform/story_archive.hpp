#pragma once
// A story packed as one zip file. It is outside input as much as a data
// folder is, and is read by the folder's rules: names match ignoring ASCII
// case, a backslash is a separator, a name that climbs out (absolute, a drive
// letter, "..") or an entry that is a link is never read. On top of those,
// what only a zip can do is refused: entries that unpack far beyond their
// size (a zip bomb), two entries of one name, a file cut short, a file that is
// no zip. The whole file is read into memory once: a story is a few
// megabytes, and a file changed under the game changes nothing.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class StoryArchive {
public:
    // The most bytes a story's zip file may have.
    static constexpr std::uint64_t kMaxArchiveBytes = std::uint64_t{512} << 20;
    // The most bytes all its entries may unpack to together, and the most
    // entries: far beyond a story (ten places, a few dozen pictures).
    static constexpr std::uint64_t kMaxUnpackedBytes = std::uint64_t{2} << 30;
    static constexpr std::size_t kMaxEntries = 10000;
    // Deflate never unpacks to more than about 1032 times its packed size;
    // an entry that says it does lies about its size.
    static constexpr std::uint64_t kMaxRatio = 1100;

    // Reads the zip file at `path`; messages start with `path`. Throws
    // platform::Error when it is no regular file, too large, no zip, cut
    // short, or holds more than the limits above.
    explicit StoryArchive(const std::string& path);
    // The same from bytes in memory; messages start with `shown`.
    StoryArchive(std::vector<std::uint8_t> bytes, const std::string& shown);
    ~StoryArchive();
    StoryArchive(const StoryArchive&) = delete;
    StoryArchive& operator=(const StoryArchive&) = delete;

    const std::string& shown() const { return shown_; }

    // Whether an entry answers to `name` (even one that would be refused):
    // the same question as whether a file of a folder exists.
    bool contains(const std::string& name) const;

    // The bytes of the entry named `name` (looked up as the folder looks
    // up names). Throws platform::Error "<shown>/<name>: <why>": no such
    // entry, a name that leaves the story, a link, a folder, two entries
    // answering to it, an entry that unpacks to more than `most_bytes` or
    // not to the size it declares, a damaged entry.
    std::vector<std::uint8_t> read(const std::string& name, std::uint64_t most_bytes) const;

    // Every entry's name as stored (backslashes turned into slashes), files
    // only, sorted.
    std::vector<std::string> names() const;

private:
    struct Entry;
    struct Zip;
    void index();
    const Entry& find(const std::string& name) const;

    std::string shown_;
    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<Zip> zip_;
    std::vector<Entry> entries_;
    // Normalised name (lower-cased ASCII) to the entries answering to it.
    std::multimap<std::string, std::size_t> by_folded_name_;
};

// Whether `path` names a packed story (a regular file whose name ends in
// ".zip", any case) rather than a data folder.
bool is_story_archive_path(const std::string& path);

}  // namespace platform
