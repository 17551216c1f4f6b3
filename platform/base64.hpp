#pragma once
// BASE64 of the standard alphabet with padding, without line breaks.
#include <optional>
#include <string>

namespace platform {

std::string to_base64(const std::string& bytes);
// Nothing when `text` is not BASE64 of the standard alphabet with padding.
std::optional<std::string> from_base64(const std::string& text);

}  // namespace platform
