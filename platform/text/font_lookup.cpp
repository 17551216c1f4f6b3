// Finding an installed font family: where Debian puts it, else through
// fontconfig.
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text/font_cache.hpp"
#include "platform/text_bytes.hpp"

namespace platform {
namespace {

bool same_family(const char* a, const std::string& b) {
    std::size_t i = 0;
    for (; a[i] != '\0' && i < b.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    }
    return a[i] == '\0' && i == b.size();
}

struct KnownFile {
    std::string_view family;
    const char* path;
};

// Where Debian's fonts-unifont and fonts-ipafont-gothic install the families
// the game draws with.
constexpr KnownFile kKnownFiles[] = {
    {"Unifont-JP", "/usr/share/fonts/opentype/unifont/unifont_jp.otf"},
    {"Unifont", "/usr/share/fonts/opentype/unifont/unifont.otf"},
    {"IPAPGothic", "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"},
};

}  // namespace

std::string known_font_file(const std::string& family) {
    // A configuration named in the environment is someone's choice of fonts:
    // fontconfig alone answers then.
    for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return {};
    }
    for (const KnownFile& known : kKnownFiles) {
        struct stat st {};
        if (equal_ignoring_ascii_case(known.family, family) && ::stat(known.path, &st) == 0 && S_ISREG(st.st_mode))
            return known.path;
    }
    return {};
}

std::string find_font_file(const std::string& family) {
    // fontconfig keeps tables for the whole process that only FcFini gives
    // back; without it every run would end with a leak report.
    static const bool released_at_exit = (std::atexit([] { FcFini(); }), true);
    (void)released_at_exit;
    // The family goes in as a plain value, not through FcNameParse, which
    // would read the "-JP" of "Unifont-JP" as a size.
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return {};

    std::string file;
    bool family_found = false;
    FcChar8* value = nullptr;
    for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &value) == FcResultMatch; ++n) {
        if (same_family(reinterpret_cast<const char*>(value), family)) family_found = true;
    }
    if (family_found && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) {
        file = reinterpret_cast<const char*>(value);
    }
    FcPatternDestroy(match);
    return file;
}

}  // namespace platform
