#pragma once
// Where everything lies in the 800x600 window, in pixels: the frame's layers,
// the command areas, the message panel and its font, the place menu and the
// quiz panel. The form, the composer, the checker, the demo generator, the
// tests and the benchmarks all read these.
#include <cstdint>

#include "platform/font.hpp"
#include "platform/geometry.hpp"
#include "scenario/data_folder.hpp"

namespace render::layout {

using platform::Point;
using platform::Rect;

// The window's client area and the frame the display composes.
inline constexpr int kFrameWidth = 800;
inline constexpr int kFrameHeight = 600;
inline constexpr Rect kWhole{0, 0, kFrameWidth, kFrameHeight};

// The background lies below the top bar.
inline constexpr Point kBackground{0, scenario::kTop.height};

// A picture window and its shadow, offset down and right.
inline constexpr Rect kShadowSource{0, 0, scenario::kShadow.width, scenario::kShadow.height};
inline constexpr int kShadowOffset = 10;
inline constexpr Rect kWindowSource{0, 0, 150, 170};

// The message panel.
inline constexpr Rect kPanelSource{0, 0, scenario::kPanel.width, scenario::kPanel.height};
inline constexpr Rect kPanel{67, 400, 733, 490};

// The command areas, left to right: look, talk, move. Image list items 2, 3
// and 4 are their pictures.
inline constexpr int kFirstCommandItem = 2;
inline constexpr int kCommandWidth = scenario::kLook.width;
inline constexpr int kCommandHeight = scenario::kLook.height;
inline constexpr Point kCommandButtons[3] = {{88, 512}, {336, 512}, {576, 512}};
inline constexpr Rect command_area(int i) {
    return Rect::of_size(kCommandButtons[i].x, kCommandButtons[i].y, kCommandWidth, kCommandHeight);
}
// The strip that holds all three.
inline constexpr Rect kCommandBar{88, 512, 726, 572};

inline constexpr int kHalfAlpha = 128;
inline constexpr int kFadedAlpha = 88;

// The message line, its font, and the continue mark at its end.
inline constexpr Point kMessage{88, 435};
inline constexpr Point kPrompt{700, 451};
inline constexpr platform::SjisView kPromptMark{"\x81\xA5"};  // the down-pointing triangle, in Shift-JIS
inline constexpr int kMessagePoints = 14;
inline constexpr char kMessageFontName[] = "FixedSys";
inline constexpr bool kMessageFontBold = true;
inline constexpr unsigned kMessageColor = 0xFFFFFF;
inline platform::Font message_font() {
    platform::Font font;
    font.name = platform::Sjis(kMessageFontName);
    font.set_size_points(kMessagePoints);
    font.bold = kMessageFontBold;
    font.color = kMessageColor;
    return font;
}

// The place menu: a panel of four labels, one every kMenuLineHeight pixels.
inline constexpr Rect kMenu = Rect::of_size(576, 192, 161, 169);
inline constexpr int kMenuLabelLeft = 16;
inline constexpr int kMenuLabelTop = 24;
inline constexpr int kMenuLineHeight = 32;
inline constexpr int kMenuLabelWidth = 131;
inline constexpr int kMenuLabelHeight = 27;
inline constexpr int kMenuLabelCount = 4;
// The background of the label under the pointer (0xRRGGBB); the others are
// black.
inline constexpr std::uint32_t kHighlightColor = 0xFF0000;
// A label's place in the menu panel (0-based), and a point inside it in the
// window, where a click chooses it.
inline constexpr Rect menu_label(int i) {
    return Rect::of_size(kMenuLabelLeft, kMenuLabelTop + kMenuLineHeight * i, kMenuLabelWidth, kMenuLabelHeight);
}
inline constexpr Point menu_label_point(int i) {
    return {kMenu.left + kMenuLabelLeft + 8, kMenu.top + menu_label(i).top + 10};
}

// The quiz panel as the form describes it, the size it takes when it opens,
// and its button.
inline constexpr Rect kQuizPanel = Rect::of_size(0, 0, 521, 321);
inline constexpr Rect kQuizPanelOpen = kWhole;
inline constexpr Rect kQuizButton = Rect::of_size(288, 256, 217, 49);

}  // namespace render::layout
