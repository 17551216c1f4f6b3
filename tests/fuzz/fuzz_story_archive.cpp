// Feeds arbitrary bytes to the reader of packed stories, as the game reads a
// zip file a player was given. A file that is no zip, cut short or hostile is
// a fine outcome (an Error saying so), for the whole file or for one entry; a
// crash, a sanitizer report, another exception or an entry larger than asked
// for is not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/error.hpp"
#include "platform/story_archive.hpp"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

constexpr std::uint64_t kMost = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const platform::StoryArchive archive(std::vector<std::uint8_t>(data, data + size), "fuzz.zip");
        std::vector<std::string> names = archive.names();
        // The names the game asks for, in other cases and with backslashes.
        names.insert(names.end(), {"scene1.txt", "SCENE1.TXT", "story.ini", "black.bmp", "..\\black.bmp"});
        for (const std::string& name : names) {
            try {
                check(archive.contains(name) || !archive.contains(name));
                check(archive.read(name, kMost).size() <= kMost);
            } catch (const platform::Error&) {
            }
        }
    } catch (const platform::Error&) {
    }
    return 0;
}
