#include "platform/text/message_names.hpp"

#include "platform/text/text.hpp"

namespace platform {

std::string message_in_utf8(const std::string& message, const std::string& folder) {
    if (folder.empty() || !message.starts_with(folder)) return message;
    const std::size_t end = message.find(": ", folder.size());
    if (end == std::string::npos) return message;
    return folder + sjis_to_utf8(std::string_view(message).substr(folder.size(), end - folder.size())) +
           message.substr(end);
}

}  // namespace platform
