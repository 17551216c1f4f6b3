#include "platform/text/text_wrap.hpp"

namespace platform {
namespace {

std::size_t character_length(std::string_view s, std::size_t at) {
    const auto b = static_cast<unsigned char>(s[at]);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return lead && at + 1 < s.size() ? 2 : 1;
}

}  // namespace

std::vector<std::string> wrap_text(std::string_view sjis, const Font& font, int width) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < sjis.size();) {
        if (sjis[i] == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            ++i;
            continue;
        }
        const std::size_t n = character_length(sjis, i);
        std::string wider = line;
        wider.append(sjis.substr(i, n));
        if (!line.empty() && text_width(wider, font) > width) {
            lines.push_back(std::move(line));
            line.assign(sjis.substr(i, n));
        } else {
            line = std::move(wider);
        }
        i += n;
    }
    if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace platform
