// Builds without a zip library: a packed story is refused, with a message
// that says so, and everything else reads as before.
#include "platform/error.hpp"
#include "platform/story_archive.hpp"

namespace platform {

struct StoryArchive::Zip {};
struct StoryArchive::Entry {};

StoryArchive::StoryArchive(const std::string& path) : shown_(path) {
    throw Error(path + ": this build of the game cannot read packed stories (.zip)");
}

StoryArchive::StoryArchive(std::vector<std::uint8_t>, const std::string& shown) : shown_(shown) {
    throw Error(shown + ": this build of the game cannot read packed stories (.zip)");
}

StoryArchive::~StoryArchive() = default;

bool StoryArchive::contains(const std::string&) const { return false; }

std::vector<std::uint8_t> StoryArchive::read(const std::string& name, std::uint64_t) const {
    throw Error(shown_ + "/" + name + ": this build of the game cannot read packed stories (.zip)");
}

StoryArchive::EntryLook StoryArchive::look(const std::string&) const { return {}; }

std::vector<std::string> StoryArchive::names() const { return {}; }

}  // namespace platform
