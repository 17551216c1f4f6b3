#pragma once
// A font as a control or a canvas holds it: plain data, drawn by text.hpp.
#include <cstdint>
#include <string>

#include "platform/sjis_text.hpp"

namespace platform {

// A font as the form description names it. The names of the original
// ("FixedSys", "ＭＳ Ｐゴシック", in Shift-JIS as the form wrote them) are mapped to free
// fonts found through fontconfig: a fixed-pitch Japanese font for FixedSys,
// a proportional Japanese gothic for the rest.
struct Font {
    Sjis name = Sjis("\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e");  // "ＭＳ Ｐゴシック"
    int height_px = 12;                                                             // character height in pixels
    bool bold = false;
    std::uint32_t color = 0x000000;  // 0x00RRGGBB
    // Sets the height from a size in points at 96 pixels per inch.
    void set_size_points(int points) { height_px = (points * 96 + 36) / 72; }
};

}  // namespace platform
