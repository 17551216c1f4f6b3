#include "platform/text/message_names.hpp"

#include "platform/printable_text.hpp"
#include "platform/text/text.hpp"
#include "platform/text_bytes.hpp"

namespace platform {

std::string message_in_utf8(const std::string& message, const std::string& folder) {
    if (folder.empty() || !message.starts_with(folder)) return message;
    const std::size_t end = message.find(": ", folder.size());
    if (end == std::string::npos) return message;
    const std::string_view name = std::string_view(message).substr(folder.size(), end - folder.size());
    if (name.size() <= kShownNameBytes) return folder + sjis_to_utf8(name) + message.substr(end);
    // A name of megabytes is shown by its start and end in the end: only
    // those are converted.
    std::string_view tail = name.substr(name.size() - kShownNameBytes / 4);
    while (!tail.empty() && !is_sjis_single_byte(static_cast<unsigned char>(tail.front()))) tail.remove_prefix(1);
    return folder + sjis_to_utf8(whole_characters(name.substr(0, kShownNameBytes / 2))) + "\xE2\x80\xA6" +
           sjis_to_utf8(tail) + message.substr(end);
}

}  // namespace platform
