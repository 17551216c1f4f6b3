#pragma once
// The little JSON the replay tool writes.
#include <string>
#include <string_view>

namespace replay {

// A JSON string literal of UTF-8 text.
std::string json_string(std::string_view utf8);
// Whether the bytes are well-formed UTF-8.
// The lower-case hexadecimal of raw bytes.
std::string hex_bytes(std::string_view bytes);

}  // namespace replay
