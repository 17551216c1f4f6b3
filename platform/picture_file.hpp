#pragma once
// Reading a picture file for the BMP reader. Internal to the platform layer.
#include <cstdint>
#include <span>
#include <string>

namespace platform {

// The bytes of the file. They lie in a buffer of the calling thread that the
// next call uses again: a step reads several pictures of a megabyte or more,
// and fresh memory for each would cost more than the reading. Decode them
// before reading another file.
//
// `found` is the file on disk; messages name `path`, the name the caller
// gave. Throws platform::Error naming `path` and the fault.
std::span<const std::uint8_t> read_picture_file(const std::string& found, const std::string& path);

}  // namespace platform
