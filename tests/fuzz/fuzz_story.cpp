// Feeds arbitrary bytes to the reader of story.ini, as a data folder may hold
// them. Any text gives a story (the original's texts where it does not
// parse); a crash, a sanitizer report or an exception is a fault. The same
// bytes go through our own INI reader (the browser's) and the INI library:
// any difference between them is a fault too.
#include <ini.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/ini_reader.hpp"
#include "scenario/story.hpp"

namespace {

std::vector<std::string> by_library(const std::string& text, int& error) {
    std::vector<std::string> out;
    error = ini_parse_string(
        text.c_str(),
        [](void* user, const char* section, const char* name, const char* value) {
            static_cast<std::vector<std::string>*>(user)->push_back(std::string(section) + '\n' + name + '\n' + value);
            return 1;
        },
        &out);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const scenario::Story story = scenario::parse_story(text);
    // The first error names the file it is given.
    const std::string first = story.error_text("story.ini");
    if (!first.empty() && first.rfind("story.ini", 0) != 0) __builtin_trap();

    const std::string bytes(text);
    int library_error = 0;
    const std::vector<std::string> library = by_library(bytes, library_error);
    std::vector<std::string> ours;
    const int our_error =
        scenario::read_ini(bytes, [&](const std::string& s, const std::string& n, const std::string& v) {
            ours.push_back(s + '\n' + n + '\n' + v);
        });
    if (our_error != library_error || ours != library) __builtin_trap();
    return 0;
}
