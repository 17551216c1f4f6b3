#pragma once
// A packed story (one zip file) is checked as the folder it unpacks to: its
// files are unpacked by the game's own rules into a folder of its own, which
// goes when the check is done. Entries the game would refuse are not unpacked;
// each is reported.
#include <filesystem>
#include <string>

#include "tools/lib/check/check.hpp"

namespace check {

class UnpackedStory {
public:
    // Throws platform::Error when the file is no story at all (no zip, cut
    // short, a zip bomb as a whole).
    explicit UnpackedStory(const std::string& zip_path);
    ~UnpackedStory();
    UnpackedStory(const UnpackedStory&) = delete;
    UnpackedStory& operator=(const UnpackedStory&) = delete;

    // The folder, with a trailing separator.
    std::string folder() const { return folder_.string() + "/"; }
    // The refused entries, one error each, to add to the folder's report.
    const Report& refused() const { return refused_; }

private:
    std::filesystem::path folder_;
    Report refused_;
};

}  // namespace check
