#include "platform/data_folder.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/error.hpp"
#include "platform/file_lookup.hpp"
#include "platform/story_archive.hpp"

namespace platform {

namespace {

namespace fs = std::filesystem;

std::string with_separator(std::string folder) {
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether `inner` is `outer` or lies below it, part by part.
bool lies_within(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        // A trailing separator makes an empty last part; it asks for nothing.
        if (o->empty()) continue;
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// Where the file `found` (a name of `folder`, already looked up) leads once
// its links are followed, when that is outside the folder.
std::string why_link_leaves(const std::string& folder, const std::string& found) {
    std::error_code ec;
    const fs::path root = fs::canonical(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    if (ec) return {};
    const fs::path target = fs::weakly_canonical(found, ec);
    if (ec || lies_within(target, root)) return {};
    return "it is a symbolic link to " + target.string() +
           ", outside the data folder, and files are read only from "
           "inside it";
}

}  // namespace

std::string why_name_leaves(const std::string& name) {
    std::string unixy = name;
    std::replace(unixy.begin(), unixy.end(), '\\', '/');
    if (!unixy.empty() && unixy.front() == '/')
        return "the name is absolute, and files are read only from inside the data folder";
    if (unixy.size() >= 2 && is_ascii_letter(unixy[0]) && unixy[1] == ':')
        return "the name starts with a drive letter, and files are read only from inside the data folder";
    std::size_t start = 0;
    while (start <= unixy.size()) {
        const std::size_t end = std::min(unixy.find('/', start), unixy.size());
        if (unixy.compare(start, end - start, "..") == 0 && end - start == 2)
            return "the name has a \"..\" part, and files are read only from inside the data folder";
        start = end + 1;
    }
    return {};
}

std::string why_outside(const std::string& folder, const std::string& name) {
    if (std::string why = why_name_leaves(name); !why.empty()) return why;
    // Links are followed as the system would follow them; a link to a file
    // elsewhere is refused like a name that says so.
    return why_link_leaves(folder, resolve_path(with_separator(folder) + name));
}

// The folder on disk: names looked up as the data files' system did, every
// file checked once, in the order a message should tell its fault: what
// the name says, what the file is, where its links lead.
class FolderSource final : public DataSource {
public:
    // `root` "" : no folder, names are paths and lead anywhere.
    explicit FolderSource(std::string root) : root_(std::move(root)) {}

    Look look(const std::string& name) const override {
        Look l;
        const std::string found = resolve_path(root_ + name);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(found, ec))) return l;
        l.there = true;
        l.spelt = fs::path(found).filename().string();
        struct stat st {};
        if (::stat(found.c_str(), &st) != 0) return l;
        l.exists = true;
        if (S_ISREG(st.st_mode)) {
            l.regular = true;
            l.size = static_cast<std::uint64_t>(st.st_size);
        }
        return l;
    }

    std::string why_outside(const std::string& name) const override {
        return root_.empty() ? std::string() : platform::why_outside(root_, name);
    }

    std::unique_ptr<DataFile> open(const std::string& name, const std::string& shown, const char* kind,
                                   bool missing_is_none) const override {
        const std::string found = resolve_path(root_ + name);
        if (missing_is_none) {
            // Only a name that leads nowhere is no file; a link that goes
            // round in a loop is there, and the open tells what is wrong.
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(found, ec))) return nullptr;
        }
        if (!root_.empty()) {
            if (std::string why = why_name_leaves(name); !why.empty()) throw Error(shown + ": not read: " + why);
        }
        // A pipe or a device would be no data file wherever it lay.
        refuse_unless_regular(found, shown, kind);
        if (!root_.empty()) {
            if (std::string why = why_link_leaves(root_, found); !why.empty())
                throw Error(shown + ": not read: " + why);
        }
        return std::unique_ptr<DataFile>(new RegularFile(found, shown, kind, RegularFile::Checked{}));
    }

    std::vector<std::string> files_in(const std::string& folder) const override {
        std::vector<std::string> out;
        if (root_.empty() || !why_name_leaves(folder).empty()) return out;
        const std::string found = resolve_path(root_ + folder);
        if (!why_link_leaves(root_, found).empty()) return out;
        std::error_code ec;
        for (fs::directory_iterator it(found, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code type_ec;
            // A link is followed only where it stays inside; opening the
            // file checks that again.
            if (it->is_regular_file(type_ec)) out.push_back(it->path().filename().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::string root_;
};

DataFolder::DataFolder() : source_(std::make_shared<FolderSource>("")) {}

DataFolder::DataFolder(std::string root) : root_(with_separator(std::move(root))) {
    if (is_story_archive_path(root_)) {
        source_ = story_archive_source(root_.substr(0, root_.size() - 1));
    } else {
        source_ = std::make_shared<FolderSource>(root_);
    }
}

DataFolder::DataFolder(std::string root, std::shared_ptr<const DataSource> source)
    : root_(with_separator(std::move(root))), source_(std::move(source)) {}

std::unique_ptr<DataFile> DataFolder::open(const std::string& name, const char* kind) const {
    return source_->open(name, path(name), kind, false);
}

std::unique_ptr<DataFile> DataFolder::open_if_there(const std::string& name, const std::string& shown,
                                                    const char* kind) const {
    return source_->open(name, shown, kind, true);
}

std::unique_ptr<DataFile> DataFolder::open_path(const std::string& path, const char* kind) const {
    if (!root_.empty() && path.starts_with(root_)) return source_->open(path.substr(root_.size()), path, kind, false);
    return FolderSource("").open(path, path, kind, false);
}

DataSource::Look DataFolder::look_path(const std::string& path) const {
    if (!root_.empty() && path.starts_with(root_)) return source_->look(path.substr(root_.size()));
    return FolderSource("").look(path);
}

std::optional<std::string> DataFolder::read_whole(const std::string& name, std::size_t max_bytes,
                                                  const char* kind) const {
    const std::unique_ptr<DataFile> file = open_if_there(name, path(name), kind);
    if (!file) return std::nullopt;
    if (file->size() > max_bytes)
        throw Error(path(name) + ": the file is larger than " + std::to_string(max_bytes) + " bytes");
    std::string bytes(static_cast<std::size_t>(file->size()), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const std::size_t n = file->read(bytes.data() + got, bytes.size() - got);
        if (n == 0) break;
        got += n;
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace platform
