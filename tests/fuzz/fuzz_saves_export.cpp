// Feeds arbitrary bytes to the reader of exported saves, as --import-saves
// reads a file a player pasted or downloaded. A text that is not an export is
// a fine outcome (an Error saying so); a crash, a sanitizer report or another
// exception is not, every name that reads is one the game keeps, and what
// reads comes out of the writer as a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "comfort/save_file.hpp"
#include "comfort/saves_transfer.hpp"
#include "platform/error.hpp"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const auto files = comfort::parse_player_files(text, "fuzz.txt");
        for (const comfort::PlayerFile& f : files) check(comfort::is_player_file_name(f.name));
        const std::string again = comfort::format_player_files(files);
        check(comfort::format_player_files(comfort::parse_player_files(again, "again")) == again);
    } catch (const platform::Error&) {
    }
    return 0;
}
