#pragma once
// Where each layer of a frame lies, in pixels of the 800x600 frame.
#include "platform/geometry.hpp"

namespace render::frame {

using platform::Point;
using platform::Rect;

inline constexpr Rect kWhole{0, 0, 800, 600};
inline constexpr Point kBackground{0, 60};

inline constexpr Rect kShadowSource{0, 0, 150, 170};
inline constexpr int kShadowOffset = 10;
inline constexpr Rect kWindowSource{0, 0, 150, 170};

inline constexpr Rect kPanelSource{0, 0, 666, 90};
inline constexpr Rect kPanel{67, 400, 733, 490};

// Image list items 2, 3 and 4: look, talk, move.
inline constexpr int kFirstCommandItem = 2;
inline constexpr Point kCommandButtons[3] = {{88, 512}, {336, 512}, {576, 512}};
inline constexpr int kCommandWidth = 150;
inline constexpr int kCommandHeight = 60;

inline constexpr int kHalfAlpha = 128;
inline constexpr int kFadedAlpha = 88;

inline constexpr Point kMessage{88, 435};
inline constexpr Point kPrompt{700, 451};
inline constexpr char kPromptMark[] = "\x81\xA5";  // the down-pointing triangle, in Shift-JIS
inline constexpr int kMessagePoints = 14;

}  // namespace render::frame
