// Feeds arbitrary bytes to the save file's reader, as the game reads a save
// it finds in the player's folder. A save that is cut short, damaged, of
// another version or another scenario is a fine outcome (an Error saying
// so); a crash, a sanitizer report or another exception is not, and a save
// that reads must come out of the writer as one that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "comfort/save_file.hpp"
#include "platform/error.hpp"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The scenario the save names is taken from the save itself, so that
    // inputs get past that test to the rest.
    std::string scenario;
    const std::size_t at = text.find("scenario ");
    if (at != std::string::npos) scenario = text.substr(at + 9, text.find('\n', at) - (at + 9));
    try {
        const comfort::SaveData save = comfort::parse_save(text, scenario);
        const comfort::SaveData again = comfort::parse_save(comfort::format_save(save), save.scenario);
        check(comfort::format_save(again) == comfort::format_save(save));
    } catch (const platform::Error&) {
    }
    return 0;
}
