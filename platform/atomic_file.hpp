#pragma once
// Small files of the player's (the save, the settings) written so that a
// crash or a power loss at any moment leaves either the old file or the new
// one, never a mix or a stub.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Writes `bytes` to a temporary file beside `path`, flushes it to the disk,
// renames it over `path` and flushes the folder; makes the folder first when
// it is missing. Throws platform::Error naming the file and the cause.
void write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

// Removes from `folder` the temporary files that write_file_atomically left
// there when the program was killed in the middle of a write: files named
// NAME.tmpPID (PID in digits, its process gone) where NAME starts with
// `prefix` and ends with `suffix`. Nothing else is touched: not another
// folder, not a file of another name, not the file of a write still under
// way in another instance. Returns how many went; never throws.
int remove_leftover_temporaries(const std::filesystem::path& folder, std::string_view prefix, std::string_view suffix);

// The whole file; nothing when it does not exist. Throws platform::Error when
// it cannot be read or is larger than `max_bytes` (nothing a player keeps is
// large, and a huge file is not ours).
std::optional<std::string> read_small_file(const std::filesystem::path& path, std::size_t max_bytes);

}  // namespace platform
