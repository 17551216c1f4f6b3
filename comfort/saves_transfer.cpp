// The player's saves and settings as one text, and back.
#include "comfort/saves_transfer.hpp"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include "comfort/save_file.hpp"
#include "platform/atomic_file.hpp"
#include "platform/base64.hpp"
#include "platform/error.hpp"

namespace comfort {

namespace {

namespace fs = std::filesystem;

// The parser compares the first line with this text as a whole, the number included, so a text
// that opens with "quorvale-saves 2" is refused outright.
constexpr const char* kHeader = "quorvale-saves 1";
constexpr const char* kSettings = "settings.ini";
// As the game reads its own files: far more than any save (with its picture
// and its lines) or settings file.
constexpr std::size_t kMostFileBytes = 512 * 1024;
// An export of every save a player could have, and then some.
constexpr std::size_t kMostTextBytes = 16 * 1024 * 1024;

std::string count_of(std::size_t n) { return std::to_string(n) + (n == 1 ? " file" : " files"); }

// Only settings.ini lives in the settings folder; any other name lands in the saves folder. The
// name is joined as it stands, without a check here, so one that comes from an import must have
// passed is_player_file_name in parse_player_files first.
fs::path path_of(const platform::UserFolders& folders, const std::string& name) {
    return (name == kSettings ? folders.settings : folders.saves) / name;
}

}  // namespace

// Sorts a copy, so the caller's order is kept and the same files give the same text in whatever
// order they come. An empty file still gets the space after its name, which the parser looks for.
std::string format_player_files(const std::vector<PlayerFile>& files) {
    std::vector<PlayerFile> sorted = files;
    std::sort(sorted.begin(), sorted.end(), [](const PlayerFile& a, const PlayerFile& b) { return a.name < b.name; });
    std::string out = std::string(kHeader) + "\n";
    for (const PlayerFile& f : sorted) out += "file " + f.name + " " + platform::to_base64(f.bytes) + "\n";
    return out + "end\n";
}

std::vector<PlayerFile> parse_player_files(const std::string& text, const std::string& shown) {
    if (text.size() > kMostTextBytes)
        throw platform::Error(shown + ": this is not an export of saves: it is larger than the " +
                              std::to_string(kMostTextBytes / (1024 * 1024)) + " MB one can be");
    // A final "\n" adds no empty line, so "end\n" leaves "end" as the last entry; "end\n\n" leaves
    // an empty line after it, which is refused below.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    // Takes the index from 0 and reports the line from 1. It always throws, so the checks below
    // need no return after it, and the bytes are only dereferenced once they are known to be
    // there.
    const auto bad = [&](std::size_t index, const std::string& why) {
        throw platform::Error(shown + ": line " + std::to_string(index + 1) + ": " + why);
    };
    if (lines.empty() || lines[0] != kHeader)
        throw platform::Error(shown + ": this is not an export of saves: it does not start with \"" + kHeader + "\"");
    std::vector<PlayerFile> files;
    std::map<std::string, std::size_t> seen;
    std::size_t i = 1;
    for (; i < lines.size() && lines[i] != "end"; ++i) {
        const std::string& line = lines[i];
        // For "file settings.ini QUJD" the spaces are at 4 and 17, and the name is the 12
        // characters between them. A missing first space is passed on as npos, because npos + 1
        // would wrap to 0 and search from the start.
        const std::size_t first = line.find(' '),
                          second = first == std::string::npos ? first : line.find(' ', first + 1);
        if (!line.starts_with("file ") || second == std::string::npos ||
            line.find(' ', second + 1) != std::string::npos)
            bad(i, "expected \"file NAME BASE64\"");
        PlayerFile f{line.substr(first + 1, second - first - 1), {}};
        if (!is_player_file_name(f.name))
            bad(i, "\"" + f.name.substr(0, 80) + "\" is not the name of a save or settings file of the game");
        // emplace leaves an earlier entry as it was, so on a repeat `it` still holds the index of
        // the first line with that name.
        if (const auto [it, fresh] = seen.emplace(f.name, i); !fresh)
            bad(i, f.name + " is given twice (first on line " + std::to_string(it->second + 1) + ")");
        const std::string encoded = line.substr(second + 1);
        // BASE64 turns each 3 bytes, or a last part of them, into 4 characters: 524288 bytes make
        // 174763 groups, so 699052 characters. Checking the length first spares decoding a text
        // that is too long.
        if (encoded.size() > (kMostFileBytes + 2) / 3 * 4)
            bad(i, f.name + " is larger than the " + std::to_string(kMostFileBytes / 1024) + " KB the game reads");
        const auto bytes = platform::from_base64(encoded);
        if (!bytes) bad(i, f.name + ": the bytes are not BASE64 (the standard alphabet, with padding)");
        f.bytes = *bytes;
        files.push_back(std::move(f));
    }
    // The loop stops either at "end" or past the last line; only the second leaves i at
    // lines.size().
    if (i >= lines.size()) throw platform::Error(shown + ": the export is cut short: its last line \"end\" is missing");
    if (i + 1 != lines.size()) bad(i + 1, "nothing may follow \"end\"");
    return files;
}

std::vector<PlayerFile> read_player_files(const platform::UserFolders& folders) {
    std::map<std::string, fs::path> found;
    std::error_code ec;
    // With the error code, a saves folder that cannot be opened gives an end iterator instead of a
    // throw, and the settings alone are then gathered.
    for (fs::directory_iterator it(folders.saves, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A settings.ini lying among the saves is passed over, since the one that counts is in the
        // settings folder.
        if (name != kSettings && is_player_file_name(name) && it->is_regular_file(ec)) found[name] = it->path();
    }
    // Entered without looking whether it exists: the read below returns nothing for a missing
    // file, which is then left out.
    found[kSettings] = folders.settings / kSettings;
    std::vector<PlayerFile> files;
    for (const auto& [name, path] : found) {
        auto bytes = platform::read_small_file(path, kMostFileBytes);
        if (bytes) files.push_back({name, std::move(*bytes)});
    }
    return files;
}

// Each file is replaced atomically, but not the set as a whole: when one write throws, the files
// before it in the list are already in place.
void write_player_files(const std::vector<PlayerFile>& files, const platform::UserFolders& folders) {
    for (const PlayerFile& f : files) platform::write_file_atomically(path_of(folders, f.name), f.bytes);
}

std::string export_saves_text(const platform::UserFolders& folders) {
    return format_player_files(read_player_files(folders));
}

std::size_t import_saves_text(const platform::UserFolders& folders, const std::string& text, const std::string& shown,
                              std::vector<std::string>* kept) {
    // Every line is read before the first file is written: a bad export
    // changes nothing.
    const std::vector<PlayerFile> files = parse_player_files(text, shown);
    // A file that the import replaces with other bytes is kept beside it
    // first, under a name of its own that the game never reads, so that a
    // wrong import loses no progress.
    if (kept) {
        // All copies are made before write_player_files replaces anything, so a copy that fails
        // stops the import with the player's files still as they were.
        for (const PlayerFile& f : files) {
            const fs::path path = path_of(folders, f.name);
            const auto old = platform::read_small_file(path, kMostFileBytes);
            // No old file, or the same bytes, means nothing would be lost; importing the same text
            // twice makes no further copies.
            if (!old || *old == f.bytes) continue;
            fs::path aside = path;
            aside += ".before-import";
            std::error_code ec;
            // Looks for a free name: ".before-import", then ".before-import-2", "-3" and so on, so
            // that copies from earlier imports stay. symlink_status does not follow links, so a
            // dangling link counts as taken too.
            for (int n = 2; fs::symlink_status(aside, ec).type() != fs::file_type::not_found && n < 1000; ++n) {
                aside = path;
                aside += ".before-import-" + std::to_string(n);
            }
            platform::write_file_atomically(aside, *old);
            kept->push_back(aside.string());
        }
    }
    write_player_files(files, folders);
    return files.size();
}

// Reads the files itself instead of calling export_saves_text, because the message needs their
// count.
std::string export_saves(const platform::UserFolders& folders, const std::string& file) {
    const std::vector<PlayerFile> files = read_player_files(folders);
    platform::write_file_atomically(file, format_player_files(files));
    return count_of(files.size()) + " (saves and settings) exported to " + file;
}

std::string import_saves(const platform::UserFolders& folders, const std::string& file) {
    const auto text = platform::read_small_file(file, kMostTextBytes);
    if (!text) throw platform::Error(file + ": the file does not exist");
    std::vector<std::string> kept;
    // The path serves as `shown`, so a parse error names the file the player gave.
    const std::size_t count = import_saves_text(folders, *text, file, &kept);
    std::string message = count_of(count) + " (saves and settings) imported from " + file;
    if (!kept.empty()) {
        message += "; the files it replaced are kept beside them:";
        for (const std::string& k : kept) message += "\n  " + k;
    }
    return message;
}

}  // namespace comfort
