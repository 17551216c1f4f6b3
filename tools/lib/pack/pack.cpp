// Packing a story folder into one reproducible zip file.
#include "tools/lib/pack/pack.hpp"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>

#include "diagnosis/diagnosis.hpp"
#include "diagnosis/scan.hpp"
#include "platform/data_folder.hpp"
#include "platform/error.hpp"
#include "platform/file_lookup.hpp"
#include "platform/text_bytes.hpp"
#include "platform/version.hpp"
#include "scenario/data_folder.hpp"
#include "scenario/story.hpp"
#include "scenario/translation.hpp"

namespace pack {

namespace {

namespace fs = std::filesystem;

// Far more than any file of a story (the largest picture the game reads).
constexpr std::uint64_t kMostFileBytes = std::uint64_t{1} << 30;

// 1980-01-01 00:00, the first time a zip can hold, as the zip writes it: a
// time of its own would make every pack of the same folder differ.
constexpr std::uint16_t kFixedDosTime = 0;
// The fields are years since 1980, month and day: 0, 1 and 1 give 0x0021. Month and day count from
// 1, so an all-zero value would name no real day.
constexpr std::uint16_t kFixedDosDate = (0u << 9) | (1u << 5) | 1u;

// The file's name inside the folder as it is found there (its own case), or
// empty when the folder has no regular file of that name inside it.
std::string found_name(const std::string& data_dir, const std::string& name) {
    // data_dir and name are simply joined, so data_dir has to end in a separator; story_files
    // passes it through with_separator first. An empty name is turned away here, which lets
    // callers hand over unused picture fields unchecked.
    if (name.empty() || !platform::why_outside(data_dir, name).empty()) return {};
    const std::string path = platform::resolve_path(data_dir + name);
    std::error_code ec;
    // With the error_code overload a missing or unreadable path counts as "not a file" instead of
    // throwing, so an optional file is just left out.
    if (!fs::is_regular_file(path, ec)) return {};
    return fs::path(path).lexically_relative(fs::path(data_dir)).generic_string();
}

// Reads the size seen at opening and no more. A read may return fewer bytes than asked, hence the
// loop; if the file ends early, the final resize cuts the unread zero bytes off.
std::string read_whole(const std::string& path, const std::string& shown) {
    platform::RegularFile file(path, shown, "file");
    // Tested before the buffer is allocated, so an oversized file costs no memory. A file of
    // exactly 1073741824 bytes still passes.
    if (file.size() > kMostFileBytes) throw platform::Error(shown + ": the file is too large for a story");
    std::string bytes(static_cast<std::size_t>(file.size()), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const std::size_t n = file.read(bytes.data() + got, bytes.size() - got);
        if (n == 0) break;
        got += n;
    }
    bytes.resize(got);
    return bytes;
}

// The cast matters where char is signed: byte 0x83 would be -125 there and pass as less than 0x80.
// An empty string counts as ASCII.
bool ascii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Drops the archive without writing it. Entries are only queued until zip_close, so an exception
// on the way there leaves no half-made zip behind.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

}  // namespace

// Gathers candidate names from the fixed lists, the translations and each step of the scenario,
// and lets found_name decide which exist. The set gives the sorted order and folds a picture used
// by many steps into one entry.
std::vector<std::string> story_files(const std::string& data_dir) {
    const std::string dir = check::detail::with_separator(data_dir);
    std::set<std::string> names;
    const auto add = [&](const std::string& name) {
        // write_story_zip puts its own entry of this name first, so a file called the same in
        // whatever case must not become a second one.
        if (platform::equal_ignoring_ascii_case(name, kMarkEntry)) return;
        // The name as found goes in, not the one asked for, so spellings that lead to the same
        // path make one entry.
        if (std::string found = found_name(dir, name); !found.empty()) names.insert(std::move(found));
    };
    add(std::string(scenario::kScenarioFile));
    add(scenario::kStoryFileName);
    // The story's translations go with it.
    for (const std::string& tag : scenario::story_languages(platform::DataFolder(dir)))
        add(scenario::translation_file(tag));
    for (const scenario::FixedPicture& fixed : scenario::kFixedPictures) add(std::string(fixed.name));
    const check::detail::ScenarioRead read = check::detail::read_scenario(dir);
    for (const check::detail::StepAt& at : read.steps) {
        const TStep& step = check::detail::step_of(read, at);
        for (const std::string* name : {&step.BackBMP, &step.Win1BMP, &step.Win2BMP}) add(*name);
        for (const std::string* name : {&step.Chara1BMP, &step.Chara2BMP}) {
            add(*name);
            // A character's mask has the picture's name after "m_": girl.bmp brings m_girl.bmp.
            // Without the test an unused field would ask for a file called just "m_".
            if (!name->empty()) add("m_" + *name);
        }
    }
    return {names.begin(), names.end()};
}

// Works in three stages: read all files into memory, queue them as entries, and let zip_close
// write the result. Failures throw, and the unique_ptr then discards the unfinished archive.
void write_story_zip(const std::string& data_dir, const std::vector<std::string>& files, const std::string& zip_path) {
    const std::string dir = check::detail::with_separator(data_dir);
    std::vector<std::string> sorted = files;
    std::sort(sorted.begin(), sorted.end());
    // The bytes must live until the zip is written, at its close.
    std::vector<std::string> contents;
    contents.reserve(sorted.size());
    // All reading is done before the old zip is removed, so a file that cannot be read leaves an
    // earlier pack in place.
    for (const std::string& name : sorted) contents.push_back(read_whole(dir + name, dir + name));

    std::error_code ec;
    // ZIP_EXCL refuses an existing file, so the old one has to go first. The error code is not
    // looked at: if the file is still there, zip_open fails and gives the reason.
    fs::remove(zip_path, ec);
    int code = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open(zip_path.c_str(), ZIP_CREATE | ZIP_EXCL, &code));
    if (!zip) {
        zip_error_t error;
        // There is no archive to ask when opening fails, only the code, so an error object is
        // built from it. Its text is copied into a string before zip_error_fini releases it.
        zip_error_init_with_code(&error, code);
        const std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw platform::Error(zip_path + ": the zip file cannot be made (" + why + ")");
    }
    // Does not return: it throws, with the archive's own last error as the reason.
    const auto fail = [&](const std::string& name) {
        throw platform::Error(zip_path + ": " + name + " cannot be added (" + zip_strerror(zip.get()) + ")");
    };
    // Inserted after sorting, since the mark must be first whatever the other names are. Both
    // lists shift together, so index i still pairs a name with its bytes. It also has to precede
    // the loop, because moving the strings later would invalidate pointers given to libzip.
    sorted.insert(sorted.begin(), std::string(kMarkEntry));
    contents.insert(contents.begin(), std::string(kStoryMediaType));
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // The last 0 tells libzip not to free the buffer; contents keeps owning it.
        zip_source_t* source = zip_source_buffer(zip.get(), contents[i].data(), contents[i].size(), 0);
        if (!source) fail(sorted[i]);
        // The name's bytes as they are: a Shift-JIS name stays the name the
        // scenario gives.
        const zip_int64_t index = zip_file_add(zip.get(), sorted[i].c_str(), source, ZIP_FL_ENC_RAW);
        // A successful zip_file_add takes over the source. After a failure it still belongs to
        // this function and must be freed here.
        if (index < 0) {
            zip_source_free(source);
            fail(sorted[i]);
        }
        const auto at = static_cast<zip_uint64_t>(index);
        // Entry 0 is the mark, stored uncompressed so that its text stands in the file as it is;
        // the rest are deflated at level 9. The attributes hold the Unix mode in their upper 16
        // bits: 0100644 is a regular file with rw-r--r--, whatever mode the source file has.
        if (zip_set_file_compression(zip.get(), at, i == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, i == 0 ? 0 : 9) != 0 ||
            zip_file_set_dostime(zip.get(), at, kFixedDosTime, kFixedDosDate, 0) != 0 ||
            zip_file_set_external_attributes(zip.get(), at, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0)
            fail(sorted[i]);
    }
    // After a failed close the handle is still valid, so its error can be read and the unique_ptr
    // discards it.
    if (zip_close(zip.get()) != 0) {
        const std::string why = zip_strerror(zip.get());
        throw platform::Error(zip_path + ": the zip file cannot be written (" + why + ")");
    }
    // A successful zip_close has already freed the handle; letting the deleter run as well would
    // free it twice.
    zip.release();
}

namespace {

const char* const kUsage = "Usage: quorvale-pack DATA_DIR [-o FILE.zip]\n"
                           "  or:  quorvale-pack --help | --version\n"
                           "Checks a story folder, then packs what the game reads of it into one zip file.\n"
                           "Errors of the check refuse; its warnings are printed. The same folder always gives\n"
                           "the same bytes.\n"
                           "\n"
                           "  -o FILE.zip  where to write the story (default: the folder's name with .zip,\n"
                           "               beside it)\n"
                           "  --help       show this help and stop\n"
                           "  --version    show the version and stop\n"
                           "\n"
                           "Exit status: 0 when packed, 1 when the check found errors or the zip cannot be\n"
                           "written, 2 for a bad command line.\n";

}  // namespace

// Arguments are taken in order and the first bad one ends the run, as does --help or --version.
// Nothing is written before the folder has been checked without errors.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string data_dir, zip_path;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
        if (a == "--version") {
            out << "quorvale-pack " << platform::version() << '\n';
            return 0;
        }
        if (a == "-o") {
            if (i + 1 >= args.size()) {
                err << "quorvale-pack: -o needs the zip file's name\n" << kUsage;
                return 2;
            }
            zip_path = args[++i];
        } else if (!a.empty() && a[0] == '-') {
            err << "quorvale-pack: unknown option " << a << '\n' << kUsage;
            return 2;
        } else if (!data_dir.empty()) {
            err << "quorvale-pack: one data folder at most\n" << kUsage;
            return 2;
        } else {
            data_dir = a;
        }
    }
    if (data_dir.empty()) {
        err << "quorvale-pack: name the story's data folder\n" << kUsage;
        return 2;
    }
    std::error_code ec;
    if (!fs::is_directory(data_dir, ec)) {
        err << "quorvale-pack: " << data_dir << ": no such folder\n";
        return 2;
    }
    if (zip_path.empty()) {
        // Trailing separators are cut so that the zip lands beside the folder, not in it:
        // stories/tale/ gives stories/tale.zip. One character is kept, so "/" does not become
        // empty.
        std::string base = data_dir;
        while (base.size() > 1 && (base.back() == '/' || base.back() == '\\')) base.pop_back();
        zip_path = base + ".zip";
    }
    const check::Report report = check::check_folder(data_dir);
    // Warnings are printed as well but do not stop the pack; only errors do.
    if (!report.items.empty()) check::write_report(report, err);
    if (report.errors() > 0) {
        err << "quorvale-pack: " << data_dir << ": not packed: the check found errors\n";
        return 1;
    }
    const std::vector<std::string> files = story_files(data_dir);
    for (const std::string& name : files)
        if (!ascii(name))
            err << "quorvale-pack: warning: " << name
                << ": the name is not ASCII; some hosting sites and zip tools change or refuse such names\n";
    try {
        write_story_zip(data_dir, files, zip_path);
    } catch (const platform::Error& e) {
        err << "quorvale-pack: " << e.what() << '\n';
        return 1;
    }
    // The count is of the story's files; the mark entry is not in it.
    out << zip_path << ": " << files.size() << " files packed\n";
    return 0;
}

}  // namespace pack
