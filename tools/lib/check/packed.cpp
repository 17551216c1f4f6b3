// Unpacking a packed story for the checker.
#include "tools/lib/check/packed.hpp"

#include <stdlib.h>

#include <fstream>

#include "platform/error.hpp"
#include "platform/story_archive.hpp"

namespace check {

namespace {

// As much as the game reads of any one file (the largest picture).
constexpr std::uint64_t kMostEntryBytes = std::uint64_t{1} << 30;

std::filesystem::path make_private_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvale-check-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw platform::Error(pattern + ": a folder to unpack the story cannot be made");
    return pattern;
}

}  // namespace

UnpackedStory::UnpackedStory(const std::string& zip_path) {
    const platform::StoryArchive archive(zip_path);
    folder_ = make_private_folder();
    for (const std::string& name : archive.names()) {
        try {
            const std::vector<std::uint8_t> bytes = archive.read(name, kMostEntryBytes);
            // Only names the archive reads are written, and it refuses every
            // name that leads out of the story.
            const std::filesystem::path path = folder_ / name;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out) throw platform::Error(zip_path + "/" + name + ": cannot be unpacked to be checked");
        } catch (const std::exception& e) {
            std::string message = e.what();
            // The report names the file already.
            const std::string prefix = zip_path + "/" + name + ": ";
            if (message.starts_with(prefix)) message.erase(0, prefix.size());
            refused_.items.push_back({name, 0, 0, Severity::Error, message, false, {}, 0});
        }
    }
}

UnpackedStory::~UnpackedStory() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

}  // namespace check
