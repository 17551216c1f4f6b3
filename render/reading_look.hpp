#pragma once
// How the message reads for a player who sees the screen poorly: an opaque
// panel with outlined text, a larger message broken into lines that fit the
// panel, no wipe. Each is the player's choice; with none of them the frame
// is drawn exactly as the game always drew it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/font.hpp"
#include "platform/geometry.hpp"
#include "platform/pictures/surface.hpp"

namespace render {

struct ReadingLook {
    bool high_contrast = false;  // the panel opaque, the text outlined
    bool large_text = false;     // a larger message, on two lines where one is too short
    bool wipe = true;            // false: the picture appears at once
    // Whether the message is drawn other than as the game always drew it.
    bool changes_message() const { return high_contrast || large_text; }
    bool operator==(const ReadingLook&) const = default;
};

// One line of the message as it is laid out in the panel.
struct MessageLine {
    platform::Point at;
    platform::Sjis sjis;
};

struct MessageLayout {
    platform::Font font;
    std::vector<MessageLine> lines;
    // The part of the window the lines may cover.
    platform::Rect area;
};

// The message laid out under the look: in the larger size on one or two
// lines where it fits that way, otherwise in the usual size on as many lines
// as the panel holds (what is left over is not shown).
MessageLayout layout_message(platform::SjisView sjis, const ReadingLook& look);

// The panel opaque, in black with a light rule round it.
void draw_contrast_panel(platform::Surface& back);

// The first `bytes` bytes of the laid-out message (whole characters only),
// outlined in black when the look asks for high contrast.
void draw_message(platform::Surface& target, const MessageLayout& layout, const ReadingLook& look,
                  std::size_t bytes = std::string_view::npos);

}  // namespace render
