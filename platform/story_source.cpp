// A packed story as the source of a data folder: its entries are read by the
// folder's rules (platform/data_folder.hpp), each unpacked whole into memory
// when it is opened, never past a size no data file of a story reaches. Also
// how a path is told to name a packed story rather than a folder.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "platform/data_folder.hpp"
#include "platform/error.hpp"
#include "platform/story_archive.hpp"
#include "platform/text_bytes.hpp"

namespace platform {

namespace {

// More than the largest picture the game draws (16 M pixels of four bytes)
// and far more than a scenario; an entry that unpacks to more is refused
// before it is unpacked.
constexpr std::uint64_t kMaxEntryBytes = std::uint64_t{96} << 20;

class MemoryFile final : public DataFile {
public:
    explicit MemoryFile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::uint64_t size() const override { return bytes_.size(); }
    std::size_t read(void* into, std::size_t n) override {
        const std::size_t take = std::min(n, bytes_.size() - at_);
        if (take > 0) std::memcpy(into, bytes_.data() + at_, take);
        at_ += take;
        return take;
    }
    void seek(std::uint64_t offset) override {
        at_ = static_cast<std::size_t>(std::min<std::uint64_t>(offset, bytes_.size()));
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

class ArchiveSource final : public DataSource {
public:
    explicit ArchiveSource(const std::string& path) {
        try {
            archive_ = std::make_unique<StoryArchive>(path);
        } catch (const Error& e) {
            error_ = e.what();
        }
    }

    Look look(const std::string& name) const override {
        // A file that is no story is told as it is, not as a missing file.
        if (!archive_) throw Error(error_);
        Look l;
        const StoryArchive::EntryLook e = archive_->look(name);
        l.there = l.exists = e.there;
        l.regular = e.there && !e.folder;
        l.size = e.size;
        l.spelt = e.spelt;
        return l;
    }

    // A packed story holds no links (an entry that is one is never read), so
    // the name alone tells.
    std::string why_outside(const std::string& name) const override { return why_name_leaves(name); }

    std::unique_ptr<DataFile> open(const std::string& name, const std::string& shown, const char*,
                                   bool missing_is_none) const override {
        if (!archive_) throw Error(error_);
        if (std::string why = why_name_leaves(name); !why.empty()) throw Error(shown + ": not read: " + why);
        if (missing_is_none && !archive_->contains(name)) return nullptr;
        return std::make_unique<MemoryFile>(archive_->read(name, kMaxEntryBytes));
    }

    std::vector<std::string> files_in(const std::string& folder) const override {
        std::vector<std::string> out;
        if (!archive_) return out;
        for (const std::string& name : archive_->names()) {
            if (name.size() <= folder.size() ||
                !equal_ignoring_ascii_case(std::string_view(name).substr(0, folder.size()), folder))
                continue;
            const std::string rest = name.substr(folder.size());
            if (rest.find('/') == std::string::npos) out.push_back(rest);
        }
        return out;
    }

private:
    std::unique_ptr<StoryArchive> archive_;
    std::string error_;  // why the file is no packed story the game can read
};

}  // namespace

bool is_story_archive_path(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    if (p.size() < 4 || !equal_ignoring_ascii_case(p.substr(p.size() - 4), ".zip")) return false;
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::shared_ptr<const DataSource> story_archive_source(const std::string& path) {
    return std::make_shared<ArchiveSource>(path);
}

}  // namespace platform
