// Choosing the free fonts that stand in for the original's, and keeping
// each opened once at each size and style.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/error.hpp"
#include "platform/text/font_cache.hpp"
#include "platform/text/text.hpp"
#include "platform/text_bytes.hpp"

namespace platform {
namespace {

struct FaceChoice {
    const char* families[2];  // tried in order
    const char* debian_package;
    bool bitmap_style;  // crisp only at multiples of 16 pixels
};

// The message font of the original was a fixed-pitch system font; Unifont is
// fixed pitch, covers Japanese and has the same blocky look. Its Japanese
// variant has the kanji forms the data files expect.
constexpr FaceChoice kFixedPitch{{"Unifont-JP", "Unifont"}, "fonts-unifont", true};
// Every other font of the form is the proportional Japanese gothic.
constexpr FaceChoice kProportional{{"IPAPGothic", nullptr}, "fonts-ipafont-gothic", false};

bool is_fixed_system_font(std::string_view name) { return equal_ignoring_ascii_case(name, "fixedsys"); }

// Unifont is drawn from a 16-pixel grid: any other size smears its pixels
// into uneven strokes, so it snaps to the nearest multiple of 16 (the
// 14-point message font, 19 pixels high, comes out 16 pixels high).
int point_size_for(const FaceChoice& face, int height_px) {
    const int height = std::clamp(height_px, 1, 256);
    if (face.bitmap_style) return std::max(16, (height + 8) / 16 * 16);
    return height;  // at 72 dpi a point is a pixel: the em is the height
}

// The face's file, tried family after family: for each, first where Debian
// puts it (accepted only when the file names that family itself), then
// through fontconfig. When the known file was the answer, it comes back
// already opened at `point_size` in `opened`.
std::string resolve_face(const FaceChoice& face, SjisView font_name, int point_size, bool bold,
                         std::unique_ptr<LoadedFont>& opened) {
    std::string tried;
    for (const char* family : face.families) {
        if (family == nullptr) continue;
        if (std::string known = known_font_file(family); !known.empty()) {
            try {
                auto font = std::make_unique<LoadedFont>(known, point_size, bold);
                if (equal_ignoring_ascii_case(font->family(), family)) {
                    opened = std::move(font);
                    return known;
                }
            } catch (const Error&) {
                // Not the font it should be: fontconfig may know better.
            }
        }
        std::string file = find_font_file(family);
        if (!file.empty()) return file;
        tried += tried.empty() ? "\"" : " or \"";
        tried += family;
        tried += "\"";
    }
    throw Error("font \"" + to_utf8(font_name) + "\" is drawn with the font family " + tried +
                ", which fontconfig does not find; install the Debian package " + face.debian_package);
}

struct FontKey {
    const FaceChoice* face;
    int point_size;
    bool bold;
    auto operator<=>(const FontKey&) const = default;
};

struct Cache {
    std::map<const FaceChoice*, std::string> files;
    std::map<FontKey, std::unique_ptr<LoadedFont>> fonts;
};

// Never destroyed: fonts must not be closed after the renderer has shut
// down at exit, and the operating system frees them anyway.
Cache& cache() {
    static Cache* instance = new Cache;
    return *instance;
}

}  // namespace

std::mutex& font_cache_mutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

LoadedFont& loaded_font(const Font& font) {
    const FaceChoice& face = is_fixed_system_font(font.name.bytes()) ? kFixedPitch : kProportional;
    const FontKey key{&face, point_size_for(face, font.height_px), font.bold};
    Cache& c = cache();
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return *it->second;

    std::unique_ptr<LoadedFont> opened;
    auto file_it = c.files.find(&face);
    if (file_it == c.files.end())
        file_it = c.files.emplace(&face, resolve_face(face, font.name, key.point_size, font.bold, opened)).first;
    if (opened == nullptr) opened = std::make_unique<LoadedFont>(file_it->second, key.point_size, font.bold);
    return *c.fonts.emplace(key, std::move(opened)).first->second;
}

}  // namespace platform
