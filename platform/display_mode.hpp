#pragma once
// The one display mode the game knows: 800x600 at 32 bits per pixel, the
// mode the original switched the screen to. The picture, the form's client
// area, the display's back surface and the full-screen mode all take its
// size from here.
#include <string>

namespace platform {

inline constexpr int kModeWidth = 800;
inline constexpr int kModeHeight = 600;
inline constexpr int kModeBitsPerPixel = 32;

// The start of the error raised when the screen cannot take the mode.
inline std::string mode_refused() {
    return "the display cannot be switched to " + std::to_string(kModeWidth) + " x " + std::to_string(kModeHeight) +
           " at " + std::to_string(kModeBitsPerPixel) + " bits per pixel";
}

}  // namespace platform
