// Feeds arbitrary bytes to the reader of story.ini, as a data folder may hold
// them. Any text gives a story (the original's texts where it does not
// parse); a crash, a sanitizer report or an exception is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scenario/story.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const scenario::Story story = scenario::parse_story(text);
    // The first error names the file it is given.
    const std::string first = story.first_error("story.ini");
    if (!first.empty() && first.rfind("story.ini", 0) != 0) __builtin_trap();
    return 0;
}
