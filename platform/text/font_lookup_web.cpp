// The fonts in the browser: no fontconfig there. The page puts the two fonts
// the game maps the original's to into the module's file system at fixed
// paths; a family is found there by name (compared without case) or not at
// all, as fontconfig finds it or not on the desktop.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/text/font_cache.hpp"

namespace platform {
namespace {

struct FontFile {
    std::string_view family;
    const char* path;
};

// The same files as Debian's fonts-unifont and fonts-ipafont-gothic give.
constexpr FontFile kFonts[] = {
    {"Unifont-JP", "/fonts/unifont_jp.otf"},
    {"IPAPGothic", "/fonts/ipagp.ttf"},
};

bool same_family(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

// The page's files are found as cheaply as a known file would be.
std::string known_font_file(const std::string&) { return {}; }

std::string find_font_file(const std::string& family) {
    for (const FontFile& font : kFonts) {
        std::error_code ec;
        if (same_family(font.family, family) && std::filesystem::is_regular_file(font.path, ec)) return font.path;
    }
    return {};
}

}  // namespace platform
