// Reading a story packed as one zip file, by the data folder's rules.
#include "platform/story_archive.hpp"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

#include "platform/data_folder.hpp"
#include "platform/error.hpp"
#include "platform/text_bytes.hpp"
#include "platform/zip_library.hpp"

namespace platform {

// Owns the open zip handle, so a constructor that throws after index() has filled zip_ still lets
// go of it. The archive is only read, so it is discarded rather than closed with a write.
struct StoryArchive::Zip {
    const ZipLibrary& lib;
    zip_t* zip = nullptr;
    explicit Zip(const ZipLibrary& library) : lib(library) {}
    ~Zip() {
        if (zip) lib.discard(zip);
    }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;
};

// One entry as index() found it. Refused entries are kept as well, so that read() can say why
// instead of claiming the file does not exist.
struct StoryArchive::Entry {
    zip_uint64_t index = 0;
    std::string name;        // as stored, backslashes turned into slashes
    std::string normalised;  // without empty and "." parts
    std::uint64_t size = 0;  // as declared
    std::uint64_t packed = 0;
    bool folder = false;
    std::string refused;  // why it is never read; empty when it may be
};

namespace {

// Splits at either slash and joins the parts again with '/': "a\.\b//c" becomes "a/b/c". A ".." is
// kept as it is; turning such names down is left to why_refused().
std::string normalise(const std::string& name) {
    std::string out;
    std::size_t start = 0;
    // The bound includes name.size(), so a trailing slash gives one last empty part, which is
    // dropped. After the last part, start is size + 1 and the loop ends.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        start = end + 1;
    }
    return out;
}

// Folds only the letters A to Z, whatever the locale; every other byte must match exactly.
std::string folded(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Rounds up to whole units of 1048576 bytes: 1 byte reads "1 MB", 1048577 bytes read "2 MB".
std::string mb(std::uint64_t bytes) { return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB"; }

// Why an entry is never read, from what the zip says of it.
std::string why_refused(const ZipLibrary& lib, zip_t* zip, const zip_stat_t& st, const std::string& name) {
    // The first reason found is the one told; an empty answer means that the entry may be read.
    if (std::string why = why_name_leaves(name); !why.empty()) {
        // The folder's words, said of the packed story.
        const std::string folder_words = "inside the data folder";
        if (const std::size_t at = why.find(folder_words); at != std::string::npos)
            why.replace(at, folder_words.size(), "inside the packed story");
        return why;
    }
    // For an entry made on Unix, the upper 16 bits of the attributes are the file's mode:
    // 0xA1FF0000 shifted down is 0xA1FF, whose type bits 0xA000 mean a link.
    std::uint8_t system = 0;
    std::uint32_t attributes = 0;
    if (lib.file_get_external_attributes(zip, st.index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX &&
        ((attributes >> 16) & S_IFMT) == S_IFLNK) {
        return "it is a symbolic link, and links are never followed out of a packed story";
    }
    // The valid bits say which fields libzip filled in; a method it did not give is no reason to
    // refuse.
    if ((st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE) {
        return "it is packed with compression method " + std::to_string(st.comp_method) +
               ", and only stored and deflated entries are read";
    }
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        return "it is encrypted, and a story is read without a password";
    // Entries up to 1 MiB are exempt, since small repetitive files may pack very tightly. The test
    // of comp_size keeps the division from dividing by zero.
    if (st.size > 1024 * 1024 && st.comp_size > 0 && st.size / st.comp_size > StoryArchive::kMaxRatio) {
        return "it claims to unpack to " + std::to_string(st.size) + " bytes from " + std::to_string(st.comp_size) +
               ", more than deflate can give (a zip bomb)";
    }
    return {};
}

}  // namespace

StoryArchive::StoryArchive(const std::string& path) : shown_(path) {
    RegularFile file(path, path, "packed story (.zip)");
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (file.size() > kMaxArchiveBytes) {
        throw Error(path + ": the file is too large to be a story (" + std::to_string(file.size()) +
                    " bytes; at most " + mb(kMaxArchiveBytes) + ")");
    }
    bytes_.resize(static_cast<std::size_t>(file.size()));
    std::size_t got = 0;
    // One read may give less than was asked, so it goes on until the buffer is full or the file
    // ends. The resize below then cuts off what was not filled, lest zero bytes be taken for the
    // zip's end.
    while (got < bytes_.size()) {
        const std::size_t n = file.read(bytes_.data() + got, bytes_.size() - got);
        if (n == 0) break;
        got += n;
    }
    bytes_.resize(got);
    index();
}

StoryArchive::StoryArchive(std::vector<std::uint8_t> bytes, const std::string& shown)
    : shown_(shown), bytes_(std::move(bytes)) {
    if (bytes_.size() > kMaxArchiveBytes) throw Error(shown_ + ": the file is too large to be a story");
    index();
}

// Defined here because destroying zip_ and entries_ needs Zip and Entry to be complete types.
StoryArchive::~StoryArchive() = default;

// Last step of both constructors: opens bytes_ as a zip and fills entries_ and by_folded_name_,
// which the lookups rely on. Any throw here means there is no archive object at all.
void StoryArchive::index() {
    const ZipLibrary& lib = zip_library(shown_);
    zip_error_t error;
    lib.error_init(&error);
    // libzip's buffer source reads an empty buffer as an empty archive;
    // an empty file is no story.
    const auto starts_as_zip = [&] { return bytes_.size() >= 4 && std::memcmp(bytes_.data(), "PK", 2) == 0; };
    if (bytes_.empty()) throw Error(shown_ + ": the file is empty, and a packed story is a zip file");
    // Without libzip's consistency check, which refuses the whole file for two
    // entries of one name: such entries are refused one by one, as a folder
    // refuses its bad files.
    zip_source_t* source = lib.source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    // The source reads bytes_ in place (the 0 above tells libzip not to free it), so bytes_ must
    // not be resized or replaced while the zip is open. Once opened, the zip owns the source;
    // after a failure it is still ours to free.
    zip_t* zip = source ? lib.open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!zip) {
        if (source) lib.source_free(source);
        const int code = lib.error_code_zip(&error);
        lib.error_fini(&error);
        // Without a list of entries libzip reports the same code for a text file and for a
        // truncated zip. The leading "PK" tells them apart: with it, the file counts as cut short.
        if (code == ZIP_ER_NOZIP && !starts_as_zip())
            throw Error(shown_ + ": this is not a zip file, and a packed story is one");
        if (code == ZIP_ER_NOZIP || code == ZIP_ER_EOF || code == ZIP_ER_SEEK || code == ZIP_ER_READ) {
            throw Error(shown_ + ": the zip file is cut short: its list of entries is missing or incomplete");
        }
        throw Error(shown_ + ": the zip file is damaged: its list of entries does not agree with its contents");
    }
    lib.error_fini(&error);
    // From here on zip_ owns the handle, so the throws below need no clean-up of their own.
    zip_ = std::make_unique<Zip>(lib);
    zip_->zip = zip;

    const zip_int64_t count = lib.get_num_entries(zip, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > kMaxEntries) {
        throw Error(shown_ + ": the zip file holds " + std::to_string(count) + " entries, more than the " +
                    std::to_string(kMaxEntries) + " a story may have");
    }
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        lib.stat_init(&st);
        // The raw flag gives the name's bytes as stored, without guessing or converting their
        // encoding.
        if (lib.stat_index(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &st) != 0 || !st.name) {
            throw Error(shown_ + ": the zip file is damaged: entry " + std::to_string(i + 1) + " cannot be read");
        }
        Entry e;
        e.index = static_cast<zip_uint64_t>(i);
        e.name = st.name;
        // Must come before the folder test, so that a stored "bg\" counts as a folder, and before
        // look() searches the name for its last '/'.
        std::replace(e.name.begin(), e.name.end(), '\\', '/');
        e.folder = !e.name.empty() && e.name.back() == '/';
        e.normalised = normalise(e.name);
        e.size = st.size;
        e.packed = st.comp_size;
        e.refused = why_refused(lib, zip, st, e.name);
        // Adds up the declared sizes, those of refused entries included. read() never returns more
        // than an entry declares.
        total += e.size;
        if (total > kMaxUnpackedBytes) {
            throw Error(shown_ + ": the zip file's entries unpack to more than " + mb(kMaxUnpackedBytes) +
                        " together, far more than a story holds (a zip bomb)");
        }
        // entries_.size() is the position this entry is about to take, so this must stay ahead of
        // the push_back. Names that fold alike are all kept, for find() to sort out.
        by_folded_name_.emplace(folded(e.normalised), entries_.size());
        entries_.push_back(std::move(e));
    }
}

// True for refused entries, folders and ambiguous names too, so a later read() may still throw. A
// folder is found only if the zip has an entry for it.
bool StoryArchive::contains(const std::string& name) const {
    return by_folded_name_.count(folded(normalise(name))) > 0;
}

// With "Data/A.txt" and "data/a.txt" stored, asking for "data/a.txt" gives the second, while
// "DATA/A.TXT" matches both only by case and throws. The reference points into entries_.
const StoryArchive::Entry& StoryArchive::find(const std::string& name) const {
    const std::string wanted = normalise(name);
    const auto [first, last] = by_folded_name_.equal_range(folded(wanted));
    if (first == last) throw Error(shown_ + "/" + name + ": the file does not exist in the packed story");
    // The exact name first, as a folder on a system that tells case apart
    // would answer; one of another case only when it is alone.
    std::vector<const Entry*> exact, other;
    for (auto it = first; it != last; ++it) {
        const Entry& e = entries_[it->second];
        (e.normalised == wanted ? exact : other).push_back(&e);
    }
    const std::vector<const Entry*>& matches = exact.empty() ? other : exact;
    // Exact matches can be several as well: "a/b" and "a//b" normalise to the same name.
    if (matches.size() > 1) {
        throw Error(shown_ + "/" + name + ": the packed story holds " + std::to_string(matches.size()) +
                    " entries of this name (\"" + matches[0]->name + "\", \"" + matches[1]->name +
                    "\"), and which one is meant cannot be told");
    }
    return *matches.front();
}

std::vector<std::uint8_t> StoryArchive::read(const std::string& name, std::uint64_t most_bytes) const {
    const Entry& e = find(name);
    const ZipLibrary& lib = zip_->lib;
    const std::string shown = shown_ + "/" + name;
    if (!e.refused.empty()) throw Error(shown + ": not read: " + e.refused);
    if (e.folder) throw Error(shown + ": this is a folder in the packed story, not a file");
    // Compared before the buffer of e.size bytes is allocated; exactly most_bytes is still
    // allowed.
    if (e.size > most_bytes) {
        throw Error(shown + ": the entry unpacks to " + std::to_string(e.size) + " bytes, more than the " +
                    std::to_string(most_bytes) + " such a file may have");
    }
    // Opened by index, not by name, so that the entry unpacked is the very one find() chose and
    // checked.
    zip_file_t* file = lib.fopen_index(zip_->zip, e.index, 0);
    if (!file) {
        throw Error(shown + ": the entry cannot be unpacked (" + std::string(lib.strerror(zip_->zip)) + ")");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(e.size));
    std::size_t got = 0;
    std::string fault;
    while (got < bytes.size()) {
        const zip_int64_t n = lib.fread(file, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            // The text is copied into fault before fclose, as it belongs to the open file.
            fault = lib.error_strerror(lib.file_get_error(file));
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // One byte more than declared tells an entry that unpacks beyond its
    // size, without unpacking the rest of it.
    std::uint8_t extra = 0;
    const zip_int64_t beyond = fault.empty() ? lib.fread(file, &extra, 1) : 0;
    if (fault.empty() && beyond < 0) fault = lib.error_strerror(lib.file_get_error(file));
    // Closed before any of the throws below, so that no outcome leaves the entry open.
    lib.fclose(file);
    if (!fault.empty()) throw Error(shown + ": the entry is damaged and cannot be unpacked (" + fault + ")");
    // For an entry declaring 100 bytes, 60 unpacked end here; 100 and a further one end at the
    // next check.
    if (got < bytes.size())
        throw Error(shown + ": the entry is cut short: it unpacks to " + std::to_string(got) + " of the " +
                    std::to_string(e.size) + " bytes it declares");
    if (beyond > 0)
        throw Error(shown + ": the entry unpacks to more than the " + std::to_string(e.size) +
                    " bytes it declares (a zip bomb), and is not read");
    return bytes;
}

// Answers without throwing when the name is ambiguous: there is set, and the other fields keep
// their defaults. It does not tell whether the entry is refused.
StoryArchive::EntryLook StoryArchive::look(const std::string& name) const {
    EntryLook l;
    if (!contains(name)) return l;
    l.there = true;
    try {
        const Entry& e = find(name);
        l.folder = e.folder;
        l.size = e.size;
        // The last part as the zip spells it: "Data/A.TXT" gives "A.TXT". Without a slash, npos +
        // 1 wraps to 0 and the whole name is taken.
        l.spelt = e.name.substr(e.name.find_last_of('/') + 1);
    } catch (const Error&) {
        // Two entries of the name: reading it says so.
    }
    return l;
}

// Lists the names as stored, with '/' between parts but not normalised, in byte order. Refused
// entries and repeated names are listed too.
std::vector<std::string> StoryArchive::names() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        if (!e.folder) out.push_back(e.name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace platform
